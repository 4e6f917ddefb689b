// Plain substring search over the buffer's bytes; case folding works on ASCII only, so
// UTF-8 sequences are compared byte for byte.
#include "widgets/text_search.h"

#include <algorithm>
#include <string>

#include "widgets/text_width.h"

namespace quill::text {
namespace {

// Maps 'A'..'Z' to lower case and returns other bytes as they are, so a folded comparison never
// changes the length of a match, and bytes of multi-byte characters must match exactly.
char fold(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Steps back from pos over continuation bytes to the lead byte, at most four bytes in all, the
// longest UTF-8 sequence. At the start of the text it returns a blank, which stands for a word
// boundary under the default predicate.
char32_t charBefore(std::string_view all, std::size_t pos) {
  if (pos == 0) return U' ';
  std::size_t p = pos - 1;
  while (p > 0 && pos - p < 4 && isContinuation(static_cast<unsigned char>(all[p]))) --p;
  return decode(all.substr(p)).shown;
}

}  // namespace

// Above ASCII the word characters begin at U+00C0, so U+00E9 counts as a letter while U+00A0
// (no-break space) and U+00AB (a quotation mark) separate words.
bool isDefaultWordChar(char32_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c >= 0xC0;
}

std::optional<std::size_t> find(const TextBuffer& text, std::string_view needle, std::size_t from,
                                const SearchOptions& options, const WordPredicate& isWordChar) {
  if (needle.empty() || needle.size() > text.size()) return std::nullopt;
  // Declared outside the call because the view may point into it and has to last through the
  // search; the result is an offset, so nothing refers to it afterwards.
  std::string scratch;
  return find(text.view(0, text.size(), scratch), needle, from, options, isWordChar);
}

std::optional<std::size_t> find(std::string_view all, std::string_view needle, std::size_t from,
                                const SearchOptions& options, const WordPredicate& isWordChar) {
  // Besides rejecting an empty needle, this keeps the unsigned all.size() - needle.size() below
  // from wrapping and makes needle[0] valid.
  if (needle.empty() || needle.size() > all.size()) return std::nullopt;
  auto eq = [&](char a, char b) { return options.caseSensitive ? a == b : fold(a) == fold(b); };
  auto wholeWordAt = [&](std::size_t pos) {
    if (!options.wholeWords) return true;
    // An empty predicate selects the default one. The conditional yields a temporary, which the
    // const reference keeps alive until the lambda returns.
    const WordPredicate& word = isWordChar ? isWordChar : WordPredicate(isDefaultWordChar);
    const std::size_t end = pos + needle.size();
    const bool before = word(charBefore(all, pos));
    // The end test comes first because decode reads bytes[0] and needs at least one byte; a match
    // that ends the text has no word character after it.
    const bool after = end < all.size() && word(decode(all.substr(end)).shown);
    return !before && !after;
  };
  if (!options.backward) {
    auto it = all.begin() + std::min(from, all.size());
    while (true) {
      it = std::search(it, all.end(), needle.begin(), needle.end(), eq);
      if (it == all.end()) return std::nullopt;
      const auto pos = static_cast<std::size_t>(it - all.begin());
      if (wholeWordAt(pos)) return pos;
      // Moves on by one byte, not by the needle's length, so a rejected match cannot hide one that
      // overlaps it.
      ++it;
    }
  }
  // One past the highest start to try, since the loop decrements before use: with 10 bytes and a
  // needle of 3 it is at most 8, and the first start tested is 7. A from of 0 finds nothing.
  std::size_t pos = std::min(from, all.size() - needle.size() + 1);
  while (pos-- > 0) {
    if (eq(all[pos], needle[0]) &&
        std::equal(needle.begin(), needle.end(), all.begin() + pos, eq) && wholeWordAt(pos))
      return pos;
  }
  return std::nullopt;
}

}  // namespace quill::text
