// The save block's bytes and what decoding sets right in a damaged block.
#include "app/save_block.h"

#include <gtest/gtest.h>

#include <cstring>

namespace quill {
namespace {

// Pins the save block's byte layout and how decoding repairs bad fields. fullBlock fills a block
// with telling values, encodeSaveBlock turns it into bytes, and at16 and set16 read or patch
// 16-bit words, low byte first, at fixed offsets. The damage cases patch one field, decode, and
// expect the repair to be flagged while other fields survive. The last tests cover the limit on
// window records and the values of a new block.
std::uint16_t at16(const SaveBlockBytes& b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
void set16(SaveBlockBytes& b, std::size_t at, std::uint16_t v) {
  b[at] = v & 0xFF;
  b[at + 1] = v >> 8;
}

SaveBlock fullBlock() {
  SaveBlock block;
  block.followUpCount = 2;
  block.notepadOpen = true;
  block.notepadBounds = {5, 2, 60, 18};
  block.gotoOpen = true;
  block.gotoBounds = {1, 1, 40, 20};
  block.windows = {{3, {0, 0, 70, 20}}, {17, {4, 3, 74, 23}}, {72, {10, 1, 80, 21}}};
  block.printing = {1, 2, 3, 4, 5, 6, 7, 8};
  // Four different bytes make swapped halves visible: the low word 0x0304 is stored at 172 and the
  // high word 0x0102 at 174.
  block.nextPointId = 0x01020304;
  block.storyType = 1;
  std::memcpy(block.calendar.data(), "12/22/26", 8);
  // The second date starts 11 bytes after the first, which puts it at 191 in the encoded block,
  // with the first at 180.
  std::memcpy(block.calendar.data() + 11, "01/02/27", 8);
  block.fileKind = FileKind::Reveals;
  block.carried = 0xBEEF;
  block.spellerBits = 0x0005;
  return block;
}

TEST(SaveBlock, EncodesEveryFieldAtItsOffset) {
  const SaveBlockBytes b = encodeSaveBlock(fullBlock());
  // A window record takes 10 bytes, a question and four bounds, starting at 44. The third is at 44
  // + 2 * 10 = 64, and its last bound, 21, is at 72.
  const std::pair<std::size_t, std::uint16_t> words[] = {
      {0, 30},    {2, 1},        {4, 1001},     {6, 2001}, {8, 3001}, {10, 2},       {12, 4001},
      {14, 5001}, {16, 6001},    {18, 7001},    {20, 1},   {22, 5},   {28, 18},      {30, 1},
      {32, 1},    {38, 20},      {42, 3},       {44, 3},   {54, 17},  {56, 4},       {64, 72},
      {72, 21},   {172, 0x0304}, {174, 0x0102}, {178, 1},  {290, 2},  {292, 0xBEEF}, {294, 5}};
  for (auto [offset, value] : words) EXPECT_EQ(at16(b, offset), value) << "offset " << offset;
  EXPECT_EQ(b[164], 1);
  EXPECT_EQ(b[171], 8);
  EXPECT_EQ(std::memcmp(b.data() + 180, "12/22/26", 8), 0);
  EXPECT_EQ(std::memcmp(b.data() + 191, "01/02/27", 8), 0);
  for (std::size_t i = 74; i < 164; ++i) EXPECT_EQ(b[i], 0) << i;  // unused slot and reserved
  for (std::size_t i = 296; i < kSaveBlockSize; ++i) EXPECT_EQ(b[i], 0) << i;
}

TEST(SaveBlock, DecodesWhatItEncoded) {
  const SaveBlock block = fullBlock();
  const SaveBlockBytes b = encodeSaveBlock(block);
  SaveBlock back;
  SaveBlockRepairs repairs;
  ASSERT_TRUE(decodeSaveBlock(b, back, &repairs));
  EXPECT_EQ(back, block);
  EXPECT_FALSE(repairs.any());
}

TEST(SaveBlock, ShortBlockLeavesTheImageAsItWas) {
  const SaveBlockBytes b = encodeSaveBlock(fullBlock());
  SaveBlock image;
  // Differs from the encoded 0x01020304, so a decode that wrote this field before failing would
  // show.
  image.nextPointId = 77;
  const SaveBlock before = image;
  EXPECT_FALSE(decodeSaveBlock(std::span(b.data(), 667), image));
  EXPECT_EQ(image, before);
}

TEST(SaveBlock, DamagedFieldsAreSetRightAndTheRestIsStillUsed) {
  struct Case {
    const char* name;
    void (*damage)(SaveBlockBytes&);
    void (*check)(const SaveBlock&, const SaveBlockRepairs&);
  } cases[] = {
      {"window count 9", [](SaveBlockBytes& b) { set16(b, 42, 9); },
       [](const SaveBlock& s, const SaveBlockRepairs& r) {
         // 9 exceeds the four slots there are, so the count is flagged and the slots themselves
         // decide what is kept.
         EXPECT_TRUE(r.windowCount);
         EXPECT_EQ(s.windows.size(), 3u);  // slot four holds zeros: dropped as question 0
       }},
      {"question 73", [](SaveBlockBytes& b) { set16(b, 54, 73); },
       [](const SaveBlock& s, const SaveBlockRepairs& r) {
         EXPECT_EQ(r.windowsDropped, 1);
         ASSERT_EQ(s.windows.size(), 2u);
         // The later record closes the gap: question 72 moves from index 2 to 1.
         EXPECT_EQ(s.windows[1].question, 72);
       }},
      {"inverted bounds", [](SaveBlockBytes& b) { set16(b, 46, 90); },
       [](const SaveBlock& s, const SaveBlockRepairs& r) {
         // Offset 46 is the first window's left bound; 90 lies past its right bound of 70, so the
         // record goes.
         EXPECT_EQ(r.windowsDropped, 1);
         EXPECT_EQ(s.windows[0].question, 17);
       }},
      {"negative notepad", [](SaveBlockBytes& b) { set16(b, 22, 0xFFFF); },
       [](const SaveBlock& s, const SaveBlockRepairs& r) {
         // 0xFFFF in the left bound is -1 as a signed word; the notepad is closed and the question
         // windows stay.
         EXPECT_TRUE(r.notepad);
         EXPECT_FALSE(s.notepadOpen);
         EXPECT_EQ(s.windows.size(), 3u);
       }},
      {"follow-ups 7", [](SaveBlockBytes& b) { set16(b, 10, 7); },
       [](const SaveBlock& s, const SaveBlockRepairs& r) {
         EXPECT_TRUE(r.followUpCount);
         // Too large a count is brought down to 3, whereas a bad story type falls back to 0.
         EXPECT_EQ(s.followUpCount, 3);
       }},
      {"story type 5", [](SaveBlockBytes& b) { set16(b, 178, 5); },
       [](const SaveBlock& s, const SaveBlockRepairs& r) {
         EXPECT_TRUE(r.storyType);
         EXPECT_EQ(s.storyType, 0);
         EXPECT_EQ(s.nextPointId, 0x01020304u);
       }},
      {"file kind 0", [](SaveBlockBytes& b) { set16(b, 290, 0); },
       [](const SaveBlock& s, const SaveBlockRepairs& r) {
         EXPECT_TRUE(r.fileKind);
         EXPECT_EQ(s.fileKind, FileKind::Story);
       }},
      {"counter 0", [](SaveBlockBytes& b) { set16(b, 172, 0), set16(b, 174, 0); },
       [](const SaveBlock& s, const SaveBlockRepairs& r) {
         EXPECT_TRUE(r.nextPointId);
         EXPECT_EQ(s.nextPointId, 1u);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Encoded afresh for each case so that damage doesn't add up.
    SaveBlockBytes b = encodeSaveBlock(fullBlock());
    c.damage(b);
    SaveBlock s;
    SaveBlockRepairs r;
    ASSERT_TRUE(decodeSaveBlock(b, s, &r));
    EXPECT_TRUE(r.any());
    c.check(s, r);
    EXPECT_EQ(s.carried, 0xBEEF);
  }
}

TEST(SaveBlock, AFifthWindowRecordIsRefused) {
  SaveBlock block;
  for (int q = 1; q <= 4; ++q) EXPECT_TRUE(block.appendWindow(q, {0, 0, 70, 20}));
  EXPECT_FALSE(block.appendWindow(5, {0, 0, 70, 20}));
  EXPECT_EQ(block.windows.size(), 4u);
}

TEST(SaveBlock, NewBlockStartsTheCalendarAtTodayAsShortDate) {
  std::tm day{};
  // tm_year counts from 1900 and tm_mon from 0, so 126 and 11 mean December 2026.
  day.tm_year = 126;
  day.tm_mon = 11;
  day.tm_mday = 22;
  // Noon keeps the date the same if mktime shifts the time by an hour for daylight saving.
  day.tm_hour = 12;
  const SaveBlock block = newSaveBlock(FileKind::Story, 1, 1, std::mktime(&day));
  EXPECT_EQ(std::string(block.calendar.data()), "12/22/26");
  EXPECT_EQ(block.nextPointId, 1u);
  EXPECT_EQ(block.version, 30);
  EXPECT_EQ(block.storyType, 1);
  EXPECT_TRUE(block.windows.empty());
}

}  // namespace
}  // namespace quill
