// The logic of the application shell that needs no terminal: commands and their groups,
// tile and cascade geometry, menus read from resource trees, key names, message wrapping
// and the sync hook's turn rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "app/resource_file.h"
#include "app/settings.h"
#include "app/ui/auto_save.h"
#include "app/ui/change_directory.h"
#include "app/ui/command_table.h"
#include "app/ui/menu_model.h"
#include "app/ui/message_boxes.h"
#include "app/ui/shell_command.h"
#include "app/ui/sync_hook.h"
#include "app/ui/window_arrange.h"

namespace quill::ui {
namespace {

using finalcut::FKey;

// Leaving `seen` at true, false, true means the binding hears the current state before any switch
// is made, then one notice per real change. The two runs are the first and last calls: the call on
// the disabled 114 returns false without touching `runs`.
TEST(CommandTable, DisabledOrUnhandledCommandsDoNotRunAndSwitchesFollowState) {
  CommandTable table;
  int runs = 0;
  std::vector<bool> seen;
  table.registerCommand(114, [&] { ++runs; });
  table.bind(114, [&](bool enabled) { seen.push_back(enabled); });
  EXPECT_TRUE(table.execute(114));
  EXPECT_FALSE(table.execute(115));  // no handler: passes on to the window
  table.disable(114);
  table.disable(114);  // no second notice for the same state
  EXPECT_FALSE(table.execute(114));
  table.enable(114);
  EXPECT_TRUE(table.execute(114));
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(seen, (std::vector<bool>{true, false, true}));
}

// The outer handler registers the inner one under the number it is itself running for, so the
// table must cope with its entry being replaced during the call. The first execute only installs
// the replacement; the second runs it, which is why `second` ends at 1, not 2.
TEST(CommandTable, HandlerMayReplaceItselfWhileRunning) {
  CommandTable table;
  int second = 0;
  table.registerCommand(7, [&] { table.registerCommand(7, [&] { ++second; }); });
  EXPECT_TRUE(table.execute(7));
  EXPECT_TRUE(table.execute(7));
  EXPECT_EQ(second, 1);
}

TEST(CommandTable, StandardGroupsStartDisabledAndSwitchAsAWhole) {
  CommandTable table;
  table.defineStandardGroups();
  const struct {
    std::string_view group;
    std::vector<int> members;
    std::vector<int> outsiders;  // in no group at all
  } cases[] = {
      {kEditingGroup, {20, 21, 22, 23, 24, 32, 129, 130, 131}, {25, 128}},
      {kStoryToolsGroup,
       {103, 104, 105, 106, 132, 133, 134, 145, 150, 152, 177, 178, 184, 191},
       {107, 108, 151, 176, 192}},
      {kReportsGroup, {153, 154, 165, 171, 175}, {176}},
      {kStoryViewsGroup, {141, 142, 143, 144}, {140}},
      {kStoryFilesGroup, {114, 115, 116, 123, 124}, {112, 113, 117, 122}},
      {kRevealsGroup, {194, 195}, {192, 193}},
  };
  // No handler is registered here, so the outsiders show that a number outside the groups counts
  // as enabled by default, while a group's members are disabled from the moment the groups are
  // defined.
  for (const auto& c : cases) {
    for (int command : c.members) EXPECT_FALSE(table.isEnabled(command)) << c.group << command;
    for (int command : c.outsiders) EXPECT_TRUE(table.isEnabled(command)) << c.group << command;
  }
  // The case table lists only 14 of the story tools and 5 of the reports. The sizes guard the
  // rest, so adding a command to either group means changing the number here.
  EXPECT_EQ(table.group(kStoryToolsGroup).size(), 24u);
  EXPECT_EQ(table.group(kReportsGroup).size(), 23u);
  table.enableGroup(kStoryFilesGroup);
  for (int command : {114, 115, 116, 123, 124}) EXPECT_TRUE(table.isEnabled(command));
  // 153 belongs to the reports group: enabling one group must leave the others as they were.
  EXPECT_FALSE(table.isEnabled(153));
  EXPECT_TRUE(table.group("no such group").empty());
}

// True when no two rectangles share a cell and together they cover the area exactly.
bool coversExactly(const std::vector<CellRect>& rects, CellRect area) {
  // Each rectangle is unrolled into its cells. A cell outside the area or one already in the set
  // fails at once, so what remains is distinct and inside; an equal count (80 x 23 = 1840) then
  // proves there is no gap. A rectangle of zero width or height adds no cells and goes unnoticed.
  std::set<std::pair<int, int>> cells;
  for (const CellRect& r : rects)
    for (int y = r.y; y < r.y + r.height; ++y)
      for (int x = r.x; x < r.x + r.width; ++x) {
        if (x < area.x || y < area.y || x >= area.x + area.width || y >= area.y + area.height)
          return false;
        if (!cells.insert({x, y}).second) return false;
      }
  return cells.size() == std::size_t(area.width * area.height);
}

TEST(WindowArrange, TileCoversTheDesktopWithoutOverlapForAnyCount) {
  const CellRect area{1, 2, 80, 23};
  for (std::size_t count = 1; count <= 12; ++count) {
    const auto rects = tileRects(area, count);
    ASSERT_EQ(rects.size(), count);
    EXPECT_TRUE(coversExactly(rects, area)) << count << " windows";
  }
  EXPECT_TRUE(tileRects(area, 0).empty());
}

// Tiles are listed down each column before moving right. The 23 rows do not halve, so the upper
// tile gets 11 and the lower 12, starting at row 2 + 11 = 13. With three windows the left column
// holds one of full height.
TEST(WindowArrange, TileOfFourIsTwoByTwoAndOfThreePutsTheExtraWindowRight) {
  const CellRect area{1, 2, 80, 23};
  EXPECT_EQ(
      tileRects(area, 4),
      (std::vector<CellRect>{{1, 2, 40, 11}, {1, 13, 40, 12}, {41, 2, 40, 11}, {41, 13, 40, 12}}));
  EXPECT_EQ(tileRects(area, 3),
            (std::vector<CellRect>{{1, 2, 40, 23}, {41, 2, 40, 11}, {41, 13, 40, 12}}));
}

// Only the position changes, never the size. In the first case the window would end on row 12 + 14
// - 1 = 25 of 23, so it moves up by 2 to row 10. In the last, fitting the right edge would need x
// = -9, so the left and top limits must win over the right and bottom ones.
TEST(WindowArrange, AWindowLargerThanItsTileMovesBackInsideTheArea) {
  const CellRect area{1, 1, 80, 23};
  const struct {
    CellRect placed;
    CellRect expected;
  } cases[] = {
      {{41, 12, 40, 14}, {41, 10, 40, 14}},  // lower right tile, 14 rows high
      {{67, 1, 40, 14}, {41, 1, 40, 14}},    // runs past the right edge
      {{1, 12, 40, 12}, {1, 12, 40, 12}},    // fits: stays
      {{5, 5, 90, 30}, {1, 1, 90, 30}},      // larger than the area: its top-left corner shows
  };
  for (const auto& c : cases) EXPECT_EQ(keepInside(c.placed, area), c.expected);
}

// Each step moves the top-left corner by one cell and takes one off both sizes, so the
// bottom-right corner stays at the area's own: 1 + 80 = 2 + 79 = 3 + 78.
TEST(WindowArrange, CascadeStepsDownRightAndStopsStepsInASmallArea) {
  const auto rects = cascadeRects({1, 2, 80, 23}, 3);
  EXPECT_EQ(rects, (std::vector<CellRect>{{1, 2, 80, 23}, {2, 3, 79, 22}, {3, 4, 78, 21}}));
  const auto small = cascadeRects({1, 2, 22, 8}, 5);  // room for two steps only
  ASSERT_EQ(small.size(), 5u);
  // Two steps turn 22 by 8 into 20 by 6. The later windows pile up on that same rectangle instead
  // of shrinking further.
  EXPECT_EQ(small[2], (CellRect{3, 4, 20, 6}));
  EXPECT_EQ(small[4], small[2]);
}

// Builds the tree a resource file would give, without parsing one. The line defaults to 1, so a
// test that checks an error's line gives the faulty node a different number.
ResourceNode node(std::string kind, std::vector<std::pair<std::string, std::string>> props,
                  std::vector<ResourceNode> children = {}, int line = 1) {
  ResourceNode n;
  n.kind = std::move(kind);
  n.properties = std::move(props);
  n.children = std::move(children);
  n.line = line;
  return n;
}

// Property values arrive as text and leave as numbers, key codes and labels. A Menu inside a Menu
// becomes a Submenu entry, and a Separator keeps its place among the children, so the indexes
// below follow the order in the tree.
TEST(MenuModel, ReadsMenusItemsSeparatorsAndSubmenusWithTheirNumbers) {
  const ResourceNode bar =
      node("MenuBar", {},
           {node("Menu", {{"text", "~F~ile"}, {"help", "1009"}},
                 {node("MenuItem",
                       {{"text", "~S~ave"}, {"command", "114"}, {"help", "1011"}, {"key", "F2"}}),
                  node("Separator", {}),
                  node("Menu", {{"text", "Story fi~l~es"}, {"help", "1087"}},
                       {node("MenuItem", {{"text", "~R~ename…"}, {"command", "119"}})}),
                  node("MenuItem",
                       {{"text", "~F~ollow-ups:"}, {"command", "358"}, {"param", " One  "}})})});
  std::string error;
  const auto model = readMenuBar(bar, &error);
  ASSERT_TRUE(model) << error;
  ASSERT_EQ(model->menus.size(), 1u);
  const MenuEntry& file = model->menus[0];
  EXPECT_EQ(file.label, "&File");
  EXPECT_EQ(file.helpContext, 1009);
  // A fatal assertion, because the lines below index up to child 3.
  ASSERT_EQ(file.children.size(), 4u);
  EXPECT_EQ(file.children[0].command, 114);
  EXPECT_EQ(file.children[0].key, FKey::F2);
  EXPECT_EQ(file.children[1].kind, MenuEntry::Kind::Separator);
  EXPECT_EQ(file.children[2].kind, MenuEntry::Kind::Submenu);
  EXPECT_EQ(file.children[2].children[0].label, "&Rename…");
  // The parameter keeps its leading and trailing blanks; trimming it would change what the command
  // receives.
  EXPECT_EQ(file.children[3].param, " One  ");
}

TEST(MenuModel, RefusesWrongNodesAndUnknownKeysNamingTheLine) {
  std::string error;
  EXPECT_FALSE(
      readMenuBar(node("MenuBar", {}, {node("MenuItem", {{"text", "x"}}, {}, 7)}), &error));
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test.
  EXPECT_EQ(error.rfind("line 7:", 0), 0u) << error;
  EXPECT_FALSE(readMenuBar(
      node("MenuBar", {},
           {node("Menu", {{"text", "x"}}, {node("MenuItem", {{"key", "Hyper+Q"}}, {}, 9)})}),
      &error));
  EXPECT_EQ(error.rfind("line 9:", 0), 0u) << error;
  EXPECT_FALSE(readStatusLine(
      node("StatusLine", {}, {node("StatusKey", {{"text", "Help"}}, {}, 4)}), &error));
  EXPECT_EQ(error.rfind("line 4:", 0), 0u) << error;
}

TEST(MenuModel, HotkeyLabelsAndKeyNames) {
  EXPECT_EQ(hotkeyLabel("~F~ile"), "&File");
  EXPECT_EQ(hotkeyLabel("Ca~l~endar"), "Ca&lendar");
  EXPECT_EQ(hotkeyLabel("plain"), "plain");
  // Only the first marked letter becomes the hotkey; later pairs just lose their tildes.
  EXPECT_EQ(hotkeyLabel("~a~ then ~b~"), "&a then b");

  // Function keys with a modifier are numbered in blocks of twelve: Shift adds 12 (F6 to F18),
  // Ctrl 24 (F1 to F25) and Alt 48 (F3 to F51). The case of a letter after Alt does not matter, so
  // the capital code needs Shift spelled out. Names that fit no known form give nullopt rather
  // than a nearby key.
  const struct {
    const char* name;
    std::optional<FKey> key;
  } keys[] = {
      {"F1", FKey::F1},
      {"F10", FKey::F10},
      {"f12", FKey::F12},
      {"Shift+F6", FKey::F18},
      {"Ctrl+F1", FKey::F25},
      {"Alt+F3", FKey::F51},  // as xterm sends it
      {"Alt+X", FKey::Meta_x},
      {"alt+x", FKey::Meta_x},
      {"Alt+Shift+D", FKey::Meta_D},
      {"Alt+1", FKey::Meta_1},
      {"Alt+Space", FKey::Meta_space},
      {"Ctrl+Left", FKey::Ctrl_left},
      {"Ctrl+W", FKey::Ctrl_w},
      {"F13", std::nullopt},
      {"Alt+", std::nullopt},
      {"Shift+Ctrl+F1", std::nullopt},
      {"Banana", std::nullopt},
  };
  for (const auto& k : keys) EXPECT_EQ(parseKeyName(k.name), k.key) << k.name;
}

// Goes from name to code and back, so the result is one standard spelling whatever case was
// written. The arrow keys come back as glyphs, not as the words the parser takes.
TEST(MenuModel, KeysReadBackByTheNamesOnTheKeyboard) {
  const struct {
    const char* written;
    const char* shown;
  } names[] = {
      {"F1", "F1"},
      {"f12", "F12"},
      {"Shift+F6", "Shift+F6"},
      {"Ctrl+F1", "Ctrl+F1"},
      {"Alt+F3", "Alt+F3"},
      {"alt+x", "Alt+X"},
      {"Alt+Shift+D", "Alt+Shift+D"},
      {"Alt+1", "Alt+1"},
      {"Alt+Space", "Alt+Space"},
      {"Ctrl+Left", "Ctrl+←"},
      {"Ctrl+Right", "Ctrl+→"},
      {"Ctrl+W", "Ctrl+W"},
      {"Enter", "Enter"},
      {"Esc", "Esc"},
  };
  for (const auto& n : names) {
    const auto key = parseKeyName(n.written);
    ASSERT_TRUE(key) << n.written;
    EXPECT_EQ(keyName(*key), n.shown) << n.written;
  }
  // A second code for the same key: F51 and Meta_f3 both read as Alt+F3. Keys without a display
  // name give an empty string.
  EXPECT_EQ(keyName(FKey::Meta_f3), "Alt+F3");
  EXPECT_EQ(keyName(FKey::None), "");
  EXPECT_EQ(keyName(FKey::Home), "");
}

// A given name changes only what is shown: the second entry names both arrows but still answers to
// Ctrl+Left alone. It also has no command, which is accepted, whereas a missing key is refused.
TEST(MenuModel, StatusKeysShowTheirGivenNameOrElseTheKeysOwn) {
  std::string error;
  const auto model = readStatusLine(
      node("StatusLine", {},
           {node("StatusKey", {{"key", "Alt+X"}, {"text", "Exit"}, {"command", "127"}}),
            node("StatusKey", {{"key", "Ctrl+Left"}, {"name", "Ctrl+←/→"}, {"text", "Prev"}})}),
      &error);
  ASSERT_TRUE(model) << error;
  ASSERT_EQ(model->keys.size(), 2u);
  EXPECT_EQ(model->keys[0].name, "Alt+X");
  EXPECT_EQ(model->keys[0].key, FKey::Meta_x);
  EXPECT_EQ(model->keys[0].command, 127);
  EXPECT_EQ(model->keys[1].name, "Ctrl+←/→");
  EXPECT_EQ(model->keys[1].key, FKey::Ctrl_left);
}

TEST(MessageBoxes, WrapKeepsWordsWholeAndLineBreaksAndCutsOnlyAWordWiderThanTheBox) {
  // The first line has 37 characters and " will" would make 42, so the break falls before it. The
  // blank at a break is dropped, but the double blank after "now." stays inside its line.
  EXPECT_EQ(wrapMessage("Only movement keys and text insertion will be recognized now.  Select "
                        "option again to restore defaults.",
                        40),
            "Only movement keys and text insertion\n"
            "will be recognized now.  Select option\n"
            "again to restore defaults.");
  EXPECT_EQ(wrapMessage("short", 40), "short");
  EXPECT_EQ(wrapMessage("a\nb", 40), "a\nb");
  // A word wider than the box is cut at the width, characters counted, not bytes.
  EXPECT_EQ(wrapMessage("abcdefghij xy", 5), "abcde\nfghij\nxy");
  // The long word starts on a line of its own instead of filling up the one with "x". Its first
  // piece is 6 characters but 8 bytes, as each accented letter takes two.
  EXPECT_EQ(wrapMessage("x '/\xc3\xa9t\xc3\xa9/abcd'.", 6), "x\n'/\xc3\xa9t\xc3\xa9/\nabcd'.");
}

// A count is told when two turns in a row see it and it has not been told yet. The 3 is therefore
// never announced: it had become 5 by the next turn.
TEST(SyncHook, AnnouncesOnceAfterTheCountStaysStillForATurn) {
  SyncHook hook(true);
  EXPECT_EQ(hook.turn(0), std::nullopt);  // first sight
  EXPECT_EQ(hook.turn(0), 0u);            // still for a turn: the first frame is out
  EXPECT_EQ(hook.turn(0), std::nullopt);  // already told
  EXPECT_EQ(hook.turn(3), std::nullopt);  // keys arrived this turn
  EXPECT_EQ(hook.turn(5), std::nullopt);
  EXPECT_EQ(hook.turn(5), 5u);
  SyncHook off(false);
  EXPECT_EQ(off.turn(0), std::nullopt);
  EXPECT_EQ(off.turn(0), std::nullopt);
}

// The debt is measured against the last count told, not the last one seen, so a new hook owes even
// 0. A hook that is switched off never reaches a telling turn, and so must owe nothing.
TEST(SyncHook, OwesAnAnnouncementUntilTheCountIsTold) {
  SyncHook hook(true);
  EXPECT_TRUE(hook.owesAnnouncement(0));
  (void)hook.turn(0);
  EXPECT_TRUE(hook.owesAnnouncement(0));  // seen once, told on the next still turn
  ASSERT_EQ(hook.turn(0), 0u);
  EXPECT_FALSE(hook.owesAnnouncement(0));
  EXPECT_TRUE(hook.owesAnnouncement(2));  // keys handled since
  EXPECT_FALSE(SyncHook(false).owesAnnouncement(7));
}

TEST(ShellCommand, ComspecWinsThenShellThenBinSh) {
  // The returned lookup outlives this call, so it holds its own copy of the map; capturing by
  // reference would leave it dangling.
  auto env = [](std::map<std::string, std::string> vars) -> EnvLookup {
    return [vars](std::string_view name) -> std::optional<std::string> {
      auto it = vars.find(std::string(name));
      if (it == vars.end()) return std::nullopt;
      return it->second;
    };
  };
  EXPECT_EQ(shellProgram(env({{"COMSPEC", "/bin/dash"}, {"SHELL", "/bin/bash"}})), "/bin/dash");
  // An empty variable counts as unset and the search moves on.
  EXPECT_EQ(shellProgram(env({{"COMSPEC", ""}, {"SHELL", "/bin/bash"}})), "/bin/bash");
  EXPECT_EQ(shellProgram(env({})), "/bin/sh");
}

// The path is worked out as text: outer blanks are trimmed, ".." is left in place, and blank input
// gives an empty target instead of the working directory.
TEST(ChangeDirectory, TypedPathsLeadFromTheWorkingDirectoryOrHome) {
  const struct {
    const char* typed;
    const char* target;
  } cases[] = {
      {"/data/stories", "/data/stories"},
      {"drafts", "/work/drafts"},
      {"../x", "/work/../x"},
      {"~", "/home/w"},
      {"~/notes", "/home/w/notes"},
      {"  spaced  ", "/work/spaced"},
      {"", ""},
      {"   ", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(directoryTarget(c.typed, "/work", "/home/w"), c.target) << c.typed;
  // Joining to the root must not double the slash.
  EXPECT_EQ(directoryTarget("a", "/", "/h"), "/a");
}

}  // namespace
}  // namespace quill::ui

namespace quill::ui {
namespace {

// Settings under which the timer may save; the tests below spoil one field at a time. Minutes are
// narrowed to 16 bits, so keep them within that range.
Settings storySettings(int minutes) {
  Settings s;
  s.autoSaveFiles = 1;
  s.autoSaveTime = std::int16_t(minutes);
  s.openFileState = 1;
  return s;
}

// The interval must be exceeded, not just reached. The next one counts from the pass that saved,
// 1601, so 2201 is again exactly 600 s and 2202 is the first due pass.
TEST(AutoSaveTimer, SavesOnTheFirstPassPastTheIntervalThenStartsAgain) {
  AutoSaveTimer timer(1000);
  const Settings s = storySettings(10);
  EXPECT_FALSE(timer.due(1600, s, true));  // exactly 600 s: not yet
  EXPECT_TRUE(timer.due(1601, s, true));
  EXPECT_FALSE(timer.due(1602, s, true));
  EXPECT_FALSE(timer.due(2201, s, true));
  EXPECT_TRUE(timer.due(2202, s, true));
}

TEST(AutoSaveTimer, HeldOffSaveStillRestartsTheInterval) {
  AutoSaveTimer timer(0);
  const Settings s = storySettings(10);
  EXPECT_FALSE(timer.due(601, s, false));  // options dialog open
  EXPECT_FALSE(timer.due(700, s, true));   // the interval started again at 601
  EXPECT_TRUE(timer.due(1202, s, true));
  timer.restart(1500);  // a story was opened
  // Counted from the save at 1202, 798 s would have passed and a save would be due; counted from
  // the restart it is only 500 s.
  EXPECT_FALSE(timer.due(2000, s, true));
}

TEST(AutoSaveTimer, NoSaveWithoutAStoryWhenOffOrWithoutAnInterval) {
  Settings reveals = storySettings(10);
  reveals.openFileState = 2;
  Settings none = storySettings(10);
  none.openFileState = 0;
  Settings off = storySettings(10);
  off.autoSaveFiles = 0;
  // The time is far past ten minutes, so only the settings can hold the save back. Without a check
  // for zero and negative intervals, the last two would be due on every pass.
  for (const Settings& s : {reveals, none, off, storySettings(0), storySettings(-5)}) {
    AutoSaveTimer timer(0);
    EXPECT_FALSE(timer.due(100000, s, true));
    EXPECT_EQ(timer.secondsUntilDue(100000, s), std::nullopt);  // nothing to wake for
  }
}

// The wait comes to 601 s, one more than the interval, to agree with `due`. A wait of 600 would
// wake the caller one second too early to save. The remaining time has to be read before the
// successful `due` call, since that call starts the interval again.
TEST(AutoSaveTimer, TellsTheSecondsUntilItsFirstDuePass) {
  const Settings s = storySettings(10);
  AutoSaveTimer timer(1000);
  const auto wait = timer.secondsUntilDue(1000, s);
  ASSERT_TRUE(wait);
  EXPECT_FALSE(timer.due(1000 + *wait - 1, s, true));
  EXPECT_EQ(timer.secondsUntilDue(1000 + *wait, s), 0);
  EXPECT_TRUE(timer.due(1000 + *wait, s, true));
  // Overdue by far: due now, not in the past.
  AutoSaveTimer late(0);
  EXPECT_EQ(late.secondsUntilDue(100000, s), 0);
}

}  // namespace
}  // namespace quill::ui
