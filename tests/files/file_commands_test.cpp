// The file-management commands on whole stories: delete, copy, rename and restore, with
// their checks, and what opening does with a damaged story.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/file_set.h"
#include "story_fixture.h"

namespace quill {
namespace {

using testing::getAnswer;
using testing::putAnswer;
using testing::readFile;
using testing::StoryDesk;
using testing::writeFile;

// A closed story `base` holding answer 1 = `title`, saved once so that it has backups.
void makeStory(StoryDesk& t, const std::string& base, const std::string& title) {
  // newStory and openStory report success as 0, while saveStory, closeStory and the delete, copy,
  // rename and restore commands report it as 1. A failed ASSERT returns from this helper alone, so
  // the calling test runs on.
  ASSERT_EQ(t.story.newStory(t / (base + ".sto"), 0), 0);
  ASSERT_EQ(putAnswer(t.dbs, 1, title), db::kDone);
  // No saveStory call comes first: closing is what writes the answer and makes the backups.
  ASSERT_EQ(t.story.closeStory(), 1);
}

// The extensions stand in alphabetical order so that the result can be compared directly with the
// sorted list from ScratchDir::names().
std::vector<std::string> storyFiles(const std::string& base) {
  std::vector<std::string> names;
  for (const char* ext : {"bda", "bdl", "bto", "dat", "dlg", "sto"})
    names.push_back(base + "." + ext);
  return names;
}

TEST(FileCommands, DeleteRemovesEveryFileOfTheStoryAfterConfirmation) {
  StoryDesk t;
  makeStory(t, "n", "N");
  makeStory(t, "m", "M");
  writeFile(t / "n.out", "report");
  // Its base is n.v2, not n, so it must outlive the deletion, while n.out goes with the set.
  writeFile(t / "n.v2.sto", "another story");

  t.prompter.answers = {Answer::No};
  // The file on disk is n.sto: the name is matched without regard to case, and the extension may
  // be left off.
  EXPECT_EQ(t.story.deleteStory(t / "N"), 0);
  EXPECT_EQ(t.prompter.questions.back(), "Are you sure you want to delete story 'N'?");
  EXPECT_TRUE(std::filesystem::exists(t / "n.sto"));

  t.prompter.answers = {Answer::Yes};
  EXPECT_EQ(t.story.deleteStory(t / "N.STO"), 1);
  std::vector<std::string> left = storyFiles("m");
  left.push_back("n.v2.sto");
  EXPECT_EQ(t.dir.names(), left);
  EXPECT_EQ(t.story.deleteStory(t / "n"), 0);
  EXPECT_EQ(t.prompter.errors.back(), "Can't find story file 'N'");
}

TEST(FileCommands, TheOpenStoryCanBeNeitherDeletedCopiedRenamedNorRestored) {
  StoryDesk t;
  makeStory(t, "n", "N");
  ASSERT_EQ(t.story.openStory(t / "n.sto", FileKind::Story), 0);
  EXPECT_EQ(t.story.deleteStory(t / "N"), 0);
  EXPECT_EQ(t.prompter.errors.back(),
            "Can't delete current story file '" + upperCase(t / "n.sto") + "'.");
  EXPECT_FALSE(t.story.checkCopySource(t / "n"));
  EXPECT_EQ(t.prompter.errors.back(), "Can't copy current story file. Close the story first.");
  EXPECT_FALSE(t.story.checkRenameSource(t / "n"));
  EXPECT_EQ(t.prompter.errors.back(),
            "Can't rename current story file. Use 'Save as' or close the story first.");
  EXPECT_EQ(t.story.restoreStory(t / "n"), 0);
  EXPECT_EQ(t.prompter.errors.back(), "Can't restore current story file. Close the story first.");
  // The refusals come without a confirmation; a question would have been recorded here.
  EXPECT_TRUE(t.prompter.questions.empty());
}

TEST(FileCommands, CopyChecksItsDestinationAndOverwritesOnlyOnYes) {
  StoryDesk t;
  makeStory(t, "n", "from n");
  makeStory(t, "m", "from m");
  makeStory(t, "open", "open");
  ASSERT_EQ(t.story.openStory(t / "open.sto", FileKind::Story), 0);
  // The source is checked once, and the result serves all the copies below, refused or not.
  const auto source = t.story.checkCopySource(t / "n");
  ASSERT_TRUE(source);

  // OPEN names the open story open.sto, since names are compared without case.
  EXPECT_EQ(t.story.copyStoryTo(*source, t / "OPEN"), 0);
  EXPECT_EQ(t.prompter.errors.back(), "Can't copy to current story file name.");
  EXPECT_EQ(t.story.copyStoryTo(*source, t / "n"), 0);
  EXPECT_EQ(t.prompter.errors.back(), "Can't copy to same name.");
  t.prompter.answers = {Answer::No};
  EXPECT_EQ(t.story.copyStoryTo(*source, t / "m"), 0);
  EXPECT_EQ(t.prompter.questions.back(), upperCase(t / "m.sto") + " already exists.  OVERWRITE?");
  t.prompter.answers = {Answer::Yes};
  // n has no .old file, so merely copying n's files over m's would leave this one behind. It must
  // disappear because overwriting replaces the whole set.
  writeFile(t / "m.old", "m's report");
  ASSERT_EQ(t.story.copyStoryTo(*source, t / "m"), 1);
  EXPECT_FALSE(std::filesystem::exists(t / "m.old"));
  EXPECT_EQ(readFile(t / "m.dat"), readFile(t / "n.dat"));
  // The one queued Yes is used up, so a question about the new name k would be answered Cancel and
  // the copy would not go through.
  ASSERT_EQ(t.story.copyStoryTo(*source, t / "k"), 1);
  t.story.closeStory();
  ASSERT_EQ(t.story.openStory(t / "k.sto", FileKind::Story), 0);
  EXPECT_EQ(getAnswer(t.dbs, 1), "from n");
}

TEST(FileCommands, RenameOntoAnExistingNameAnsweredNoChangesNothing) {
  StoryDesk t;
  makeStory(t, "n", "from n");
  makeStory(t, "m", "from m");
  const auto before = t.dir.names();
  const std::string nData = readFile(t / "n.dat"), mData = readFile(t / "m.dat");
  const auto source = t.story.checkRenameSource(t / "n");
  ASSERT_TRUE(source);
  t.prompter.answers = {Answer::No};
  EXPECT_EQ(t.story.renameStoryTo(*source, t / "M"), 0);
  EXPECT_EQ(t.prompter.questions.back(), "Story 'M' already exists. Overwrite?");
  EXPECT_EQ(t.dir.names(), before);
  EXPECT_EQ(readFile(t / "n.dat"), nData);
  EXPECT_EQ(readFile(t / "m.dat"), mData);

  // N.sto differs from n.sto in case alone, which counts as the same name.
  EXPECT_EQ(t.story.renameStoryTo(*source, t / "N.sto"), 0);
  EXPECT_EQ(t.prompter.errors.back(), "Renaming to the same name.");
  // Another directory is refused, not quietly dropped; the same one spelt otherwise is not.
  std::filesystem::create_directory(t / "elsewhere");
  EXPECT_EQ(t.story.renameStoryTo(*source, t / "elsewhere/k"), 0);
  EXPECT_THAT(t.prompter.errors.back(), ::testing::HasSubstr("renamed in its own folder"));
  EXPECT_EQ(t.dir.names().size(), before.size() + 1);
  ASSERT_EQ(t.story.renameStoryTo(*source, t / "elsewhere/../j"), 1);
  // Puts the story back under n, because source still holds that name and is used again below.
  ASSERT_EQ(t.story.renameStoryTo(*t.story.checkRenameSource(t / "j"), t / "n"), 1);
  // Cleared away so that the final listing holds nothing but story files.
  std::filesystem::remove(t / "elsewhere");
  ASSERT_EQ(t.story.renameStoryTo(*source, t / "k"), 1);
  std::vector<std::string> after = storyFiles("k");
  for (const std::string& name : storyFiles("m")) after.push_back(name);
  std::sort(after.begin(), after.end());
  EXPECT_EQ(t.dir.names(), after);
  EXPECT_EQ(readFile(t / "k.dat"), nData);
}

TEST(FileCommands, RestoreNeedsTheWholeBackupSet) {
  StoryDesk t;
  makeStory(t, "n", "saved");
  // One missing backup of the three makes the whole set count as absent, and the index and data
  // backups still there are left unused.
  std::filesystem::remove(t / "n.bdl");
  const auto before = t.dir.names();
  const std::string data = readFile(t / "n.dat");
  t.prompter.answers = {Answer::Yes};
  EXPECT_EQ(t.story.restoreStory(t / "n"), 0);
  EXPECT_EQ(t.prompter.questions.back(),
            "Are you sure you want to restore story 'N' from its backups?");
  EXPECT_EQ(t.prompter.errors.back(), "No backups exist for story file 'N'");
  EXPECT_EQ(t.dir.names(), before);
  EXPECT_EQ(readFile(t / "n.dat"), data);
}

TEST(FileCommands, RestoreBringsBackTheLastSavedStory) {
  StoryDesk t;
  makeStory(t, "n", "saved");
  ASSERT_EQ(t.story.openStory(t / "n.sto", FileKind::Story), 0);
  ASSERT_EQ(putAnswer(t.dbs, 1, "changed after the save"), db::kDone);
  (void)t.dbs.close(db::kStoryDb, false);  // leave without saving, as a crash would
  // A fresh StoryFiles on the same ports has no story open, as after a restart; restoring the
  // current story would be refused.
  StoryFiles afterCrash(
      StoryPorts{t.dbs, t.desk, t.desk, t.prompter, t.progress, t.clock, t.copier});
  t.prompter.answers = {Answer::Yes};
  ASSERT_EQ(afterCrash.restoreStory(t / "n"), 1);
  ASSERT_EQ(afterCrash.openStory(t / "n.sto", FileKind::Story), 0);
  EXPECT_EQ(getAnswer(t.dbs, 1), "saved");
}

// Breaks the root node's used-bytes field so that the structural check fails.
void damageIndex(const std::string& path) {
  // Opening with in and out together keeps the file's contents; out alone would truncate it.
  std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
  f.seekp(4);
  // Read low byte first, these are 0x7FFF, or 32767. The cast is needed because 0xFF doesn't fit a
  // signed char in a braced initializer.
  const char bad[2] = {static_cast<char>(0xFF), 0x7F};
  f.write(bad, 2);
}

TEST(FileCommands, DamagedStoryIsNotOpenedAndIsOfferedItsBackups) {
  StoryDesk t;
  makeStory(t, "n", "saved");
  damageIndex(t / "n.sto");

  t.prompter.answers = {Answer::No};
  EXPECT_EQ(t.story.openStory(t / "n.sto", FileKind::Story), db::kStoryDamaged);
  EXPECT_FALSE(t.story.isOpen());
  EXPECT_FALSE(t.dbs.isOpen(db::kStoryDb));
  ASSERT_FALSE(t.prompter.errors.empty());
  // rfind with position 0 finds the text at the very start or not at all, so this tests a prefix
  // and leaves the rest of the message open.
  EXPECT_EQ(
      t.prompter.errors.back().rfind("Story file '" + upperCase(t / "n.sto") + "' is damaged", 0),
      0u);
  EXPECT_EQ(t.prompter.questions.back(), "Restore story 'N' from its backups?");

  // One Yes is enough: the same call restores the backups and then opens the story. A second
  // question would get Cancel.
  t.prompter.answers = {Answer::Yes};
  ASSERT_EQ(t.story.openStory(t / "n.sto", FileKind::Story), 0);
  EXPECT_EQ(getAnswer(t.dbs, 1), "saved");
}

TEST(FileCommands, DamagedBackupsAreReportedAndNotOfferedTwice) {
  StoryDesk t;
  makeStory(t, "n", "saved");
  damageIndex(t / "n.sto");
  damageIndex(t / "n.bto");
  // A second Yes is queued so that a repeated offer would be accepted and would show as a second
  // question below.
  t.prompter.answers = {Answer::Yes, Answer::Yes};
  EXPECT_EQ(t.story.openStory(t / "n.sto", FileKind::Story), db::kStoryDamaged);
  EXPECT_EQ(t.prompter.questions.size(), 1u);
  EXPECT_EQ(t.prompter.errors.size(), 2u);
  EXPECT_FALSE(t.dbs.isOpen(db::kStoryDb));
}

TEST(FileCommands, DamagedStoryWithoutBackupsIsOnlyReported) {
  StoryDesk t;
  makeStory(t, "n", "saved");
  // Without the index backup the set is incomplete, so no restore is offered.
  std::filesystem::remove(t / "n.bto");
  damageIndex(t / "n.sto");
  EXPECT_EQ(t.story.openOrCreate(t / "n.sto", [] { return std::optional<int>(0); }), 0);
  EXPECT_TRUE(t.prompter.questions.empty());
  EXPECT_EQ(t.prompter.errors.size(), 1u);  // the damage, not a second "Error opening file"
}

}  // namespace
}  // namespace quill
