// Names on one line, logged texts and the record-size limit.
#include "questions/stored_text.h"

namespace quill::questions {
namespace {

// Text bytes compare as char, so the cast is needed: where char is signed, a plain 255 would equal
// none of them.
constexpr char kMarker = static_cast<char>(255);

bool isBreak(char c) { return c == '\r' || c == '\n' || c == kMarker; }

}  // namespace

std::string tooLongToStoreMessage(std::size_t limitCharacters) {
  return "Memo text is too long to store (at most " + std::to_string(limitCharacters) +
         " characters).";
}

std::string singleLine(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    if (!isBreak(text[i])) {
      out += text[i++];
      continue;
    }
    while (i < text.size() && isBreak(text[i])) ++i;
    // An empty result counts as ending in a blank, so leading breaks vanish. A trailing break does
    // leave a blank for the caller to trim: "a\r\nb" gives "a b", "a\r\n" gives "a ".
    const bool blankBefore = out.empty() || out.back() == ' ' || out.back() == '\t';
    const bool blankAfter = i < text.size() && (text[i] == ' ' || text[i] == '\t');
    if (!blankBefore && !blankAfter) out += ' ';
  }
  return out;
}

std::string loggedText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text)
    if (c != kMarker) out += c;
  return out;
}

}  // namespace quill::questions
