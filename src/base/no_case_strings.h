// TNoCaseStringCollection: a sorted list of strings whose ordering and search ignore
// letter case (ASCII letters; other bytes compare as they are).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quill {

// <0, 0, >0 like strcmp, ignoring the case of ASCII letters.
int compareNoCase(std::string_view a, std::string_view b);
// True when the first prefix.size() bytes of text equal prefix, ignoring case.
bool startsWithNoCase(std::string_view text, std::string_view prefix);

class TNoCaseStringCollection {
 public:
  TNoCaseStringCollection() = default;
  // Inserts every string of the chain (consumed: the strings move in).
  explicit TNoCaseStringCollection(std::vector<std::string> chain);

  // Inserts in order. Like the library's sorted collection, an entry equal (ignoring case)
  // to one already held is not added again; returns its index either way.
  std::size_t insert(std::string text);
  // Index of the entry equal to text ignoring case.
  std::optional<std::size_t> search(std::string_view text) const;
  // Index of the first entry that starts with prefix ignoring case.
  std::optional<std::size_t> firstWithPrefix(std::string_view prefix) const;

  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  const std::string& at(std::size_t i) const { return items_[i]; }
  const std::vector<std::string>& items() const { return items_; }
  void remove(std::size_t i) { items_.erase(items_.begin() + static_cast<long>(i)); }
  void clear() { items_.clear(); }

 private:
  std::vector<std::string> items_;
};

}  // namespace quill
