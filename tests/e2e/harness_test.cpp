// Tests of the harness itself: against e2e_key_echo, which shows how FINAL CUT decoded each
// key and click, and against the shell for runs without a terminal.
#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "terminal.h"

namespace quill::e2e {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// Runs a small echo program in the harness's terminal, sends it keys, clicks and resizes, and
// reads back the rows where it draws what it received. The row constants are 0-based and follow
// the order in which the program prints its lines, below the "key echo ready" line in row 0. Key
// calls can be checked by the handled-key count, while clicks and resizes are awaited by their
// text. The last tests start /bin/sh instead, once in a terminal and then without one, to check
// the environment, output, exit codes and timeout.
constexpr int kKeyRow = 1;
constexpr int kClickRow = 2;
constexpr int kTypedRow = 3;
constexpr int kSizeRow = 4;

// Each test gets a new fixture, so it starts with a new echo process whose key count is zero and
// whose typed text is empty.
class HarnessTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(t.startProgram(QUILL_E2E_KEY_ECHO, {})); }
  Terminal t{{.cols = 80, .rows = 25}};
};

TEST_F(HarnessTest, KeyNamesArriveAsTheKeysFinalCutDecodes) {
  // Each key is synchronised on its own, so the row shows exactly that key's decoding.
  const std::pair<const char*, const char*> cases[] = {
      {"F1", "F1"},
      {"F10", "F10"},
      {"Shift+F6", "Shift+F6"},
      {"Alt+F3", "Meta+F3"},
      {"Alt+F", "Meta+F"},
      {"alt+x", "Meta+X"},
      {"Shift+Alt+D", "Shift+Meta+D"},
      {"Alt+Space", "Meta+Space"},
      {"Ctrl+Right", "Ctrl+Right"},
      {"Ctrl+Left", "Ctrl+Left"},
      {"Ctrl+A", "Ctrl+A"},
      {"Shift+Tab", "Shift+Tab"},
      {"Enter", "Return"},
      {"Backspace", "Backspace"},
      {"Home", "Home"},
      {"End", "End"},
      {"PgDn", "Page-Down"},
      {"Del", "Del"},
      {"Up", "Up"},
      {"Space", "Space"},
      {"?", "?"},
  };
  for (const auto& [name, decoded] : cases) {
    ASSERT_TRUE(t.key(name)) << name;
    // The closing dot makes the prefix match exact: "key: F1." cannot match a row that shows "key:
    // F10.".
    EXPECT_THAT(t.row(kKeyRow), StartsWith(std::string("key: ") + decoded + ".")) << name;
  }
  EXPECT_EQ(t.keysSent(), static_cast<int>(std::size(cases)));
  EXPECT_EQ(t.keysHandled(), t.keysSent());
}

TEST_F(HarnessTest, KeysSplitsNamesAtBlanksAndCountsEach) {
  ASSERT_TRUE(t.keys("  a Space b   Ctrl+Right "));
  // Four names are left once the blanks are dropped: a, Space, b and Ctrl+Right. Leading, trailing
  // and repeated blanks add no key.
  EXPECT_EQ(t.keysHandled(), 4);
  EXPECT_THAT(t.row(kTypedRow), StartsWith("typed: a b."));
  EXPECT_THAT(t.row(kKeyRow), StartsWith("key: Ctrl+Right."));
}

TEST_F(HarnessTest, TypeSendsUtf8TextOneKeyPerCharacterAndFindCountsCells) {
  ASSERT_TRUE(t.type("Grüße 世界 ok"));
  // Characters are counted, not bytes or cells: 5 + 1 + 2 + 1 + 2 = 11, though the text takes 17
  // bytes and 13 cells.
  EXPECT_EQ(t.keysHandled(), 11);
  EXPECT_THAT(t.row(kTypedRow), StartsWith("typed: Grüße 世界 ok."));
  // "typed: " is 7 cells, "Grüße " 6, each CJK glyph 2 cells, then a blank.
  EXPECT_EQ(t.find("ok"), (Pos{7 + 6 + 4 + 1, kTypedRow}));
  EXPECT_EQ(t.cell(7 + 6, kTypedRow).text, "世");
  EXPECT_EQ(t.cell(7 + 6 + 1, kTypedRow).text, "");  // right half of the wide glyph
  EXPECT_EQ(t.text(7, kTypedRow, 5), "Grüße");
}

TEST_F(HarnessTest, ClickArrivesAtTheZeroBasedCell) {
  t.click(10, 5);
  // The echo program counts only key presses, so a click has to be awaited by its text.
  ASSERT_TRUE(t.waitForText("click: 10,5."));
  EXPECT_THAT(t.row(kClickRow), StartsWith("click: 10,5."));
  // The last cell of an 80x25 screen, which checks the far end of both coordinates.
  t.click(Pos{79, 24});
  EXPECT_TRUE(t.waitForText("click: 79,24."));
}

