// The time of day as the clock on the menu bar shows it.
#pragma once

#include <ctime>
#include <string>

namespace quill {

enum class HourType { Twelve, TwentyFour };

// The clock's hour type for the ClockHourType setting: 0 twelve hours, anything else 24.
inline HourType hourTypeOf(int setting) {
  return setting == 0 ? HourType::Twelve : HourType::TwentyFour;
}

// " 9:05:07AM" or "12:30:00PM" (hh:mm:ssAM) for twelve hours, " 9:05:07" or "21:05:07" for 24;
// a leading zero shows as a blank. The same in every locale.
std::string clockText(const std::tm& time, HourType type);

}  // namespace quill
