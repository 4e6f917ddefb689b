// I/O failures under the record store and damaged index files: every failure is reported,
// no entry points at bytes that were not written, and bad files never crash or loop.
#include <gtest/gtest.h>

#include "db/faulty_file.h"
#include "db/index_checker.h"
#include "db/story_records.h"
#include "db_test_util.h"

namespace quill::db {
namespace {

using testing::FixedClock;
using testing::i32;

// Puts a fault-injecting file system between the record store and in-memory files, so a chosen
// operation on a chosen file fails while the test still sees the true bytes through mem. A typical
// test injects a fault, expects the error code, clears the fault and checks that the old records
// are intact. The fixture starts with 60 records, and expectSound closes the story before it runs
// the index checker, so it comes last. The other tests build their own stores: one fails opens
// file by file, one edits index bytes directly.
class FaultTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(dbs.create(kStoryDb, "f.STO", false), kDone);
    for (int i = 0; i < 60; ++i) ASSERT_EQ(put(key(i), "value" + std::to_string(i)), kDone);
  }
  static std::string key(int i) { return "POINT_ID_" + std::to_string(1000000000 + i); }
  int put(const std::string& k, const std::string& v, bool add = true) {
    RawRecord r(dbs);
    r.key = k;
    r.bytes.assign(v.begin(), v.end());
    return add ? r.add() : r.update();
  }
  std::string get(const std::string& k, int& code) {
    RawRecord r(dbs);
    r.key = k;
    code = r.read();
    return std::string(r.bytes.begin(), r.bytes.end());
  }
  void reopen() {
    dbs.close(kStoryDb, false);
    ASSERT_EQ(dbs.open(kStoryDb, "f.STO", false, false), kDone);
  }
  // The check reads mem directly and needs the files closed; the story stays closed afterwards.
  void expectSound() {
    dbs.close(kStoryDb, false);
    faulty.clear();
    IndexCheck c = checkIndexFile(mem, "f.STO", "f.dat");
    EXPECT_TRUE(c.ok()) << (c.problems.empty() ? "" : c.problems.front());
  }

  MemoryFileSystem mem;
  FaultyFileSystem faulty{mem};
  FixedClock clock;
  DatabaseSet dbs{faulty, clock};
};

