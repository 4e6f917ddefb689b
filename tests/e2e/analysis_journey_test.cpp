// Journeys through QuickCheck and the View menu's reports: rating a story that has no
// characters yet, the ratings back after a restart, every report shown in its read-only
// window, a report that cannot be written, and the reports written when the story is saved.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "journey.h"
#include "terminal.h"

namespace quill::e2e {
namespace {

namespace fs = std::filesystem;

// Conflict > QuickCheck from the menu bar (F10 selects the system menu; Conflict is the fifth).
bool openQuickCheck(Terminal& t) {
  return t.keys("F10 Right Right Right Right Down") && t.waitForText("QuickCheck…") && t.keys("q");
}

// Opens the file `name` as the writer would from File > Open story.
void openStory(Terminal& t, std::string_view name) {
  ASSERT_TRUE(t.keys("Alt+F o"));
  ASSERT_TRUE(t.waitForText("Open Story File"));
  ASSERT_TRUE(t.keys("Backspace Backspace Backspace Backspace Backspace"));
  ASSERT_TRUE(t.type(name));
  ASSERT_TRUE(t.keys("Enter"));
  ASSERT_TRUE(t.waitForText("What is the working title of the story?"));
}

// The bar's row and the column of its thumb (the full block between the arrows).
std::optional<Pos> thumbOf(const Terminal& t) {
  const auto left = t.find("◄▒");
  if (!left) return std::nullopt;
  for (int col = left->col; col < t.cols(); ++col)
    if (t.cell(col, left->row).text == "█") return Pos{col, left->row};
  return std::nullopt;
}

TEST(QuickCheckJourney, DefaultsComeFirstRatingsFollowTheBarAndComeBackAfterARestart) {
  Terminal t({.cols = 80, .rows = 25});
  ASSERT_TRUE(t.start());
  startNewStory(t, "rated");
  ASSERT_TRUE(t.type("The Long Con"));
  ASSERT_TRUE(openQuickCheck(t));
  // A story without characters gets its default protagonist and antagonist, each told.
  ASSERT_TRUE(t.waitForText("A default Protagonist has been added."));
  ASSERT_TRUE(t.keys("Enter"));
  ASSERT_TRUE(t.waitForText("A default Antagonist has been added."));
  ASSERT_TRUE(t.keys("Enter"));
  ASSERT_TRUE(t.waitForText("QuickCheck - Protagonist Desire"));
  EXPECT_TRUE(onScreen(t, "How strong is Default Protagonist's desire to achieve his/her goal?"));
  EXPECT_TRUE(onScreen(t, "Doesn't Care"));
  EXPECT_TRUE(onScreen(t, "Cares Strongly"));
  EXPECT_TRUE(onRow(t, 24, "F3 Summary"));
  EXPECT_TRUE(onScreen(t, "Score:   50"));

  // The bar steps by 1, the number by 2; each shows what the other was set to.
  ASSERT_TRUE(t.keys("Right Tab Right"));
  EXPECT_TRUE(onScreen(t, "Score:   53"));
  // Enter steps on (Next is the default button); the next scale starts at 50.
  ASSERT_TRUE(t.keys("Enter"));
  ASSERT_TRUE(t.waitForText("QuickCheck - Protagonist Risk"));
  EXPECT_TRUE(onScreen(t, "How much is Default Protagonist willing to risk?"));
  EXPECT_TRUE(onScreen(t, "His/Her life"));
  EXPECT_TRUE(onScreen(t, "Score:   50"));
  // The bar's colour follows the rating: green to 50, yellow above.
  const auto thumb = thumbOf(t);
  ASSERT_TRUE(thumb) << t.screen();
  const int green = t.cell(thumb->col, thumb->row).fgIndex;
  const auto right = t.find("▒►");
  ASSERT_TRUE(right);
  t.click(right->col + 1, right->row);
  t.click(right->col + 1, right->row);
  ASSERT_TRUE(t.waitForText("Score:   52"));
  const auto moved = thumbOf(t);
  ASSERT_TRUE(moved);
  EXPECT_NE(t.cell(moved->col, moved->row).fgIndex, green);
  EXPECT_EQ(t.cell(moved->col - 5, moved->row).fgIndex, t.cell(moved->col, moved->row).fgIndex);
  // Clicks on the number's arrows step by 2, however fast they come.
  const auto up = t.find("█→");
  ASSERT_TRUE(up);
  t.click(up->col + 1, up->row);
  t.click(up->col + 1, up->row);
  t.click(up->col + 1, up->row);
  ASSERT_TRUE(t.waitForText("Score:   58"));
  t.click(up->col - 1, up->row);
  t.click(up->col - 1, up->row);
  t.click(up->col - 1, up->row);
  ASSERT_TRUE(t.waitForText("Score:   52"));

  // F3: the summary as the ratings stand, over the dialog.
  ASSERT_TRUE(t.keys("F3"));
  ASSERT_TRUE(t.waitForText("QuickCheck Summary - The Long Con"));
  EXPECT_TRUE(onScreen(t, "Protagonist: Default Protagonist"));
  EXPECT_TRUE(onScreen(t, "Protagonist Desire             " + repeat("░", 13) + " 53%"));
  EXPECT_TRUE(onScreen(t, "Protagonist Risk               " + repeat("░", 13) + " 52%"));
  ASSERT_TRUE(t.keys("Enter"));
  ASSERT_TRUE(t.waitForTextGone("QuickCheck Summary - The Long Con"));
  EXPECT_TRUE(onScreen(t, "QuickCheck - Protagonist Risk"));

  // Save stores the ratings and closes the dialog.
  ASSERT_TRUE(t.keys("Alt+V"));
  ASSERT_TRUE(t.waitForTextGone("QuickCheck - Protagonist Risk"));
  EXPECT_FALSE(onRow(t, 24, "F3 Summary"));
  quitConfirmed(t);

  Terminal again({.cols = 80, .rows = 25});
  copyStories(t.home(), again.home());
  ASSERT_TRUE(again.start());
  openStory(again, "rated.sto");
  ASSERT_TRUE(openQuickCheck(again));
  // The characters are there now: no boxes, and the stored ratings are back.
  ASSERT_TRUE(again.waitForText("QuickCheck - Protagonist Desire"));
  EXPECT_TRUE(offScreen(again, "A default"));
  EXPECT_TRUE(onScreen(again, "Score:   53"));
  ASSERT_TRUE(again.keys("Enter"));
  ASSERT_TRUE(again.waitForText("QuickCheck - Protagonist Risk"));
  EXPECT_TRUE(onScreen(again, "Score:   52"));
  // Esc leaves without saving.
  ASSERT_TRUE(again.keys("Right Esc"));
  ASSERT_TRUE(again.waitForTextGone("QuickCheck - Protagonist Risk"));
  quitConfirmed(again);
}

// A View menu item, counted from the top of the menu (the separators take no place), and
// for the two submenus the item within them.
struct ViewItem {
  const char* what;
  int item;
  int subitem;  // -1: none
  const char* extension;
};

bool chooseView(Terminal& t, const ViewItem& v) {
  std::string keys = "F10 Right Right Right Right Right Down";
  for (int i = 0; i < v.item; ++i) keys += " Down";
  if (v.subitem >= 0) {
    keys += " Right";
    for (int i = 0; i < v.subitem; ++i) keys += " Down";
  }
  return t.keys(keys + " Enter");
}

TEST(ReportsJourney, EveryViewCommandWritesItsReportAndShowsItReadOnly) {
  Terminal t({.cols = 80, .rows = 25});
  ASSERT_TRUE(t.start());
  startNewStory(t, "fable");
  ASSERT_TRUE(t.type("The Long Con"));  // stored by the first report: open windows save first
  const ViewItem items[] = {
      {"Outline", 0, -1, "oul"},
      {"Dialog file", 1, -1, "dl"},
      {"Character list", 2, -1, "cls"},
      {"Protagonist notes", 3, 0, "pro"},
      {"Antagonist notes", 3, 1, "ant"},
      {"Love interest notes", 3, 2, "lov"},
      {"Additional notes", 3, 3, "add"},
      {"Protagonist profiles", 4, 0, "ppf"},
      {"Antagonist profiles", 4, 1, "apf"},
      {"Love interest profiles", 4, 2, "lpf"},
      {"Additional profiles", 4, 3, "dpf"},
      {"Plot notes", 5, -1, "plt"},
      {"3-Act outline", 6, -1, "act"},
      {"Audience detail", 7, -1, "aud"},
      {"Settings", 8, -1, "set"},
      {"Synopsis", 9, -1, "syn"},
      {"Notepad", 10, -1, "not"},
      {"QuickCheck summary", 11, -1, "qck"},
      {"Calendar year", 12, -1, "cal"},
  };
  const fs::path dir = t.home() / "Stories";
  for (const ViewItem& v : items) {
    SCOPED_TRACE(v.what);
    ASSERT_TRUE(chooseView(t, v));
    if (std::string(v.extension) == "qck") {
      // QuickCheck adds the default characters it needs, each with its box.
      for (const char* box : {"A default Protagonist", "A default Antagonist"}) {
        ASSERT_TRUE(t.waitForText(box));
        ASSERT_TRUE(t.keys("Enter"));
      }
    }
    const std::string name = "fable." + std::string(v.extension);
    ASSERT_TRUE(t.waitForText(name));
    EXPECT_TRUE(fs::exists(dir / name));
    // Read-only: typing changes nothing, and the window closes without asking.
    const std::string before = fileBytes(dir / name);
    ASSERT_TRUE(t.type("xyz"));
    ASSERT_TRUE(t.keys("Alt+F3"));
    ASSERT_TRUE(t.waitForTextGone(name));
    EXPECT_EQ(fileBytes(dir / name), before);
  }
  EXPECT_THAT(fileBytes(dir / "fable.oul"),
              ::testing::StartsWith("QUILLMATE OUTLINE - fable\n\n"
                                    "What is the working title of the story?\nThe Long Con\n\n\n"));
  EXPECT_THAT(fileBytes(dir / "fable.dl"), ::testing::HasSubstr("The Long Con\n"));

  // A report shown again replaces its open window, whatever its number (the protagonist
  // notes are window 0).
  for (const ViewItem& v : {items[0], items[3]}) {
    SCOPED_TRACE(v.what);
    const std::string name = "fable." + std::string(v.extension);
    ASSERT_TRUE(chooseView(t, v));
    ASSERT_TRUE(t.waitForText(name));
    ASSERT_TRUE(chooseView(t, v));
    ASSERT_TRUE(t.waitForText(name));
    t.settle();
    const std::string screen = t.screen();
    EXPECT_EQ(screen.find(name), screen.rfind(name)) << screen;
    ASSERT_TRUE(t.keys("Alt+F3"));
    ASSERT_TRUE(t.waitForTextGone(name));
  }
  quitConfirmed(t);
}

TEST(ReportsJourney, AReportThatCannotBeWrittenIsToldAndTheProgramGoesOn) {
  Terminal t({.cols = 80, .rows = 25});
  ASSERT_TRUE(t.start());
  startNewStory(t, "locked");
  // The report's name is taken by a folder, which no file can replace (a folder made
  // read-only would not stop a program running as root).
  fs::create_directory(t.home() / "Stories" / "locked.oul");
  ASSERT_TRUE(chooseView(t, {"Outline", 0, -1, "oul"}));
  ASSERT_TRUE(t.waitForText("Outline file could not be created."));
  ASSERT_TRUE(t.keys("Enter"));
  ASSERT_TRUE(t.waitForTextGone("Outline file could not be created."));
  EXPECT_TRUE(fs::is_directory(t.home() / "Stories" / "locked.oul"));
  fs::create_directory(t.home() / "Stories" / "locked.cal");
  ASSERT_TRUE(chooseView(t, {"Calendar year", 12, -1, "cal"}));
  ASSERT_TRUE(t.waitForText("Calendar file could not be created."));
  ASSERT_TRUE(t.keys("Enter"));
  ASSERT_TRUE(t.waitForTextGone("Calendar file could not be created."));
  // The story goes on: an answer typed now is stored by the next save.
  ASSERT_TRUE(t.type("Still here"));
  ASSERT_TRUE(t.keys("F2"));
  ASSERT_TRUE(t.waitForText("Outline file could not be created."));  // the automatic outline
  ASSERT_TRUE(t.keys("Enter"));
  ASSERT_TRUE(t.waitForTextGone("Outline file could not be created."));
  // Closing the story at the exit writes it once more, and says so once more.
  ASSERT_TRUE(t.keys("Alt+X"));
  ASSERT_TRUE(t.waitForText("Please confirm exit."));
  ASSERT_TRUE(t.keys("y"));
  ASSERT_TRUE(t.waitForText("Outline file could not be created."));
  ASSERT_TRUE(t.send("Enter"));
  EXPECT_EQ(t.waitExit(), 0);
  EXPECT_EQ(recordText(t.home() / "Stories" / "locked.sto", "Q000010000000000"), "Still here");
  for (const char* leftover : {"locked.oul.~quill", "locked.cal.~quill"})
    EXPECT_FALSE(fs::exists(t.home() / "Stories" / leftover)) << leftover;
}

TEST(ReportsJourney, SavingWritesTheReportsTheSettingsChoose) {
  const struct {
    const char* settings;
    std::vector<std::string> written;
  } cases[] = {
      {"", {"tale.oul"}},                                         // the default: the outline
      {"WhichAutoReports=00600000\n", {"tale.cal", "tale.qck"}},  // QuickCheck and calendar
      {"AutoGenReports=0\nWhichAutoReports=FFFFFFFF\n", {}},      // switched off
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.settings);
    Terminal t({.cols = 80, .rows = 25});
    if (*c.settings) {
      std::ofstream ini(t.home() / "quill3.ini");
      ini << "[General]\n" << c.settings;
    }
    ASSERT_TRUE(t.start());
    startNewStory(t, "tale");
    ASSERT_TRUE(t.keys("F2"));
    if (std::string(c.settings).find("006") != std::string::npos) {
      for (const char* box : {"A default Protagonist", "A default Antagonist"}) {
        ASSERT_TRUE(t.waitForText(box));
        ASSERT_TRUE(t.keys("Enter"));
      }
    }
    t.settle();
    std::vector<std::string> reports;
    for (const auto& entry : fs::directory_iterator(t.home() / "Stories")) {
      const std::string name = entry.path().filename().string();
      const std::string ext = entry.path().extension().string();
      if (ext != ".sto" && ext != ".dat" && ext != ".dlg" && ext != ".bto" && ext != ".bda" &&
          ext != ".bdl")
        reports.push_back(name);
    }
    std::sort(reports.begin(), reports.end());
    EXPECT_EQ(reports, c.written);
    quitConfirmed(t);
  }
}

}  // namespace
}  // namespace quill::e2e
