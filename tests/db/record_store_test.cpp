// The keyed record store: replace-on-add, in-place update, read-only refusals, seeking, the
// dialog file in text mode and the key list dump.
#include "db/record_store.h"

#include <gtest/gtest.h>

#include "db/story_records.h"
#include "db_test_util.h"

namespace quill::db {
namespace {

using testing::asText;
using testing::FixedClock;

// Runs a DatabaseSet over an in-memory file system and a fixed clock, so returned codes and the
// exact bytes in the files can both be compared. The fixture creates a story with a dialog file
// before each of its tests, and put and get use a new RawRecord per call, so what they share is
// just what the store kept. Tests that need another open mode close the story first and open the
// same path again.
class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(dbs.create(kStoryDb, "dir/story.STO", true), kDone); }

  int put(const std::string& key, const std::string& bytes, bool add = true) {
    RawRecord r(dbs);
    r.key = key;
    r.bytes.assign(bytes.begin(), bytes.end());
    return add ? r.add() : r.update();
  }
  std::string get(const std::string& key, int* code = nullptr) {
    RawRecord r(dbs);
    r.key = key;
    int c = r.read();
    if (code) *code = c;
    return std::string(r.bytes.begin(), r.bytes.end());
  }
  std::size_t dataSize() { return fs.bytes("dir/story.dat").size(); }

  MemoryFileSystem fs;
  FixedClock clock;
  DatabaseSet dbs{fs, clock};
};

// An add on an existing key appends the new bytes and points the entry at them: first takes bytes
// 0 to 4, second! lands at 5, and the file grows to 5 + 7 = 12.
TEST_F(StoreTest, RecordStore_AddReplacesAndLeavesOldBytesAsDeadSpace) {
  ASSERT_EQ(put("K", "first"), kDone);
  ASSERT_EQ(put("K", "second!"), kDone);
  EXPECT_EQ(dataSize(), 12u);
  EXPECT_EQ(asText(fs.bytes("dir/story.dat")), "firstsecond!");
  EXPECT_EQ(get("K"), "second!");
  IndexEntry e;
  int keys = 0;
  for (int r = dbs.slot(0).index()->first(e); r == kIndexDone; r = dbs.slot(0).index()->next(e))
    ++keys;
  EXPECT_EQ(keys, 1);
  // The loop ended on a failed next, so these checks rely on e still holding the last entry found.
  EXPECT_EQ(entryLength(e), 7);
  EXPECT_EQ(e.record, 5);
}

// The cases run in order on one record, so each starts from the bytes the one before left. After
// xy the record is 2 bytes long in a 4-byte file, so longer, with 6, is appended at 4 and the file
// becomes 10 bytes.
TEST_F(StoreTest, RecordStore_UpdateRewritesInPlaceUnlessLonger) {
  struct Case {
    const char* text;
    std::size_t dataAfter;
    const char* dataBytes;
  } cases[] = {
      {"abcd", 4, "abcd"},           // same length: in place
      {"xy", 4, "xycd"},             // shorter: in place, tail unused
      {"longer", 10, "xycdlonger"},  // longer: appended
  };
  ASSERT_EQ(put("K", "abcd"), kDone);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ASSERT_EQ(put("K", c.text, false), kDone);
    EXPECT_EQ(dataSize(), c.dataAfter);
    EXPECT_EQ(asText(fs.bytes("dir/story.dat")), c.dataBytes);
    EXPECT_EQ(get("K"), c.text);
  }
  EXPECT_EQ(put("missing", "x", false), kNoSuchRecord);
}

TEST_F(StoreTest, RecordStore_RemoveThenReadGivesNoSuchRecord) {
  ASSERT_EQ(put("K", "x"), kDone);
  RawRecord r(dbs);
  r.key = "K";
  EXPECT_EQ(r.remove(), kDone);
  EXPECT_EQ(r.remove(), kNoSuchRecord);
  int code = 0;
  get("K", &code);
  EXPECT_EQ(code, kNoSuchRecord);
}

