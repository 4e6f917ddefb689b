// Record kinds: key strings per level, key decoding, data bytes, and the story operations
// that keep lists, texts, profiles and QuickCheck pairs related.
#include "db/story_records.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "db/story_operations.h"
#include "db_test_util.h"

namespace quill::db {
namespace {

using testing::FixedClock;

// Checks the record kinds from three sides: the key string built for a search level, the fields
// decoded from a found key, and the exact bytes stored. Raw records get at those bytes without the
// typed reader. The later tests drive the story operations, which touch several kinds at once;
// addCharacter does the three steps of a new list entry, and countKind counts what an operation
// left behind. A walk decodes found keys into its record, so tests set the key fields again before
// the next read.
class RecordsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(dbs.create(kStoryDb, "s.STO", false), kDone); }
  std::vector<unsigned char> stored(DataRecord& r) {
    RawRecord raw(dbs);
    raw.key = std::string(r.keyText());
    EXPECT_EQ(raw.read(), kDone);
    return raw.bytes;
  }
  // Adds at the end of the list (-1), marks the question answered and then writes the name as the
  // point's text. The first failing step ends it with its code, or -1 when the list did not take
  // the id; pair ratings are left to the caller.
  int addCharacter(int type, std::uint32_t id, const std::string& name) {
    int code = 0;
    if (insertIntoList(dbs, type, id, -1, code) != ListInsert::kInserted) return -1;
    if (int r = markListAnswered(dbs, type); r) return r;
    return writePointText(dbs, id, name);
  }
  // A profile part record has its part in the level 0 key, so the count covers that one part.
  int countKind(DataRecord& r) {
    int n = 0;
    for (int f = r.seek(0); f; f = r.seekNext(0)) ++n;
    return n;
  }

  MemoryFileSystem fs;
  FixedClock clock;
  DatabaseSet dbs{fs, clock};
};

TEST_F(RecordsTest, StoryRecords_KeyStringsPerLevel) {
  QuestionAnswerRecord qa(dbs);
  qa.question = 17, qa.firstId = 3, qa.secondId = 0;
  FollowUpRecord fu(dbs);
  fu.question = 17, fu.firstId = 3, fu.secondId = 0, fu.followUp = 2;
  PointRecord pt(dbs);
  pt.pointId = 12;
  ProfilePartRecord pp(dbs);
  pp.part = 3, pp.pointId = 12;
  QuickCheckRecord qc(dbs);
  qc.protagonistId = 12, qc.antagonistId = 40;
  PointListRecord pl(dbs);
  pl.question = 16;
  CharacterNameRecord cn(dbs);
  cn.type = 16, cn.name = "Anna";
  CharacterIdRecord ci(dbs);
  ci.characterId = 7;
  PartTextRecord px(dbs);
  px.type = 39, px.text = "Ab";
  PartIdRecord pi(dbs);
  pi.partId = 9;
  ProfileRecord pr(dbs);
  pr.characterId = 5;
  NotepadRecord np(dbs);
  SaveBlockRecord sb(dbs);
  // The level says how many key fields are filled in: 0 gives the bare prefix, and fields above
  // the level are written as zeros or left out. qa gives the same key at 2 and 3 because its
  // secondId is 0. For px, Ab has length 2 and byte sum 65 + 98 = 163.
  struct Case {
    DataRecord* record;
    int level;
    const char* key;
  } cases[] = {
      {&qa, 0, "Q"},
      {&qa, 1, "Q000170000000000"},
      {&qa, 2, "Q000170000300000"},
      {&qa, 3, "Q000170000300000"},
      {&fu, 0, "AI"},
      {&fu, 1, "AI00017000000000000000"},
      {&fu, 3, "AI00017000030000000000"},
      {&fu, 4, "AI00017000030000000002"},
      {&pt, 1, "POINT_ID_0000000012"},
      {&pp, 0, "PROFILE3_"},
      {&pp, 1, "PROFILE3_0000000012"},
      {&qc, 1, "MMQC_0000000012_0000000000"},
      {&qc, 2, "MMQC_0000000012_0000000040"},
      {&pl, 1, "POINTLIST_00016"},
      {&cn, 1, "CHAR_016_"},
      {&cn, 2, "CHAR_016_Anna"},
      {&ci, 1, "CHAR_ID_00007"},
      {&px, 2, "PART_TEXT_039_002_00163_Ab"},
      {&pi, 1, "PART_ID_00009"},
      {&pr, 1, "PROFILE_00005"},
      {&np, 0, "NOTEPAD"},
      {&np, 1, "NOTEPAD"},
      {&sb, 2, "SAVE"},
  };
  for (const Case& c : cases) {
    c.record->buildKey(c.level);
    EXPECT_EQ(c.record->keyText(), c.key) << c.key;
    EXPECT_EQ(c.record->entry().keyText(), c.key);
  }
  // A long older plot text keeps only its first 69 characters in the key, and its byte sum.
  px.text = std::string(80, 'x');
  // 80 times 120 is 9600. Length and sum cover the whole text, so long texts with the same first
  // 69 characters can still get different keys.
  px.buildKey(2);
  EXPECT_EQ(px.keyText(), "PART_TEXT_039_080_09600_" + std::string(69, 'x'));
  px.text = "\xE9";  // bytes count as signed values
  // 0xE9 counts as -23, which in 16 bits is 65536 - 23 = 65513.
  px.buildKey(2);
  EXPECT_EQ(px.keyText(), "PART_TEXT_039_001_65513_\xE9");
}

