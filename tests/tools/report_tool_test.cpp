// quill3-report run as a program on the story of the report golden files, written to disk:
// every report by name gives the same bytes as the program's writer, the story's files are
// never written, and the exit codes and messages a script relies on.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

#include "analysis/golden_story.h"
#include "analysis/report_names.h"
#include "app/temp_dir.h"
#include "db/file_io.h"

namespace quill::analysis {
namespace {

// What one run left behind. The code stays -1 when the command did not exit normally, which no
// expected exit code equals.
struct ToolRun {
  int code = -1;
  std::string out, err;
};

// Puts the golden story on disk afresh for each test and runs the program on it through the shell,
// so that exit codes, both output streams and the files are seen as a script would see them.
class ReportTool : public testing::GoldenStory {
 protected:
  void SetUp() override {
    GoldenStory::SetUp();
    // An ASSERT that fails in the base class leaves only that function, so its failure has to be
    // checked for here.
    if (HasFatalFailure()) return;
    // The calendar golden file shows the year of this story date.
    db::SaveBlockRecord block(set);
    ASSERT_EQ(block.read(), db::kDone);
    const std::string date = testing::kGoldenStoryDate;
    std::copy(date.begin(), date.end() + 1, block.block.begin() + db::SaveBlockRecord::kCalendarAt);
    ASSERT_EQ(block.update(), db::kDone);
    // Closed before the loop copies the three files out of memory, since the story on disk must
    // hold the block just updated.
    set.close(db::kStoryDb, false);
    for (const char* ext : {"sto", "dat", "dlg"}) {
      const auto& bytes = memory.bytes(std::string("stories/heist.") + ext);
      dir.write(std::string("stories/heist.") + ext, std::string(bytes.begin(), bytes.end()));
    }
    // Gives tmp/ a file so that the folder is there when the program wants it; leftInTmp passes
    // over this one name.
    dir.write("tmp/.keep", "");
    story = dir.file("stories/heist.sto");
  }

  // Runs quill3-report with args (each quoted), its temporary folders under our tmp/.
  ToolRun tool(const std::vector<std::string>& args) {
    // The single quotes keep spaces in paths together. They also mean that an argument must not
    // contain a single quote itself, which would end the quoting.
    std::string command = "TMPDIR='" + dir.file("tmp") + "' '" QUILL_BINARY_DIR "/quill3-report'";
    for (const std::string& arg : args) command += " '" + arg + "'";
    // Each run overwrites the same two files, which is why the result carries their texts and not
    // their paths.
    command += " >'" + dir.file("out") + "' 2>'" + dir.file("err") + "'";
    const int status = std::system(command.c_str());
    // system returns a wait status, not an exit code; WEXITSTATUS has a meaning only when
    // WIFEXITED holds.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, dir.read("out"), dir.read("err")};
  }

  // The story folder's files with their bytes and modification times.
  std::map<std::string, std::pair<std::string, std::int64_t>> storyFolder() {
    // Two snapshots compare equal only if names, bytes and times all agree, so a file added,
    // removed or rewritten with the same bytes shows up.
    std::map<std::string, std::pair<std::string, std::int64_t>> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir.file("stories"))) {
      struct stat info {};
      const std::string name = entry.path().filename().string();
      // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
      // function that returns one.
      EXPECT_EQ(::stat(entry.path().c_str(), &info), 0);
      // Seconds and nanoseconds are joined into one number: 2 s and 5 ns become 2000000005.
      files[name] = {dir.read("stories/" + name),
                     info.st_mtim.tv_sec * 1000000000LL + info.st_mtim.tv_nsec};
    }
    return files;
  }
  std::vector<std::string> leftInTmp() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.file("tmp"))) {
      if (entry.path().filename() != ".keep") names.push_back(entry.path().filename().string());
    }
    return names;
  }

  quill::testing::TempDir dir;
  std::string story;
};

TEST_F(ReportTool, EveryReportByNameIsTheProgramsReportByteForByte) {
  const auto before = storyFolder();
  for (const NamedReport& report : namedReports()) {
    // With "-" as the output name the report goes to standard output, from where it is compared
    // with the golden file.
    const ToolRun run = tool({story, "--report", std::string(report.name), "-o", "-"});
    EXPECT_EQ(run.code, 0) << report.name << ": " << run.err;
    EXPECT_EQ(run.err, "") << report.name;
    EXPECT_EQ(run.out, testing::readGolden("heist." + std::string(reportExtension(report.row))))
        << report.name;
  }
  // Taken after all the reports, so this also shows that none of them left a file in the story's
  // folder.
  EXPECT_EQ(storyFolder(), before);
  EXPECT_TRUE(leftInTmp().empty());
}

