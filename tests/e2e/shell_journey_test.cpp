// Journeys through the application shell: what a writer sees on starting quill3 with no
// story, the menus and their hints, help, and leaving the program.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "journey.h"
#include "terminal.h"

namespace quill::e2e {
namespace {

struct Size {
  int cols;
  int rows;
};
void PrintTo(const Size& s, std::ostream* os) { *os << s.cols << "x" << s.rows; }

class ShellAtSize : public ::testing::TestWithParam<Size> {};

// The keys with their texts; the last one's text gives way to a hint on a narrow row.
constexpr std::string_view kStatusKeys = " F1 Help│ F2 Save│ F10 Menu│ Alt+X Exit│ Ctrl+←/→ ";

// The menu titles, closed up on a row under 100 columns to leave the story indicator room.
std::string menuTitles(int cols) {
  return cols < 100 ? "≡ File Edit Questions Conflict View Reveals Window Options"
                    : "≡  File  Edit  Questions  Conflict  View  Reveals  Window  Options";
}

// File > New story with the story type offered, up to the first question.
bool newStory(Terminal& t, std::string_view name) {
  return t.keys("Alt+F n") && t.waitForText("New Story File") && t.type(name) && t.keys("Enter") &&
         t.waitForText("What is the working title of the story?");
}

TEST_P(ShellAtSize, StartShowsMenuBarDesktopStatusLineAndEmptyStoryIndicator) {
  const auto [cols, rows] = GetParam();
  Terminal t({.cols = cols, .rows = rows});
  ASSERT_TRUE(t.start());
  EXPECT_TRUE(onRow(t, 0, menuTitles(cols)));
  // The story indicator shares the top row, right of the menus, clear of them.
  auto options = t.find("Options");
  auto indicator = t.find("│ -------- │");
  ASSERT_TRUE(options && indicator) << t.screen();
  EXPECT_EQ(indicator->row, 0);
  EXPECT_GE(indicator->col, options->col + 7);
  // The desktop fills every row between the menu bar and the status line.
  for (int r = 1; r < rows - 1; ++r) {
    ASSERT_TRUE(t.row(r) == repeat("░", cols)) << "row " << r << "\n" << t.screen();
  }
  // The keys as the keyboard names them, then the hint.
  EXPECT_EQ(t.row(rows - 1).rfind(kStatusKeys, 0), 0u) << t.row(rows - 1);
  // With the desktop empty the menu bar has the keyboard, its first menu highlighted.
  EXPECT_TRUE(showsHint(t, "Various tools"));
}

INSTANTIATE_TEST_SUITE_P(Sizes, ShellAtSize, ::testing::Values(Size{80, 25}, Size{100, 30}),
                         [](const auto& info) {
                           return std::to_string(info.param.cols) + "x" +
                                  std::to_string(info.param.rows);
                         });

// With a story open the indicator stays right of the menu titles, both bars shown.
TEST_P(ShellAtSize, StoryIndicatorNeverCoversAMenuTitle) {
  const auto [cols, rows] = GetParam();
  const struct {
    const char* name;
    std::string shown80;
    std::string shown100;
  } cases[] = {
      {"westerns", "│ WESTERNS │", "│ WESTERNS │"},
      {"abcdefghijkl", "│ ABCDEFGHIJKL │", "│ ABCDEFGHIJKL │"},
  };
  for (const auto& c : cases) {
    Terminal t({.cols = cols, .rows = rows});
    ASSERT_TRUE(t.start());
    ASSERT_TRUE(newStory(t, c.name));
    EXPECT_TRUE(onRow(t, 0, menuTitles(cols)));
    const std::string& shown = cols == 80 ? c.shown80 : c.shown100;
    const auto indicator = t.find(shown);
    const auto options = t.find("Options");
    ASSERT_TRUE(indicator && options) << shown << "\n" << t.screen();
    EXPECT_EQ(indicator->row, 0);
    EXPECT_GE(indicator->col, options->col + 7);
  }
}

struct MenuCase {
  const char* key;
  std::vector<std::string> items;
};

const MenuCase kMenus[] = {
    {"Alt+Space",
     {"About Quillmate III…", "Video mode 25 / 43–50 lines", "Notepad", "Orvo's List",
      "Spell checker", "Thesaurus", "Calculator", "Calendar"}},
    {"Alt+F",
     {"New story…", "Open story…", "Save", "F2", "Save as…", "Close story", "Story files",
      "Open text file…", "Export…", "Print…", "Change directory…", "Shell", "Exit", "Alt+X"}},
    {"Alt+E",
     {"Undo", "Cut", "Copy", "Paste", "Clear", "Show clipboard", "Find…", "Replace…",
      "Search again"}},
    {"Alt+Q",
     {"Previous question", "Next question", "Select question…", "Follow-ups:", "Save answer",
      "Characters"}},
    {"Alt+C",
     {"Characters…", "Top sheet…", "3-Act outline…", "Plot pad…", "QuickCheck…", "Character bank",
      "Plot bank"}},
    {"Alt+V",
     {"Outline", "Dialog file", "Character list", "Character notes", "Profiles", "Plot notes",
      "3-Act outline", "Audience detail", "Settings", "Synopsis", "Notepad", "QuickCheck summary",
      "Calendar year"}},
    {"Alt+R", {"Open Reveals…", "Save Reveals as story…", "Close Reveals"}},
    {"Alt+W",
     {"New question window", "4-way split", "Size/Move", "Zoom", "F5", "Tile", "Cascade", "Next",
      "F6", "Previous", "Shift+F6", "Close", "Alt+F3"}},
    {"Alt+O",
     {"Options…", "Editor key map", "Printer setup…", "Record macro…", "Play macro…",
      "Re-read configuration", "Compress the data file"}},
};

TEST(ShellJourney, EachMenuOpensWithItsAltKeyAndShowsItsItems) {
  Terminal t({.cols = 80, .rows = 25});
  ASSERT_TRUE(t.start());
  for (const auto& [key, items] : kMenus) {
    ASSERT_TRUE(t.key(key));
    for (const auto& item : items) EXPECT_TRUE(onDesktop(t, item)) << "after " << key;
    ASSERT_TRUE(t.key("Esc"));
    ASSERT_TRUE(t.waitForTextGone(items.front()));
  }
}

TEST(ShellJourney, MenuItemsShowTheirKeysByNameAtTheRightEdge) {
  Terminal t({.cols = 80, .rows = 25});
  ASSERT_TRUE(t.start());
  const struct {
    const char* menu;
    const char* first;                                      // an item only this menu shows
    std::vector<std::pair<const char*, std::string>> keys;  // item, its key's name
  } cases[] = {
      {"Alt+F", "New story…", {{"Save", "F2"}, {"Exit", "Alt+X"}}},
      {"Alt+W",
       "New question window",
       {{"Zoom", "F5"}, {"Next", "F6"}, {"Previous", "Shift+F6"}, {"Close", "Alt+F3"}}},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(t.key(c.menu));
    for (const auto& [label, key] : c.keys) {
      auto item = t.find(label);
      ASSERT_TRUE(item) << label << "\n" << t.screen();
      int border = item->col;
      while (border < t.cols() && t.text(border, item->row, 1) != "│") ++border;
      const int width = int(key.size());
      // " key │": the name ends one blank before the menu's right border.
      EXPECT_EQ(t.text(border - width - 2, item->row, width + 3), " " + key + " │")
          << label << ": " << t.row(item->row);
    }
    EXPECT_TRUE(offScreen(t, "Meta"));
    ASSERT_TRUE(t.key("Esc"));
    ASSERT_TRUE(t.waitForTextGone(c.first));
  }
}

TEST(ShellJourney, F10ThenArrowsWalkTheMenusAndWrapAround) {
  Terminal t({.cols = 80, .rows = 25});
  ASSERT_TRUE(t.start());
  ASSERT_TRUE(t.keys("F10 Down"));
  EXPECT_TRUE(onScreen(t, "About Quillmate III…"));
  // Right moves on while the highlighted item is a plain one; on a submenu it opens that.
  for (const char* first : {"New story…", "Show clipboard", "Previous question", "Top sheet…"}) {
    ASSERT_TRUE(t.key("Right"));
    EXPECT_TRUE(onScreen(t, first));
  }
  ASSERT_TRUE(t.keys("Esc Alt+O"));
  EXPECT_TRUE(onScreen(t, "Compress the data file"));
  ASSERT_TRUE(t.key("Right"));
  EXPECT_TRUE(onScreen(t, "About Quillmate III…"));
  ASSERT_TRUE(t.key("Left"));
  EXPECT_TRUE(onScreen(t, "Compress the data file"));
}

TEST(ShellJourney, SubmenuOpensFromItsItem) {
  Terminal t({.cols = 80, .rows = 25});
  ASSERT_TRUE(t.start());
  ASSERT_TRUE(t.keys("Alt+F l"));  // the hot letter of "Story files"
  for (const char* item : {"Rename…", "Copy…", "Delete…", "Restore from backups…"}) {
    EXPECT_TRUE(onScreen(t, item));
  }
}

TEST(ShellJourney, StatusHintFollowsTheHighlightPastDisabledItems) {
  // 100 columns leave room for most hints whole.
  Terminal t({.cols = 100, .rows = 30});
  ASSERT_TRUE(t.start());
  ASSERT_TRUE(t.key("Alt+F"));
  EXPECT_TRUE(showsHint(t, "Create a new story file"));
  // Save, Save as, Close story, Export and Print need a story: the highlight skips them.
  const std::pair<const char*, const char*> steps[] = {
      {"Down", "Open a new/existing story file"},
      {"Down", "Story rename/delete/restore"},
      {"Down", "Open a text file"},
      {"Down", "Change the current working directory"},
      {"Down", "Temporarily exit to DOS"},
      {"Down", "Quit this application"},
      {"Down", "Create a new story file"},
      {"Up", "Quit this application"},
      {"Right", "Open the Clipboard window"},  // Edit: only Show clipboard is enabled
      {"Left", "Create a new story file"},
  };
  for (const auto& [key, hint] : steps) {
    ASSERT_TRUE(t.key(key));
    EXPECT_TRUE(showsHint(t, hint)) << "after " << key;
  }
}

// The follow-up item's text after "Follow-ups:" on its menu row.
std::string followUps(Terminal& t) {
  auto at = t.find("Follow-ups:");
  if (!at) return "(menu not open)";
  std::string rest = t.text(at->col + 11, at->row, 16);
  rest.erase(0, rest.find_first_not_of(' '));
  return rest.substr(0, rest.find(' '));
}

TEST(ShellJourney, FollowUpItemCyclesItsCountByKeyAndByClick) {
  Terminal t({.cols = 80, .rows = 25});
  ASSERT_TRUE(t.start());
  ASSERT_TRUE(t.key("Alt+Q"));
  EXPECT_EQ(followUps(t), "One");
  // Each choice of the item moves the count on and closes the menu.
  for (const char* next : {"Two", "Three", "None"}) {
    ASSERT_TRUE(t.keys("f Alt+Q"));
    EXPECT_EQ(followUps(t), next) << t.screen();
  }
  auto item = t.find("Follow-ups:");
  ASSERT_TRUE(item);
  t.click(*item);
  ASSERT_TRUE(t.waitForTextGone("Follow-ups:"));
  ASSERT_TRUE(t.key("Alt+Q"));
  EXPECT_EQ(followUps(t), "One") << t.screen();
  ASSERT_TRUE(t.keys("Down Down Down"));
  EXPECT_TRUE(showsHint(t, "Click/press Enter to toggle number of followup questions"));
}

TEST(ShellJourney, DisabledItemsAndTheHighlightAreDrawnApart) {
  Terminal t({.cols = 80, .rows = 25});
  ASSERT_TRUE(t.start());
  ASSERT_TRUE(t.key("Alt+F"));
  auto first = [&](std::string_view item) {
    auto p = t.find(item);
    return p ? t.cell(p->col, p->row) : Cell{};
  };
  const Cell highlighted = first("New story");
  const Cell enabled = first("Open story");
  const Cell disabled = first("Save as");
  EXPECT_NE(highlighted.bg, enabled.bg);
  EXPECT_NE(disabled.fg, enabled.fg);
  ASSERT_TRUE(t.key("Down"));
  EXPECT_EQ(first("Open story").bg, highlighted.bg);
  EXPECT_EQ(first("New story").bg, enabled.bg);
  // With no window on the desktop there is nothing to tile or cascade.
  ASSERT_TRUE(t.keys("Esc Alt+W"));
  EXPECT_EQ(first("Tile").fg, disabled.fg) << t.screen();
  EXPECT_EQ(first("Cascade").fg, disabled.fg);
}

TEST(ShellJourney, ClickOnAMenuTitleOpensItAndAClickOnTheDesktopClosesIt) {
  Terminal t({.cols = 80, .rows = 25});
  ASSERT_TRUE(t.start());
  auto file = t.find("File");
  ASSERT_TRUE(file);
  t.click(*file);
  ASSERT_TRUE(t.waitForText("Open story…"));
  t.click(60, 20);
  ASSERT_TRUE(t.waitForTextGone("Open story…"));
}

TEST(ShellJourney, StatusLineKeysWorkWhenClicked) {
  Terminal t({.cols = 80, .rows = 25});
  ASSERT_TRUE(t.start());
  // A key answers a click on its name as on its text.
  auto help = t.find("F1 Help│");
  ASSERT_TRUE(help);
  t.click(*help);
  ASSERT_TRUE(t.waitForText("Help: Tools menu (≡)"));
  ASSERT_TRUE(t.key("Esc"));
  ASSERT_TRUE(t.waitForTextGone("Help:"));
  auto exit = t.find("Exit│");
  ASSERT_TRUE(exit);
  t.click(*exit);
  ASSERT_TRUE(t.waitForText("Please confirm exit."));
  ASSERT_TRUE(t.key("y"));
  EXPECT_EQ(t.waitExit(), 0);
}

TEST(ShellJourney, HelpShowsTheHighlightedTopicFollowsReferencesAndCloses) {
  Terminal t({.cols = 80, .rows = 25});
  ASSERT_TRUE(t.start());
  const std::string before = t.screen();
  ASSERT_TRUE(t.key("F1"));  // the menu bar's first menu is highlighted
  ASSERT_TRUE(t.waitForText("Help: Tools menu (≡)"));
  EXPECT_TRUE(onScreen(t, "holds tools that do not depend on a story"));
  ASSERT_TRUE(t.keys("Tab Enter"));  // a cross-reference of the topic
  EXPECT_TRUE(t.find("Help: About Quillmate III") || t.find("Help: Video mode")) << t.screen();
  ASSERT_TRUE(t.key("Backspace"));
  EXPECT_TRUE(t.waitForText("Help: Tools menu (≡)"));
  ASSERT_TRUE(t.key("Esc"));
  EXPECT_TRUE(returnsTo(t, before, "help was opened and closed"));
  // Help follows the menu item under the highlight.
  ASSERT_TRUE(t.keys("Alt+F F1"));
  EXPECT_TRUE(t.waitForText("Help: New story"));
  ASSERT_TRUE(t.key("Esc"));
  EXPECT_TRUE(t.waitForTextGone("Help:"));
}

// The library's file chooser has no help of its own: F1 there shows the topic of the
// command that opened it.
TEST(ShellJourney, HelpInTheOpenTextFileChooserShowsThatCommandsTopic) {
  Terminal t({.cols = 80, .rows = 25});
  ASSERT_TRUE(t.start());
  ASSERT_TRUE(t.keys("Alt+F") && t.send("t"));
  ASSERT_TRUE(t.waitForText("Open file"));
  ASSERT_TRUE(t.key("F1"));
  EXPECT_TRUE(t.waitForText("Help: Open text file"));
  EXPECT_TRUE(onScreen(t, "Opens any text file in an editor window"));
  ASSERT_TRUE(t.key("Esc"));
  ASSERT_TRUE(t.waitForTextGone("Help:"));
  EXPECT_TRUE(onScreen(t, "Open file"));  // back in the chooser
}

TEST(ShellJourney, ShellCommandSuspendsRunsTheShellAndComesBack) {
  Terminal t({.cols = 80, .rows = 25});
  ASSERT_TRUE(t.start({}, {{"SHELL", "/bin/sh"}, {"PS1", "shell> "}}));
  const std::string before = t.screen();
  ASSERT_TRUE(t.send("Alt+F"));
  ASSERT_TRUE(t.send("h"));
  ASSERT_TRUE(t.waitForText("Type EXIT to return..."));
  ASSERT_TRUE(t.waitForText("shell> "));
  // What is typed now goes to the shell, which reports no key counts.
  ASSERT_TRUE(t.sendRaw("echo \"in the shell: $((6 * 7))\"\r"));
  ASSERT_TRUE(t.waitForText("in the shell: 42"));
  ASSERT_TRUE(t.sendRaw("exit\r"));
  EXPECT_TRUE(returnsTo(t, before, "the shell command"));
  ASSERT_TRUE(t.keys("Alt+X y"));
  EXPECT_EQ(t.waitExit(), 0);
}

TEST(ShellJourney, EditorKeyMapChoiceAlternatesBetweenItsTwoMessages) {
  Terminal t({.cols = 80, .rows = 25});
  ASSERT_TRUE(t.start());
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(t.keys("Alt+O e"));
    EXPECT_TRUE(onScreen(t, "Only movement keys and text insertion will be recognized"));
    EXPECT_TRUE(onScreen(t, "Select option again to restore defaults."));
    ASSERT_TRUE(t.key("Enter"));
    ASSERT_TRUE(t.keys("Alt+O e"));
    EXPECT_TRUE(onScreen(t, "Now using the default editor key assignments."));
    ASSERT_TRUE(t.key("Enter"));
    EXPECT_TRUE(t.waitForTextGone("Now using the default"));
  }
}

TEST(ShellJourney, AboutBoxShowsWhoMadeTheProgramAndCloses) {
  Terminal t({.cols = 80, .rows = 25});
  ASSERT_TRUE(t.start());
  const std::string before = t.screen();
  ASSERT_TRUE(t.keys("Alt+Space a"));
  EXPECT_TRUE(onScreen(t, "A story development assistant"));
  ASSERT_TRUE(t.key("Enter"));
  EXPECT_TRUE(returnsTo(t, before, "the about box"));
}

// Shift+Alt+D with no story, and the accessories' Shift+Alt+A and G before they exist.
TEST(ShellJourney, ReservedShiftAltKeysWithNothingToDoChangeNothing) {
  Terminal t({.cols = 80, .rows = 25});
  ASSERT_TRUE(t.start());
  const std::string before = t.screen();
  for (const char* key : {"Shift+Alt+D", "Shift+Alt+A", "Shift+Alt+G"}) {
    ASSERT_TRUE(t.key(key));
    EXPECT_TRUE(t.screen() == before) << key << "\n" << t.screen();
  }
  EXPECT_TRUE(t.running());
}

// Shift+Alt+D appends the open story's key list to NAME.dmp, only when the environment
// switches diagnostics on.
TEST(ShellJourney, ShiftAltDAppendsTheKeyListOnlyWithDiagnosticsOn) {
  for (const bool on : {true, false}) {
    Terminal t({.cols = 80, .rows = 25});
    ASSERT_TRUE(t.start({}, {{"QUILL3_DIAGNOSTICS", on ? "1" : "0"}}));
    ASSERT_TRUE(newStory(t, "keys"));
    ASSERT_TRUE(t.keys("Shift+Alt+D Shift+Alt+D"));
    const std::string dump = fileBytes(t.home() / "Stories" / "keys.dmp");
    if (!on) {
      EXPECT_EQ(dump, "");
      continue;
    }
    std::size_t lists = 0;
    for (auto at = dump.find("Key list at: "); at != std::string::npos;
         at = dump.find("Key list at: ", at + 1))
      ++lists;
    EXPECT_EQ(lists, 2u) << dump;
    EXPECT_THAT(dump, ::testing::HasSubstr("SAVE:\tsize = "));  // the save block's entry
  }
}

// Opens a text file of the home directory in an edit window (File > Open text file...).
bool openInWindow(Terminal& t, const std::string& name) {
  if (!t.keys("Alt+F") || !t.send("t") || !t.waitForText("Open file")) return false;
  // The name field holds the wildcard; the name is typed over it.
  return t.keys("Backspace") && t.type(name) && t.keys("Enter") && t.waitForText(name);
}

// Starts with one.txt and two.txt open, two.txt in front.
bool startWithTwoTextWindows(Terminal& t) {
  for (const char* name : {"one.txt", "two.txt"}) std::ofstream(t.home() / name) << name << "\n";
  return t.start() && openInWindow(t, "one.txt") && openInWindow(t, "two.txt");
}

// The column of the title of the window whose title holds `name`, -1 when it is not shown.
int titleColumn(const Terminal& t, std::string_view name) {
  const auto p = t.find(name);
  return p && p->row > 0 ? p->col : -1;
}

TEST(WindowJourney, TileThenNextAndPreviousKeepEveryWindowInSight) {
  Terminal t({.cols = 80, .rows = 25});
  ASSERT_TRUE(startWithTwoTextWindows(t));
  ASSERT_TRUE(t.keys("Alt+W t"));  // Tile
  ASSERT_TRUE(t.sync());
  const int one = titleColumn(t, "one.txt");
  const int two = titleColumn(t, "two.txt");
  ASSERT_GE(one, 0) << t.screen();
  ASSERT_GE(two, 0) << t.screen();
  // Previous sends the front window to the back: it must stay above the desktop.
  for (const char* key : {"Shift+F6", "F6", "Shift+F6", "Shift+F6"}) {
    ASSERT_TRUE(t.key(key));
    EXPECT_EQ(titleColumn(t, "one.txt"), one) << key << "\n" << t.screen();
    EXPECT_EQ(titleColumn(t, "two.txt"), two) << key << "\n" << t.screen();
  }
}

// The 4-way split tiles the question windows two by two with their whole frames on the
// desktop; the Goto Question window keeps its place.
TEST(WindowJourney, FourWaySplitKeepsEveryFrameOnTheDesktopAndTheGotoListInPlace) {
  for (const Size size : {Size{80, 25}, Size{100, 30}}) {
    Terminal t({.cols = size.cols, .rows = size.rows});
    ASSERT_TRUE(t.start());
    ASSERT_TRUE(newStory(t, "split"));
    ASSERT_TRUE(t.keys("Alt+Q s"));
    ASSERT_TRUE(t.waitForText("Goto Question"));
    const auto gotoTitle = t.find("Goto Question");
    ASSERT_TRUE(t.keys("Alt+W 4"));
    ASSERT_TRUE(t.sync());
    EXPECT_EQ(t.find("Goto Question"), gotoTitle) << t.screen();
    const std::string bottom = "└" + repeat("─", size.cols / 2 - 2) + "┘";
    EXPECT_EQ(t.row(size.rows - 2), bottom + bottom) << t.screen();
  }
}

// Next and Previous reach the Goto Question window like any other window on the desktop.
TEST(WindowJourney, NextAndPreviousReachTheGotoQuestionWindow) {
  Terminal t({.cols = 100, .rows = 30});
  ASSERT_TRUE(t.start());
  ASSERT_TRUE(newStory(t, "steps"));
  ASSERT_TRUE(t.keys("Alt+Q s"));
  ASSERT_TRUE(t.waitForText("Audience Response"));  // a row the question window covers
  ASSERT_TRUE(t.key("Shift+F6"));
  EXPECT_TRUE(offScreen(t, "Audience Response"));
  ASSERT_TRUE(t.key("F6"));
  EXPECT_TRUE(onScreen(t, "Audience Response"));
}

// The keys the Window menu names work without the menu: Alt+F3 closes the front window.
TEST(WindowJourney, CloseKeyNamedInTheMenuClosesTheFrontWindow) {
  Terminal t({.cols = 80, .rows = 25});
  ASSERT_TRUE(startWithTwoTextWindows(t));
  ASSERT_TRUE(t.key("Alt+F3"));
  ASSERT_TRUE(t.waitForTextGone("two.txt"));
  EXPECT_TRUE(onScreen(t, "one.txt"));
}

TEST(ShellJourney, ChangeDirectoryMovesWhereTheFileDialogsStart) {
  Terminal t({.cols = 80, .rows = 25});
  std::filesystem::create_directory(t.home() / "drafts");
  ASSERT_TRUE(t.start());
  const struct {
    const char* typed;
    const char* shown;
  } steps[] = {
      {"nowhere", "Invalid directory: "},  // the directory stays
      {"drafts", nullptr},
  };
  for (const auto& step : steps) {
    ASSERT_TRUE(t.keys("Alt+F d"));
    ASSERT_TRUE(t.waitForText("Change Directory"));
    EXPECT_TRUE(onDesktop(t, "Now: " + t.home().string()));
    ASSERT_TRUE(t.type(step.typed));
    ASSERT_TRUE(t.keys("Enter"));
    if (step.shown) {
      ASSERT_TRUE(t.waitForText(step.shown));
      ASSERT_TRUE(t.keys("Enter"));
    }
    ASSERT_TRUE(t.waitForTextGone("Change Directory"));
  }
  ASSERT_TRUE(t.keys("Alt+F t"));
  ASSERT_TRUE(t.waitForText("Open file"));
  EXPECT_TRUE(onDesktop(t, (t.home() / "drafts").string() + "/"));
}

TEST(QuitJourney, AnsweringNoOrCancelLeavesEverythingAsItWas) {
  Terminal t({.cols = 80, .rows = 25});
  ASSERT_TRUE(t.start());
  const std::string before = t.screen();
  for (const char* answer : {"n", "c", "Esc"}) {
    ASSERT_TRUE(t.key("Alt+X"));
    ASSERT_TRUE(t.waitForText("Please confirm exit."));
    for (const char* button : {"Yes", "No", "Cancel"}) EXPECT_TRUE(onDesktop(t, button));
    ASSERT_TRUE(t.key(answer));
    EXPECT_TRUE(returnsTo(t, before, std::string("Alt+X answered ") + answer));
    EXPECT_TRUE(t.running()) << answer;
  }
}

TEST(QuitJourney, AnsweringYesEndsWithExitCodeZero) {
  const char* ways[] = {"Alt+X", "Alt+F x"};  // the key and the File menu's Exit
  for (const char* way : ways) {
    Terminal t({.cols = 80, .rows = 25});
    ASSERT_TRUE(t.start());
    ASSERT_TRUE(t.keys(way));
    ASSERT_TRUE(t.waitForText("Please confirm exit.")) << way;
    ASSERT_TRUE(t.key("y"));
    EXPECT_EQ(t.waitExit(), 0) << way;
  }
}

// With a story open and a modified text: Cancel at the text's save question keeps the story
// open and the text as it is; the next exit asks once and ends.
TEST(QuitJourney, CancelAtASaveQuestionKeepsTheStoryOpenAndEachTextIsAskedOnce) {
  Terminal t({.cols = 100, .rows = 30});
  std::ofstream(t.home() / "scene.txt") << "draft\n";
  ASSERT_TRUE(t.start());
  ASSERT_TRUE(newStory(t, "kept"));
  ASSERT_TRUE(openInWindow(t, "scene.txt"));
  ASSERT_TRUE(t.type("EXT. "));
  auto exitUpToTheSaveQuestion = [&] {
    return t.keys("Alt+X") && t.waitForText("Please confirm exit.") && t.keys("y") &&
           t.waitForText("has been modified.");
  };
  ASSERT_TRUE(exitUpToTheSaveQuestion());
  ASSERT_TRUE(t.keys("Esc"));
  ASSERT_TRUE(t.waitForTextGone("has been modified."));
  EXPECT_TRUE(onRow(t, 0, "│ KEPT │"));  // the story indicator
  EXPECT_TRUE(onScreen(t, "EXT. draft"));
  ASSERT_TRUE(t.key("F6"));  // the question window behind the text
  EXPECT_TRUE(onScreen(t, "What is the working title of the story?"));

  ASSERT_TRUE(exitUpToTheSaveQuestion());
  ASSERT_TRUE(t.send("n"));
  EXPECT_EQ(t.waitExit(), 0) << t.screen();
  EXPECT_EQ(fileBytes(t.home() / "scene.txt"), "draft\n");
  EXPECT_TRUE(std::filesystem::exists(t.home() / "Stories" / "kept.sto"));
}

TEST(StartJourney, WithoutATerminalTheStartFailsWithExitCodeOne) {
  TempDir home;
  const ProgramRun run = runProgram(quill3Path(), {}, home.path());  // input from /dev/null
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err, "Initialization failed - Standard input is not a terminal.\n");
}

