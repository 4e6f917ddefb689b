// Journeys of a program that ends without the writer's leave: the terminal hangs up or the
// program is told to end (the typed texts are saved and the program ends cleanly), or it is
// killed outright (the recovery journal brings the texts back when the story is opened).
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <string>

#include "journey.h"
#include "terminal.h"

namespace quill::e2e {
namespace {

namespace fs = std::filesystem;

// Opens the story `name` from File > Open story.
void openStory(Terminal& t, std::string_view name) {
  ASSERT_TRUE(t.keys("Alt+F o"));
  ASSERT_TRUE(t.waitForText("Open Story File"));
  ASSERT_TRUE(t.type(name));
  ASSERT_TRUE(t.keys("Enter"));
}

TEST(RecoveryJourney, HangUpAndEndSignalsSaveTheTypedTextsAndEndCleanly) {
  struct Case {
    const char* what;
    int signal;
    int signals;
    const char* dialogOpen;  // keys that leave a dialog open when the signal comes, or ""
  };
  for (const Case c : {Case{"hang-up", SIGHUP, 1, ""}, Case{"two end signals", SIGTERM, 2, ""},
                       Case{"end under the exit question", SIGTERM, 1, "Alt+X"}}) {
    SCOPED_TRACE(c.what);
    Terminal t({.cols = 80, .rows = 25});
    ASSERT_TRUE(t.start());
    startNewStory(t, "hangup");
    ASSERT_TRUE(t.type("The Long Con"));
    ASSERT_TRUE(t.keys("Ctrl+Right"));
    ASSERT_TRUE(t.waitForText("Intended Audience"));
    ASSERT_TRUE(t.type("Adults who like heists"));
    ASSERT_TRUE(t.keys("Alt+W n"));  // and a second window, its answer being typed
    ASSERT_TRUE(t.keys("Ctrl+Right"));
    ASSERT_TRUE(t.waitForText("Audience Response"));
    ASSERT_TRUE(t.type("Thrilled"));
    if (*c.dialogOpen) {
      ASSERT_TRUE(t.keys(c.dialogOpen));
      ASSERT_TRUE(t.waitForText("Please confirm exit."));
    }
    for (int i = 0; i < c.signals; ++i) ASSERT_TRUE(t.signal(c.signal));
    EXPECT_EQ(t.waitExit(), 0);
    const fs::path story = t.home() / "Stories" / "hangup.sto";
    EXPECT_EQ(recordText(story, "Q000010000000000"), "The Long Con");
    EXPECT_EQ(recordText(story, "Q000020000000000"), "Adults who like heists");
    EXPECT_EQ(recordText(story, "Q000030000000000"), "Thrilled");
    EXPECT_FALSE(fs::exists(t.home() / "Stories" / "hangup.jnl"));
    // Closed as a close would: the backups are made.
    EXPECT_EQ(fileBytes(story), fileBytes(t.home() / "Stories" / "hangup.bto"));
  }
}

TEST(RecoveryJourney, AfterAKillTheNextOpenOffersWhatWasTyped) {
  Terminal first({.cols = 80, .rows = 25});
  ASSERT_TRUE(first.start());
  startNewStory(first, "lost");
  ASSERT_TRUE(first.type("The Long Con"));
  ASSERT_TRUE(first.keys("Ctrl+Right"));
  ASSERT_TRUE(first.waitForText("Intended Audience"));
  ASSERT_TRUE(first.type("Adults"));
  ASSERT_TRUE(first.keys("Enter"));
  ASSERT_TRUE(first.type("who like heists"));
  // Within a second of the last key the journal beside the story holds the unsaved answer.
  const fs::path journal = first.home() / "Stories" / "lost.jnl";
  ASSERT_TRUE(first.waitUntil([&] { return fs::exists(journal); }, "the journal", Ms{3000}));
  ASSERT_TRUE(first.signal(SIGKILL));
  EXPECT_EQ(first.waitExit(), 128 + SIGKILL);
  const fs::path story = first.home() / "Stories" / "lost.sto";
  EXPECT_EQ(recordText(story, "Q000020000000000"), "");

  Terminal t({.cols = 80, .rows = 25});
  copyStories(first.home(), t.home());
  ASSERT_TRUE(t.start());
  openStory(t, "lost");
  ASSERT_TRUE(t.waitForText("ended before it could save"));
  EXPECT_TRUE(onScreen(t, "Intended Audience"));
  ASSERT_TRUE(t.keys("y"));
  ASSERT_TRUE(t.waitForTextGone("ended before it could save"));
  const fs::path reopened = t.home() / "Stories" / "lost.sto";
  EXPECT_EQ(recordText(reopened, "Q000020000000000"), "Adults\xFF\r\nwho like heists");
  EXPECT_EQ(recordText(reopened, "Q000010000000000"), "The Long Con");
  EXPECT_FALSE(fs::exists(t.home() / "Stories" / "lost.jnl"));
  // The window on the question shows the recovered answer.
  ASSERT_TRUE(t.keys("Ctrl+Right"));
  ASSERT_TRUE(t.waitForText("who like heists"));
  quitConfirmed(t);
}

}  // namespace
}  // namespace quill::e2e
