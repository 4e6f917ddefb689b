// Journeys of what a save keeps: two windows on one answer, names and plot points as the
// writer wrote them whatever the editor's width, the dialog file's lines, the follow-up
// setting taking effect at once, and a save the disk refuses, which keeps the text and the
// program.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "journey.h"
#include "terminal.h"

namespace quill::e2e {
namespace {

namespace fs = std::filesystem;

int occurrences(const std::string& text, const std::string& needle) {
  int n = 0;
  for (std::size_t at = text.find(needle); at != std::string::npos;
       at = text.find(needle, at + needle.size()))
    ++n;
  return n;
}

TEST(SavingJourney, TwoWindowsOnOneAnswerSaveOnceEachAndKeepBothTexts) {
  Terminal t({.cols = 80, .rows = 25});
  ASSERT_TRUE(t.start());
  startNewStory(t, "twice");
  ASSERT_TRUE(t.keys("Alt+W n"));
  ASSERT_TRUE(t.type("Alpha"));
  ASSERT_TRUE(t.keys("F6"));
  ASSERT_TRUE(t.type("Beta"));
  // Questions > Save answer in the window with Beta: the other keeps Alpha and says so.
  ASSERT_TRUE(t.keys("Alt+Q v"));
  ASSERT_TRUE(t.waitForText("was just saved in another window"));
  ASSERT_TRUE(t.keys("Enter"));
  ASSERT_TRUE(t.waitForTextGone("was just saved in another window"));
  ASSERT_TRUE(t.running());
  const fs::path dir = t.home() / "Stories";
  EXPECT_EQ(recordText(dir / "twice.sto", "Q000010000000000"), "Beta");
  ASSERT_TRUE(t.keys("F6"));
  ASSERT_TRUE(t.waitForText("Alpha"));
  // Saving the story saves the kept text too, once.
  ASSERT_TRUE(t.keys("F2"));
  ASSERT_TRUE(t.running());
  EXPECT_EQ(recordText(dir / "twice.sto", "Q000010000000000"), "Alpha");
  quitConfirmed(t);
  const std::string dialog = fileBytes(dir / "twice.dlg");
  EXPECT_LT(dialog.size(), 1000u);
  EXPECT_EQ(occurrences(dialog, "\r\r\nBeta\r\r\n"), 1) << dialog;
  EXPECT_EQ(occurrences(dialog, "\r\r\nAlpha\r\r\n"), 1) << dialog;
  EXPECT_LT(fs::file_size(dir / "twice.dat"), 2000u);
}

TEST(SavingJourney, NamesAndAnswersAreStoredAndLoggedWithoutTheEditorsWraps) {
  Terminal t({.cols = 80, .rows = 25});
  ASSERT_TRUE(t.start());
  startNewStory(t, "wraps");
  // An answer that wraps in its memo, with a paragraph of its own.
  const std::string longLine =
      "A quiet town where nobody locks a door until the night the lighthouse goes dark.";
  ASSERT_TRUE(t.type(longLine));
  ASSERT_TRUE(t.keys("Enter"));
  ASSERT_TRUE(t.type("Then everyone does."));
  ASSERT_TRUE(t.keys("Ctrl+Right"));
  ASSERT_TRUE(t.waitForText("Intended Audience"));
  // A name longer than the point editor is wide, typed as one line.
  ASSERT_TRUE(t.keys("Alt+Q c d"));
  ASSERT_TRUE(t.waitForText("Additional"));
  ASSERT_TRUE(t.keys("Alt+A"));
  ASSERT_TRUE(t.waitForText("# 1"));
  const std::string name = "Mrs. Okafor, the caller who never sleeps";
  ASSERT_TRUE(t.type(name));
  ASSERT_TRUE(t.keys("Alt+K"));
  ASSERT_TRUE(t.waitForText(" 1. Mrs. Okafor, the caller who never sleeps"));
  ASSERT_TRUE(t.keys("F2"));
  quitConfirmed(t);

  const fs::path dir = t.home() / "Stories";
  EXPECT_EQ(recordText(dir / "wraps.sto", "POINT_ID_0000000001"), name);
  EXPECT_EQ(recordText(dir / "wraps.sto", "Q000010000000000"),
            longLine + "\xFF\r\nThen everyone does.");
  const std::string dialog = fileBytes(dir / "wraps.dlg");
  EXPECT_THAT(dialog,
              ::testing::HasSubstr("\r\r\n" + longLine + "\r\r\nThen everyone does.\r\r\n"));
  EXPECT_THAT(dialog, ::testing::HasSubstr("\r\r\nCharacter: " + name + "\r\r\n"));
  EXPECT_EQ(dialog.find('\xFF'), std::string::npos) << dialog;
}

TEST(SavingJourney, FollowUpsSetToNoneAskNoneAtOnce) {
  Terminal t({.cols = 80, .rows = 25});
  ASSERT_TRUE(t.start());
  startNewStory(t, "quiet");
  // One -> Two -> Three -> None.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(t.keys("Alt+Q f"));
  ASSERT_TRUE(t.keys("Alt+Q"));
  ASSERT_TRUE(t.waitForText("Follow-ups:"));
  EXPECT_EQ(t.find("None")->row, t.find("Follow-ups:")->row) << t.screen();
  ASSERT_TRUE(t.keys("Esc"));
  ASSERT_TRUE(t.keys("Ctrl+Right Ctrl+Right"));
  ASSERT_TRUE(t.waitForText("Audience Response"));
  ASSERT_TRUE(t.type("He always lies."));
  ASSERT_TRUE(t.keys("Ctrl+Right"));
  ASSERT_TRUE(t.waitForText("Beginning Middle And End"));
  quitConfirmed(t);
}

TEST(SavingJourney, ASaveTheDiskRefusesStopsTheExitAndKeepsTheText) {
  // Files may grow to 1500 bytes: the new story fits, a long answer does not.
  Terminal t({.cols = 80, .rows = 25, .fileSizeLimit = 1500});
  ASSERT_TRUE(t.start());
  startNewStory(t, "full");
  std::string answer;
  while (answer.size() < 900) answer += "The rain keeps falling on the harbour town. ";
  ASSERT_TRUE(t.type(answer));
  ASSERT_TRUE(t.keys("Alt+X"));
  ASSERT_TRUE(t.waitForText("Please confirm exit."));
  ASSERT_TRUE(t.keys("y"));
  ASSERT_TRUE(t.waitForText("Error (6) saving the answer."));
  ASSERT_TRUE(t.keys("Enter"));
  ASSERT_TRUE(t.waitForTextGone("Error (6) saving the answer."));
  t.settle();
  ASSERT_TRUE(t.running());
  EXPECT_TRUE(onScreen(t, "The rain keeps falling on the harbour town."));
  EXPECT_TRUE(onScreen(t, "Title"));
  // Nothing was logged for the answer the story could not take.
  EXPECT_EQ(fileBytes(t.home() / "Stories" / "full.dlg").find("rain"), std::string::npos);
}

}  // namespace
}  // namespace quill::e2e
