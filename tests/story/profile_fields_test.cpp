// Tests of the profile field table against the part layouts and of the part codec.
#include "story/profile_fields.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "db/memory_file.h"
#include "db/story_records.h"
#include "questions/story_fixture.h"

namespace quill::story {
namespace {

// n printable bytes, different for every seed, so a text moved to the wrong field shows.
std::string filler(std::size_t n, int seed) {
  std::string s;
  for (std::size_t i = 0; i < n; ++i) s += static_cast<char>('!' + (i + seed) % 90);
  return s;
}

TEST(ProfileFields, TableTilesTheFivePartRecords) {
  const std::pair<int, int> pages[] = {{0, 15}, {16, 24}, {25, 37}, {38, 46}, {47, 49}};
  const std::size_t sizes[] = {4096, 2304, 3328, 2304, 4356};
  ASSERT_EQ(profileFields().size(), 50u);
  int next = 0;
  for (int part = 1; part <= 5; ++part) {
    SCOPED_TRACE("part " + std::to_string(part));
    EXPECT_EQ(profilePartSize(part), sizes[part - 1]);
    EXPECT_EQ(profilePartSize(part), db::ProfilePartRecord::partSize(part));
    const auto fields = profilePartFields(part);
    ASSERT_FALSE(fields.empty());
    EXPECT_EQ(fields.front().index, pages[part - 1].first);
    EXPECT_EQ(fields.back().index, pages[part - 1].second);
    std::size_t end = 0;  // where the previous field's bytes stop
    for (const ProfileField& f : fields) {
      EXPECT_EQ(f.index, next++);
      EXPECT_EQ(f.part, part);
      EXPECT_EQ(&f, &profileFields()[static_cast<std::size_t>(f.index)]);
      // A note's u16 length sits in the two bytes before its text; nothing else has gaps.
      const std::size_t gap = isProfileNote(f) ? 2 : 0;
      EXPECT_EQ(static_cast<std::size_t>(f.offset), end + gap) << "field " << f.index;
      end = static_cast<std::size_t>(f.offset + f.bytes);
      EXPECT_EQ(f.bytes, f.index >= 48 ? 2048 : 256);
      EXPECT_LE(f.maxLength, profileFieldCapacity(f));
      EXPECT_EQ(f.label.back(), ':');
    }
    EXPECT_EQ(end, sizes[part - 1]);
  }
  EXPECT_TRUE(profilePartFields(0).empty());
  EXPECT_TRUE(profilePartFields(6).empty());
  EXPECT_EQ(profilePartSize(6), 0u);

  const auto& f = profileFields();
  EXPECT_EQ(f[19].label, "Economic Bkgnd/Status:");
  EXPECT_EQ(f[19].maxLength, 255);
  EXPECT_EQ(f[47].label, "Name of actor that reminds you of this character:");
  EXPECT_EQ(f[48].offset, 258);
  EXPECT_EQ(f[49].offset, 2308);
  EXPECT_EQ(f[49].label, "Sample of Character's Dialogue:");
}

class ProfileCodec : public quill::testing::StoryFixture {};

TEST_F(ProfileCodec, EveryPartRoundTripsThroughItsRecordAtMaximumLengths) {
  for (int part = 1; part <= 5; ++part) {
    SCOPED_TRACE("part " + std::to_string(part));
    std::vector<std::string> texts;
    for (const ProfileField& f : profilePartFields(part)) {
      texts.push_back(filler(static_cast<std::size_t>(f.maxLength), f.index));
    }
    db::ProfilePartRecord record(set);
    record.part = part;
    record.pointId = 7;
    ASSERT_TRUE(encodeProfilePart(part, texts, record.block).ok());
    EXPECT_EQ(record.block.size(), profilePartSize(part) + 1);
    ASSERT_EQ(record.add(), db::kDone);

    db::ProfilePartRecord back(set);
    back.part = part;
    back.pointId = 7;
    ASSERT_EQ(back.read(), db::kDone);
    EXPECT_EQ(decodeProfilePart(part, back.block), texts);
    EXPECT_EQ(back.block, record.block);
  }
  // The note lengths are the words before the texts.
  db::ProfilePartRecord five(set);
  five.part = 5;
  five.pointId = 7;
  ASSERT_EQ(five.read(), db::kDone);
  EXPECT_EQ(five.block[256] | five.block[257] << 8, 2048);
  EXPECT_EQ(five.block[2306] | five.block[2307] << 8, 2048);
}

TEST_F(ProfileCodec, ShortTextsLeaveTheRestOfEachFieldZero) {
  std::vector<std::string> texts = {"Ada", "Lines\r\nof notes", ""};
  std::vector<unsigned char> block;
  ASSERT_TRUE(encodeProfilePart(5, texts, block).ok());
  std::vector<unsigned char> expected(4357, 0);
  std::memcpy(&expected[0], "Ada", 3);
  expected[256] = 15;
  std::memcpy(&expected[258], "Lines\r\nof notes", 15);
  EXPECT_EQ(block, expected);
  EXPECT_EQ(decodeProfilePart(5, block), texts);
}

TEST(ProfileCodecLimits, TextsAreNeverCutAndDamagedBlocksStayInside) {
  const auto& f = profileFields();
  std::vector<unsigned char> block(profilePartSize(5) + 1, 0);
  const std::vector<unsigned char> before = block;

  // Longer than the storage: refused, block untouched.
  EXPECT_FALSE(setProfileFieldText(f[47], filler(256, 0), block));
  EXPECT_FALSE(setProfileFieldText(f[48], filler(2049, 0), block));
  EXPECT_EQ(block, before);
  std::vector<std::string> texts = {"", filler(2049, 1), ""};
  const ProfileEncoding refused = encodeProfilePart(5, texts, block);
  EXPECT_EQ(refused.tooLongField, 48);
  EXPECT_EQ(block, before);
  texts.pop_back();
  EXPECT_TRUE(encodeProfilePart(5, texts, block).wrongCount);

  // A one-line field with no terminating zero reads as its first 255 bytes; a note length
  // past 2048 reads 2048; a length that counts a trailing zero ends the text at the zero.
  std::fill(block.begin(), block.begin() + 256, 'x');
  EXPECT_EQ(profileFieldText(f[47], block), std::string(255, 'x'));
  block[256] = 0xFF;
  block[257] = 0xFF;
  std::fill(block.begin() + 258, block.begin() + 258 + 2048, 'y');
  EXPECT_EQ(profileFieldText(f[48], block), std::string(2048, 'y'));
  block[2306] = 4;
  std::memcpy(&block[2308], "Hi!\0", 4);
  EXPECT_EQ(profileFieldText(f[49], block), "Hi!");

  // A block shorter than its part gives empty texts and takes no writes.
  std::vector<unsigned char> stub(300, 'z');
  EXPECT_EQ(profileFieldText(f[49], stub), "");
  EXPECT_FALSE(setProfileFieldText(f[49], "no room", stub));
}

}  // namespace
}  // namespace quill::story
