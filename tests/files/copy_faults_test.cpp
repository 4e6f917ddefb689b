// Copies that fail part-way: backups, restores and Save As keep what was there before.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/file_set.h"
#include "story_fixture.h"

namespace quill {
namespace {

using testing::FailingCopier;
using testing::getAnswer;
using testing::putAnswer;
using testing::readFile;
using testing::StoryDesk;

// Makes copies fail part-way and compares the story's files before and after. Each test builds a
// saved story with the desk's own copier, then hands a FailingCopier to the code under test,
// either through a second StoryFiles or straight to db::restoreFromBackups. Both StoryFiles share
// the desk's database set, so the store is closed before the second one opens the story.
struct Generation {
  std::string index, data, dialog;
};
Generation backups(const StoryDesk& t) {
  return {readFile(t / "tale.bto"), readFile(t / "tale.bda"), readFile(t / "tale.bdl")};
}

TEST(CopyFaults, AFailedBackupCopyKeepsThePreviousGenerationWhole) {
  for (int failAt = 1; failAt <= 3; ++failAt) {
    SCOPED_TRACE(failAt);
    StoryDesk t;
    ASSERT_EQ(t.story.newStory(t / "tale.sto", 0), 0);
    ASSERT_EQ(t.story.saveStory(), 1);
    const Generation before = backups(t);
    // Makes the live data differ from the backups, so a backup replaced by the next save would
    // show in the comparison.
    ASSERT_EQ(putAnswer(t.dbs, 1, "written after the first save"), db::kDone);

    FailingCopier failing(t.copier, failAt);
    StoryFiles story(StoryPorts{t.dbs, t.desk, t.desk, t.prompter, t.progress, t.clock, failing});
    (void)t.dbs.close(db::kStoryDb, false);
    ASSERT_EQ(story.openStory(t / "tale.sto", FileKind::Story), 0);
    // The save still reports 1: a backup that fails doesn't fail the save.
    ASSERT_EQ(story.saveStory(), 1);
    EXPECT_TRUE(story.isOpen());
    const Generation after = backups(t);
    EXPECT_EQ(after.index, before.index);
    EXPECT_EQ(after.data, before.data);
    EXPECT_EQ(after.dialog, before.dialog);
    // Six names are the index, data and dialog files plus a backup of each.
    EXPECT_EQ(t.dir.names().size(), 6u);  // no temporary file left behind
    EXPECT_EQ(getAnswer(t.dbs, 1), "written after the first save");
  }
}

TEST(CopyFaults, AFailedRestoreLeavesTheStoryFilesAsTheyWere) {
  StoryDesk t;
  ASSERT_EQ(t.story.newStory(t / "tale.sto", 0), 0);
  ASSERT_EQ(t.story.saveStory(), 1);
  ASSERT_EQ(putAnswer(t.dbs, 1, "newer than the backup"), db::kDone);
  ASSERT_EQ(t.story.closeStory(), 1);
  // Without an overwrite option copy_file fails on an existing target, so the old backup has to go
  // first.
  std::filesystem::remove(t / "tale.bda");
  std::filesystem::copy_file(t / "tale.dat", t / "tale.bda");  // a different generation
  const std::string index = readFile(t / "tale.sto"), data = readFile(t / "tale.dat");
  FailingCopier failing(t.copier, 3);
  EXPECT_EQ(db::restoreFromBackups(t.fs, failing, t / "tale.sto"), db::RestoreResult::kCopyFailed);
  EXPECT_EQ(readFile(t / "tale.sto"), index);
  EXPECT_EQ(readFile(t / "tale.dat"), data);
}

TEST(CopyFaults, AFailedSaveAsKeepsTheStoryOpenUnderItsOldNameAndLeavesNoHalfCopy) {
  StoryDesk t;
  ASSERT_EQ(t.story.newStory(t / "tale.sto", 0), 0);
  ASSERT_EQ(t.story.saveStory(), 1);
  FailingCopier failing(t.copier, 4);
  StoryFiles story(StoryPorts{t.dbs, t.desk, t.desk, t.prompter, t.progress, t.clock, failing});
  (void)t.dbs.close(db::kStoryDb, false);
  ASSERT_EQ(story.openStory(t / "tale.sto", FileKind::Story), 0);
  EXPECT_EQ(story.saveStoryAs(t / "sequel"), 0);
  EXPECT_EQ(story.path(), t / "tale.sto");
  EXPECT_TRUE(story.isOpen());
  EXPECT_TRUE(t.dbs.isOpen(db::kStoryDb));
  // findFileSet goes by the base name, so a leftover sequel file with another extension would be
  // found too.
  EXPECT_TRUE(findFileSet(t / "sequel.sto").empty());
  EXPECT_EQ(putAnswer(t.dbs, 1, "still writable"), db::kDone);
}

}  // namespace
}  // namespace quill