TEST_F(HarnessTest, DoubleClickAndWheelArriveAsSuch) {
  t.doubleClick(3, 7);
  ASSERT_TRUE(t.waitForText("click: double 3,7."));
  t.wheel(20, 10, true);
  ASSERT_TRUE(t.waitForText("click: wheel up 20,10."));
  t.wheel(21, 11, false);
  EXPECT_TRUE(t.waitForText("click: wheel down 21,11."));
}

TEST_F(HarnessTest, CellsCarryThePaletteColoursAndTheCursorItsState) {
  const Cell c = t.cell(0, 0);
  EXPECT_EQ(c.text, "k");
  EXPECT_EQ(c.fgIndex, 15);  // bright white
  EXPECT_EQ(c.bgIndex, 4);   // blue
  EXPECT_NE(c.fg, c.bg);
  EXPECT_FALSE(t.cursorVisible());  // the library hides it where no input line wants it
}

TEST_F(HarnessTest, ResizeReachesTheProgram) {
  EXPECT_THAT(t.row(kSizeRow), StartsWith("size: 80x25."));
  t.resize(100, 30);
  ASSERT_TRUE(t.waitForText("size: 100x30."));
  // The size is in bytes; it equals the 100 columns because the row holds no multi-byte character.
  EXPECT_EQ(t.row(29).size(), 100u);
}

TEST_F(HarnessTest, LoneEscStaysApartFromTheNextKeyAndExitCodeIsReported) {
  // Sent too fast, "Esc a" would arrive as the single key Alt+A and the count would stall.
  ASSERT_TRUE(t.keys("Esc a"));
  EXPECT_EQ(t.keysHandled(), 2);
  EXPECT_THAT(t.row(kKeyRow), StartsWith("key: a."));
  ASSERT_TRUE(t.key("Ctrl+Q"));  // the echo program ends with code 7
  EXPECT_EQ(t.waitExit(), 7);
  EXPECT_FALSE(t.running());
}

TEST_F(HarnessTest, FailedWaitReportsWhatItWaitedForWithTheScreen) {
  // The macro expects exactly one failure. The harness's reporter supplies it through ADD_FAILURE,
  // while the inner EXPECT_FALSE passes because the failed call returns false.
  EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(t.waitForText("never shown", Ms{100})),
                          "waiting for text \"never shown\"");
  EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(t.waitForTextGone("key echo ready", Ms{100})),
                          "--- screen 80x25 ---\nkey echo ready\nkey: none.");
  EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(t.key("Hyper+Q")), "unknown key name");
}

TEST(Terminal, StartsOtherProgramsWithoutSyncAndGivesThemTheirOwnHome) {
  // The shell never writes the sync title that reports handled keys, so waiting for a key count
  // has to be off.
  Terminal t({.cols = 80, .rows = 25, .sync = false});
  ASSERT_TRUE(t.startProgram(
      "/bin/sh", {"-c",
                  "echo \"[$TERM|$LANG|$PWD]\"; printf '\\033]2;a title\\007abc'; read x; "
                  "exit 4"}));
  ASSERT_TRUE(t.waitForText("abc"));
  EXPECT_EQ(t.find("[xterm-256color|C.UTF-8|" + t.home().string() + "]"), (Pos{0, 0}));
  EXPECT_EQ(t.title(), "a title");
  // "abc" follows the echoed line, so the cursor stands after three cells in row 1. The title
  // sequence takes no cells.
  EXPECT_EQ(t.cursor(), (Pos{3, 1}));
  EXPECT_TRUE(t.cursorVisible());
  EXPECT_NE(t.transcript().find("\x1b]2;a title\a"), std::string::npos);
  // Ends the shell's `read x`, which kept the program alive while its screen was checked.
  ASSERT_TRUE(t.type("\n"));
  EXPECT_EQ(t.waitExit(), 4);
}

TEST(RunProgram, CapturesBothStreamsAndTheExitCodeInTheGivenHome) {
  TempDir home;
  ProgramRun run = runProgram(
      "/bin/sh", {"-c", "echo \"$QUILL3_HOME|$HOME\"; echo oops >&2; read x; exit 3"}, home.path());
  // The script reaches `exit 3` only if `read x` returns, so this also shows that a program
  // reading its input is not left waiting.
  EXPECT_EQ(run.exitCode, 3);
  EXPECT_EQ(run.out, home.path().string() + "|" + home.path().string() + "\n");
  EXPECT_EQ(run.err, "oops\n");
}

TEST(RunProgram, KillsAProgramThatOutlivesTheTimeout) {
  TempDir home;
  // `exec` puts sleep in the shell's own process, so ending that process leaves no child behind.
  ProgramRun run =
      runProgram("/bin/sh", {"-c", "echo started; exec sleep 30"}, home.path(), Ms{300});
  EXPECT_FALSE(run.exitCode.has_value());
  EXPECT_EQ(run.out, "started\n");
}

}  // namespace
}  // namespace quill::e2e
