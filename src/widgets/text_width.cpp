// Display widths come from the C library's wcwidth under a UTF-8 locale, read once into a
// table, so the result does not depend on the locale the process happens to run in.
#include "widgets/text_width.h"

#include <locale.h>
#include <wchar.h>

#include <array>
#include <memory>

#include "widgets/glyphs.h"

namespace quill::text {
namespace {

// First code point without a table entry. The table holds one byte for each of the 0x30000
// (196608) code points below it.
constexpr char32_t kTableEnd = 0x30000;

// Fallback ranges when no UTF-8 locale is installed.
int fallbackWidth(char32_t cp) {
  if ((cp >= 0x0300 && cp <= 0x036F) || (cp >= 0x1AB0 && cp <= 0x1AFF) ||
      (cp >= 0x1DC0 && cp <= 0x1DFF) || (cp >= 0x20D0 && cp <= 0x20FF) ||
      (cp >= 0xFE20 && cp <= 0xFE2F) || (cp >= 0x200B && cp <= 0x200F))
    return 0;
  // Both ends of each range are inclusive: U+4E2D lies in 0x2E80..0xA4CF and gets 2, while U+FF61
  // is just past 0xFF60 and gets 1.
  if ((cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0xA4CF && cp != 0x303F) ||
      (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0xF900 && cp <= 0xFAFF) ||
      (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFF60) ||
      (cp >= 0xFFE0 && cp <= 0xFFE6) || (cp >= 0x1F300 && cp <= 0x1F64F) ||
      (cp >= 0x1F900 && cp <= 0x1F9FF) || (cp >= 0x20000 && cp <= 0x2FFFD))
    return 2;
  // This function never returns -1; the WidthTable constructor marks the control characters
  // itself.
  return 1;
}

// Holds a width for each code point below kTableEnd, filled once by the constructor and only read
// afterwards. Entries are signed because -1 marks characters that cannot be printed.
struct WidthTable {
  std::unique_ptr<int8_t[]> cells{new int8_t[kTableEnd]};
  WidthTable() {
    locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    if (utf8 == static_cast<locale_t>(0))
      utf8 = newlocale(LC_CTYPE_MASK, "en_US.UTF-8", static_cast<locale_t>(0));
    // uselocale switches the calling thread only, so other threads keep their locale while the
    // table is filled. The previous one is kept to be put back below.
    locale_t old = utf8 ? uselocale(utf8) : static_cast<locale_t>(0);
    for (char32_t cp = 0; cp < kTableEnd; ++cp) {
      int w = utf8 ? wcwidth(static_cast<wchar_t>(cp)) : fallbackWidth(cp);
      // Overrides both sources for C0, DEL and C1: wcwidth gives 0 for NUL and the fallback gives
      // 1 for all of them, but decode relies on a negative width to blank C1 controls.
      if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0)) w = -1;
      cells[cp] = static_cast<int8_t>(w);
    }
    if (utf8) {
      // The old locale must be back in force before freelocale, as a locale still in use by a
      // thread may not be freed.
      uselocale(old);
      freelocale(utf8);
    }
  }
};

// The table is built on the first call that needs it; initialization of a function-local static is
// thread-safe.
const WidthTable& widthTable() {
  static const WidthTable table;
  return table;
}

}  // namespace

int codePointWidth(char32_t cp) {
  // Printable ASCII is answered without building or touching the table.
  if (cp >= 0x20 && cp < 0x7F) return 1;
  if (cp < kTableEnd) return widthTable().cells[cp];
  // No fallback range reaches past 0x2FFFD, so code points from kTableEnd up get width 1.
  return fallbackWidth(cp);
}

Decoded decode(std::string_view bytes) {
  const auto b0 = static_cast<unsigned char>(bytes[0]);
  if (b0 < 0x80) {
    if (b0 < 0x20 || b0 == 0x7F) return {U' ', 1, 1, true};
    return {b0, 1, 1, true};
  }
  std::size_t need = 0;
  char32_t cp = 0;
  // 0xC0 and 0xC1 could only start overlong forms and bytes above 0xF4 would exceed U+10FFFF, so
  // they leave need at 0 and end as invalid.
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    need = 1;
    cp = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    need = 2;
    cp = b0 & 0x0F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    need = 3;
    cp = b0 & 0x07;
  }
  // An invalid result takes one byte only, so decoding resumes at the very next byte and a valid
  // character after a broken sequence is not swallowed.
  const Decoded invalid{b0 == 0xFF ? U' ' : glyph::cp437(b0), 1, 1, false};
  // need counts the bytes after the first, so a sequence cut off by the end of the view fails
  // here: E2 82 alone has size 2 and need 2.
  if (need == 0 || bytes.size() <= need) return invalid;
  for (std::size_t i = 1; i <= need; ++i) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (!isContinuation(c)) return invalid;
    // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC, the euro
    // sign.
    cp = (cp << 6) | (c & 0x3F);
  }
  // Overlong forms, surrogates and values past U+10FFFF are not text.
  if ((need == 2 && cp < 0x800) || (need == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
      (cp >= 0xD800 && cp <= 0xDFFF))
    return invalid;
  const int w = codePointWidth(cp);
  // Must precede the cast to uint8_t, which would turn -1 into 255 cells. The whole sequence is
  // consumed and counts as valid, but shows as one blank.
  if (w < 0) return {U' ', static_cast<uint8_t>(need + 1), 1, true};
  return {cp, static_cast<uint8_t>(need + 1), static_cast<uint8_t>(w), true};
}

std::size_t displayWidth(std::string_view bytes) {
  std::size_t width = 0;
  // Ends for any input because decode takes at least one byte, even from an invalid sequence.
  while (!bytes.empty()) {
    const Decoded d = decode(bytes);
    width += d.width;
    bytes.remove_prefix(d.length);
  }
  return width;
}

// Chooses the shortest form by the size of cp, then splits it into six-bit groups, highest first.
// U+00E9 becomes C3 A9: 0xC0 | 3, then 0x80 | 0x29.
void appendUtf8(char32_t cp, std::string& out) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace quill::text
