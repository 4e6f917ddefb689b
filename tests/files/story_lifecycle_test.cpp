// Creating, opening, saving and closing stories: files, backups, save block and desk.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/file_set.h"
#include "story_fixture.h"

namespace quill {
namespace {

using testing::getAnswer;
using testing::putAnswer;
using testing::readFile;
using testing::StoryDesk;
using testing::writeFile;

// Drives StoryFiles through creating, opening, saving, copying and closing stories, over real
// files in a scratch directory and a recording desk. Each test builds its own StoryDesk, so
// nothing is shared between tests. Several set the desk's windows or the story's image directly,
// then close and reopen the story, because closing carries that state into the save block and
// opening reads it back. Mind the return codes: newStory and openStory answer 0 on success, while
// saveStory, closeStory, saveStoryAs and openOrCreate answer 1.
TEST(StoryLifecycle, NewStoryWritesItsSaveBlockAndOpensTheFirstQuestionWindow) {
  StoryDesk t;
  ASSERT_EQ(t.story.newStory(t / "tale.sto", 1), 0);
  EXPECT_TRUE(t.story.isOpen());
  EXPECT_EQ(t.dir.names(), (std::vector<std::string>{"tale.dat", "tale.dlg", "tale.sto"}));
  ASSERT_EQ(t.desk.windows.size(), 1u);
  EXPECT_EQ(t.desk.windows[0].question, 1);
  EXPECT_FALSE(t.desk.windows[0].bounds.has_value());
  EXPECT_TRUE(t.desk.storyCommands);
  EXPECT_EQ(t.desk.indicator, "TALE");
  EXPECT_EQ(t.desk.questionTexts, 1);

  db::SaveBlockRecord save(t.dbs);
  ASSERT_EQ(save.read(), db::kDone);
  SaveBlock block;
  ASSERT_TRUE(decodeSaveBlock(save.block, block));
  EXPECT_EQ(block.version, 30);
  EXPECT_EQ(block.nextPointId, 1u);
  EXPECT_EQ(block.storyType, 1);
  EXPECT_EQ(block.followUpCount, 1);
  EXPECT_EQ(block.fileKind, FileKind::Story);
  EXPECT_EQ(std::string(block.calendar.data()), shortDate(t.clock.now()));
}

TEST(StoryLifecycle, NewStoryFilesGetLowerCaseExtensionsAndKeepTheWritersBase) {
  StoryDesk t;
  ASSERT_EQ(t.story.newStory(t / "Tale.STO", 0), 0);
  // Only the extension is folded: Tale.STO becomes Tale.sto, and the base keeps its capital T.
  EXPECT_EQ(t.story.path(), t / "Tale.sto");
  t.story.saveStory();
  // Each live file has its backup beside it: .bto for .sto, .bda for .dat and .bdl for .dlg.
  EXPECT_EQ(t.dir.names(), (std::vector<std::string>{"Tale.bda", "Tale.bdl", "Tale.bto", "Tale.dat",
                                                     "Tale.dlg", "Tale.sto"}));
}

TEST(StoryLifecycle, NewStoryWithoutItsFirstWindowReportsNineteenAndStaysClosed) {
  StoryDesk t;
  // While this is set the fake desk answers false to openQuestionWindow, so newStory fails at its
  // window.
  t.desk.refuseWindows = true;
  EXPECT_EQ(t.story.newStory(t / "tale.sto", 0), 19);
  EXPECT_FALSE(t.story.isOpen());
  // The database has to be closed as well, or a story that counts as closed would still hold
  // database 0.
  EXPECT_FALSE(t.dbs.isOpen(db::kStoryDb));
}

TEST(StoryLifecycle, SavingLeavesBackupsEqualToTheFilesAndOneGeneration) {
  StoryDesk t;
  ASSERT_EQ(t.story.newStory(t / "tale.sto", 0), 0);
  ASSERT_EQ(putAnswer(t.dbs, 1, "First title"), db::kDone);
  ASSERT_EQ(t.story.saveStory(), 1);
  // The reopening after the backup adds its opening line to the log, and nothing else.
  std::string stamp = db::timeStamp(t.clock.now());
  stamp.pop_back();  // its line feed, stored as CR LF before the line's own CR CR LF
  const std::string opening = "Dialog File Opened on: " + stamp + "\r\n\r\r\n";
  EXPECT_EQ(readFile(t / "tale.bto"), readFile(t / "tale.sto"));
  EXPECT_EQ(readFile(t / "tale.bda"), readFile(t / "tale.dat"));
  EXPECT_EQ(readFile(t / "tale.bdl") + opening, readFile(t / "tale.dlg"));
  // Kept to show further down that the second save replaced this backup instead of leaving the old
  // one in place.
  const std::string firstData = readFile(t / "tale.bda");

  ASSERT_EQ(putAnswer(t.dbs, 2, "A much longer second answer"), db::kDone);
  ASSERT_EQ(t.story.saveStory(), 1);
  EXPECT_TRUE(t.story.isOpen());
  EXPECT_TRUE(t.dbs.isOpen(db::kStoryDb));
  EXPECT_EQ(readFile(t / "tale.bto"), readFile(t / "tale.sto"));
  EXPECT_EQ(readFile(t / "tale.bda"), readFile(t / "tale.dat"));
  // The log now holds the opening lines of both saves, but the second backup was taken after the
  // first of them was written. The difference is therefore still one line, and the fixed clock
  // gives it the same stamp.
  EXPECT_EQ(readFile(t / "tale.bdl") + opening, readFile(t / "tale.dlg"));
  EXPECT_NE(readFile(t / "tale.bda"), firstData);
  EXPECT_EQ(t.dir.names(), (std::vector<std::string>{"tale.bda", "tale.bdl", "tale.bto", "tale.dat",
                                                     "tale.dlg", "tale.sto"}));
  EXPECT_EQ(getAnswer(t.dbs, 2), "A much longer second answer");  // reopened and readable
  // One SaveAll notice goes out for each of the two saves, and none for creating the story.
  EXPECT_EQ(std::count(t.desk.sent.begin(), t.desk.sent.end(), notice::SaveAll), 2);
  EXPECT_FALSE(t.progress.open);
}

TEST(StoryLifecycle, OpeningAnotherStoryClosesTheOpenOneWithItsBackup) {
  StoryDesk t;
  ASSERT_EQ(t.story.newStory(t / "one.sto", 0), 0);
  // Creating a story while another is open closes the open one first, and that close is what
  // leaves one.bto behind.
  ASSERT_EQ(t.story.newStory(t / "two.sto", 0), 0);
  EXPECT_TRUE(std::filesystem::exists(t / "one.bto"));
  ASSERT_EQ(t.story.openStory(t / "one.sto", FileKind::Story), 0);
  EXPECT_EQ(t.story.path(), t / "one.sto");
  EXPECT_TRUE(std::filesystem::exists(t / "two.bto"));
}

TEST(StoryLifecycle, SaveWithoutAStoryDoesNothing) {
  StoryDesk t;
  // With no story open both calls answer 0 rather than 1, and they return before a progress line
  // or a file is written.
  EXPECT_EQ(t.story.saveStory(), 0);
  EXPECT_EQ(t.story.closeStory(), 0);
  EXPECT_TRUE(t.dir.names().empty());
  EXPECT_TRUE(t.progress.lines.empty());
}

TEST(StoryLifecycle, ReopenedStoryRestoresItsWindowsNotepadAndCounters) {
  StoryDesk t;
  ASSERT_EQ(t.story.newStory(t / "tale.sto", 1), 0);
  // The windows go straight into the fake in opening order, the last one in front. The fake turns
  // them into records when the close sends its AppendSaveBlock notice.
  t.desk.windows = {
      {3, Bounds{0, 0, 70, 20}}, {17, Bounds{4, 2, 74, 22}}, {40, Bounds{8, 3, 78, 23}}};
  t.desk.notepad = Bounds{10, 5, 60, 18};
  t.desk.gotoWindow = Bounds{1, 1, 30, 20};
  t.story.image().followUpCount = 3;
  t.story.image().nextPointId = 12;
  ASSERT_EQ(t.story.closeStory(), 1);
  // A closed story has the pattern "*.sto" as its path, not an empty string, so the path can't be
  // used to test whether a story is open; isOpen does that.
  EXPECT_EQ(t.story.path(), "*.sto");
  EXPECT_FALSE(t.desk.storyCommands);
  EXPECT_TRUE(t.desk.indicator.empty());

  // Without this the fake would go on answering the Goto Question notice, and the bounds checked
  // below could come from it instead of from the stored story.
  t.desk.gotoWindow.reset();
  ASSERT_EQ(t.story.openStory(t / "tale.sto", FileKind::Story), 0);
  // Recorded front to back (40, 17, 3) and reopened last record first, so 40 is in front again.
  ASSERT_EQ(t.desk.windows.size(), 3u);
  EXPECT_EQ(t.desk.windows[0].question, 3);
  EXPECT_EQ(t.desk.windows[2].question, 40);
  EXPECT_EQ(t.desk.windows[1].bounds, (Bounds{4, 2, 74, 22}));
  EXPECT_EQ(t.desk.notepad, (Bounds{10, 5, 60, 18}));
  // The fake counts up in lock and down in unlock, so 0 means that each lock was paired with an
  // unlock.
  EXPECT_EQ(t.desk.locks, 0);
  EXPECT_TRUE(t.desk.storyCommands);
  // Three windows still leave room for one more; the command goes off at four.
  EXPECT_TRUE(t.desk.newWindowCommand);
  EXPECT_EQ(t.desk.followUps, 3);
  EXPECT_EQ(t.desk.questionTexts, 1);
  EXPECT_EQ(t.story.peekPointId(), 12u);
  EXPECT_TRUE(t.story.image().gotoOpen);  // recorded, but no port reopens it
  EXPECT_EQ(t.story.image().gotoBounds, (Bounds{1, 1, 30, 20}));
  EXPECT_EQ(t.desk.indicator, "TALE");
}

// Stores point records with the given IDs in the story open as database 0.
void putPoints(db::DatabaseSet& dbs, std::initializer_list<std::uint32_t> ids) {
  for (std::uint32_t id : ids) {
    db::PointRecord point(dbs);
    point.pointId = id;
    point.text = "Point " + std::to_string(id);
    // A failed ASSERT returns from this helper only, so the calling test would run on with fewer
    // points stored.
    ASSERT_EQ(point.add(), db::kDone);
  }
}

TEST(StoryLifecycle, PointCounterNeverHandsOutAStoredIdAgain) {
  StoryDesk t;
  // A story without a save block, opened after a story that carried a Novel, windows and an
  // old counter: nothing of that story carries over, and the counter passes every stored ID.
  ASSERT_EQ(t.dbs.create(db::kStoryDb, t / "bare.sto", true), db::kDone);
  putPoints(t.dbs, {1, 2, 9});
  // Database 0 has to be free again before newStory opens the other story in it.
  t.dbs.close(db::kStoryDb, false);
  ASSERT_EQ(t.story.newStory(t / "other.sto", 1), 0);
  t.story.image().nextPointId = 5;
  t.desk.windows = {{40, Bounds{8, 3, 78, 23}}, {17, Bounds{4, 2, 74, 22}}};
  ASSERT_EQ(t.story.openStory(t / "bare.sto", FileKind::Story), 0);
  // The highest stored ID is 9, so the next one is 10; the gap from 3 to 8 is not filled.
  EXPECT_EQ(t.story.peekPointId(), 10u);
  // The other story had type 1 and windows on 40 and 17. Without a save block the type falls back
  // to 0 and one window opens on question 1.
  EXPECT_EQ(t.desk.questionTexts, 0);
  ASSERT_EQ(t.desk.windows.size(), 1u);
  EXPECT_EQ(t.desk.windows[0].question, 1);

  // A save block whose counter lags behind the stored points is raised past them.
  t.story.image().nextPointId = 3;
  ASSERT_EQ(t.story.storeSaveBlock(), db::kDone);
  // Point 40 is stored without asking the story for an ID, so its counter stays at 3. Only the
  // scan of stored points at the next opening can bring it to 41.
  putPoints(t.dbs, {40});
  ASSERT_EQ(t.story.closeStory(), 1);
  ASSERT_EQ(t.story.openStory(t / "bare.sto", FileKind::Story), 0);
  EXPECT_EQ(t.story.peekPointId(), 41u);
}

TEST(StoryLifecycle, FourReopenedWindowsDisableTheNewWindowCommand) {
  StoryDesk t;
  ASSERT_EQ(t.story.newStory(t / "tale.sto", 0), 0);
  t.desk.windows = {{1, Bounds{0, 0, 70, 20}},
                    {2, Bounds{1, 1, 71, 21}},
                    {3, Bounds{2, 2, 72, 22}},
                    {4, Bounds{3, 3, 73, 23}}};
  ASSERT_EQ(t.story.closeStory(), 1);
  ASSERT_EQ(t.story.openStory(t / "tale.sto", FileKind::Story), 0);
  EXPECT_EQ(t.desk.windows.size(), 4u);
  // The fake starts with this flag true, so false shows that the story itself turned the command
  // off.
  EXPECT_FALSE(t.desk.newWindowCommand);
}

TEST(StoryLifecycle, AStoryWithoutUsableWindowRecordsOpensOnQuestionOne) {
  StoryDesk t;
  ASSERT_EQ(t.story.newStory(t / "tale.sto", 0), 0);
  t.desk.windows = {{99, Bounds{0, 0, 70, 20}}};  // damaged: no question 99
  ASSERT_EQ(t.story.closeStory(), 1);
  ASSERT_EQ(t.story.openStory(t / "tale.sto", FileKind::Story), 0);
  // The record for question 99 is dropped, and as no other record is left the story opens like a
  // new one.
  ASSERT_EQ(t.desk.windows.size(), 1u);
  EXPECT_EQ(t.desk.windows[0].question, 1);
  EXPECT_TRUE(t.desk.storyCommands);
}

TEST(StoryLifecycle, RevealsFileIsNeitherChangedNorBackedUpNorLogged) {
  StoryDesk t;
  ASSERT_EQ(t.story.newStory(t / "secret.sto", 0), 0);
  ASSERT_EQ(putAnswer(t.dbs, 1, "Hidden"), db::kDone);
  ASSERT_EQ(t.story.closeStory(), 1);
  // Only the index file changes its name; a Reveals file goes on using the .dat file of the same
  // base.
  std::filesystem::rename(t / "secret.sto", t / "secret.rev");
  // Removes what the writable session left behind, so a log or backup found at the end could only
  // come from the Reveals session.
  for (const char* ext : {"dlg", "bto", "bda", "bdl"})
    std::filesystem::remove(t / ("secret." + std::string(ext)));
  const std::string index = readFile(t / "secret.rev"), data = readFile(t / "secret.dat");

  // Reports are switched on so that the count of 0 below shows that a Reveals file holds them
  // back.
  t.desk.reports = true;
  ASSERT_EQ(t.story.openStory(t / "secret.rev", FileKind::Reveals), 0);
  EXPECT_TRUE(t.story.readOnly());
  EXPECT_EQ(t.desk.indicator, "SECRET - Reveals");
  EXPECT_EQ(getAnswer(t.dbs, 1), "Hidden");
  // Saving and closing a Reveals file still answer 1, unlike the 0 for no open story, though
  // neither writes anything.
  EXPECT_EQ(t.story.saveStory(), 1);
  EXPECT_EQ(t.story.closeStory(), 1);
  EXPECT_EQ(t.desk.reportRuns, 0);
  EXPECT_EQ(t.dir.names(), (std::vector<std::string>{"secret.dat", "secret.rev"}));
  EXPECT_EQ(readFile(t / "secret.rev"), index);
  EXPECT_EQ(readFile(t / "secret.dat"), data);
}

TEST(StoryLifecycle, AutomaticReportsRunAtSaveAndClose) {
  StoryDesk t;
  t.desk.reports = true;
  ASSERT_EQ(t.story.newStory(t / "tale.sto", 0), 0);
  t.story.saveStory();
  t.story.closeStory();
  // One run comes from the save and one from the close; creating the story adds none.
  EXPECT_EQ(t.desk.reportRuns, 2);
}

TEST(StoryLifecycle, OpenOrCreateAsksTheTypeOnlyForANewNameAndCancelLeavesNoFiles) {
  StoryDesk t;
  int asked = 0;
  // An empty optional from the callback means the writer cancelled, and openOrCreate then answers
  // 0.
  EXPECT_EQ(t.story.openOrCreate(t / "fresh.sto",
                                 [&] {
                                   ++asked;
                                   return std::optional<int>();
                                 }),
            0);
  EXPECT_EQ(asked, 1);
  // The type is asked before a file is created, so a cancel has nothing to clean up.
  EXPECT_TRUE(t.dir.names().empty());
  EXPECT_EQ(t.story.openOrCreate(t / "fresh.sto",
                                 [&] {
                                   ++asked;
                                   return std::optional<int>(1);
                                 }),
            1);
  ASSERT_TRUE(t.story.isOpen());
  EXPECT_EQ(t.story.image().storyType, 1);
  EXPECT_EQ(t.progress.lines.front().substr(0, 19), "Opening story file ");
  t.story.closeStory();
  // An existing story is opened under its own spelling, whatever case the writer typed.
  EXPECT_EQ(t.story.openOrCreate(t / "FRESH.STO",
                                 [&] {
                                   ++asked;
                                   return std::optional<int>(0);
                                 }),
            1);
  // Still 2: FRESH.STO was matched to fresh.sto without regard to case, so the third callback
  // never ran.
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(t.story.path(), t / "fresh.sto");
}

TEST(StoryLifecycle, OpenOrCreateTakesANameWithoutExtensionAsTheStoryOfThatName) {
  StoryDesk t;
  // Despite its name this callback is needed: tale.v2 below is a new name, and a new name has its
  // type asked. It answers type 0.
  const auto never = [] { return std::optional<int>(0); };
  ASSERT_EQ(t.story.newStory(t / "tale.sto", 0), 0);
  ASSERT_EQ(putAnswer(t.dbs, 1, "Heat"), db::kDone);
  ASSERT_EQ(t.story.closeStory(), 1);
  int asked = 0;
  EXPECT_EQ(t.story.openOrCreate(t / "tale",
                                 [&] {
                                   ++asked;
                                   return std::optional<int>(0);
                                 }),
            1);
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(t.story.path(), t / "tale.sto");
  EXPECT_EQ(getAnswer(t.dbs, 1), "Heat");
  ASSERT_EQ(t.story.closeStory(), 1);
  // A new name with a dot of its own keeps it and gets the extension, so its files stand
  // beside the story's rather than over them.
  EXPECT_EQ(t.story.openOrCreate(t / "tale.v2", never), 1);
  // Had .v2 been taken for an extension, the new story would have used the base tale and written
  // over tale.dat. Reading "Heat" back below shows that it did not.
  EXPECT_EQ(t.story.path(), t / "tale.v2.sto");
  ASSERT_EQ(t.story.closeStory(), 1);
  ASSERT_EQ(t.story.openStory(t / "tale.sto", FileKind::Story), 0);
  EXPECT_EQ(getAnswer(t.dbs, 1), "Heat");
}

TEST(StoryLifecycle, FailedOpenShowsErrorOpeningFile) {
  StoryDesk t;
  writeFile(t / "broken.sto", "");  // no index header at all
  // The file exists, so this is an opening and not a creation; it fails on the missing header and
  // answers 0.
  EXPECT_EQ(t.story.openOrCreate(t / "broken.sto", [] { return std::optional<int>(0); }), 0);
  ASSERT_FALSE(t.prompter.errors.empty());
  EXPECT_FALSE(t.story.isOpen());
  // The progress display has to be closed on the failing path too.
  EXPECT_FALSE(t.progress.open);
}

TEST(StoryLifecycle, SaveAsCopiesTheWholeSetAndGoesOnUnderTheNewName) {
  StoryDesk t;
  ASSERT_EQ(t.story.newStory(t / "tale.sto", 0), 0);
  ASSERT_EQ(putAnswer(t.dbs, 1, "Title"), db::kDone);
  t.story.saveStory();
  // A report belongs to the story's set, so sequel.out is expected among the copies below.
  writeFile(t / "tale.out", "report");

  // The name gets its extension first and is then compared without regard to case, so TALE counts
  // as the open tale.sto.
  EXPECT_EQ(t.story.saveStoryAs(t / "TALE"), 0);
  EXPECT_EQ(t.prompter.errors.back(),
            "Same name '" + upperCase(t / "tale.sto") + "' as current story.");
  // A file of that name blocks the copy even though its single byte is no story.
  writeFile(t / "taken.sto", "x");
  EXPECT_EQ(t.story.saveStoryAs(t / "taken"), 0);
  EXPECT_EQ(t.prompter.errors.back(), "File '" + upperCase(t / "taken.sto") +
                                          "' already exists, please select another name.");

  ASSERT_EQ(t.story.saveStoryAs(t / "sequel"), 1);
  EXPECT_EQ(t.story.path(), t / "sequel.sto");
  EXPECT_EQ(t.desk.indicator, "SEQUEL");
  EXPECT_EQ(getAnswer(t.dbs, 1), "Title");
  // Changes the copy only; tale.sto still reading "Title" at the end shows that the two stories
  // have separate data files.
  ASSERT_EQ(putAnswer(t.dbs, 1, "Changed"), db::kDone);
  t.story.closeStory();
  // Checked after the close, which makes backups itself, so this does not tell copied backups from
  // newly made ones.
  for (const char* ext : {"sto", "dat", "dlg", "bto", "bda", "bdl", "out"})
    EXPECT_TRUE(std::filesystem::exists(t / ("sequel." + std::string(ext)))) << ext;
  ASSERT_EQ(t.story.openStory(t / "tale.sto", FileKind::Story), 0);
  EXPECT_EQ(getAnswer(t.dbs, 1), "Title");
}

TEST(StoryLifecycle, RevealsSavedAsStoryOpensWritableWithItsOwnDialogFile) {
  StoryDesk t;
  ASSERT_EQ(t.story.newStory(t / "secret.sto", 0), 0);
  ASSERT_EQ(putAnswer(t.dbs, 1, "Hidden"), db::kDone);
  t.story.closeStory();
  std::filesystem::rename(t / "secret.sto", t / "secret.rev");
  ASSERT_EQ(t.story.openStory(t / "secret.rev", FileKind::Reveals), 0);

  writeFile(t / "mine.sto", "x");
  EXPECT_EQ(t.story.saveRevealsAsStory(t / "mine"), 0);
  EXPECT_EQ(t.prompter.errors.back(),
            "File '" + upperCase(t / "mine.sto") + "' already exists, please select another name.");
  // A refused name leaves the Reveals file open and still read-only.
  EXPECT_TRUE(t.story.readOnly());

  ASSERT_EQ(t.story.saveRevealsAsStory(t / "ours"), 1);
  EXPECT_FALSE(t.story.readOnly());
  EXPECT_EQ(t.story.path(), t / "ours.sto");
  EXPECT_EQ(t.desk.indicator, "OURS");
  // A real write shows that the database accepts changes, which the readOnly flag alone would not.
  EXPECT_EQ(putAnswer(t.dbs, 2, "Mine now"), db::kDone);
  EXPECT_TRUE(std::filesystem::exists(t / "ours.dlg"));
  EXPECT_EQ(readFile(t / "ours.dlg").substr(0, 23), "Dialog File Opened on: ");
}

TEST(StoryLifecycle, DialogFileCopyLeavesTheLogOpenAndRefusesToCopyOntoItself) {
  StoryDesk t;
  ASSERT_EQ(t.story.newStory(t / "tale.sto", 0), 0);
  std::string out;
  // A bare file name is placed in the story's own directory, and the full path comes back in out.
  ASSERT_EQ(db::copyDialogFile(t.dbs, t.copier, "view.txt", out), 1);
  EXPECT_EQ(out, t / "view.txt");
  EXPECT_EQ(readFile(out), readFile(t / "tale.dlg"));
  // The log's own name is recognised in another case too, so the copy is refused with 0.
  EXPECT_EQ(db::copyDialogFile(t.dbs, t.copier, "TALE.DLG", out), 0);
  // Writing to the log after both calls shows that neither the copy nor the refusal closed it.
  ASSERT_EQ(t.dbs.log(db::kStoryDb, "Quillmate: %s\r\n", "after viewing"), db::kDone);
  EXPECT_NE(readFile(t / "tale.dlg").find("after viewing"), std::string::npos);
}

}  // namespace
}  // namespace quill
