// The Options dialog's record against the settings, and the rule of its minutes field.
#include "app/options_record.h"

#include <gtest/gtest.h>

namespace quill {
namespace {

// The settings as a configuration file with the usual defaults leaves them.
Settings usual() {
  Settings s;
  // No palette has the index -1. The record shows it as palette 0, yet the setting itself has to
  // stay -1 until the user picks another palette.
  s.paletteIndex = -1;
  s.videoDisplay = 0;
  s.memDisplay = 1;
  s.clockDisplay = 0;
  s.clockHourType = 0;
  s.autoSaveFiles = 1;
  s.autoSaveTime = 10;
  s.autoGenReports = 1;
  return s;
}

// Compares just the eight settings these tests work with. An option added to the dialog needs a
// line here too, or a stray write to it would pass unnoticed.
bool sameOptions(const Settings& a, const Settings& b) {
  return a.paletteIndex == b.paletteIndex && a.videoDisplay == b.videoDisplay &&
         a.memDisplay == b.memDisplay && a.clockDisplay == b.clockDisplay &&
         a.clockHourType == b.clockHourType && a.autoSaveFiles == b.autoSaveFiles &&
         a.autoSaveTime == b.autoSaveTime && a.autoGenReports == b.autoGenReports;
}

TEST(OptionsRecord, FilledFromTheSettings) {
  EXPECT_EQ(
      optionsFromSettings(usual()),
      (OptionsRecord{0, 0, kMemoryDisplaySwitch | kAutoSaveSwitch | kAutoReportsSwitch, 0, 10}));
  // Each value here lies outside the plain 0 and 1 the dialog works with, to show how the record
  // folds them: any non-zero display value, even -1, sets its switch, and hour type 2 becomes 1.
  // Minutes are copied as they are, even 0.
  Settings odd = usual();
  odd.paletteIndex = 2;
  odd.videoDisplay = 1;
  odd.memDisplay = 2;  // non-zero shows the indicator, so the box is checked
  odd.clockDisplay = -1;
  odd.clockHourType = 2;  // anything but 0 is the 24-hour clock
  odd.autoSaveFiles = 0;
  odd.autoGenReports = 0;
  odd.autoSaveTime = 0;  // as a first start leaves it: shown, and refused until mended
  EXPECT_EQ(optionsFromSettings(odd),
            (OptionsRecord{2, 1, kMemoryDisplaySwitch | kClockDisplaySwitch, 1, 0}));
  // An index past the last palette falls back to 0, just as -1 does.
  odd.paletteIndex = 9;
  EXPECT_EQ(optionsFromSettings(odd).palette, 0);
}

TEST(OptionsRecord, OkWithNothingChangedKeepsEverySetting) {
  // The loop variable is a copy on purpose, since applyOptions writes to it. The second case
  // starts from default-constructed settings instead of the configured ones.
  for (Settings s : {usual(), Settings{}}) {
    // Both 1 and 2 give a checked box, so writing 1 back for an untouched box would lose the 2. A
    // value may be stored only when the record differs from what the current settings would have
    // put there.
    s.memDisplay = 2;
    const Settings before = s;
    const OptionsChanges changes = applyOptions(optionsFromSettings(s), s);
    EXPECT_FALSE(changes.any());
    EXPECT_TRUE(sameOptions(s, before));
  }
}

TEST(OptionsRecord, EachChangeIsStoredAndReported) {
  // Every row makes one edit to the record, names the one setting that must follow, and points to
  // the flag that must be raised. Two flags serve two rows each: the clock flag covers its switch
  // and its hour type, and the auto save flag covers its switch and its minutes.
  const struct {
    const char* name;
    void (*edit)(OptionsRecord&);
    void (*expect)(Settings&);
    bool OptionsChanges::*flag;
  } cases[] = {
      {"palette", [](OptionsRecord& r) { r.palette = 2; }, [](Settings& s) { s.paletteIndex = 2; },
       &OptionsChanges::palette},
      {"video", [](OptionsRecord& r) { r.video = 1; }, [](Settings& s) { s.videoDisplay = 1; },
       &OptionsChanges::video},
      {"memory", [](OptionsRecord& r) { r.switches &= ~kMemoryDisplaySwitch; },
       [](Settings& s) { s.memDisplay = 0; }, &OptionsChanges::memoryDisplay},
      {"clock", [](OptionsRecord& r) { r.switches |= kClockDisplaySwitch; },
       [](Settings& s) { s.clockDisplay = 1; }, &OptionsChanges::clock},
      {"hour type", [](OptionsRecord& r) { r.hourType = 1; },
       [](Settings& s) { s.clockHourType = 1; }, &OptionsChanges::clock},
      {"auto save", [](OptionsRecord& r) { r.switches &= ~kAutoSaveSwitch; },
       [](Settings& s) { s.autoSaveFiles = 0; }, &OptionsChanges::autoSave},
      {"minutes", [](OptionsRecord& r) { r.minutes = 30; },
       [](Settings& s) { s.autoSaveTime = 30; }, &OptionsChanges::autoSave},
      {"reports", [](OptionsRecord& r) { r.switches &= ~kAutoReportsSwitch; },
       [](Settings& s) { s.autoGenReports = 0; }, &OptionsChanges::autoReports},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Settings s = usual();
    // Built from a second call and edited on its own, so the comparison also catches a change to a
    // setting the row does not mention.
    Settings expected = usual();
    c.expect(expected);
    OptionsRecord record = optionsFromSettings(s);
    c.edit(record);
    const OptionsChanges changes = applyOptions(record, s);
    EXPECT_TRUE(sameOptions(s, expected));
    EXPECT_TRUE(changes.*c.flag);
    // A fresh set of changes with just the expected flag raised. Comparing all six members makes a
    // superfluous flag fail as well as a missing one.
    OptionsChanges only;
    only.*c.flag = true;
    EXPECT_EQ(changes.video, only.video);
    EXPECT_EQ(changes.palette, only.palette);
    EXPECT_EQ(changes.memoryDisplay, only.memoryDisplay);
    EXPECT_EQ(changes.clock, only.clock);
    EXPECT_EQ(changes.autoSave, only.autoSave);
    EXPECT_EQ(changes.autoReports, only.autoReports);
  }
}

TEST(OptionsRecord, ValuesTheDialogCannotGiveAreNotStored) {
  Settings s = usual();
  OptionsRecord record = optionsFromSettings(s);
  // Both values are out of range at once, and each must be ignored: the palette setting stays -1,
  // the minutes stay 10, and no change is reported.
  record.palette = 7;
  record.minutes = 70000;
  EXPECT_FALSE(applyOptions(record, s).any());
  EXPECT_TRUE(sameOptions(s, usual()));
}

// Blanks around the number are allowed but not inside it, and a leading zero is still decimal. 0
// and 31 lie just outside the limits. The twenty-digit text is too large even for a 64-bit long
// and must give no value rather than a clamped one.
TEST(RangeValidator, MinutesFromOneToThirty) {
  const struct {
    const char* text;
    std::optional<long> value;
  } cases[] = {
      {"1", 1},
      {"30", 30},
      {" 7 ", 7},
      {"05", 5},
      {"0", std::nullopt},
      {"31", std::nullopt},
      {"", std::nullopt},
      {"  ", std::nullopt},
      {"-5", std::nullopt},
      {"5x", std::nullopt},
      {"1 0", std::nullopt},
      {"99999999999999999999", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(kAutoSaveMinutes.value(c.text), c.value) << c.text;
  EXPECT_EQ(kAutoSaveMinutes.errorText(), "Value not in the range 1 to 30");
  EXPECT_TRUE(kAutoSaveMinutes.acceptsCharacter('0'));
  EXPECT_TRUE(kAutoSaveMinutes.acceptsCharacter('9'));
  // Single characters are judged by the range: a minus sign is refused while the lower limit is 1
  // and accepted once the range reaches below zero. Passing this check does not make the whole
  // text valid, as 0 and 31 show.
  EXPECT_FALSE(kAutoSaveMinutes.acceptsCharacter('-'));
  EXPECT_FALSE(kAutoSaveMinutes.acceptsCharacter('a'));
  EXPECT_TRUE(RangeValidator(-5, 5).acceptsCharacter('-'));
  EXPECT_EQ(RangeValidator(-5, 5).value("-5"), -5);
}

}  // namespace
}  // namespace quill
