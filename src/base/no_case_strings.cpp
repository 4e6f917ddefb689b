// Case-blind ordering of the combo boxes' and lists' strings.
#include "base/no_case_strings.h"

#include <algorithm>

namespace quill {
namespace {
// Folds A to Z without asking the locale; going through unsigned char makes bytes above 127 sort
// after ASCII.
unsigned char fold(char c) {
  const auto u = static_cast<unsigned char>(c);
  return (u >= 'A' && u <= 'Z') ? static_cast<unsigned char>(u - 'A' + 'a') : u;
}
// lower_bound passes the held entry first and the sought text second, hence the two parameter
// types.
bool lessNoCase(const std::string& a, std::string_view b) { return compareNoCase(a, b) < 0; }
}  // namespace

int compareNoCase(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const int d = fold(a[i]) - fold(b[i]);
    if (d != 0) return d;
  }
  // When the common length is equal the shorter string sorts first: "Ann" before "anna".
  return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && compareNoCase(text.substr(0, prefix.size()), prefix) == 0;
}

TNoCaseStringCollection::TNoCaseStringCollection(std::vector<std::string> chain) {
  items_.reserve(chain.size());
  // Goes through insert, so the chain may be unsorted; of strings that differ only in case the
  // first one stays.
  for (std::string& s : chain) insert(std::move(s));
}

std::size_t TNoCaseStringCollection::insert(std::string text) {
  auto it = std::lower_bound(items_.begin(), items_.end(), text, lessNoCase);
  // An equal entry can stand only at the first place not below the text. The spelling already held
  // is kept and the new one dropped.
  if (it != items_.end() && compareNoCase(*it, text) == 0)
    return static_cast<std::size_t>(it - items_.begin());
  it = items_.insert(it, std::move(text));
  return static_cast<std::size_t>(it - items_.begin());
}

std::optional<std::size_t> TNoCaseStringCollection::search(std::string_view text) const {
  auto it = std::lower_bound(items_.begin(), items_.end(), text, lessNoCase);
  if (it == items_.end() || compareNoCase(*it, text) != 0) return std::nullopt;
  return static_cast<std::size_t>(it - items_.begin());
}

std::optional<std::size_t> TNoCaseStringCollection::firstWithPrefix(std::string_view prefix) const {
  // Sorted case-blind, so the first entry not below the prefix is the only candidate.
  auto it = std::lower_bound(items_.begin(), items_.end(), prefix, lessNoCase);
  // An empty prefix matches the first entry; an empty collection gives nullopt.
  if (it == items_.end() || !startsWithNoCase(*it, prefix)) return std::nullopt;
  return static_cast<std::size_t>(it - items_.begin());
}

}  // namespace quill