TEST(StartJourney, FirstStartCreatesTheConfigurationFromTheZeroedSettings) {
  Terminal t({.cols = 80, .rows = 25});
  ASSERT_TRUE(t.start());
  ASSERT_TRUE(t.keys("Alt+X y"));
  ASSERT_EQ(t.waitExit(), 0);
  const auto ini = t.home() / "quill3.ini";
  ASSERT_TRUE(std::filesystem::exists(ini));
  EXPECT_EQ(iniValue(ini, "Version"), "30");
  EXPECT_EQ(iniValue(ini, "AutoSaveTime"), "0");
  EXPECT_EQ(iniValue(ini, "MemDisplay"), "0");
}

TEST(StartJourney, PaletteChosenOnTheCommandLineIsKeptAndAnOldVersionIsCorrected) {
  Terminal t({.cols = 80, .rows = 25});
  std::ofstream(t.home() / "quill3.ini") << "[General]\nVersion=20\nPaletteIndex=1\n";
  ASSERT_TRUE(t.start({"-ma"}));
  ASSERT_TRUE(t.keys("Alt+X y"));
  ASSERT_EQ(t.waitExit(), 0);
  EXPECT_EQ(iniValue(t.home() / "quill3.ini", "PaletteIndex"), "3");
  EXPECT_EQ(iniValue(t.home() / "quill3.ini", "Version"), "30");
}

