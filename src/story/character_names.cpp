// Character name rules.
#include "story/character_names.h"

#include "questions/placeholders.h"
#include "story/character_operations.h"

namespace quill::story {
namespace {

// Compares and checks character names and builds the strings shown around them. The duplicate
// check rests on one comparison that folds ASCII letters and leaves other bytes as they are, so
// "É" and "é" are different names. Checking reads no records and shows nothing: the caller passes
// in the taken names and gets the message back.
constexpr std::size_t kTitleLimit = 245;
constexpr const char* kVerticalBar = "\xE2\x94\x82";  // code page 437 character 179

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool continuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

int compareNames(std::string_view a, std::string_view b) {
  const std::size_t n = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < n; ++i) {
    // Unsigned, since a plain char may be negative and would then sort UTF-8 bytes before ASCII
    // letters.
    const unsigned char x = static_cast<unsigned char>(lower(a[i]));
    const unsigned char y = static_cast<unsigned char>(lower(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

std::string duplicateNameMessage(std::string_view name) {
  return "Duplicate name '" + questions::messageName(name) + "' not allowed.";
}

std::string deleteCharacterQuestion(std::string_view name) {
  return "Are you sure you want to delete character '" + questions::messageName(name) + "'?";
}

NameCheck checkName(std::string_view typed, std::span<const std::string> taken,
                    bool stripTrailing) {
  NameCheck check{std::string(typed), {}};
  if (stripTrailing) questions::trimTrailingSpace(check.name);
  // Tested after the optional cut: a name of blanks is refused here with stripTrailing, but passes
  // this test without it.
  if (check.name.empty()) {
    check.message = kBlankNameMessage;
  } else if (check.name.size() > kMaxNameLength) {
    check.message = "A character name holds at most " + std::to_string(kMaxNameLength) +
                    " characters; '" + questions::messageName(check.name) + "' is longer.";
  } else {
    for (const std::string& other : taken) {
      if (sameName(other, check.name)) {
        check.message = duplicateNameMessage(check.name);
        break;
      }
    }
  }
  return check;
}

std::string profileTitle(std::string_view prefix, std::string_view name) {
  if (prefix.size() + name.size() >= kTitleLimit) {
    // With an 11-byte prefix, keep is 245 - 11 = 234; a prefix of 245 bytes or more leaves no room
    // for the name.
    std::size_t keep = prefix.size() < kTitleLimit ? kTitleLimit - prefix.size() : 0;
    while (keep > 0 && keep < name.size() && continuationByte(name[keep])) --keep;
    name = name.substr(0, keep);
  }
  std::string title = std::string(prefix) + " - " + std::string(name);
  for (char& c : title) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u < 32 || u == 127) c = ' ';
  }
  return title;
}

std::string rosterPrefix(int question) {
  const CharacterType* type = characterTypeOf(question);
  if (type == nullptr) return std::string();
  // Four letters, a blank, the bar and a blank: seven columns but nine bytes, as the bar takes
  // three in UTF-8.
  return std::string(type->shortName) + " " + kVerticalBar + " ";
}

}  // namespace quill::story
