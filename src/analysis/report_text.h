// Text helpers of the reports and QuickCheck: stored story texts turned into the lines of a
// Linux text file, placeholder replacement, and cuts that keep UTF-8 characters whole.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

namespace quill::analysis {

// Appends a stored memo text as report text: a paragraph end (byte 255 before CR LF) and a
// lone CR, LF or LF CR become "\n"; a bare CR LF is a soft wrap of the memo and is dropped, so
// a paragraph is one line whatever width it was typed at; byte 255 is never copied.
void appendStoredText(std::string& out, std::string_view stored);
std::string storedText(std::string_view stored);

// Appends text whose every CR LF, LF CR, CR and LF is a line end (question texts, the dialog
// log) with "\n" line ends and without byte 255.
void appendTextLines(std::string& out, std::string_view text);

// A placeholder and the text that stands for it.
struct Filling {
  std::string_view placeholder;  // "(TITLE)"
  std::string_view value;
};
// text with every occurrence of each placeholder replaced by its value, in one pass (a value
// that holds a placeholder's name stays as it is).
std::string fillPlaceholders(std::string_view text, std::initializer_list<Filling> fillings);

// text cut to at most maxBytes bytes without splitting a UTF-8 character.
std::string cutUtf8(std::string_view text, std::size_t maxBytes);

// The number of characters of a UTF-8 text (continuation bytes are not counted).
std::size_t characterCount(std::string_view text);

// text with its ASCII letters upper-cased.
std::string upperAscii(std::string_view text);

}  // namespace quill::analysis