TEST_F(RecordsTest, StoryRecords_LevelSearchFindsEveryAnswerOfAQuestion) {
  for (auto [q, a, b] : {std::tuple{17, 3, 0}, {17, 0, 0}, {17, 4, 9}, {16, 0, 0}, {18, 3, 0}}) {
    QuestionAnswerRecord w(dbs);
    w.question = static_cast<std::int16_t>(q), w.firstId = static_cast<std::int16_t>(a);
    w.secondId = static_cast<std::int16_t>(b), w.text = "t";
    ASSERT_EQ(w.add(), kDone);
  }
  QuestionAnswerRecord r(dbs);
  r.question = 17;
  std::vector<std::string> found;
  for (int f = r.seek(1); f; f = r.seekNext(1)) {
    EXPECT_EQ(r.question, 17);
    found.emplace_back(r.entry().keyText());
  }
  EXPECT_EQ(found,
            (std::vector<std::string>{"Q000170000000000", "Q000170000300000", "Q000170000400009"}));
  // The walk decoded found keys into r, so both fields are set again. At level 2 the old secondId
  // plays no part in the search.
  r.question = 17, r.firstId = 4;
  ASSERT_EQ(r.seek(2), 1);
  EXPECT_EQ(r.secondId, 9) << "decoded from the found key";
  r.question = 19;
  EXPECT_EQ(r.seek(1), 0);
  EXPECT_TRUE(isAnswered(dbs, 16));
  EXPECT_FALSE(isAnswered(dbs, 19));
  auto flags = answeredFlags(dbs);
  EXPECT_TRUE(flags[17] && flags[18] && !flags[1]);
}

