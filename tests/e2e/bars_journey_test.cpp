// The two bars at the sizes writers use: hints read whole beside the status keys, the story
// indicator keeps its room beside every menu title, and a row too narrow for the titles
// cuts them at the edge.
#include <string>
#include <vector>

#include "journey.h"

namespace quill::e2e {
namespace {

const std::vector<std::string> kTitles = {"≡",    "File",    "Edit",   "Questions", "Conflict",
                                          "View", "Reveals", "Window", "Options"};

// The row as its titles in order, each once: nothing printed over another.
::testing::AssertionResult titlesInOrder(const Terminal& t, std::size_t count) {
  const std::string row = t.row(0);
  std::size_t at = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t found = row.find(" " + kTitles[i] + " ", at);
    if (found == std::string::npos)
      return ::testing::AssertionFailure() << "no \"" << kTitles[i] << "\" in order on\n" << row;
    at = found + kTitles[i].size();
  }
  return ::testing::AssertionSuccess();
}

struct Size {
  int cols;
  int rows;
};

class BarsAtSize : public ::testing::TestWithParam<Size> {};

TEST_P(BarsAtSize, AHighlightedItemsHintReadsWholeBesideTheKeys) {
  const auto [cols, rows] = GetParam();
  Terminal t({.cols = cols, .rows = rows});
  ASSERT_TRUE(t.start());
  const struct {
    const char* keys;
    std::string hint;
    int wholeFrom;  // the least row width that shows the hint whole
  } cases[] = {
      {"Alt+F", "Create a new story file", 80},
      {"Down", "Open a new/existing story file", 80},
      {"Right", "Open the Clipboard window", 80},  // the Edit menu's first enabled item
      {"Right", "Click/press Enter to toggle number of followup questions", 100},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(t.keys(c.keys));
    const std::string status = t.row(rows - 1);
    // Whole where the row can hold it beside the keys' names, else cut with dots.
    const std::string shown =
        cols >= c.wholeFrom ? c.hint : c.hint.substr(0, std::size_t(cols) - 39) + "..";
    EXPECT_NE(status.find("│ " + shown), std::string::npos) << shown << "\n" << status;
    // Every key keeps its name, and a row with the room keeps their texts too.
    for (const char* name : {" F1", " F2", " F10", " Alt+X", " Ctrl+←/→"})
      EXPECT_NE(status.find(name), std::string::npos) << name << "\n" << status;
    if (cols >= 120 && c.hint.size() < 40) {
      EXPECT_EQ(status.rfind(" F1 Help│ F2 Save│ F10 Menu│ Alt+X Exit│", 0), 0u) << status;
    }
  }
  // With no hint every key shows its text again.
  ASSERT_TRUE(t.keys("Esc Esc"));
  EXPECT_TRUE(onRow(t, rows - 1, "F1 Help│ F2 Save│ F10 Menu│ Alt+X Exit│ Ctrl+←/→ Prev/Next"));
}

TEST_P(BarsAtSize, TheStoryIndicatorShowsTheNameBesideEveryTitle) {
  const auto [cols, rows] = GetParam();
  Terminal t({.cols = cols, .rows = rows});
  ASSERT_TRUE(t.start());
  startNewStory(t, "midnightdiaries");
  EXPECT_TRUE(titlesInOrder(t, kTitles.size()));
  const auto indicator = t.find("│ MIDNIGHTDIARIES │");
  const auto options = t.find(" Options");
  ASSERT_TRUE(indicator && options) << t.screen();
  EXPECT_EQ(indicator->row, 0);
  EXPECT_GT(indicator->col, options->col + 8);  // a blank between them at the least
  // Where the row has the room the indicator stands at its own place, 31 columns from the
  // right edge.
  if (cols >= 100) {
    EXPECT_EQ(indicator->col, cols - 31);
  }
  quitConfirmed(t);
}

INSTANTIATE_TEST_SUITE_P(Sizes, BarsAtSize, ::testing::Values(Size{80, 25}, Size{120, 35}),
                         [](const auto& info) {
                           return std::to_string(info.param.cols) + "x" +
                                  std::to_string(info.param.rows);
                         });

TEST(BarsJourney, ARowTooNarrowForTheTitlesCutsThemAtTheEdge) {
  Terminal t({.cols = 50, .rows = 20});
  ASSERT_TRUE(t.start());
  // The titles that fit, in order, from the left edge; the rest are left out, not printed
  // over the first ones.
  EXPECT_EQ(t.row(0).rfind(" ≡ File Edit Questions Conflict View Reveals", 0), 0u) << t.row(0);
  EXPECT_EQ(t.row(0).find("Options"), std::string::npos) << t.row(0);
  // A menu left out of the row still opens by its letter.
  ASSERT_TRUE(t.keys("Alt+O"));
  EXPECT_TRUE(onDesktop(t, "Options…"));
  ASSERT_TRUE(t.keys("Esc"));
  // Widened, the row shows every title again.
  t.resize(80, 25);
  EXPECT_TRUE(t.waitUntil([&] { return titlesInOrder(t, kTitles.size()); }, "all titles at 80"));
}

}  // namespace
}  // namespace quill::e2e
