// Raw record scripts and compaction, the engine behind quill3-db apply and compact.
#include <gtest/gtest.h>

#include "db/compactor.h"
#include "db/index_checker.h"
#include "db/record_script.h"
#include "db/story_records.h"
#include "db_test_util.h"

namespace quill::db {
namespace {

using testing::FixedClock;

// Drives text scripts of add, update and remove lines into a story database held in an in-memory
// file system, then checks the records, the failure list and the raw file bytes. The compaction
// tests use the same scripts to build their input, close the database so that its files can be
// worked on directly, and compare index, data and dialog files before and after.
TEST(RecordScript, Script_AppliesOperationsAndReportsEachFailure) {
  MemoryFileSystem fs;
  FixedClock clock;
  DatabaseSet dbs(fs, clock);
  ASSERT_EQ(dbs.create(kStoryDb, "s.sto", false), kDone);
  ScriptResult r = applyScript(dbs, kStoryDb,
                               "# comment\n\nadd A 0102\r\nadd B\nupdate A ff\nremove B\n"
                               "remove B\nupdate C 00\nadd D 0g\nfrob A\nadd E\\x20F 41\n"
                               "remove A 00\n");
  EXPECT_EQ(r.applied, 10);
  EXPECT_EQ(r.failed, 5);
  ASSERT_EQ(r.failures.size(), 5u);
  EXPECT_EQ(r.failures[0].message, "line 7: remove B failed with code 16");
  EXPECT_EQ(r.failures[1].code, kNoSuchRecord);
  EXPECT_EQ(r.failures[2].code, -1);
  EXPECT_EQ(r.failures[3].line, 10);
  RawRecord rec(dbs);
  rec.key = "A";
  ASSERT_EQ(rec.read(), kDone);
  // Still there because "remove A 00", with its surplus bytes, was refused.
  EXPECT_EQ(toHex(rec.bytes), "ff");
  // The script spells the space as \x20, since a plain one would end the key.
  rec.key = "E F";
  ASSERT_EQ(rec.read(), kDone);
  EXPECT_EQ(toHex(rec.bytes), "41");
}

TEST(RecordScript, Script_SameScriptGivesByteIdenticalFiles) {
  std::string script;
  // 7919 shares no factor with 1000, so the 400 keys are distinct but scattered: K0, K919, K838
  // and so on.
  for (int i = 0; i < 400; ++i) script += "add K" + std::to_string(i * 7919 % 1000) + " 00\n";
  for (int i = 0; i < 300; i += 3) script += "remove K" + std::to_string(i * 7919 % 1000) + "\n";
  std::vector<unsigned char> first;
  for (int run = 0; run < 2; ++run) {
    MemoryFileSystem fs;
    FixedClock clock;
    DatabaseSet dbs(fs, clock);
    ASSERT_EQ(dbs.create(kStoryDb, "s.sto", false), kDone);
    EXPECT_EQ(applyScript(dbs, kStoryDb, script).failed, 0);
    dbs.close(kStoryDb, false);
    if (run == 0)
      first = fs.bytes("s.sto");
    else
      EXPECT_EQ(fs.bytes("s.sto"), first);
  }
}

TEST(Compaction, Compactor_DropsDeadSpaceAndKeepsEveryRecord) {
  MemoryFileSystem fs;
  FixedClock clock;
  DatabaseSet dbs(fs, clock);
  ASSERT_EQ(dbs.create(kStoryDb, "c.STO", true), kDone);
  std::string script;
  for (int i = 0; i < 200; ++i) script += "add K" + std::to_string(i) + " 0102030405\n";
  // Adding an existing key succeeds and replaces its record, yet the old five bytes stay in the
  // data file, giving 1000 + 1200 = 2200 before compaction.
  for (int i = 0; i < 200; ++i) script += "add K" + std::to_string(i) + " 0a0b0c0d0e0f\n";
  for (int i = 0; i < 100; ++i) script += "remove K" + std::to_string(i * 2) + "\n";
  ASSERT_EQ(applyScript(dbs, kStoryDb, script).failed, 0);
  dbs.close(kStoryDb, false);
  std::string dialog = testing::asText(fs.bytes("c.dlg"));

  CompactResult r = compactDatabase(fs, "c.STO");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.records, 100u);
  EXPECT_EQ(r.dataBefore, 200 * 5 + 200 * 6);
  EXPECT_EQ(r.dataAfter, 100 * 6);
  EXPECT_EQ(fs.bytes("c.dat").size(), 600u);
  EXPECT_FALSE(fs.exists("c.STO.compact"));
  EXPECT_EQ(testing::asText(fs.bytes("c.dlg")), dialog);
  EXPECT_TRUE(checkIndexFile(fs, "c.STO", "c.dat").ok());
  ASSERT_EQ(dbs.open(kStoryDb, "c.STO", false, false), kDone);
  RawRecord rec(dbs);
  // Only even keys were removed, so K151 survives with its second value.
  rec.key = "K151";
  ASSERT_EQ(rec.read(), kDone);
  EXPECT_EQ(toHex(rec.bytes), "0a0b0c0d0e0f");
  rec.key = "K150";
  EXPECT_EQ(rec.read(), kNoSuchRecord);
}

TEST(Compaction, Compactor_LeavesDamagedFilesAlone) {
  MemoryFileSystem fs;
  FixedClock clock;
  DatabaseSet dbs(fs, clock);
  ASSERT_EQ(dbs.create(kStoryDb, "c.STO", false), kDone);
  ASSERT_EQ(applyScript(dbs, kStoryDb, "add A 01\nadd B 02\n").failed, 0);
  dbs.close(kStoryDb, false);
  fs.bytes("c.dat").resize(1);  // B's byte is gone
  // A copy, so the later comparison is with the bytes from before the call.
  auto index = fs.bytes("c.STO");
  CompactResult r = compactDatabase(fs, "c.STO");
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("damaged"), std::string::npos);
  EXPECT_EQ(fs.bytes("c.STO"), index);
  EXPECT_EQ(fs.bytes("c.dat").size(), 1u);
  EXPECT_FALSE(compactDatabase(fs, "missing.STO").ok);
}

}  // namespace
}  // namespace quill::db
