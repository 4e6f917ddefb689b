// Formatting the clock.
#include "accessories/clock_text.h"

#include <cstdio>

namespace quill {

std::string clockText(const std::tm& time, HourType type) {
  // Brings any hour into 0-23, negative ones too: -1 becomes 23.
  const int hour = ((time.tm_hour % 24) + 24) % 24;
  char text[32];
  if (type == HourType::Twelve) {
    // Hours 0 and 12 both show as 12, and only the suffix tells them apart; 13 shows as 1PM.
    const int twelve = hour % 12 == 0 ? 12 : hour % 12;
    std::snprintf(text, sizeof text, "%2d:%02d:%02d%s", twelve, time.tm_min, time.tm_sec,
                  hour < 12 ? "AM" : "PM");
  } else {
    std::snprintf(text, sizeof text, "%2d:%02d:%02d", hour, time.tm_min, time.tm_sec);
  }
  return text;
}

}  // namespace quill