TEST_F(RecordsTest, StoryRecords_DataBytesOfEachKind) {
  QuestionAnswerRecord empty(dbs);
  empty.question = 5;
  ASSERT_EQ(empty.add(), kDone);
  EXPECT_EQ(stored(empty), (std::vector<unsigned char>{0, 0}));
  // Filled so that a read that skips empty texts would leave it behind.
  empty.text = "stale";
  ASSERT_EQ(empty.read(), kDone);
  EXPECT_TRUE(empty.text.empty());

  FollowUpRecord fu(dbs);
  fu.question = 1, fu.followUp = 1, fu.questionText = "Why?", fu.reply = "";
  ASSERT_EQ(fu.add(), kDone);
  // Each text follows its own 16-bit length, low byte first; the last two bytes are the empty
  // reply.
  EXPECT_EQ(stored(fu), (std::vector<unsigned char>{4, 0, 'W', 'h', 'y', '?', 0, 0}));

  QuickCheckRecord qc(dbs);
  qc.protagonistId = 1, qc.antagonistId = 2;
  ASSERT_EQ(qc.add(), kDone);
  auto bytes = stored(qc);
  // Ten 16-bit ratings that start at 50, so the high byte of the last one, at 19, is 0.
  ASSERT_EQ(bytes.size(), 20u);
  EXPECT_EQ(bytes[0], 50);
  EXPECT_EQ(bytes[19], 0);

  PointListRecord pl(dbs);
  pl.question = 39;
  pl.count = 2, pl.ids = {};
  pl.ids[0] = 0x01020304, pl.ids[1] = 7, pl.ids[2] = 99;  // past the count: not stored
  ASSERT_EQ(pl.add(), kDone);
  bytes = stored(pl);
  // A 2-byte count and room for 100 ids of 4 bytes give 402, whatever the count. ids[0] is at 2
  // with its low byte first, and ids[2], at 2 + 2 * 4 = 10, is written as zero because the count
  // is 2.
  ASSERT_EQ(bytes.size(), 402u);
  EXPECT_EQ(bytes[0], 2);
  EXPECT_EQ(bytes[2], 4);
  EXPECT_EQ(bytes[5], 1);
  EXPECT_EQ(bytes[10], 0);

  // Parts run from 1 to 5; 0 and 6 have no data and give size 0.
  const std::size_t sizes[] = {0, 4096, 2304, 3328, 2304, 4356, 0};
  for (int part = 0; part <= 6; ++part) {
    ProfilePartRecord p(dbs);
    p.part = part;
    EXPECT_EQ(p.dataSize(), sizes[part]);
  }
  SaveBlockRecord sb(dbs);
  sb.initialise(1, 1, clock.now());
  ASSERT_EQ(sb.add(), kDone);
  SaveBlockRecord back(dbs);
  ASSERT_EQ(back.read(), kDone);
  EXPECT_EQ(back.u16At(0), 30);
  EXPECT_EQ(back.u32At(172), 1u);
  EXPECT_EQ(back.u16At(178), 1);
  EXPECT_EQ(back.u16At(290), 1);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&back.block[180]), 8).size(), 8u);
  EXPECT_EQ(back.block[182], '/');
}

TEST_F(RecordsTest, StoryRecords_PointListReadsZeroPastCountAndClampsDamagedCount) {
  // With 0xAB everywhere, an id past the count would read as 0xABABABAB unless it is cleared.
  // Later a first byte of 0xFF makes the count 255, which is cut to the limit of 100.
  std::vector<unsigned char> raw(402, 0xAB);
  raw[0] = 3, raw[1] = 0;
  RawRecord r(dbs);
  r.key = "POINTLIST_00016";
  r.bytes = raw;
  ASSERT_EQ(r.add(), kDone);
  PointListRecord pl(dbs);
  pl.question = 16;
  ASSERT_EQ(pl.read(), kDone);
  EXPECT_EQ(pl.count, 3);
  EXPECT_EQ(pl.ids[2], 0xABABABABu);
  for (int i = 3; i < kMaxListEntries; ++i) EXPECT_EQ(pl.ids[i], 0u) << i;
  raw[0] = 0xFF;
  r.bytes = raw;
  ASSERT_EQ(r.add(), kDone);
  ASSERT_EQ(pl.read(), kDone);
  EXPECT_EQ(pl.count, kMaxListEntries);
  // 100 bytes are fewer than the 402 of a full list, so the read fails even though some of the ids
  // are there.
  r.bytes.resize(100);
  ASSERT_EQ(r.add(), kDone);
  EXPECT_EQ(pl.read(), kShortTextRead);
}

