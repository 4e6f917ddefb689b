// Texts of the message lines and of the follow-up menu item.
#include "app/message_text.h"

#include <algorithm>

#include "questions/session_context.h"

namespace quill {
namespace {

// Length in bytes of the UTF-8 character starting at text[i]; 1 for a byte that does not
// start a well-formed sequence, so that broken text is still cut at a definite place.
std::size_t characterLength(std::string_view text, std::size_t i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  std::size_t length = 1;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
  }
  if (i + length > text.size()) return 1;
  for (std::size_t k = 1; k < length; ++k) {
    if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 1;
  }
  return length;
}

}  // namespace

std::size_t characterCount(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); i += characterLength(text, i)) ++count;
  return count;
}

std::string cutMessage(std::string_view text, std::size_t characters) {
  std::size_t i = 0;
  for (std::size_t count = 0; i < text.size() && count < characters; ++count) {
    i += characterLength(text, i);
  }
  return std::string(text.substr(0, i));
}

std::string appendMessage(std::string_view current, std::string_view more) {
  std::string joined(current);
  joined += more;
  return cutMessage(joined);
}

std::string storyIndicatorText(std::string_view storyName, bool reveals, std::size_t columns) {
  std::string name;
  for (char c : storyName) {
    if (c != '~') name += c;
  }
  if (name.empty()) name = "--------";
  const std::string suffix =
      std::string(reveals ? " - Reveals" : "") + ' ' + std::string(kStoryBar);
  // Bar, space, the name, the suffix: everything but the name and its tildes.
  const std::size_t frame = 2 + characterCount(suffix);
  const std::size_t room = std::min(columns, kMessageLineLength);
  if (frame + characterCount(name) > room && room > frame + 1) {
    name = cutMessage(name, room - frame - 1) + "\u2026";
  }
  std::string text(kStoryBar);
  text += " ~";
  text += name;
  text += '~';
  text += suffix;
  return cutMessage(text);
}

std::string_view followUpText(int count) {
  return questions::FollowUpCount::menuText(std::clamp(count, 0, 3));
}

int nextFollowUpCount(int count) { return (std::clamp(count, 0, 3) + 1) % 4; }

void setFollowUpParam(std::string& param, int count) {
  const std::string_view text = followUpText(count);
  if (param.size() < 1 + text.size()) param.resize(1 + text.size(), ' ');
  param.replace(1, text.size(), text);
}

int followUpCountOf(std::string_view param) {
  const std::size_t width = followUpText(0).size();
  if (param.size() < 1 + width) return -1;
  const std::string_view shown = param.substr(1, width);
  for (int count = 0; count <= 3; ++count) {
    if (shown == followUpText(count)) return count;
  }
  return -1;
}

}  // namespace quill
