// The rules for character names shared by the roster and the character bank: names compared
// without regard to ASCII case, blank and duplicate names refused, the profile editor's title,
// and the list prefix of each character type.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace quill::story {

// A name holds at most this many bytes (the name field of the character dialogs).
inline constexpr std::size_t kMaxNameLength = 255;
inline constexpr const char* kBlankNameMessage = "Blank character name ignored.";

// <0, 0, >0 like strcmp, ASCII letters compared without regard to case.
int compareNames(std::string_view a, std::string_view b);
inline bool sameName(std::string_view a, std::string_view b) { return compareNames(a, b) == 0; }

// "Duplicate name '<name>' not allowed." with the name as messages show it.
std::string duplicateNameMessage(std::string_view name);
// "Are you sure you want to delete character '<name>'?"
std::string deleteCharacterQuestion(std::string_view name);

// What checking a typed name found.
struct NameCheck {
  std::string name;     // the name to store (trailing white space cut when asked)
  std::string message;  // why it is refused; empty when it may be used
  bool ok() const { return message.empty(); }
};
// Checks a typed name against the names already taken (the story's characters, or the bank's).
// stripTrailing cuts trailing white space first (new characters and copies; a rename takes the
// name as typed). Refused: nothing left (kBlankNameMessage), longer than kMaxNameLength, or
// equal without regard to case to a taken name (duplicateNameMessage).
NameCheck checkName(std::string_view typed, std::span<const std::string> taken, bool stripTrailing);

// The profile editor's title "<prefix> - <name>". When prefix and name together reach 245
// bytes the name is cut to 245 less the prefix's length (backing off to the start of a UTF-8
// character rather than splitting it); control characters and 127 show as blanks.
std::string profileTitle(std::string_view prefix, std::string_view name);

// The roster's prefix of a character of type question: short name, a blank, the vertical bar
// (code page 437 character 179, as UTF-8) and a blank, seven columns; "" for other questions
// (bank characters). The list view cuts the name after it to its width.
std::string rosterPrefix(int question);
inline constexpr int kRosterPrefixColumns = 7;

}  // namespace quill::story
