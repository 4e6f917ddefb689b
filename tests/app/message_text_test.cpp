// Message line texts and the follow-up item of the Questions menu.
#include "app/message_text.h"

#include <gtest/gtest.h>

namespace quill {
namespace {

// The limit counts characters, not bytes: a hundred two-byte letters are cut to 79 of them, which
// is 158 bytes, and 78 letters with a three-byte dash make exactly 79, so only the final b goes.
// Bytes of an unfinished sequence count one each, so E2 is the 79th and 80 is dropped.
TEST(MessageText_Cut, KeepsAtMost79CharactersWithoutSplittingOne) {
  const std::string e = "\xC3\xA9";  // é
  std::string accented;
  for (int i = 0; i < 100; ++i) accented += e;
  const struct {
    std::string text;
    std::string expected;
  } cases[] = {
      {"", ""},
      {std::string(79, 'a'), std::string(79, 'a')},
      {std::string(80, 'a'), std::string(79, 'a')},
      {std::string(500, 'a'), std::string(79, 'a')},
      {accented, accented.substr(0, 79 * 2)},
      {std::string(78, 'a') + "\xE2\x80\x94" + "b", std::string(78, 'a') + "\xE2\x80\x94"},
      {std::string(78, 'a') + "\xE2\x80", std::string(78, 'a') + "\xE2"},  // broken tail
  };
  for (const auto& c : cases) EXPECT_EQ(cutMessage(c.text), c.expected) << c.text.size();
}

// The opening text takes 12 of the 79 characters, so 67 stars fit. The other 33 appends must
// return the line unchanged, which lets a progress loop go on adding stars without checking the
// length itself.
TEST(MessageText_Append, AddsToTheTextAndStopsAt79) {
  std::string progress = "Saving story";
  for (int i = 0; i < 100; ++i) progress = appendMessage(progress, "*");
  EXPECT_EQ(progress, "Saving story" + std::string(79 - 12, '*'));
  EXPECT_EQ(appendMessage("", "Opening"), "Opening");
}

// An empty name is shown as eight dashes. A tilde inside a name is dropped, so the only tildes
// shown are the two of the frame.
TEST(MessageText_StoryIndicator, FramesTheNameWithBarsAndTildes) {
  const std::string bar(kStoryBar);
  EXPECT_EQ(storyIndicatorText(""), bar + " ~--------~ " + bar);
  EXPECT_EQ(storyIndicatorText("WESTERN"), bar + " ~WESTERN~ " + bar);
  EXPECT_EQ(storyIndicatorText("WESTERN", true), bar + " ~WESTERN~ - Reveals " + bar);
  EXPECT_EQ(storyIndicatorText("A~B"), bar + " ~AB~ " + bar);
  EXPECT_EQ(bar, "\u2502");
}

TEST(MessageText_StoryIndicator, ANameTooWideForItsRoomIsCutAndKeepsBothBars) {
  const std::string bar(kStoryBar);
  // The column count leaves out the two bars but includes the blanks and tildes, so a plain name
  // has columns minus 4: at 14 that is nine letters and the ellipsis. The Reveals suffix raises
  // the fixed part to 14, leaving 6 of 20. With 4 columns nothing remains for the name, and it is
  // shown uncut.
  const struct {
    const char* name;
    bool reveals;
    std::size_t columns;
    std::string shown;
  } cases[] = {
      {"ABCDEFGH", false, 12, bar + " ~ABCDEFGH~ " + bar},             // fits exactly
      {"ABCDEFGHIJKL", false, 14, bar + " ~ABCDEFGHI\u2026~ " + bar},  // 14 columns
      {"ABCDEFGHIJKL", true, 20, bar + " ~ABCDE\u2026~ - Reveals " + bar},
      {"ÉCLAIRÉCLAIR", false, 10, bar + " ~ÉCLAI\u2026~ " + bar},  // characters, not bytes
      {"ABCDEFGHIJKL", false, 4, bar + " ~ABCDEFGHIJKL~ " + bar},  // no room to cut into
  };
  for (const auto& c : cases) {
    EXPECT_EQ(storyIndicatorText(c.name, c.reveals, c.columns), c.shown)
        << c.name << " in " << c.columns;
  }
}

TEST(MessageText_FollowUps, ChoosingTheItemFourTimesReturnsToOne) {
  // The item text is one blank followed by a five-character word, padded so that a new word
  // overwrites the old one completely. The count runs 1, 2, 3, 0 and back to 1, and
  // followUpCountOf must read back each text that setFollowUpParam wrote.
  std::string param = " One  ";
  int count = 1;
  const char* shown[] = {" Two  ", " Three", " None ", " One  "};
  for (const char* expected : shown) {
    count = nextFollowUpCount(count);
    setFollowUpParam(param, count);
    EXPECT_EQ(param, expected);
    EXPECT_EQ(followUpCountOf(param), count);
  }
  EXPECT_EQ(count, 1);
}

TEST(MessageText_FollowUps, TextsAreFiveCharactersAndWrittenFromTheSecond) {
  EXPECT_EQ(followUpText(0), "None ");
  EXPECT_EQ(followUpText(3), "Three");
  // A count above 3 gives the text for 3.
  EXPECT_EQ(followUpText(9), "Three");
  // Only the five characters from the second position on are replaced; the first character and the
  // tail survive. An empty parameter first gains the leading blank, and a text that is none of the
  // known words reads back as -1.
  std::string longer = "xOne  tail";
  setFollowUpParam(longer, 2);
  EXPECT_EQ(longer, "xTwo  tail");
  std::string empty;
  setFollowUpParam(empty, 0);
  EXPECT_EQ(empty, " None ");
  EXPECT_EQ(followUpCountOf(""), -1);
  EXPECT_EQ(followUpCountOf(" Four "), -1);
}

}  // namespace
}  // namespace quill
