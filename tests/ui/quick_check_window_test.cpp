// The QuickCheck dialog without a terminal: the rating bar's geometry and its keys and
// clicks, the bar and the number spinner in step, stepping through the ring of every pair,
// saving the ratings and the question after a failed save.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "analysis/quick_check_texts.h"
#include "analysis/ui/bar_spinner.h"
#include "analysis/ui/quick_check_dialog.h"
#include "analysis/ui/quick_check_summary_window.h"
#include "base/command_numbers.h"
#include "base/notice_numbers.h"
#include "story_kit_fixture.h"

namespace quill::ui::testing {
namespace {

using analysis::ui::barThumbColumn;
using analysis::ui::barValueAtColumn;
using analysis::ui::TQuickCheckDialog;
using analysis::ui::TSBarSpinner;
using finalcut::FKey;

TEST(RatingBar, ThumbRunsBetweenTheArrowsAndADraggedThumbGivesItsValueBack) {
  const struct {
    int value, column;
  } cases[] = {{0, 2}, {50, 34}, {100, 65}, {-5, 2}, {120, 65}, {1, 3}, {99, 64}};
  for (const auto& c : cases) EXPECT_EQ(barThumbColumn(c.value, 66), c.column) << c.value;
  // Every column of the track stands for a value whose thumb is drawn in that column.
  for (int x = 2; x <= 65; ++x) EXPECT_EQ(barThumbColumn(barValueAtColumn(x, 66), 66), x) << x;
  EXPECT_EQ(barValueAtColumn(1, 66), 0);     // past the left end
  EXPECT_EQ(barValueAtColumn(90, 66), 100);  // past the right end
  EXPECT_EQ(barThumbColumn(50, 2), 2);       // no track: the thumb stays inside the bar
}

class QuickCheckDialog : public StoryKitFixture {
 protected:
  // The dialog over the story's ratings, built and showing the first entry.
  TQuickCheckDialog& open() {
    ratings_ = std::make_unique<analysis::QuickCheckRatings>(
        analysis::QuickCheckRatings::build(set_, characters_, boxes_));
    dialog_ = std::make_unique<TQuickCheckDialog>(&rootWidget(), *ratings_, storyKit_);
    std::string error;
    EXPECT_TRUE(dialog_->buildControls(&error)) << error;
    dialog_->showCurrent();
    return *dialog_;
  }
  void press(int command) { dialog_->onControlCommand(command, nullptr, false); }
  static void key(finalcut::FWidget& widget, FKey k) {
    finalcut::FKeyEvent ev{finalcut::Event::KeyPress, k};
    finalcut::FApplication::sendEvent(&widget, &ev);
  }
  static void click(TSBarSpinner& bar, int x, bool down) {
    finalcut::FMouseEvent ev{down ? finalcut::Event::MouseDown : finalcut::Event::MouseUp,
                             finalcut::FPoint{x, 1}, finalcut::FPoint{x, 1},
                             finalcut::MouseButton::Left};
    if (down) {
      bar.onMouseDown(&ev);
    } else {
      bar.onMouseUp(&ev);
    }
  }
  std::string title() const { return dialog_->getText().toString(); }
  int stored(std::uint32_t protagonist, std::uint32_t antagonist, int scale) {
    db::QuickCheckRecord r(set_);
    r.protagonistId = protagonist;
    r.antagonistId = antagonist;
    EXPECT_EQ(r.read(), db::kDone);
    return r.ratings[static_cast<std::size_t>(scale)];
  }

