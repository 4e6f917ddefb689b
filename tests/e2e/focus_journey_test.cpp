// Journeys of where the keyboard goes after a menu, a message box, the help window or a dialog
// closes: back to the window and the control that had it.
#include <gtest/gtest.h>

#include <string>

#include "journey.h"
#include "terminal.h"

namespace quill::e2e {
namespace {

// The column the text `needle` starts in on the desktop (below the menu bar), -1 when it is
// not there.
int columnOf(const Terminal& t, std::string_view needle) {
  for (int r = 1; r + 1 < t.rows(); ++r) {
    const std::string row = t.row(r);
    const auto at = row.find(needle);
    if (at == std::string::npos) continue;
    int col = 0;  // the cells before it: every byte but UTF-8 continuation bytes starts one
    for (std::size_t i = 0; i < at; ++i) col += (static_cast<unsigned char>(row[i]) & 0xC0) != 0x80;
    return col;
  }
  return -1;
}

// Closes whatever `open` opened with `close` (after waiting for `shown` when given).
void openAndClose(Terminal& t, std::string_view open, std::string_view shown,
                  std::string_view close) {
  ASSERT_TRUE(t.keys(open));
  if (!shown.empty()) {
    ASSERT_TRUE(t.waitForText(shown));
  }
  ASSERT_TRUE(t.keys(close));
  if (!shown.empty()) {
    ASSERT_TRUE(t.waitForTextGone(shown));
  }
  t.settle();
}

TEST(FocusJourney, TheClickedOfTwoTiledWindowsKeepsTheKeyboardAcrossBoxesAndHelp) {
  Terminal t({.cols = 80, .rows = 25});
  ASSERT_TRUE(t.start());
  startNewStory(t, "focus");
  ASSERT_TRUE(t.keys("Alt+W n"));
  ASSERT_TRUE(t.keys("Alt+W t"));
  t.settle();
  t.click(60, 15);  // into the right window's answer
  t.settle();
  ASSERT_TRUE(t.type("R"));
  ASSERT_GE(columnOf(t, "R"), 40) << t.screen();
  openAndClose(t, "Alt+O e", "Only movement keys", "Enter");
  ASSERT_TRUE(t.type("i"));
  openAndClose(t, "F1", "", "Esc");
  ASSERT_TRUE(t.type("g"));
  openAndClose(t, "Alt+O e", "Now using the default", "Enter");
  ASSERT_TRUE(t.type("ht"));
  EXPECT_GE(columnOf(t, "Right"), 40) << t.screen();
  quitConfirmed(t);
}

TEST(FocusJourney, WithTheGotoWindowOpenMenusBoxesHelpAndDialogsGiveTheKeyboardBack) {
  Terminal t({.cols = 80, .rows = 25});
  ASSERT_TRUE(t.start());
  startNewStory(t, "focus");
  // Goto Question opens over the question window, which takes the keyboard back on Enter.
  ASSERT_TRUE(t.keys("Alt+Q s"));
  ASSERT_TRUE(t.waitForText("Goto Question"));
  ASSERT_TRUE(t.keys("Down Down Enter"));
  ASSERT_TRUE(t.waitForText("Audience Response"));
  t.settle();
  // A follow-up is in hand, as in the writer's report.
  ASSERT_TRUE(t.type("He always lies."));
  ASSERT_TRUE(t.keys("Ctrl+Right"));
  t.settle();
  ASSERT_TRUE(t.type("A"));
  openAndClose(t, "Alt+O", "", "Esc");  // a menu opened and left
  ASSERT_TRUE(t.type("b"));
  openAndClose(t, "Alt+O e", "Only movement keys", "Enter");
  ASSERT_TRUE(t.type("c"));
  openAndClose(t, "F1", "", "Esc");
  ASSERT_TRUE(t.type("d"));
  openAndClose(t, "Alt+E r", "Replace", "Esc");
  ASSERT_TRUE(t.type("e"));
  EXPECT_TRUE(onScreen(t, "Abcde")) << "typed into another window";
  // The Goto Question window stayed behind the question window.
  const auto gotoTitle = t.find("Goto Question");
  ASSERT_TRUE(gotoTitle);
  EXPECT_TRUE(offScreen(t, "Beginning Middle And End")) << "the Goto list came to the front";
}

}  // namespace
}  // namespace quill::e2e
