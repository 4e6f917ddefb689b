// The rules of the program's own controls: combo prefix completion and drop-down size,
// the case-blind collection, the explode frames, the self-closing dialog, progress text.
#include <gtest/gtest.h>

#include "base/no_case_strings.h"
#include "widgets/combo_rules.h"
#include "widgets/explode_steps.h"
#include "widgets/progress_text.h"

namespace quill {
namespace {

// These tests check small rule classes and functions directly, without a screen. The sorted,
// case-blind collection comes first because ComboSelection works on it: typed keys extend a
// prefix, and the first entry with that prefix fills the line. The remaining tests feed plain
// numbers to the geometry, timer and progress functions and compare the results. Combo, timer and
// spinner keep state between calls, so the order of the calls matters there.
TEST(TNoCaseStringCollection, OrdersAndFindsIgnoringCase) {
  TNoCaseStringCollection list({"banana", "Apple", "cherry", "APPLE", "apricot"});
  // Entries that differ only in case count as duplicates, and the one given first stays: "Apple"
  // is kept and "APPLE" dropped.
  EXPECT_EQ(list.items(), (std::vector<std::string>{"Apple", "apricot", "banana", "cherry"}));
  EXPECT_EQ(list.search("BANANA"), std::optional<std::size_t>(2));
  // search needs the whole entry, while firstWithPrefix below accepts a beginning and returns the
  // lowest index that matches.
  EXPECT_EQ(list.search("ban"), std::nullopt);
  EXPECT_EQ(list.firstWithPrefix("AP"), std::optional<std::size_t>(0));
  EXPECT_EQ(list.firstWithPrefix("apr"), std::optional<std::size_t>(1));
  EXPECT_EQ(list.firstWithPrefix("d"), std::nullopt);
}

TEST(ComboSelection, EmptyListRejectsEveryKeyAndLeavesTheLineEmpty) {
  TNoCaseStringCollection empty;
  ComboSelection combo(empty);
  for (ComboKey k : {ComboKey::Printable, ComboKey::Space, ComboKey::ShiftSpace,
                     ComboKey::Backspace, ComboKey::Delete}) {
    const ComboOutcome out = combo.handle(k, "a");
    // The keys count as consumed although nothing changes, so they are not passed on to the input
    // line.
    EXPECT_TRUE(out.consumed);
    EXPECT_FALSE(out.lineChanged);
  }
  EXPECT_EQ(combo.line(), "");
}

TEST(ComboSelection, PrefixGrowsShrinksAndIgnoresUnmatchedKeys) {
  TNoCaseStringCollection list({"Antagonist", "Love interest", "Protagonist", "Prologue"});
  ComboSelection combo(list);
  // The list is sorted, so "Prologue" comes before "Protagonist" and is the first match for "p".
  // The cursor stands after the typed part, at 1.
  ComboOutcome out = combo.handle(ComboKey::Printable, "p");
  EXPECT_TRUE(out.entrySelected);
  EXPECT_EQ(combo.line(), "Prologue");
  EXPECT_EQ(combo.cursor(), 1u);
  out = combo.handle(ComboKey::Printable, "R");
  out = combo.handle(ComboKey::Printable, "o");
  out = combo.handle(ComboKey::Printable, "t");
  EXPECT_EQ(combo.line(), "Protagonist");
  EXPECT_TRUE(out.entrySelected);
  out = combo.handle(ComboKey::Printable, "x");  // no entry starts with "protx"
  EXPECT_FALSE(out.lineChanged);
  EXPECT_EQ(combo.prefix(), "pRot");  // typed as it was
  EXPECT_EQ(combo.line(), "Protagonist");
  // Backspace shortens the prefix and searches again: "pRo" matches "Prologue" first, so the line
  // goes back to an earlier entry.
  out = combo.handle(ComboKey::Backspace);
  EXPECT_EQ(combo.prefix(), "pRo");
  EXPECT_EQ(combo.line(), "Prologue");
  out = combo.handle(ComboKey::Home);
  EXPECT_EQ(combo.prefix(), "");
  EXPECT_FALSE(combo.handle(ComboKey::Other).consumed);  // goes to the line
  EXPECT_TRUE(combo.handle(ComboKey::End).consumed);     // swallowed
}

TEST(ComboSelection, SpaceStepsThroughTheListWrappingAtBothEnds) {
  TNoCaseStringCollection list({"a", "b", "c"});
  ComboSelection combo(list);
  // Index 2 is the last entry, "c", so the next step forward has to wrap to "a".
  combo.showEntry(2);
  combo.handle(ComboKey::Space);
  EXPECT_EQ(combo.line(), "a");
  combo.handle(ComboKey::ShiftSpace);
  EXPECT_EQ(combo.line(), "c");
  combo.handle(ComboKey::ShiftSpace);
  EXPECT_EQ(combo.line(), "b");
}

TEST(ComboDropDown, HeightAndPlaceFollowTheListAndTheOwner) {
  struct Case {
    std::size_t entries;
    int height;
  } cases[] = {{0, 4}, {1, 4}, {2, 4}, {3, 5}, {7, 9}, {20, 9}};
  // The heights fit the number of entries plus 2, held between 4 and 9: 3 entries give 5, 7 give
  // 9, and 20 still give 9.
  for (const Case& c : cases) EXPECT_EQ(dropDownHeight(c.entries), c.height) << c.entries;
  const ComboRect line{10, 3, 30, 4};
  const ComboRect roomy = dropDownRect(line, 30, 20);
  EXPECT_EQ(roomy.x1, 9);
  EXPECT_EQ(roomy.x2, 32);
  EXPECT_EQ(roomy.y1, 4);
  // With 20 entries the full height of 9 applies, from 4 to 13, well inside the limit of 30.
  EXPECT_EQ(roomy.y2, 13);
  const ComboRect cramped = dropDownRect(line, 10, 20);  // bottom would reach row 9
  EXPECT_EQ(cramped.y2, 9);
  EXPECT_EQ(cramped.y1, 4);  // never above the row below the line
}

TEST(ExplodeFrames, GrowFromTheCentreToTheBoundsAndShrinkBack) {
  const ExplodeRect final{10, 5, 8, 4};
  const auto grow = explodeFrames(final, ExplodeDirection::Grow);
  ASSERT_GE(grow.size(), 2u);
  // The centre of the bounds is at 14, 7, and the first frame is a 2 by 2 square around it. Frames
  // then grow by one cell on each side until a side reaches the bounds, so the width goes on
  // growing after the height is complete.
  EXPECT_EQ(grow.front(), (ExplodeRect{13, 6, 2, 2}));
  EXPECT_EQ(grow[1], (ExplodeRect{12, 5, 4, 4}));  // top and bottom already reached
  EXPECT_EQ(grow.back(), final);
  const auto shrink = explodeFrames(final, ExplodeDirection::Shrink);
  EXPECT_EQ(shrink.front(), final);
  EXPECT_EQ(shrink.back(), grow.front());
  EXPECT_TRUE(explodeFrames(final, ExplodeDirection::Idle).empty());
}

TEST(SelfCloseTimer, ClosesOnceAfterTheTimeOutAndAtOnceForZero) {
  SelfCloseTimer zero(0);
  // The first event starts the clock and cannot close the dialog, even with a time-out of 0.
  EXPECT_FALSE(zero.onEvent(100));
  EXPECT_TRUE(zero.onEvent(100));   // the second event
  EXPECT_FALSE(zero.onEvent(101));  // once
  SelfCloseTimer three(3);
  EXPECT_FALSE(three.onEvent(100));
  EXPECT_FALSE(three.onEvent(102));
  // The clock started at 100, so 102 is 2 seconds in and too early, while 103 reaches the 3
  // exactly.
  EXPECT_TRUE(three.onEvent(103));
}

TEST(ProgressText, NamesTheOperationAndTurnsTheSpinner) {
  editor::Spinner spinner;
  std::string turns;
  for (int i = 0; i < 5; ++i) turns += spinner.next();
  // The spinner has four characters, and the fifth call shows that it starts over.
  EXPECT_EQ(turns, "\\|/-\\");
  EXPECT_EQ(editor::progressText('|', 525, 3, 10), "Please Wait...|\nWriting 3 of 10");
  EXPECT_EQ(editor::progressText('-', 23, 1, 2), "Please Wait...-\nUndoing/Redoing 1 of 2");
  EXPECT_EQ(editor::progressOperationName(536), "Search");
  EXPECT_EQ(editor::progressOperationName(82), "Search");
  // A number without a name of its own falls back to "Alter".
  EXPECT_EQ(editor::progressOperationName(999), "Alter");
}

}  // namespace
}  // namespace quill
