// The layout of the two bars on narrow rows: menu titles closing up for the story
// indicator, and status keys giving their texts up for a hint.
#include <gtest/gtest.h>

#include <vector>

#include "app/ui/hint_status_line.h"
#include "app/ui/menu_bar_view.h"

namespace quill::ui {
namespace {

// The program's titles: ≡ File Edit Questions Conflict View Reveals Window Options.
const std::vector<std::size_t> kTitles = {1, 4, 4, 9, 8, 4, 7, 6, 7};

int endOf(const std::vector<TitleSlot>& slots) {
  return slots.back().column + int(slots.back().width) - 1;
}

TEST(MenuTitles, PaddedWhenTheyEndBeforeTheKeptColumnsElseClosedUp) {
  const struct {
    int keepFrom;
    std::size_t padding;
    int lastColumn;
  } cases[] = {
      {0, 2, 68},   // nothing to keep free
      {70, 2, 68},  // 100 columns: the indicator's place starts at 70
      {69, 2, 68},  // the padded titles end just before it
      {68, 1, 59},  // one column short
      {50, 1, 59},  // 80 columns
      {30, 1, 59},  // 60 columns: closed up all the same, cut at the edge when drawn
  };
  for (const auto& c : cases) {
    const std::vector<TitleSlot> slots = layoutTitles(kTitles, c.keepFrom);
    ASSERT_EQ(slots.size(), kTitles.size());
    int column = 1;
    for (std::size_t i = 0; i < slots.size(); ++i) {
      // Touching slots, as the library places the menus under them.
      EXPECT_EQ(slots[i].column, column) << c.keepFrom << " title " << i;
      EXPECT_EQ(slots[i].width, kTitles[i] + c.padding) << c.keepFrom << " title " << i;
      column += int(slots[i].width);
    }
    EXPECT_EQ(endOf(slots), c.lastColumn) << c.keepFrom;
  }
  EXPECT_TRUE(layoutTitles({}, 50).empty());
}

// The program's keys: F1 Help, F2 Save, F10 Menu, Alt+X Exit, Ctrl+←/→ Prev/Next question.
const std::vector<KeyWidths> kKeys = {{8, 4}, {8, 4}, {9, 5}, {11, 7}, {28, 10}};

TEST(StatusKeys, TheLastKeysGiveTheirTextsUpUntilTheHintFits) {
  const struct {
    int row;
    std::size_t hint;
    std::size_t whole;
  } cases[] = {
      {80, 0, 5},                 // no hint: every key whole
      {120, 25, 5},               // room for both
      {100, 13, 5}, {80, 13, 4},  // "Various tools" at 80 columns: the last key gives way
      {80, 23, 4},                // "Create a new story file"
      {80, 33, 2},  {80, 42, 0},  // names alone, the hint whole
      {80, 60, 0},                // names alone and still too long: the bar cuts the hint
      {60, 13, 2},
  };
  for (const auto& c : cases)
    EXPECT_EQ(keysKeptWhole(c.row, kKeys, c.hint), c.whole) << c.row << " " << c.hint;
}

TEST(StatusKeys, KeptKeysAndTheHintFitTheRow) {
  for (int row = 40; row <= 140; ++row)
    for (std::size_t hint = 1; hint <= 70; ++hint) {
      const std::size_t whole = keysKeptWhole(row, kKeys, hint);
      if (whole == 0) continue;  // the hint is cut, not the row overrun
      int width = int(kKeys.size()) - 1 + 3 + int(hint);
      for (std::size_t i = 0; i < kKeys.size(); ++i)
        width += i < whole ? kKeys[i].whole : kKeys[i].name;
      EXPECT_LE(width, row) << row << " " << hint;
    }
}

}  // namespace
}  // namespace quill::ui
