// What the Options dialog edits: its data record filled from the settings and put back on OK,
// and the rule of its minutes field.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/settings.h"

namespace quill {

// Bits of OptionsRecord::switches, one per check box.
inline constexpr std::uint16_t kMemoryDisplaySwitch = 1 << 0;
inline constexpr std::uint16_t kClockDisplaySwitch = 1 << 1;
inline constexpr std::uint16_t kAutoSaveSwitch = 1 << 2;
inline constexpr std::uint16_t kAutoReportsSwitch = 1 << 3;

struct OptionsRecord {
  std::uint16_t palette = 0;   // 0 default colours, 1 black and white, 2 monochrome, 3 alternate
  std::uint16_t video = 0;     // 0 25 lines, 1 43/50 lines
  std::uint16_t switches = 0;  // the k...Switch bits
  std::uint16_t hourType = 0;  // 0 12-hour clock, 1 24-hour clock
  std::int32_t minutes = 0;    // automatic save interval, 1 to 30 when the dialog accepts it
  bool operator==(const OptionsRecord&) const = default;
};

// A number typed into an input line: only digits while typing, and a value from `min` to
// `max` before the dialog may close with OK.
class RangeValidator {
 public:
  constexpr RangeValidator(long min, long max) : min_(min), max_(max) {}

  // True when `c` may be typed (digits only; a minus sign too when the range allows
  // negative numbers).
  bool acceptsCharacter(char c) const;
  // The value of the text (blanks at its ends ignored) when it is a number in the range.
  std::optional<long> value(std::string_view text) const;
  // "Value not in the range 1 to 30".
  std::string errorText() const;

  long min() const { return min_; }
  long max() const { return max_; }

 private:
  long min_;
  long max_;
};

inline constexpr RangeValidator kAutoSaveMinutes{1, 30};

// The record the dialog opens with. A palette outside 0-3 (-1: the windowing library's own
// colours) shows as the default colours; the video mode, the switches and the hour type show
// as set for any value but 0, as the settings are read everywhere else; the minutes as stored.
OptionsRecord optionsFromSettings(const Settings& settings);

// Which settings OK changed; the caller sets the screen mode, the palette, the indicators and
// the automatic save interval from them.
struct OptionsChanges {
  bool video = false;
  bool palette = false;
  bool memoryDisplay = false;
  bool clock = false;     // the clock switch or its hour type
  bool autoSave = false;  // the switch or the minutes
  bool autoReports = false;
  bool any() const { return video || palette || memoryDisplay || clock || autoSave || autoReports; }
};

// Stores the record in the settings. A field the writer left as the dialog showed it keeps its
// stored value, so a palette of -1 or a switch stored as 2 stays so; a palette above 3 or
// minutes outside kAutoSaveMinutes (which the dialog does not let through) are not stored.
OptionsChanges applyOptions(const OptionsRecord& record, Settings& settings);

}  // namespace quill