TEST_F(RecordsTest, StoryRecords_DecodeKeysOfEveryKindFromFoundKeys) {
  struct Case {
    std::function<std::unique_ptr<DataRecord>()> make;
    const char* key;
    std::function<void(DataRecord&)> check;
  } cases[] = {
      {[&] { return std::make_unique<FollowUpRecord>(dbs); }, "AI00017000030000400002",
       [](DataRecord& r) {
         auto& f = static_cast<FollowUpRecord&>(r);
         EXPECT_EQ(f.question * 1000 + f.firstId * 100 + f.secondId * 10 + f.followUp, 17342);
       }},
      {[&] { return std::make_unique<QuickCheckRecord>(dbs); }, "MMQC_4000000000_0000000040",
       [](DataRecord& r) {
         auto& q = static_cast<QuickCheckRecord&>(r);
         // Above 2147483647, so ids have to be decoded as unsigned.
         EXPECT_EQ(q.protagonistId, 4000000000u);
         EXPECT_EQ(q.antagonistId, 40u);
       }},
      {[&] { return std::make_unique<PointRecord>(dbs); }, "POINT_ID_0000000012",
       [](DataRecord& r) { EXPECT_EQ(static_cast<PointRecord&>(r).pointId, 12u); }},
      {[&] { return std::make_unique<CharacterNameRecord>(dbs); }, "CHAR_026_Ben Boe",
       [](DataRecord& r) {
         auto& c = static_cast<CharacterNameRecord&>(r);
         EXPECT_EQ(c.type, 26);
         EXPECT_EQ(c.name, "Ben Boe");
       }},
      {[&] { return std::make_unique<PartTextRecord>(dbs); }, "PART_TEXT_045_002_00163_Ab",
       [](DataRecord& r) { EXPECT_EQ(static_cast<PartTextRecord&>(r).type, 45); }},
      {[&] { return std::make_unique<ProfileRecord>(dbs); }, "PROFILE_00031",
       [](DataRecord& r) { EXPECT_EQ(static_cast<ProfileRecord&>(r).characterId, 31); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    RawRecord raw(dbs);
    raw.key = c.key;
    ASSERT_EQ(raw.add(), kDone);
    auto r = c.make();
    // Level 0 finds the first key with the kind's prefix, so the remove below keeps a case from
    // meeting an earlier one's key.
    ASSERT_EQ(r->seek(0), 1);
    c.check(*r);
    ASSERT_EQ(raw.remove(), kDone);
  }
}

TEST_F(RecordsTest, StoryOperations_HundredFirstListEntryChangesNothing) {
  for (std::uint32_t id = 1; id <= 100; ++id)
    ASSERT_EQ(addCharacter(kProtagonists, id, "P"), kDone);
  PointListRecord before(dbs);
  before.question = kProtagonists;
  ASSERT_EQ(before.read(), kDone);
  int code = -1;
  EXPECT_EQ(insertIntoList(dbs, kProtagonists, 101, 0, code), ListInsert::kListFull);
  PointListRecord after(dbs);
  after.question = kProtagonists;
  ASSERT_EQ(after.read(), kDone);
  EXPECT_EQ(after.count, 100);
  EXPECT_EQ(after.ids, before.ids);
  EXPECT_EQ(maximumEntriesMessage("Protagonists"),
            "Maximum number of entries (100) reached for Protagonists");
}

TEST_F(RecordsTest, StoryOperations_ListSlotsTextsAndPointIds) {
  ASSERT_EQ(addCharacter(kActOne, 5, "Opening"), kDone);
  ASSERT_EQ(addCharacter(kActOne, 70000, "Second"), kDone);
  int code = 0;
  // Slot 0 puts the id in front and moves the others back, while pointIdAt counts from 1 and gives
  // 0 outside the list.
  ASSERT_EQ(insertIntoList(dbs, kActOne, 6, 0, code), ListInsert::kInserted);
  EXPECT_EQ(pointIdAt(dbs, kActOne, 1), 6);
  EXPECT_EQ(pointIdAt(dbs, kActOne, 2), 5);
  // Results are cut to 16 bits, so 70000 comes back as 70000 - 65536 = 4464.
  EXPECT_EQ(pointIdAt(dbs, kActOne, 3), 70000 & 0xFFFF);
  EXPECT_EQ(pointIdAt(dbs, kActOne, 4), 0);
  EXPECT_EQ(pointIdAt(dbs, kActOne, 0), 0);
  EXPECT_EQ(pointIdAt(dbs, kActTwoA, 1), 0);
  EXPECT_EQ(pointText(dbs, 5), "Opening");
  EXPECT_EQ(pointText(dbs, 999), "");
  ASSERT_EQ(writePointText(dbs, 5, std::string(3000, 'z')), kDone);
  EXPECT_EQ(pointText(dbs, 5), std::string(2048, 'z') + "... [continued]");
  // Takes the text along with the list entry and closes the gap, so the old third id is now
  // second.
  ASSERT_EQ(removeFromList(dbs, kActOne, 5), kDone);
  EXPECT_EQ(pointIdAt(dbs, kActOne, 2), 70000 & 0xFFFF);
  EXPECT_EQ(pointText(dbs, 5), "");
  EXPECT_TRUE(storyPointIdAvailable(32767));
  EXPECT_FALSE(storyPointIdAvailable(32768));
}

TEST_F(RecordsTest, StoryOperations_PairRatingsFollowBothSides) {
  ASSERT_EQ(addCharacter(kProtagonists, 1, "Anna"), kDone);
  EXPECT_EQ(createPairRatings(dbs, kProtagonists, 1), 1);
  QuickCheckRecord qc(dbs);
  EXPECT_EQ(countKind(qc), 0) << "question 26 never answered";
  ASSERT_EQ(addCharacter(kAntagonists, 2, "Ben"), kDone);
  ASSERT_EQ(createPairRatings(dbs, kAntagonists, 2), 1);
  ASSERT_EQ(addCharacter(kAntagonists, 3, "Cal"), kDone);
  ASSERT_EQ(createPairRatings(dbs, kAntagonists, 3), 1);
  ASSERT_EQ(addCharacter(kProtagonists, 4, "Dee"), kDone);
  ASSERT_EQ(createPairRatings(dbs, kProtagonists, 4), 1);
  // Antagonists 2 and 3 were each paired with protagonist 1, then protagonist 4 with both: four
  // pairs. Removing 3 leaves (1, 2) and (4, 2); removing 1 then leaves (4, 2).
  EXPECT_EQ(countKind(qc), 4);
  qc.protagonistId = 4, qc.antagonistId = 3;
  ASSERT_EQ(qc.read(), kDone);
  EXPECT_EQ(qc.ratings[9], 50);
  ASSERT_EQ(removePairRatings(dbs, kAntagonists, 3), 1);
  EXPECT_EQ(countKind(qc), 2);
  ASSERT_EQ(removePairRatings(dbs, kProtagonists, 1), 1);
  EXPECT_EQ(countKind(qc), 1);
  EXPECT_EQ(createPairRatings(dbs, kLoveInterests, 9), 1);
  EXPECT_EQ(countKind(qc), 1);
}

TEST_F(RecordsTest, StoryOperations_ProfilesAndAnswersAboutACharacterGo) {
  ASSERT_EQ(createProfile(dbs, 12), kDone);
  ProfilePartRecord part(dbs);
  part.part = 5, part.pointId = 12;
  ASSERT_EQ(part.read(), kDone);
  // One byte more than the 4356 that dataSize gives for part 5.
  EXPECT_EQ(part.block.size(), 4357u);
  for (int p = 1; p <= 5; ++p) {
    ProfilePartRecord walk(dbs);
    walk.part = p;
    EXPECT_EQ(countKind(walk), 1) << p;
  }
  ASSERT_EQ(removeProfile(dbs, 12), kDone);
  ASSERT_EQ(removeProfile(dbs, 12), kDone);
  EXPECT_EQ(countKind(part), 0);

  for (auto [q, a, b] : {std::tuple{17, 3, 0}, {20, 1, 3}, {20, 1, 2}, {5, 0, 0}}) {
    QuestionAnswerRecord w(dbs);
    w.question = static_cast<std::int16_t>(q), w.firstId = static_cast<std::int16_t>(a);
    w.secondId = static_cast<std::int16_t>(b);
    ASSERT_EQ(w.add(), kDone);
    FollowUpRecord f(dbs);
    f.question = w.question, f.firstId = w.firstId, f.secondId = w.secondId, f.followUp = 1;
    ASSERT_EQ(f.add(), kDone);
  }
  ASSERT_EQ(discardAnswersAbout(dbs, 3, 1), kDone);
  QuestionAnswerRecord qa(dbs);
  FollowUpRecord fu(dbs);
  EXPECT_EQ(countKind(qa), 4) << "keep set: nothing goes";
  // A 3 counts as firstId or as secondId, so (17, 3, 0) and (20, 1, 3) go with their follow-ups,
  // while (20, 1, 2) and (5, 0, 0) stay.
  ASSERT_EQ(discardAnswersAbout(dbs, 3, 0), kDone);
  EXPECT_EQ(countKind(qa), 2);
  EXPECT_EQ(countKind(fu), 2);
  qa.question = 20, qa.firstId = 1, qa.secondId = 2;
  EXPECT_EQ(qa.read(), kDone);
}

}  // namespace
}  // namespace quill::db