TEST(StartJourney, DamagedOrUnwritableConfigurationStillStartsWithoutAMessage) {
  std::string garbage = "[General]\nVersion=\"30\nAutoSaveTime=" + std::string(5000, '9') + "\n" +
                        std::string(3000, 'x') + "\n[Printer\nPortName==;;\n";
  for (int i = 0; i < 512; ++i) garbage += static_cast<char>((i * 37 + 11) % 256);
  const std::string cases[] = {"garbage", "directory"};
  for (const std::string& kind : cases) {
    Terminal t({.cols = 80, .rows = 25});
    if (kind == "garbage") {
      std::ofstream(t.home() / "quill3.ini", std::ios::binary) << garbage;
    } else {
      std::filesystem::create_directory(t.home() / "quill3.ini");  // cannot be written
    }
    ASSERT_TRUE(t.start()) << kind;
    EXPECT_TRUE(onRow(t, 0, "File")) << kind;
    EXPECT_TRUE(showsHint(t, "Various tools")) << kind;  // no message box in the way
    ASSERT_TRUE(t.keys("Alt+X y"));
    EXPECT_EQ(t.waitExit(), 0) << kind;
  }
}

TEST(StartJourney, AnOverlongPathSettingIsNamedOnceTheShellIsUp) {
  Terminal t({.cols = 80, .rows = 25});
  std::ofstream(t.home() / "quill3.ini")
      << "[General]\nStoryDir=" << std::string(5000, 's') << "\n";
  ASSERT_TRUE(t.start());
  ASSERT_TRUE(t.waitForText("The value of StoryDir in"));
  EXPECT_TRUE(onDesktop(t, "its default is used."));
  ASSERT_TRUE(t.keys("Enter"));
  ASSERT_TRUE(t.waitForTextGone("The value of StoryDir in"));
  EXPECT_TRUE(showsHint(t, "Various tools"));
}