TEST_F(ReportTool, WritesBesideTheStoryOrToAFileAndNeverOverTheStory) {
  const auto before = storyFolder();
  // Without options the outline is written, beside the story and under its name with the extension
  // oul.
  ToolRun run = tool({story});
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(dir.read("stories/heist.oul"), testing::readGolden("heist.oul"));
  // The report's name is taken without regard to case, and --report=NAME works like --report NAME.
  run = tool({story, "--report=FOUNTAIN", "--output", dir.file("screenplay.fountain")});
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(dir.read("screenplay.fountain"), testing::readGolden("heist.fountain"));
  // The folder does not exist, so opening the output fails; that has an exit code of its own,
  // apart from wrong usage (2) and an unreadable story (1).
  run = tool({story, "--report", "qck", "-o", dir.file("nowhere/x.qck")});
  EXPECT_EQ(run.code, 3);
  EXPECT_NE(run.err.find("cannot write"), std::string::npos) << run.err;

  for (const char* own : {"stories/heist.sto", "stories/heist.dat", "stories/heist.dlg"}) {
    run = tool({story, "-o", dir.file(own)});
    EXPECT_EQ(run.code, 2) << own;
    EXPECT_NE(run.err.find("will not write over the story's own file"), std::string::npos);
  }
  auto after = storyFolder();
  // The outline from the first run is the one new file allowed here; with it taken out, the folder
  // must match the first snapshot, times included.
  after.erase("heist.oul");
  EXPECT_EQ(after, before);
  EXPECT_TRUE(leftInTmp().empty());
}

TEST_F(ReportTool, ListsTheAnsweredQuestionsAndTheCharacters) {
  const ToolRun run = tool({story, "--list"});
  EXPECT_EQ(run.code, 0) << run.err;
  // Compared as a whole, so the layout counts too: question numbers are set right in four columns,
  // and a count of answers follows only where there are several.
  EXPECT_EQ(run.out,
            "Answered questions (19):\n"
            "   1 Title\n   2 Intended Audience\n   9 Where Story Takes Place\n"
            "  10 Locations (Specific)\n  11 Main Conflict\n  16 Protagonist(s)\n"
            "  17 Protag - Goal (2 answers)\n  18 Protag - Motivating Characteristics\n"
            "  26 Antagonist(s)\n  27 Antag - Motivating Characteristics\n"
            "  29 Protag/Antag - Rivalry\n  30 Protag/Antag - Opposite Motivations\n"
            "  31 Antag - Dominance\n  34 Love Interest(s)\n  36 Additional Character(s)\n"
            "  39 ACT I\n  40 ACT I - Analysis\n  54 ACT III\n  72 Synopsis\n"
            "Characters (5):\n"
            "  Protagonist: Vera\n  Protagonist: Tom\n  Antagonist: Marco\n"
            "  Love Interest: Ines\n  Additional Char: Pike\n");
}

TEST_F(ReportTool, ExitCodesAndMessages) {
  // 2000 bytes that are no database, with an empty dat file beside them, so that the run fails on
  // the contents and not on a missing story file.
  dir.write("stories/junk.sto", std::string(2000, 'x'));
  dir.write("stories/junk.dat", "");
  struct Case {
    std::vector<std::string> args;
    int code;
    std::string_view message;  // a part of what standard error says
  };
  const Case cases[] = {
      {{}, 2, "no story file named"},
      {{story, "--frobnicate"}, 2, "unknown option --frobnicate"},
      {{story, "--report", "sonnet"}, 2, "unknown report 'sonnet'"},
      {{story, "--report"}, 2, "--report needs a report name"},
      {{story, story}, 2, "more than one story"},
      {{story, "--list", "--report", "outline"}, 2, "--list takes no report"},
      {{dir.file("stories/none.sto")}, 1, "there is no story file"},
      {{dir.file("stories/junk.sto")}, 1, "the story file is damaged"},
      {{"--help"}, 0, ""},
  };
  for (const Case& c : cases) {
    const ToolRun run = tool(c.args);
    EXPECT_EQ(run.code, c.code) << run.err;
    // An empty message is found at position 0 of any text, so for --help this check asks nothing.
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    // Errors in the command line are followed by the usage text; for stories that cannot be read
    // it is not asked for.
    if (c.code == 2) {
      EXPECT_NE(run.err.find("usage: quill3-report"), std::string::npos);
    }
  }
  const std::string help = tool({"--help"}).out;
  for (const NamedReport& report : namedReports()) {
    // The blanks on both sides make sure that the whole name is listed, not just a part of a
    // longer one.
    EXPECT_NE(help.find("  " + std::string(report.name) + " "), std::string::npos) << report.name;
  }
  EXPECT_TRUE(leftInTmp().empty());
}

TEST_F(ReportTool, ReadsAStoryThatIsOpenInTheProgramAsOfItsLastSave) {
  // A second database set over the real disk plays the running program, while the tool opens the
  // same files from another process.
  db::PosixFileSystem disk;
  db::DatabaseSet program(disk, clock);
  ASSERT_EQ(program.open(db::kStoryDb, story, true, false), db::kDone);
  db::QuestionAnswerRecord answer(program);
  answer.question = 5;
  answer.text = "Trust costs more than money.";
  ASSERT_EQ(answer.add(), db::kDone);

  // Whatever of the change has reached the files, the copy reads whole.
  ToolRun run = tool({story, "--report", "plot-notes", "-o", "-"});
  EXPECT_EQ(run.code, 0) << run.err;
  // Only the heading is checked, as the new answer may or may not have reached the files by now;
  // after the close below it must be there.
  EXPECT_TRUE(run.out.starts_with("Plot Notes\n\n")) << run.out;
  program.close(db::kStoryDb, false);
  run = tool({story, "--report", "plot-notes", "-o", "-"});
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_NE(run.out.find("Trust costs more than money."), std::string::npos);
}

}  // namespace
}  // namespace quill::analysis