TEST_F(FaultTest, RecordStore_FailedDataWriteLeavesNoEntryAndKeepsOldRecord) {
  struct Case {
    const char* name;
    Fault fault;
  } cases[] = {
      {"disk full", {FaultOp::kWrite, ".dat"}},
      {"short write", {FaultOp::kWrite, ".dat", 0, true, true}},
      {"failed flush", {FaultOp::kFlush, ".dat"}},
      {"failed seek", {FaultOp::kSeek, ".dat"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::size_t dataBefore = mem.bytes("f.dat").size();
    faulty.inject(c.fault);
    // Four ways to write: a new key, a longer add over an old key, a shorter update in place and a
    // longer update that is appended. The cases share one store, so anything left behind by one
    // would show in the next.
    EXPECT_EQ(put("NEW", "fresh"), kDataPositionFailed);
    EXPECT_EQ(put(key(3), "a longer replacement"), kDataPositionFailed);
    EXPECT_EQ(put(key(4), "shrt", false), kDataPositionFailed);
    EXPECT_EQ(put(key(5), "a much longer text than before", false), kDataPositionFailed);
    faulty.clear();
    int code = 0;
    get("NEW", code);
    EXPECT_EQ(code, kNoSuchRecord);
    EXPECT_EQ(get(key(3), code), "value3");
    EXPECT_EQ(get(key(4), code), "value4") << "in-place bytes put back";
    EXPECT_EQ(get(key(5), code), "value5");
    EXPECT_LE(mem.bytes("f.dat").size(), dataBefore + 0) << "failed appends cut away";
  }
  expectSound();
}

TEST_F(FaultTest, RecordStore_IndexReadFailureIsReportedNotTakenAsMissing) {
  struct Case {
    const char* name;
    Fault fault;
  } cases[] = {
      {"short read", {FaultOp::kRead, ".STO", 0, true, true}},
      {"failed read", {FaultOp::kRead, ".STO"}},
      {"failed seek", {FaultOp::kSeek, ".STO"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reopen();  // the cache forgets the index's blocks
    // Injected after the reopen, because opening reads the index header as well.
    faulty.inject(c.fault);
    int code = 0;
    get(key(7), code);
    EXPECT_EQ(code, kDataPositionFailed);
    EXPECT_EQ(put("X", "y"), kDataPositionFailed);
    RawRecord r(dbs);
    r.key = key(8);
    // Remove has a code of its own, and seek returns 0 just as it does when no record matches.
    EXPECT_EQ(r.remove(), kIndexNotRemoved);
    EXPECT_EQ(r.seek(1), 0);
    faulty.clear();
    EXPECT_EQ(get(key(7), code), "value7");
  }
  expectSound();
}

TEST_F(FaultTest, RecordStore_DataReadFailuresGiveTheirCodes) {
  faulty.inject({FaultOp::kSeek, ".dat"});
  int code = 0;
  get(key(1), code);
  EXPECT_EQ(code, kDataPositionFailed);
  faulty.clear();
  faulty.inject({FaultOp::kRead, ".dat", 0, true, true});
  QuestionAnswerRecord qa(dbs);
  faulty.clear();
  qa.question = 1;
  qa.text = std::string(100, 'q');
  ASSERT_EQ(qa.add(), kDone);
  faulty.inject({FaultOp::kRead, ".dat", 0, true, true});
  // A failed read of the text gives a different code from a failed seek, and text is left empty,
  // not partly filled.
  EXPECT_EQ(qa.read(), kShortTextRead);
  EXPECT_TRUE(qa.text.empty());
}

TEST_F(FaultTest, RecordStore_IndexWriteFailureMidSplitIsReportedAndRefusesMore) {
  reopen();
  auto before = mem.bytes("f.STO");
  faulty.inject({FaultOp::kWrite, ".STO"});
  // Rising keys all land in the rightmost leaf, so a split (and its immediate write) comes
  // within a few inserts.
  for (int i = 100; i < 110; ++i) EXPECT_EQ(put(key(i), "v"), kDataPositionFailed) << i;
  IndexFile* index = dbs.slot(0).index();
  // The flag outlasts the fault: with writes working again, adds and even reads of old keys are
  // refused until the index is reopened.
  ASSERT_TRUE(index->damaged());
  faulty.clear();
  EXPECT_EQ(put(key(200), "v"), kDataPositionFailed) << "a half-done change is not built upon";
  int code = 0;
  get(key(10), code);
  EXPECT_EQ(code, kDataPositionFailed);
  // No write reached the index, so after reopening it is the index from before the fault.
  reopen();
  // The close inside the reopen ran with no fault active, so this also shows that a damaged index
  // drops its changed blocks and does not write them.
  EXPECT_EQ(mem.bytes("f.STO"), before);
  EXPECT_EQ(get(key(10), code), "value10");
  get(key(100), code);
  EXPECT_EQ(code, kNoSuchRecord);
  expectSound();
}

TEST(StoreOpenFaults, RecordStore_CreateAndOpenReportWhichFileFailed) {
  struct Case {
    const char* suffix;
    bool creating;
    int code;
  } cases[] = {
      {".STO", true, kIndexNotCreated}, {".dat", true, kDataNotOpened},
      {".dlg", true, kDialogNotOpened}, {".STO", false, kIndexNotOpened},
      {".dat", false, kDataNotOpened},  {".dlg", false, kDialogNotOpened},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.suffix) + (c.creating ? " create" : " open"));
    MemoryFileSystem mem;
    FaultyFileSystem faulty(mem);
    FixedClock clock;
    DatabaseSet dbs(faulty, clock);
    // For the open cases the files are made first, without a fault, so the failure comes from the
    // open alone.
    if (!c.creating) {
      ASSERT_EQ(dbs.create(kStoryDb, "s.STO", true), kDone);
      dbs.close(kStoryDb, false);
    }
    faulty.inject({FaultOp::kOpen, c.suffix});
    int r =
        c.creating ? dbs.create(kStoryDb, "s.STO", true) : dbs.open(kStoryDb, "s.STO", true, false);
    EXPECT_EQ(r, c.code);
    EXPECT_FALSE(dbs.isOpen(kStoryDb));
    EXPECT_EQ(dbs.log(kStoryDb, "x"), kDatabaseNotOpen);
  }
}

// Damaged index files: each is refused on open, or its walk stops with kIndexFailed; nothing
// crashes, nothing loops, nothing is written, and the checker names a problem.
TEST(CorruptIndex, BplusIndex_DamagedFilesAreRefusedWithoutWriting) {
  MemoryFileSystem fs;
  // The cases share this cache and one file name, so a block kept from an earlier case would hide
  // the new damage.
  BlockCache cache;
  {
    IndexFile build(cache);
    ASSERT_EQ(build.create(fs, "c.STO", false), kIndexDone);
    for (int i = 0; i < 60; ++i) {
      IndexEntry e;
      e.setKey("K" + std::to_string(100 + i));
      e.record = i;
      ASSERT_EQ(build.insert(e), kIndexDone);
    }
    ASSERT_EQ(build.close(), kIndexDone);
  }
  const auto good = fs.bytes("c.STO");
  // Node positions are byte offsets in the file, so child also indexes the damaged copies.
  const std::int32_t child = i32(good, 6);  // the root's first child
  auto put32 = [](std::vector<unsigned char>& b, std::size_t at, std::int32_t v) {
    for (int i = 0; i < 4; ++i)
      b[at + i] = static_cast<unsigned char>(static_cast<std::uint32_t>(v) >> (8 * i));
  };
  // Entries take 110 bytes after a 10-byte node header, and nodes start at 518 plus multiples of
  // 512. So 600 and 1000 fall between nodes, 115 is no whole number of entries, and 0x26 with 2
  // makes 550, five whole entries that with the header need 560 bytes of a 512-byte node. The flag
  // tells whether open already refuses the file; damage below the root is met during a walk.
  struct Case {
    const char* name;
    std::function<void(std::vector<unsigned char>&)> damage;
    bool refusedOnOpen;
  } cases[] = {
      {"short header", [](auto& b) { b.resize(300); }, true},
      {"level count 0", [](auto& b) { b[516] = 0, b[517] = 0; }, true},
      {"level count 200", [](auto& b) { b[516] = 200; }, true},
      {"root used bytes not a multiple of 110", [](auto& b) { b[4] = 111; }, true},
      {"free list head off the grid", [&](auto& b) { put32(b, 512, 600); }, true},
      {"root child outside the file", [&](auto& b) { put32(b, 6, 518 + 512 * 1000); }, true},
      {"node used bytes 115", [&](auto& b) { b[child + 4] = 115; }, false},
      {"node used bytes 550", [&](auto& b) { b[child + 4] = 0x26, b[child + 5] = 2; }, false},
      {"node child off the grid", [&](auto& b) { put32(b, child + 6, 1000); }, false},
      {"node loops to itself", [&](auto& b) { put32(b, child + 6, child); }, false},
      {"node marked released", [&](auto& b) { put32(b, child + 6, -2); }, false},
      {"own position wrong", [&](auto& b) { put32(b, child, 518); }, false},
      {"truncated last node", [](auto& b) { b.resize(b.size() - 100); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto bytes = good;
    c.damage(bytes);
    fs.setBytes("c.STO", bytes);
    auto f = fs.open("c.STO", OpenMode::kReadOnly);
    EXPECT_FALSE(checkIndex(*f).ok());
    IndexFile index(cache);
    int opened = index.open(fs, "c.STO", false);
    if (c.refusedOnOpen) {
      EXPECT_EQ(opened, kIndexHeaderUnreadable);
      EXPECT_FALSE(index.isOpen());
    } else {
      ASSERT_EQ(opened, kIndexDone);
      int steps = 0, r = 0;
      IndexEntry e;
      // A sound index gives 60 steps; the limit of 1000 ends a walk that goes round in circles.
      for (r = index.first(e); r == kIndexDone && steps < 1000; r = index.next(e)) ++steps;
      int back = 0;
      for (r = index.last(e); r == kIndexDone && back < 1000; r = index.previous(e)) ++back;
      // Where the damage lies decides which direction meets it before all 60 keys are passed, so
      // one short walk is enough.
      EXPECT_TRUE(steps < 60 || back < 60) << "a walk ran into the damage";
      EXPECT_LT(steps, 1000);
      EXPECT_FALSE(index.lastErrorText().empty());
      (void)index.close();
    }
    // Compared with the damaged bytes, and after the close where there was one, so a repair or a
    // late write-back would show.
    EXPECT_EQ(fs.bytes("c.STO"), bytes) << "nothing written";
  }
}

}  // namespace
}  // namespace quill::db