TEST(StartJourney, RereadConfigurationTakesTheFileAsItIsNow) {
  Terminal t({.cols = 80, .rows = 25});
  ASSERT_TRUE(t.start());
  ASSERT_TRUE(t.key("F1"));
  ASSERT_TRUE(t.waitForText("Help:"));
  ASSERT_TRUE(t.key("Esc"));
  ASSERT_TRUE(t.waitForTextGone("Help:"));
  // The help file setting now names a file that is not there.
  std::ofstream(t.home() / "quill3.ini") << "[General]\nHelpFile=/nowhere/none.hlp\n";
  ASSERT_TRUE(t.keys("Alt+O c"));
  ASSERT_TRUE(t.key("F1"));
  EXPECT_TRUE(t.waitForText("Unable to open/access the help file."));
}

TEST(StartJourney, OwnResourceNameWithAnotherExtensionAndIgnoredArgumentsStillStart) {
  Terminal t({.cols = 80, .rows = 25});
  const std::string ownPathOtherExtension = quill3Path().string() + ".res";
  ASSERT_TRUE(t.start({"/R" + ownPathOtherExtension, "/Celsewhere.ini", "story.sto"}));
  EXPECT_TRUE(onRow(t, 0, "File"));
  EXPECT_FALSE(std::filesystem::exists(t.home() / "elsewhere.ini"));
}

