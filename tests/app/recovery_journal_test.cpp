// The recovery journal: its file survives a round trip and refuses anything torn or foreign,
// and its texts go into a reopened story as their windows would have stored them.
#include "app/recovery_journal.h"

#include <gtest/gtest.h>

#include "db/story_operations.h"
#include "questions/session_fixture.h"
#include "temp_dir.h"

namespace quill {
namespace {

std::vector<UnsavedText> sample() {
  return {
      {UnsavedText::Kind::Answer, 1, 0, 0, 0, 0, "What is the working title of the story?",
       "The Long\xFF\r\nCon"},
      {UnsavedText::Kind::FollowUpReply, 5, 0, 0, 2, 0, "When?", "Every night."},
      {UnsavedText::Kind::Point, 16, 0, 0, 0, 7, "", "Mrs. Okafor"},
  };
}

TEST(RecoveryJournal, BytesRoundTripAndAnythingTornOrForeignReadsAsNoJournal) {
  const std::vector<unsigned char> bytes = encodeJournal(sample());
  ASSERT_EQ(decodeJournal(bytes), sample());
  EXPECT_EQ(decodeJournal(encodeJournal({})), std::vector<UnsavedText>{});
  const struct {
    const char* what;
    std::function<void(std::vector<unsigned char>&)> spoil;
  } cases[] = {
      {"cut short", [](auto& b) { b.resize(b.size() - 7); }},
      {"one byte changed", [](auto& b) { b[20] ^= 0x40; }},
      {"a byte more", [](auto& b) { b.push_back(0); }},
      {"another file", [](auto& b) { b[0] = 'X'; }},
      {"empty", [](auto& b) { b.clear(); }},
  };
  for (const auto& c : cases) {
    std::vector<unsigned char> spoilt = bytes;
    c.spoil(spoilt);
    EXPECT_FALSE(decodeJournal(spoilt)) << c.what;
  }
  // A well-made file whose fields are out of range is refused too.
  std::vector<UnsavedText> bad = sample();
  bad[0].question = 73;
  EXPECT_FALSE(decodeJournal(encodeJournal(bad)));
}

TEST(RecoveryJournal, FileIsReplacedWholeAndAnEmptyListRemovesIt) {
  testing::TempDir dir;
  const std::string story = dir.file("Tale.sto");
  const std::string path = journalPath(story);
  EXPECT_EQ(path, dir.file("Tale.jnl"));
  EXPECT_FALSE(readJournal(path));
  ASSERT_TRUE(writeJournal(path, sample()));
  EXPECT_EQ(readJournal(path), sample());
  const std::vector<UnsavedText> texts = sample();
  ASSERT_TRUE(writeJournal(path, std::span(texts).first(1)));
  EXPECT_EQ(readJournal(path)->size(), 1u);
  EXPECT_FALSE(dir.exists("Tale.jnl.tmp"));
  ASSERT_TRUE(writeJournal(path, {}));
  EXPECT_FALSE(dir.exists("Tale.jnl"));
  EXPECT_TRUE(removeJournal(path));  // nothing there is no failure
  // A journal that cannot be written leaves no temporary file behind.
  EXPECT_FALSE(writeJournal(dir.file("missing/Tale.jnl"), sample()));
}

class Recovery : public testing::SessionFixture {};

TEST_F(Recovery, TextsGoIntoTheStoryAsTheirWindowsWouldHaveSavedThem) {
  const std::vector<std::uint32_t> ids = putList(16, {"Ann"});
  putAnswer(1, 0, 0, "Old title");
  putAnswer(3, 0, 0, "Thrilled");
  std::vector<UnsavedText> journal = {
      {UnsavedText::Kind::Answer, 1, 0, 0, 0, 0, "", "The Long Con"},
      {UnsavedText::Kind::Answer, 2, 0, 0, 0, 0, "", "Adults"},
      {UnsavedText::Kind::FollowUpReply, 5, 0, 0, 1, 0, "When?", "Every night."},
      {UnsavedText::Kind::Point, 16, 0, 0, 0, ids[0], "", "Ann Lee"},
      // Saved after all: nothing to recover.
      {UnsavedText::Kind::Answer, 3, 0, 0, 0, 0, "", "Thrilled"},
      // Its character is gone: no place for it.
      {UnsavedText::Kind::Answer, 17, 99, 0, 0, 0, "", "To win."},
      {UnsavedText::Kind::Point, 16, 0, 0, 0, 4242, "", "Nobody"},
  };
  const std::vector<UnsavedText> wanted = textsToRecover(ctx, journal);
  ASSERT_EQ(wanted.size(), 6u);
  EXPECT_EQ(describeUnsaved(wanted[2]), "Theme (follow-up 1)");
  EXPECT_EQ(describeUnsaved(wanted[3]), "Protagonist(s) (name)");
  const std::vector<UnsavedText> left = storeRecovered(ctx, wanted);
  ASSERT_EQ(left.size(), 2u);
  EXPECT_EQ(left[0].text, "To win.");
  EXPECT_EQ(left[1].text, "Nobody");
  std::string text;
  ASSERT_TRUE(hasAnswer(1, 0, 0, &text));
  EXPECT_EQ(text, "The Long Con");
  ASSERT_TRUE(hasAnswer(2, 0, 0, &text));
  EXPECT_EQ(text, "Adults");
  db::FollowUpRecord reply(set);
  reply.question = 5;
  reply.followUp = 1;
  ASSERT_EQ(reply.read(), db::kDone);
  EXPECT_EQ(reply.questionText, "When?");
  EXPECT_EQ(reply.reply, "Every night.");
  EXPECT_EQ(db::pointText(set, ids[0]), "Ann Lee");
  EXPECT_EQ(textsToRecover(ctx, journal).size(), 2u);  // only the two without a place
  // Logged as saves log them.
  EXPECT_NE(dialogLog().find(asStored("\r\nThe Long Con\r\n")), std::string::npos) << dialogLog();
  EXPECT_NE(dialogLog().find(asStored("Quillmate Followup: When?\r\nEvery night.\r\n")),
            std::string::npos);
  EXPECT_NE(dialogLog().find(asStored("Character: Ann Lee\r\n")), std::string::npos);
}

}  // namespace
}  // namespace quill