TEST_F(StoreTest, RecordStore_ReadOnlyRefusesWritesAndLogsNothing) {
  ASSERT_EQ(put("K", "x"), kDone);
  dbs.close(kStoryDb, false);
  // Taken before the reopen, so an opening line written by open itself would show up as a
  // difference.
  std::string dialogBefore = asText(fs.bytes("dir/story.dlg"));
  ASSERT_EQ(dbs.open(kStoryDb, "dir/story.STO", true, true), kDone);
  EXPECT_EQ(put("K", "y"), kDatabaseReadOnly);
  EXPECT_EQ(put("K", "y", false), kDatabaseReadOnly);
  RawRecord r(dbs);
  r.key = "K";
  EXPECT_EQ(r.remove(), kDatabaseReadOnly);
  EXPECT_EQ(dbs.log(kStoryDb, "x\n"), kDatabaseReadOnly);
  EXPECT_EQ(dbs.logBytes(kStoryDb, "x", 1, 1), kDatabaseReadOnly);
  EXPECT_EQ(get("K"), "x");
  EXPECT_EQ(asText(fs.bytes("dir/story.dlg")), dialogBefore) << "not even the opening line";
}

TEST_F(StoreTest, RecordStore_DialogFileStoresLineFeedsAsCrLf) {
  std::string opening = asText(fs.bytes("dir/story.dlg"));
  std::string stamp = timeStamp(clock.now());
  ASSERT_EQ(stamp.size(), 25u);
  // The 25th character of the stamp is left out and its stored form, CR LF, is spelled out.
  // Translation touches the line feed alone, so a CR LF passed in is stored as CR CR LF.
  EXPECT_EQ(opening, "Dialog File Opened on: " + stamp.substr(0, 24) + "\r\n\r\r\n");
  ASSERT_EQ(dbs.log(kStoryDb, "Quillmate: %s\r\n", "Who?"), kDone);
  EXPECT_EQ(dbs.logBytes(kStoryDb, "ab\ncd", 5, 1), 1);
  EXPECT_EQ(asText(fs.bytes("dir/story.dlg")), opening + "Quillmate: Who?\r\r\nab\r\ncd");
}

TEST(RecordStoreDialog, WithoutDialogFileLogIsSilent) {
  MemoryFileSystem fs;
  FixedClock clock;
  DatabaseSet dbs(fs, clock);
  ASSERT_EQ(dbs.create(kBankDb, "bank.cbk", false), kDone);
  EXPECT_EQ(dbs.log(kBankDb, "x"), kDone);
  EXPECT_EQ(dbs.logBytes(kBankDb, "x", 1, 1), -1);
  EXPECT_FALSE(fs.exists("bank.dlg"));
  EXPECT_TRUE(fs.exists("bank.dat"));
  EXPECT_EQ(dbs.log(3, "x"), kDatabaseNotOpen);
}

TEST_F(StoreTest, RecordStore_SeekWalksKindInKeyOrder) {
  QuestionAnswerRecord a(dbs);
  EXPECT_EQ(a.seek(0), 0);
  EXPECT_TRUE(a.notFound());
  // Added out of order; the zero-padded numbers make key order the same as number order, 3, 17,
  // 40.
  for (int q : {17, 3, 40}) {
    QuestionAnswerRecord w(dbs);
    w.question = static_cast<std::int16_t>(q);
    w.text = "answer";
    ASSERT_EQ(w.add(), kDone);
  }
  // SAVE sorts after the Q keys, so the walk has to stop at a key of another kind and not just at
  // the end of the index.
  ASSERT_EQ(put("SAVE", std::string(668, '\0')), kDone);
  std::vector<int> seen;
  for (int f = a.seek(0); f; f = a.seekNext(0)) seen.push_back(a.question);
  EXPECT_EQ(seen, (std::vector<int>{3, 17, 40}));
  EXPECT_EQ(a.seekNext(0), 0);
  EXPECT_TRUE(a.notFound());
}