  std::unique_ptr<analysis::QuickCheckRatings> ratings_;
  std::unique_ptr<TQuickCheckDialog> dialog_;
};

TEST_F(QuickCheckDialog, BarAndNumberFollowEachOtherWithTheirKeysAndClicks) {
  characters_.newCharacter("Vera", "Protagonist");
  characters_.newCharacter("Marco", "Antagonist");
  TQuickCheckDialog& d = open();
  TSBarSpinner& bar = d.bar();
  bar.setGeometry(finalcut::FPoint{5, 6}, finalcut::FSize{66, 1});
  EXPECT_EQ(bar.value(), 50);
  const struct {
    const char* what;
    std::function<void()> act;
    int value;
  } steps[] = {
      {"Right on the bar", [&] { key(bar, FKey::Right); }, 51},
      {"Right on the number", [&] { key(d.score(), FKey::Right); }, 53},
      {"Left on the number", [&] { key(d.score(), FKey::Left); }, 51},
      {"PgDn on the bar", [&] { key(bar, FKey::Page_down); }, 61},
      {"End on the bar", [&] { key(bar, FKey::End); }, 100},
      {"Right at the top", [&] { key(d.score(), FKey::Right); }, 100},
      {"Home on the bar", [&] { key(bar, FKey::Home); }, 0},
      {"Left at the bottom", [&] { key(bar, FKey::Left); }, 0},
      {"the right arrow", [&] { click(bar, 66, true), click(bar, 66, false); }, 1},
      {"the page right of the thumb", [&] { click(bar, 40, true), click(bar, 40, false); }, 11},
      {"the page left of the thumb", [&] { click(bar, 3, true), click(bar, 3, false); }, 1},
      {"the left arrow", [&] { click(bar, 1, true), click(bar, 1, false); }, 0},
  };
  for (const auto& s : steps) {
    s.act();
    EXPECT_EQ(bar.value(), s.value) << s.what;
    EXPECT_EQ(d.score().value(), s.value) << s.what;
  }
  // The thumb dragged along the bar.
  click(bar, barThumbColumn(0, 66), true);
  finalcut::FMouseEvent move{finalcut::Event::MouseMove,
                             finalcut::FPoint{barThumbColumn(75, 66), 1}, finalcut::FPoint{1, 1},
                             finalcut::MouseButton::Left};
  bar.onMouseMove(&move);
  click(bar, barThumbColumn(75, 66), false);
  EXPECT_EQ(d.score().value(), 75);
}

TEST_F(QuickCheckDialog, NextAndPrevStoreTheRatingAndStepAcrossPairsAndRoundTheRing) {
  const std::uint32_t vera = characters_.newCharacter("Vera", "Protagonist");
  const std::uint32_t tom = characters_.newCharacter("Tom", "Protagonist");
  const std::uint32_t marco = characters_.newCharacter("Marco", "Antagonist");
  TQuickCheckDialog& d = open();
  ASSERT_EQ(ratings_->entries().size(), 20u);
  EXPECT_EQ(title(), "QuickCheck - Protagonist Desire");
  d.score().setValue(80);
  for (int i = 0; i < 10; ++i) press(command::kQuickCheckNext);
  // The first scale of the second pair, at its own rating.
  EXPECT_EQ(title(), "QuickCheck - Protagonist Desire");
  EXPECT_EQ(ratings_->current().protagonistId, tom);
  EXPECT_EQ(d.bar().value(), 50);
  press(command::kQuickCheckPrev);
  EXPECT_EQ(title(), "QuickCheck - Take a Friend");
  d.bar().setValue(64);
  for (int i = 0; i < 9; ++i) press(command::kQuickCheckPrev);
  EXPECT_EQ(ratings_->position(), 0u);
  EXPECT_EQ(d.score().value(), 80);  // kept when Next moved on
  press(command::kQuickCheckPrev);   // round to the last entry
  EXPECT_EQ(ratings_->position(), 19u);
  EXPECT_EQ(title(), "QuickCheck - Take a Friend");

  // Nothing reaches the story before Save.
  db::QuickCheckRecord before(set_);
  before.protagonistId = vera;
  before.antagonistId = marco;
  ASSERT_EQ(before.read(), db::kDone);
  EXPECT_EQ(before.ratings[0], 50);
  press(command::kQuickCheckSave);
  EXPECT_EQ(stored(vera, marco, 0), 80);
  EXPECT_EQ(stored(vera, marco, 9), 64);
  EXPECT_EQ(stored(tom, marco, 0), 50);
  EXPECT_TRUE(boxes_.confirms.empty());
  // The dialog tells other windows it is open.
  EXPECT_TRUE(d.onNotice(notice::IsQuickCheckOpen, 0));
}

TEST_F(QuickCheckDialog, AFailedSaveAsksWhetherToQuitAnyway) {
  characters_.newCharacter("Vera", "Protagonist");
  characters_.newCharacter("Marco", "Antagonist");
  TQuickCheckDialog& d = open();
  d.score().setValue(90);
  fs_.inject({db::FaultOp::kWrite, ".dat"});
  boxes_.reply = Answer::No;
  press(command::kQuickCheckSave);
  ASSERT_EQ(boxes_.confirms.size(), 1u);
  EXPECT_EQ(boxes_.confirms[0], "Error saving scores!  Quit anyway?");
  // No goes back to the dialog with the rating as it was set.
  EXPECT_EQ(d.score().value(), 90);
}

TEST(QuickCheckSummaryText, LinesStayLinesAndTheAppraisalIsOneParagraph) {
  analysis::QuickCheckSummary summary;
  summary.lines = {"-----", "", "Score: 50%"};
  summary.appraisal = {"The Heist shows some strength.  Additional analysis will help improve",
                       "The Heist's structure."};
  EXPECT_EQ(analysis::ui::summaryMemoText(summary),
            "-----\xFF\r\n\xFF\r\nScore: 50%\xFF\r\n"
            "The Heist shows some strength.  Additional analysis will help improve The "
            "Heist's structure.");
}

}  // namespace
}  // namespace quill::ui::testing
