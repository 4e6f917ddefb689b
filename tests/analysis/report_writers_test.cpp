// Tests of the report writers beyond their golden files: exact small outputs, the rewrite
// notice, the progress window, failures that must leave no report behind, and the automatic
// reports.
#include <gtest/gtest.h>

#include <algorithm>

#include "analysis/held_prompter.h"
#include "analysis/report_table.h"
#include "report_fixture.h"

namespace quill::analysis {
namespace {

using testing::ReportFixture;

class Reports : public ReportFixture {
 protected:
  std::string report(int id) {
    const ReportPath path = writeReport(ctx, id);
    return path ? fileText(*path) : "<none>";
  }
  // Turns the open story into a Reveals file by setting the file kind to 2. The block is read
  // first so that the update keeps its other bytes. A failed ASSERT here leaves only this helper,
  // and the calling test goes on.
  void markReveals() {
    db::SaveBlockRecord block(set);
    ASSERT_EQ(block.read(), db::kDone);
    block.setU16At(db::SaveBlockRecord::kFileKindAt, 2);
    ASSERT_EQ(block.update(), db::kDone);
  }
};

TEST_F(Reports, OutlineOfATitleOnlyStoryInEitherQuestionSet) {
  putAnswer(1, 0, 0, "The Long Night");
  EXPECT_EQ(report(kOutlineRow),
            "QUILLMATE OUTLINE - heist\n\nWhat is the working title of the story?\n"
            "The Long Night\n\n\n");
  // The stored answer stays as it is; only the set that supplies the question's wording changes,
  // so the second outline differs in "novel" for "story".
  catalogue->selectQuestionSet(questions::StoryType::Novel);
  EXPECT_EQ(report(kOutlineRow),
            "QUILLMATE OUTLINE - heist\n\nWhat is the working title of the novel?\n"
            "The Long Night\n\n\n");
}

TEST_F(Reports, HeadingsFillTheEntriesTheAnswerIsAbout) {
  const std::uint32_t vera = addCharacter("Vera", "Protagonist");
  const std::uint32_t tom = addCharacter("Tom", "Protagonist");
  const std::uint32_t marco = addCharacter("Marco", "Antagonist");
  const std::uint32_t ghost = 400;  // the qualifier of a character that is gone
  // The two ids of an answer fill two placeholders: Marco as the one who opposes, Tom as the one
  // opposed. With id 400 no name is found for the second, so "(PROTAGONIST)" stays in that
  // heading.
  putAnswer(29, marco, tom, "a");
  putAnswer(29, marco, ghost, "b");
  putAnswer(18, tom, 0, "Loyal.");
  putAnswer(30, marco, tom, "c");
  putAnswer(30, marco, vera, "d");
  const std::string pro = report(1);
  EXPECT_NE(pro.find("Why does Marco oppose Tom?\n\na\n"), std::string::npos);
  EXPECT_NE(pro.find("Why does Marco oppose (PROTAGONIST)?\n\nb\n"), std::string::npos);
  // The answer about Tom's motivation is his; Vera has none, so hers stays as written; an
  // inserted answer keeps its full stop.
  EXPECT_NE(pro.find("Tom's motivating characteristics are:\n        Loyal.       \n"),
            std::string::npos);
  EXPECT_NE(pro.find("Vera's motivating characteristics are:\n        (PRO-MOTIVATING)       \n"),
            std::string::npos);
}

TEST_F(Reports, ActOutlineHeadsWithTheActAndSynopsisShowsNoQuestion) {
  const std::uint32_t point = story.takePointId();
  // The act stored with the point picks the heading: db::kActTwoB comes out as "ACT IIB".
  ASSERT_TRUE(story::addPlotPoint(set, story, prompter, -1, db::kActTwoB, "The chase", point));
  putAnswer(72, 0, 0, "It ends.");
  putFollowUp(72, 0, 0, 1, "How?", "Badly.");
  EXPECT_EQ(report(6), "Three Act Outline\n\nACT IIB\n\nThe chase\n\n\n");
  // The synopsis leaves out the wording of question 72 but keeps that of its follow-up, since
  // "Badly." would make no sense without "How?".
  EXPECT_EQ(report(9), "Synopsis\n\nIt ends.\n\nHow?\n\nBadly.\n\n\n");
  EXPECT_EQ(report(kNotepadRow), "Note Pad\n\n");
}

TEST_F(Reports, ProfileWithEveryFieldEmptyIsTheNameAndFiveEmptyParts) {
  addCharacter("Ines", "Love Interest");
  // The name is followed by seven line ends: two that are there in any case and one for each of
  // the five empty parts. Ines is a Love Interest, so row 19 has only its title.
  EXPECT_EQ(report(18), "QUILLMATE Love Interest Profiles \n\nInes\n\n\n\n\n\n\n");
  EXPECT_EQ(report(19), "QUILLMATE Add. Char Profiles \n\n");
}

TEST_F(Reports, UnreadableProfilePartIsToldAndLeftOut) {
  const std::uint32_t ines = addCharacter("Ines", "Love Interest");
  // Plants a second profile part that cannot be read as one: the key is the regular one, with nine
  // zeros bringing a one-digit id to ten digits, but the content is just ten zero bytes.
  db::RawRecord damaged(set);
  damaged.key = "PROFILE2_" + std::string(9, '0') + std::to_string(ines);
  damaged.bytes.assign(10, 0);
  ASSERT_EQ(damaged.add(), db::kDone);
  // Six line ends follow the name instead of the seven of an undamaged empty profile, because the
  // unreadable part adds nothing while the other four are still written.
  EXPECT_EQ(report(18), "QUILLMATE Love Interest Profiles \n\nInes\n\n\n\n\n\n");
  EXPECT_EQ(prompter.errors, (std::vector<std::string>{"Error reading Profile ID = " +
                                                       std::to_string(ines) + "; Record #2"}));
}

TEST_F(Reports, EachRowAnnouncesItsRewriteNumber) {
  const std::pair<int, int> rows[] = {{1, 0},   {5, 4},   {9, 8},   {10, 10}, {15, 14}, {16, 16},
                                      {19, 19}, {20, 20}, {21, 21}, {22, 22}, {23, 23}};
  for (const auto& [id, number] : rows) {
    // Notices pile up over the rows, so the list is emptied each time; otherwise front() would
    // keep returning the notice of row 1.
    notices.sent.clear();
    (void)writeReport(ctx, id);
    ASSERT_FALSE(notices.sent.empty()) << id;
    EXPECT_EQ(notices.sent.front(), std::make_pair(380, static_cast<std::intptr_t>(number))) << id;
  }
}

TEST_F(Reports, ProgressWindowAndMessageLineOpenAndCloseOnce) {
  putAnswer(1, 0, 0, "Heat");
  putAnswer(2, 0, 0, "Everyone");
  ASSERT_TRUE(writeOutlineReport(ctx));
  EXPECT_EQ(window.opens, 1);
  EXPECT_EQ(window.closes, 1);
  EXPECT_EQ(window.texts,
            (std::vector<std::string>{"Initializing...", "Generating file ~HEIST.OUL~..."}));
  EXPECT_EQ(line.shown, (std::vector<std::string>{"Generating file ~HEIST.OUL~..."}));
  EXPECT_EQ(line.closes, 1);
  ASSERT_GE(window.spins.size(), 5u);
  // The spinner has four shapes, so five steps are needed to see it start over: the fifth
  // character is the first one again.
  EXPECT_EQ(std::vector<unsigned char>(window.spins.begin(), window.spins.begin() + 5),
            (std::vector<unsigned char>{'\\', 179, '/', '-', '\\'}));
  EXPECT_FALSE(progress.isOpen());
  progress.step();  // the window is closed: nothing happens
  EXPECT_EQ(window.opens, 1);
}

TEST_F(Reports, FileThatCannotBeCreatedWritesNothing) {
  // The report is first written under a name ending in ".oul.~quill", so the fault is set on that
  // name and not on heist.oul. Failing at the open comes before the progress window and the
  // message line are shown, which is why neither may have been used.
  fs.inject({db::FaultOp::kOpen, ".oul.~quill"});
  EXPECT_FALSE(writeOutlineReport(ctx));
  EXPECT_FALSE(memory.exists("stories/heist.oul"));
  EXPECT_EQ(window.opens, 0);
  EXPECT_TRUE(line.shown.empty());
  EXPECT_EQ(reportFailureMessage(kOutlineRow), "Outline file could not be created.");
}

TEST_F(Reports, FailedWriteLeavesNoReportBehind) {
  // Enough text for several writes, so a failure can strike after the first one landed.
  for (int q = 3; q <= 15; ++q) putAnswer(q, 0, 0, std::string(20000, 'a' + q % 26));
  struct Case {
    int skip;
    bool partial;
  };
  // The number is how many writes succeed before the failing one: 0 hits the first write, 2 the
  // third. Each case must end with no report file and with the window and the message line closed.
  for (const Case c : {Case{0, false}, Case{0, true}, Case{1, false}, Case{2, true}}) {
    SCOPED_TRACE(c.skip);
    // Drops the fault of the previous case, which would otherwise still be active; the two
    // recorders are reset below so that their counts belong to this case alone.
    fs.clear();
    fs.inject({db::FaultOp::kWrite, ".oul.~quill", c.skip, true, c.partial});
    window = {};
    line = {};
    EXPECT_FALSE(writeOutlineReport(ctx));
    EXPECT_TRUE(reportFiles().empty());
    EXPECT_EQ(window.closes, window.opens);
    EXPECT_EQ(line.closes, 1);
  }
  fs.clear();
  ASSERT_TRUE(writeOutlineReport(ctx));
  // Questions 3 to 15 are 13 answers of 20000 letters each, so a complete outline must exceed
  // 260000 bytes once its headings are added.
  EXPECT_GT(fileText("stories/heist.oul").size(), 13u * 20000);
}

TEST_F(Reports, FailedRewriteKeepsTheEarlierReportWhole) {
  ASSERT_TRUE(writeCharacterListReport(ctx));
  addCharacter("Vera", "Protagonist");
  // This second write replaces an existing report, so the text kept as the earlier one already
  // lists Vera. The failed third write must not bring in Tom or leave its unfinished file next to
  // heist.cls.
  ASSERT_TRUE(writeCharacterListReport(ctx));
  const std::string earlier = fileText("stories/heist.cls");
  addCharacter("Tom", "Protagonist");
  fs.inject({db::FaultOp::kWrite, ".cls.~quill"});
  EXPECT_FALSE(writeCharacterListReport(ctx));
  EXPECT_EQ(fileText("stories/heist.cls"), earlier);
  EXPECT_EQ(reportFiles(), std::vector<std::string>{"heist.cls"});
}

TEST_F(Reports, DialogCopyFailsForARevealsFileAndWhenTheLogCannotBeRead) {
  fs.inject({db::FaultOp::kRead, ".dlg"});
  EXPECT_FALSE(copyDialogLog(ctx));
  EXPECT_FALSE(memory.exists("stories/heist.dl"));
  fs.clear();
  ASSERT_TRUE(copyDialogLog(ctx));
  markReveals();
  // The copy made just before is removed, so that finding no heist.dl afterwards proves the
  // refused call wrote none.
  memory.remove("stories/heist.dl");
  EXPECT_FALSE(copyDialogLog(ctx));
  EXPECT_FALSE(memory.exists("stories/heist.dl"));
  EXPECT_EQ(kNoRevealsDialog, "No Dialog file supplied for Reveals.");
}

TEST_F(Reports, ExistingReportKeepsItsSpellingAndReportsFollowTheReportFolder) {
  // The file already there differs from the report's usual name only in letter case. The writer
  // must reuse that spelling, or the folder would end up with two character lists.
  memory.setBytes("stories/HEIST.CLS", {'o', 'l', 'd'});
  const ReportPath path = writeCharacterListReport(ctx);
  ASSERT_TRUE(path);
  EXPECT_EQ(*path, "stories/HEIST.CLS");
  EXPECT_FALSE(memory.exists("stories/heist.cls"));
  ctx.reportDirectory = "elsewhere";
  EXPECT_EQ(writeCharacterListReport(ctx), ReportPath("elsewhere/heist.cls"));
}

TEST_F(Reports, NothingIsWrittenWithoutAStory) {
  set.close(db::kStoryDb, false);
  for (const ReportDefinition& row : reportTable()) EXPECT_FALSE(writeReport(ctx, row.id));
}

TEST_F(Reports, AutomaticReportsFollowTheMask) {
  // Bit n of the mask asks for row n: 0x00800000 is bit 23, the outline. Bits without an automatic
  // report are passed over, so a mask with all 32 bits set gives just rows 1 to 10 and 15 to 23.
  EXPECT_EQ(automaticReportRows(0x00800000), (std::vector<int>{23}));
  EXPECT_EQ(automaticReportRows(0x00007801), std::vector<int>{}) << "bits 0 and 11 to 14";
  std::vector<int> all;
  for (int id = 1; id <= 23; ++id) {
    if (id < 11 || id > 14) all.push_back(id);
  }
  EXPECT_EQ(automaticReportRows(0xFFFFFFFF), all);

  // The returned list holds the rows that failed, so empty means that each report asked for was
  // written.
  EXPECT_TRUE(autoGenerateReports(ctx, 0x00800000).empty());
  EXPECT_EQ(reportFiles(), (std::vector<std::string>{"heist.oul"}));
  EXPECT_TRUE(autoGenerateReports(ctx, 0xFFFFFFFF).empty());
  std::vector<std::string> expected;
  for (const ReportDefinition& row : reportTable()) {
    if ((row.id < 11 || row.id > 14) && row.id <= kOutlineRow) {
      // The dialog copy is expected under its own extension, because the file it writes is
      // heist.dl.
      expected.push_back(
          "heist." + std::string(row.id == kDialogCopyRow ? kDialogCopyExtension : row.extension));
    }
  }
  std::vector<std::string> files = reportFiles();
  std::sort(expected.begin(), expected.end());
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, expected);
  EXPECT_TRUE(prompter.errors.empty());
}

TEST_F(Reports, AutomaticReportFailuresAreToldOnceAndRevealsFilesGetNone) {
  fs.inject({db::FaultOp::kOpen, ".oul.~quill"});
  EXPECT_EQ(autoGenerateReports(ctx, 0x00800000), std::vector<int>{23});
  EXPECT_EQ(prompter.errors, std::vector<std::string>{"Outline file could not be created."});
  fs.inject({db::FaultOp::kOpen, ".cls.~quill"});
  prompter.errors.clear();
  // Bits 10 and 23 ask for the character list and the outline. The fault on the outline has not
  // been cleared, so both fail now, and the two failures are told in one message that names the
  // files instead of each row's own text.
  EXPECT_EQ(autoGenerateReports(ctx, 0x00800400), (std::vector<int>{10, 23}));
  EXPECT_EQ(prompter.errors, std::vector<std::string>{
                                 "These report files could not be created: HEIST.CLS, HEIST.OUL."});
  fs.clear();
  markReveals();
  EXPECT_TRUE(autoGenerateReports(ctx, 0xFFFFFFFF).empty());
  EXPECT_TRUE(reportFiles().empty());
}

TEST_F(Reports, AutomaticQuickCheckAddsDefaultsWithoutStoppingForTheirBoxes) {
  HeldPrompter held;
  // The character operations get the held prompter as well as the report context below, since the
  // boxes about added default characters come up while those characters are being added. Giving it
  // to only one of them could still let a box through.
  story::CharacterOperations quiet(set, *catalogue, story, notices, held);
  ReportContext idle{set, *catalogue, quiet, notices, held, line, progress, clock, {}, {}};
  EXPECT_TRUE(autoGenerateReports(idle, 1u << kQuickCheckRow).empty());
  EXPECT_TRUE(prompter.infos.empty());
  const std::string text = fileText("stories/heist.qck");
  EXPECT_NE(text.find("Protagonist: Default Protagonist\n Antagonist: Default Antagonist\n"),
            std::string::npos);
  // Passes the kept messages on to the real prompter in the order they came, Protagonist before
  // Antagonist, and leaves the held one empty.
  held.release(prompter);
  EXPECT_TRUE(held.empty());
  ASSERT_EQ(prompter.infos.size(), 2u);
  EXPECT_NE(prompter.infos[0].find("A default Protagonist has been added."), std::string::npos);
  EXPECT_NE(prompter.infos[1].find("A default Antagonist has been added."), std::string::npos);
}

}  // namespace
}  // namespace quill::analysis