TEST_F(StoreTest, RecordStore_SeekNextMovesOnWhenCurrentRecordWasRemoved) {
  for (int q = 1; q <= 5; ++q) {
    QuestionAnswerRecord w(dbs);
    w.question = static_cast<std::int16_t>(q);
    ASSERT_EQ(w.add(), kDone);
  }
  QuestionAnswerRecord a(dbs);
  int visited = 0;
  // Removing the current record takes away the key seekNext starts from, so it has to go on to the
  // next greater one. The limit of 10 ends the loop if the walk stops advancing.
  for (int f = a.seek(0); f && visited < 10; f = a.seekNext(0)) {
    ++visited;
    ASSERT_EQ(a.remove(), kDone);
  }
  EXPECT_EQ(visited, 5);
  EXPECT_EQ(a.seek(0), 0);
}

TEST_F(StoreTest, RecordStore_OverlongPathsAreRefusedNotCut) {
  std::string longPath = std::string(5000, 'a') + ".STO";
  EXPECT_EQ(dbs.create(2, longPath, false), kIndexNotCreated);
  EXPECT_EQ(dbs.open(2, longPath, false, false), kIndexNotOpened);
  EXPECT_FALSE(dbs.isOpen(2));
  EXPECT_EQ(dbs.open(2, "missing.STO", false, false), kIndexNotOpened);
  EXPECT_EQ(dbs.create(9, "x.STO", false), kIndexNotCreated);
}

TEST_F(StoreTest, RecordStore_OpenFindsDataFileUnderItsOwnSpelling) {
  ASSERT_EQ(put("K", "v"), kDone);
  dbs.close(kStoryDb, false);
  ASSERT_TRUE(fs.rename("dir/story.dat", "dir/STORY.DAT"));
  ASSERT_EQ(dbs.open(kStoryDb, "dir/story.STO", false, false), kDone);
  EXPECT_EQ(dbs.slot(0).dataPath(), "dir/STORY.DAT");
  EXPECT_EQ(get("K"), "v");
}

TEST_F(StoreTest, RecordStore_CloseRunsBackupHookOnlyWhenWritable) {
  std::vector<std::string> backups;
  dbs.setBackupHook([&](const std::string& p) {
    backups.push_back(p);
    return 1;
  });
  // The first close is of a writable story and passes the index path to the hook. The second asks
  // for a backup too, but the story was opened read-only, so the list stays at one.
  dbs.close(kStoryDb, true);
  ASSERT_EQ(dbs.open(kStoryDb, "dir/story.STO", false, true), kDone);
  dbs.close(kStoryDb, true);
  EXPECT_EQ(backups, std::vector<std::string>{"dir/story.STO"});
}

TEST_F(StoreTest, RecordStore_KeyListDumpOnlyWhenSwitchedOn) {
  ASSERT_EQ(put("AB", "xyz"), kDone);
  ASSERT_EQ(put("Q1", "hello"), kDone);
  EXPECT_EQ(dbs.dumpKeyList(false), 1);
  EXPECT_FALSE(fs.exists("dir/story.dmp"));
  dbs.setDiagnostics(true);
  ASSERT_EQ(dbs.dumpKeyList(false), kDone);
  std::string stamp = timeStamp(clock.now());
  std::string stars = "**********************************\r\r\n";
  // AB holds 3 bytes at 0, so Q1 starts at 3. Line ends gain an extra CR, as in the dialog file.
  std::string expected = "\r\r\n" + stars + "Key list at: " + stamp.substr(0, 24) + "\r\n\r\r\n" +
                         stars + "AB:\tsize = 0003;\tloc: 00000000\r\r\n" +
                         "Q1:\tsize = 0005;\tloc: 00000003\r\r\n" + stars;
  EXPECT_EQ(asText(fs.bytes("dir/story.dmp")), expected);
  // With true the second dump goes after the first instead of replacing it.
  ASSERT_EQ(dbs.dumpKeyList(true), kDone);
  EXPECT_EQ(asText(fs.bytes("dir/story.dmp")), expected + expected);
}

}  // namespace
}  // namespace quill::db
