// Word boundaries for the spell check, on a strict UTF-8 decoder of its own (the core may
// not reach into the editor's text kit).
#include "words/word_split.h"

namespace quill::words {
namespace {

constexpr char32_t kInvalid = 0xFFFFFFFF;
constexpr char32_t kRightQuote = 0x2019;  // typographic apostrophe

struct Char {
  char32_t cp;
  std::size_t length;
};

// The character at text[pos]; an invalid or cut sequence is one byte of kInvalid.
Char decodeAt(std::string_view text, std::size_t pos) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(pos);
  if (lead < 0x80) return {lead, 1};
  std::size_t length;
  char32_t cp;
  char32_t least;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, cp = lead & 0x1F, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, cp = lead & 0x0F, least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, cp = lead & 0x07, least = 0x10000;
  } else {
    return {kInvalid, 1};
  }
  if (pos + length > text.size()) return {kInvalid, 1};
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(pos + i) & 0xC0) != 0x80) return {kInvalid, 1};
    cp = (cp << 6) | (byte(pos + i) & 0x3F);
  }
  if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {kInvalid, 1};
  return {cp, length};
}

bool isDigit(char32_t cp) { return cp >= '0' && cp <= '9'; }
bool isApostrophe(char32_t cp) { return cp == '\'' || cp == kRightQuote; }
bool isTokenChar(char32_t cp) { return isWordLetter(cp) || isDigit(cp) || isApostrophe(cp); }

// Start of the character before `pos` (pos > 0).
std::size_t previousStart(std::string_view text, std::size_t pos) {
  std::size_t start = pos - 1;
  for (int back = 0;
       back < 3 && start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80; ++back) {
    --start;
  }
  return decodeAt(text, start).length == pos - start ? start : pos - 1;
}

// The start of the token that holds or ends at `pos`, or `pos` when none does.
std::size_t tokenStart(std::string_view text, std::size_t pos) {
  while (pos > 0) {
    const std::size_t before = previousStart(text, pos);
    if (!isTokenChar(decodeAt(text, before).cp)) break;
    pos = before;
  }
  return pos;
}

}  // namespace

bool isWordLetter(char32_t cp) {
  if (cp < 0x80) return (cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z');
  if (cp < 0xC0) return cp == 0xAA || cp == 0xB5 || cp == 0xBA;  // ª µ º; the rest is signs
  if (cp == 0xD7 || cp == 0xF7) return false;                    // × ÷
  if (cp >= 0x2000 && cp <= 0x2BFF) return false;  // punctuation, symbols, arrows, boxes
  if (cp >= 0x2E00 && cp <= 0x2E7F) return false;  // supplemental punctuation
  if (cp >= 0x3000 && cp <= 0x303F) return false;  // CJK punctuation
  if (cp >= 0xFE30 && cp <= 0xFE6F) return false;  // compatibility and small forms
  if (cp >= 0xFF00 && cp <= 0xFF20) return false;  // full-width punctuation and digits
  if (cp >= 0xFFF0 && cp <= 0xFFFF) return false;  // specials
  if (cp >= 0x1F000) return false;                 // emoji and other pictographs
  return cp != kInvalid;
}

bool nextWord(std::string_view text, std::size_t from, WordSpan& word) {
  if (from > text.size()) return false;
  std::size_t pos = tokenStart(text, from);
  while (pos < text.size()) {
    Char c = decodeAt(text, pos);
    if (!isTokenChar(c.cp)) {
      pos += c.length;
      continue;
    }
    // One token: letters, digits and apostrophes; the word is its letters with the
    // apostrophes at either end left out.
    const std::size_t start = pos;
    std::size_t first = std::string_view::npos;
    std::size_t end = start;
    bool digit = false;
    while (pos < text.size() && isTokenChar(c.cp)) {
      if (isDigit(c.cp)) digit = true;
      if (!isApostrophe(c.cp)) {
        if (first == std::string_view::npos) first = pos;
        end = pos + c.length;
      }
      pos += c.length;
      if (pos < text.size()) c = decodeAt(text, pos);
    }
    if (digit || first == std::string_view::npos || end <= from) continue;
    word = {first, end - first};
    return true;
  }
  return false;
}

std::vector<WordSpan> splitWords(std::string_view text) {
  std::vector<WordSpan> words;
  WordSpan word;
  std::size_t from = 0;
  while (nextWord(text, from, word)) {
    words.push_back(word);
    from = word.position + word.length;
  }
  return words;
}

}  // namespace quill::words
