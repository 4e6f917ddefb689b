// UTF-8 decoding and display widths for the editor: how many terminal cells each piece
// of user text takes, and what is drawn for bytes that are not printable UTF-8.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace quill::text {

// One decoded character of a byte text.
struct Decoded {
  char32_t shown;  // the character to draw (a blank for control characters)
  uint8_t length;  // bytes taken, 1..4
  uint8_t width;   // display cells, 0..2
  bool valid;      // false for a byte that starts no valid UTF-8 sequence
};

// Decodes the character that starts at bytes[0] (bytes not empty). Invalid bytes are
// shown as their code-page-437 glyph, one cell wide; control characters, the paragraph
// marker (255) and C1 controls as blanks one cell wide, so that no user byte reaches the
// terminal as a control sequence. Tabs are reported as a blank of width 1: the layout
// expands them.
Decoded decode(std::string_view bytes);

// Display width of a code point as the terminal counts it (wcwidth of a UTF-8 locale):
// 0 for combining marks, 2 for wide East Asian characters, -1 for controls.
int codePointWidth(char32_t cp);

// Sum of the display widths of a byte text (tabs count 1).
std::size_t displayWidth(std::string_view bytes);

// Length in bytes of the character starting at bytes[0] (1 for an invalid byte).
inline std::size_t charLength(std::string_view bytes) { return decode(bytes).length; }

// True for a UTF-8 continuation byte (10xxxxxx).
inline bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Appends the UTF-8 encoding of cp to out.
void appendUtf8(char32_t cp, std::string& out);

}  // namespace quill::text
