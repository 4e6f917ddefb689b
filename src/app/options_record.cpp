// Filling the Options dialog's record from the settings and storing it back.
#include "app/options_record.h"

#include <charconv>

namespace quill {
namespace {

// Translates between the stored settings and the record the Options dialog edits, and checks
// numbers typed as text. Filling the record flattens a nonzero switch to one bit; storing rebuilds
// the same record from the settings as they stand and writes back only the fields that differ. The
// settings must therefore stay untouched between the two calls, or a change made meanwhile counts
// as the writer's edit and is undone.
std::uint16_t bitOf(std::int16_t setting, std::uint16_t bit) { return setting != 0 ? bit : 0; }

// The result is a view into the caller's text, so it lives no longer than that text. Only spaces
// go; a tab stays and makes the number parse fail.
std::string_view trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

}  // namespace

bool RangeValidator::acceptsCharacter(char c) const {
  return (c >= '0' && c <= '9') || (c == '-' && min_ < 0);
}

std::optional<long> RangeValidator::value(std::string_view text) const {
  text = trimmed(text);
  long number = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), number);
  // The parse must use up the whole text: "12x" yields 12 but stops before the x, so it is
  // refused. A number too large for long comes back as an error code, not as a wrapped value.
  if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size()) {
    return std::nullopt;
  }
  if (number < min_ || number > max_) return std::nullopt;
  return number;
}

std::string RangeValidator::errorText() const {
  return "Value not in the range " + std::to_string(min_) + " to " + std::to_string(max_);
}

OptionsRecord optionsFromSettings(const Settings& s) {
  OptionsRecord record;
  record.palette =
      s.paletteIndex >= 0 && s.paletteIndex <= 3 ? static_cast<std::uint16_t>(s.paletteIndex) : 0;
  record.video = s.videoDisplay != 0 ? 1 : 0;
  record.switches =
      bitOf(s.memDisplay, kMemoryDisplaySwitch) | bitOf(s.clockDisplay, kClockDisplaySwitch) |
      bitOf(s.autoSaveFiles, kAutoSaveSwitch) | bitOf(s.autoGenReports, kAutoReportsSwitch);
  record.hourType = s.clockHourType != 0 ? 1 : 0;
  record.minutes = s.autoSaveTime;
  return record;
}

OptionsChanges applyOptions(const OptionsRecord& record, Settings& s) {
  const OptionsRecord before = optionsFromSettings(s);
  // One set bit per switch that differs: 0101 before and 0110 now give 0011, so the memory and
  // clock displays changed.
  const std::uint16_t flipped = before.switches ^ record.switches;
  OptionsChanges changes;
  changes.video = record.video != before.video;
  // A stored -1 reads as 0 in `before`, so a record still holding 0 is no change and -1 survives.
  changes.palette = record.palette != before.palette && record.palette <= 3;
  changes.memoryDisplay = (flipped & kMemoryDisplaySwitch) != 0;
  changes.clock = (flipped & kClockDisplaySwitch) != 0 || record.hourType != before.hourType;
  // The range test also keeps the later narrowing to 16 bits lossless.
  const bool minutes = record.minutes != before.minutes &&
                       record.minutes >= kAutoSaveMinutes.min() &&
                       record.minutes <= kAutoSaveMinutes.max();
  changes.autoSave = (flipped & kAutoSaveSwitch) != 0 || minutes;
  changes.autoReports = (flipped & kAutoReportsSwitch) != 0;

  const auto store = [](std::int16_t& setting, bool changed, bool on) {
    if (changed) setting = on ? 1 : 0;
  };
  if (changes.video) s.videoDisplay = static_cast<std::int16_t>(record.video != 0);
  if (changes.palette) s.paletteIndex = static_cast<std::int16_t>(record.palette);
  store(s.memDisplay, changes.memoryDisplay, record.switches & kMemoryDisplaySwitch);
  // Tests the bit, not changes.clock, which is also true when just the hour type changed and would
  // rewrite a stored 2 as 1.
  store(s.clockDisplay, (flipped & kClockDisplaySwitch) != 0,
        record.switches & kClockDisplaySwitch);
  if (record.hourType != before.hourType) s.clockHourType = record.hourType != 0 ? 1 : 0;
  store(s.autoSaveFiles, (flipped & kAutoSaveSwitch) != 0, record.switches & kAutoSaveSwitch);
  if (minutes) s.autoSaveTime = static_cast<std::int16_t>(record.minutes);
  store(s.autoGenReports, changes.autoReports, record.switches & kAutoReportsSwitch);
  return changes;
}

}  // namespace quill