TEST(StartJourney, ResizedTerminalKeepsMenuBarAndStatusLineAtTheEdges) {
  Terminal t({.cols = 80, .rows = 25});
  ASSERT_TRUE(t.start());
  t.resize(100, 30);
  // A size change has no key count: wait for the whole new frame.
  EXPECT_TRUE(t.waitUntil(
      [&] {
        return t.row(29).find("F10") != std::string::npos &&
               t.row(0).find("Options") != std::string::npos && t.row(1) == repeat("░", 100) &&
               t.row(28) == repeat("░", 100);
      },
      "the menu bar, desktop and status line laid out for 100x30"));
  EXPECT_TRUE(t.find("│ -------- │")) << t.screen();
  EXPECT_EQ(t.row(29).rfind(kStatusKeys, 0), 0u) << t.row(29);
}

TEST(StartJourney, NarrowTerminalGivesTheHintRoomBeforeTheKeysTexts) {
  Terminal t({.cols = 60, .rows = 20});
  ASSERT_TRUE(t.start());
  // The last keys show their names alone, from the right, until the hint fits whole.
  EXPECT_EQ(t.row(19).rfind(" F1 Help│ F2 Save│ F10 │ Alt+X │ Ctrl+←/→  │ Various tools", 0), 0u)
      << t.row(19);
}

}  // namespace
}  // namespace quill::e2e
