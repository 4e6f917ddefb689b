// quill3-report: any of the story's reports without a terminal, and a list of what the story
// holds. It reads a private copy of the story, so it never writes the story's files and is
// safe on a story that is open in the program.
//
//   quill3-report STORY.sto [--report NAME] [-o FILE|-]
//   quill3-report STORY.sto --list
// Exit codes: 0 done, 1 the story file could not be read, 2 usage, 3 the report could not be
// written.
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/report_job.h"
#include "analysis/report_names.h"
#include "analysis/report_progress.h"
#include "analysis/report_table.h"
#include "analysis/reports.h"
#include "analysis/stored_answers.h"
#include "analysis/story_contents.h"
#include "analysis/story_snapshot.h"
#include "base/ports.h"
#include "db/file_io.h"
#include "db/story_files.h"
#include "db/story_operations.h"
#include "db/story_records.h"
#include "questions/catalogue.h"
#include "story/character_operations.h"

using namespace quill;

namespace {

// The help text spells these four numbers out in its own string, so a change here has to be made
// there too.
constexpr int kDone = 0;
constexpr int kBadStory = 1;
constexpr int kUsage = 2;
constexpr int kNotWritten = 3;
constexpr const char* kProgram = "quill3-report";
// A story caught in the middle of a save is tried again after a moment.
constexpr int kSnapshotAttempts = 3;
// usleep counts in microseconds, so this is 300 milliseconds. Three attempts have at most two
// pauses between them, which adds up to 0.6 seconds of waiting.
constexpr useconds_t kRetryPause = 300 * 1000;

struct Arguments {
  std::string story;
  // Since this starts out filled, parse() can't tell from it whether --report was given and keeps
  // a separate flag for that.
  std::string report = "outline";
  // While this is unset, run() puts the report beside the story.
  std::optional<std::string> output;  // "-" is standard output
  bool list = false;
  bool help = false;
};

// The message goes through %s and is never the format itself, so a percent sign in a file name or
// option prints as typed. The exit code is returned so that callers can print and leave in one
// statement.
int usage(const std::string& problem) {
  std::fprintf(stderr, "%s: %s\nusage: %s STORY.sto [--report NAME] [-o FILE|-]\n", kProgram,
               problem.c_str(), kProgram);
  std::fprintf(stderr, "       %s STORY.sto --list\n       %s --help\n", kProgram, kProgram);
  return kUsage;
}

int failure(int code, const std::string& reason) {
  std::fprintf(stderr, "%s: %s\n", kProgram, reason.c_str());
  return code;
}

int help() {
  std::printf(
      "usage: %s STORY.sto [--report NAME] [-o FILE|-]\n"
      "       %s STORY.sto --list\n\n"
      "Writes one report of a Quillmate III story without touching the story's files, so it\n"
      "is safe on a story that is open in quill3. The report goes beside the story, named as\n"
      "quill3 names it, or to FILE, or with -o - to standard output. --list prints the\n"
      "answered questions and the characters.\n\nReports (NAME, file extension, title):\n",
      kProgram, kProgram);
  for (const analysis::NamedReport& report : analysis::namedReports()) {
    const std::string ext(analysis::reportExtension(report.row));
    const std::string title(analysis::reportRow(report.row)->title);
    // The name is copied into a std::string because %s needs a terminated string; the temporary
    // lives until printf returns.
    std::printf("  %-24s %-10s %s\n", std::string(report.name).c_str(), ext.c_str(), title.c_str());
  }
  std::printf(
      "\nThe default report is the outline.\nExit codes: 0 done, 1 the story file could "
      "not be read, 2 usage, 3 the report could not be written.\n");
  return kDone;
}

// Reads the command line; a usage problem is returned as its text.
std::optional<std::string> parse(int argc, char** argv, Arguments& args) {
  bool reportGiven = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Matches one option in either spelling, "--report=NAME" or "--report NAME". No match gives
    // nullopt and leaves i alone, so the chain below can try one option after another. A match
    // without a value gives an empty string, which the callers report. The second spelling steps i
    // past the value, and takes whatever comes next, even if it begins with a dash.
    const auto value = [&](std::string_view option) -> std::optional<std::string> {
      if (arg.size() > option.size() && arg.substr(0, option.size()) == option &&
          arg[option.size()] == '=') {
        return std::string(arg.substr(option.size() + 1));
      }
      if (arg != option) return std::nullopt;
      if (i + 1 >= argc) return std::string();
      return std::string(argv[++i]);
    };
    if (arg == "--help" || arg == "-h") {
      args.help = true;
    } else if (arg == "--list") {
      args.list = true;
    } else if (auto name = value("--report")) {
      if (name->empty()) return "--report needs a report name";
      args.report = *name;
      // Needed for the check after the loop, where --list refuses even an explicit "--report
      // outline".
      reportGiven = true;
    } else if (auto file = arg == "-o" ? value("-o") : value("--output")) {
      // The equals spelling works only for --output: "-o=FILE" isn't equal to "-o", so it is tried
      // as --output, fails to match and ends up as an unknown option.
      if (file->empty()) return "-o needs a file name (or - for standard output)";
      args.output = *file;
    } else if (arg.size() > 1 && arg.front() == '-') {
      // A lone "-" is too short for this test and is taken as the story name.
      return "unknown option " + std::string(arg);
    } else if (args.story.empty()) {
      args.story = arg;
    } else {
      return "more than one story named: " + std::string(arg);
    }
  }
  // Help is looked at before the remaining checks, so it needs no story name. An error found
  // inside the loop still wins over it.
  if (args.help) return std::nullopt;
  if (args.story.empty()) return "no story file named";
  if (args.list && (reportGiven || args.output)) return "--list takes no report or output";
  return std::nullopt;
}

// Messages the report writers would show in a box go to standard error.
class StderrPrompter final : public Prompter {
 public:
  void error(std::string_view text) override { say(text); }
  void info(std::string_view text) override { say(text); }
  // Nobody is there to answer, so the question is only printed and the answer is always No.
  Answer confirm(std::string_view text) override {
    say(text);
    return Answer::No;
  }

 private:
  static void say(std::string_view text) {
    std::string line(text);
    if (!line.empty() && line.front() == '\x03') line.erase(0, 1);  // the centring mark
    std::fprintf(stderr, "%s: %s\n", kProgram, line.c_str());
  }
};

// The story is read-only here: QuickCheck's default characters are not added, and a side
// without characters is rated with a stand-in, as for a Reveals file.
class NoNewCharacters final : public questions::CharacterMaker {
 public:
  std::uint32_t addDefaultCharacter(int) override { return 0; }
  bool addCharacter(int, int, std::string_view, std::uint32_t) override { return false; }
};

int list(db::DatabaseSet& set) {
  const analysis::StoredAnswers answers = analysis::StoredAnswers::readAll(set);
  std::map<int, int> counts;
  // A question may have several stored answers. The map adds them up by question number, so the
  // heading below counts distinct questions and the listing comes out in number order. Three
  // answers to one question count once there and print as "(3 answers)".
  for (const analysis::StoredAnswer& answer : answers.all()) ++counts[answer.question];
  std::printf("Answered questions (%zu):\n", counts.size());
  for (const auto& [q, n] : counts) {
    std::printf("  %2d %s", q, std::string(questions::questionTitle(q)).c_str());
    if (n > 1) std::printf(" (%d answers)", n);
    std::printf("\n");
  }
  // The lines are gathered first because their number is printed in the heading above them.
  std::vector<std::string> lines;
  for (const int type : analysis::kCharacterListQuestions) {
    for (const analysis::ListedPoint& character : analysis::listedPoints(set, type)) {
      // The lookup result is used without a test, so each entry of kCharacterListQuestions must
      // have a character type.
      lines.push_back(std::string(story::characterTypeOf(type)->longName) + ": " +
                      analysis::shortName(character.text));
    }
  }
  std::printf("Characters (%zu):\n", lines.size());
  for (const std::string& line : lines) std::printf("  %s\n", line.c_str());
  // Standard output may be buffered, so a failed write, on a full disk for instance, may show only
  // at this flush.
  return std::fflush(stdout) == 0 ? kDone : failure(kNotWritten, "cannot write the list");
}

// Where the report goes by default: beside the story, under the name quill3 gives it.
std::string besideStory(db::FileSystem& fs, const std::string& storyPath, int row) {
  // Only the last extension is dropped: "My.Story.sto" gives "My.Story".
  const std::string name = std::filesystem::path(storyPath).stem().string();
  return db::resolveCaseInsensitive(
      fs, db::directoryOf(storyPath) + name + "." + std::string(analysis::reportExtension(row)));
}

// True when path is one of the story's own files (index, data, dialog or their backups).
bool isStoryFile(db::FileSystem& fs, const std::string& storyPath, const std::string& path) {
  std::error_code ec;
  for (const char* ext : {"", "dat", "dlg", "bto", "bda", "bdl"}) {
    const std::string file = *ext == '\0' ? storyPath : db::storySibling(fs, storyPath, ext);
    // This compares the files themselves and not the spelling of their paths, so a link or a
    // relative path to a story file is caught too. If either file doesn't exist the call sets ec
    // and returns false, which is right for a new destination.
    if (std::filesystem::equivalent(file, path, ec)) return true;
  }
  return false;
}

// Hands the finished report to its destination: standard output, or a file written whole
// (beside it first, then renamed) or not at all.
int deliver(db::FileSystem& fs, const std::string& report, const std::string& destination) {
  if (destination == "-") {
    auto in = fs.open(report, db::OpenMode::kReadOnly);
    // If the open failed this is an empty string, and the test of in below ends the call before
    // anything is read.
    std::string bytes(in ? static_cast<std::size_t>(std::max<std::int64_t>(in->size(), 0)) : 0,
                      '\0');
    if (!in || !db::readAt(*in, 0, bytes.data(), bytes.size()) ||
        std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() ||
        std::fflush(stdout) != 0) {
      return failure(kNotWritten, "cannot write the report to standard output");
    }
    return kDone;
  }
  // The copy is made in the destination's own folder because a rename can't cross file systems,
  // and the report may have been written on another one.
  const std::string temporary = destination + ".~quill";
  if (!db::copyFile(fs, report, temporary) || !fs.rename(temporary, destination)) {
    (void)fs.remove(temporary);
    return failure(kNotWritten, "cannot write " + destination);
  }
  return kDone;
}

// The folder is made and deleted by main(); the snapshot and the report writers both work in it.
// The report name is checked before the story is touched, so a mistyped name ends as a usage
// error.
int run(const Arguments& args, const std::string& folder) {
  const int row = args.list ? 0 : analysis::reportNamed(args.report);
  if (!args.list && row == 0) {
    return usage("unknown report '" + args.report + "' (" + kProgram + " --help lists them)");
  }
  db::PosixFileSystem fs;
  SystemClock clock;
  db::DatabaseSet set(fs, clock);
  analysis::SnapshotFailure why;
  std::unique_ptr<analysis::StorySnapshot> snapshot;
  for (int attempt = 1; attempt <= kSnapshotAttempts && !snapshot; ++attempt) {
    if (attempt > 1) ::usleep(kRetryPause);
    snapshot = analysis::StorySnapshot::take(set, args.story, folder, why);
    // Only a copy that came out damaged is worth another try; any other failure ends the loop at
    // once.
    if (!snapshot && !why.damaged) break;
  }
  if (!snapshot) return failure(kBadStory, args.story + ": " + why.reason);
  if (args.list) return list(set);

  const std::string destination =
      args.output ? *args.output : besideStory(fs, snapshot->storyPath(), row);
  // Checked before the report is written, and for the default name as well as one given with -o.
  if (destination != "-" && isStoryFile(fs, snapshot->storyPath(), destination)) {
    return usage("will not write over the story's own file " + destination);
  }
  auto catalogue = questions::buildCatalogue();
  if (!catalogue) return failure(kBadStory, "the question catalogue could not be built");
  db::SaveBlockRecord block(set);
  // If the block can't be read, or holds another value, the catalogue keeps the question set it
  // was built with.
  if (block.read() == db::kDone && block.u16At(db::SaveBlockRecord::kStoryTypeAt) == 1) {
    catalogue->selectQuestionSet(questions::StoryType::Novel);
  }
  NoNewCharacters characters;
  SilentNotices notices;
  StderrPrompter prompter;
  SilentProgress messageLine;
  analysis::NoWorkingWindow window;
  analysis::ReportProgress progress(window);
  // These are matched to the context's fields by position, so the order must follow its
  // declaration.
  analysis::ReportContext ctx{set,         *catalogue, characters, notices, prompter,
                              messageLine, progress,   clock,      {},      folder};
  const analysis::ReportPath written = analysis::writeReport(ctx, row);
  if (!written) {
    // Here the cause lies in the story and not in the writing, hence the other exit code.
    if (row == analysis::kDialogCopyRow && analysis::isRevealsStory(set)) {
      return failure(kBadStory, std::string(analysis::kNoRevealsDialog));
    }
    return failure(kNotWritten, std::string(analysis::reportFailureMessage(row)));
  }
  // The result is kept so that the working copy is removed whether or not delivery succeeded.
  const int delivered = deliver(fs, *written, destination);
  (void)fs.remove(*written);
  return delivered;
}

}  // namespace

int main(int argc, char** argv) {
  Arguments args;
  if (const auto problem = parse(argc, argv, args)) return usage(*problem);
  if (args.help) return help();
  std::error_code ec;
  const std::string temporary = std::filesystem::temp_directory_path(ec).string();
  // If the system names no temporary folder, /tmp is used. mkdtemp overwrites the six X's in
  // place, so the string must be writable and afterwards holds the real name.
  std::string folder = (ec ? std::string("/tmp") : temporary) + "/quill3-report.XXXXXX";
  if (::mkdtemp(folder.data()) == nullptr) {
    return failure(kNotWritten, "cannot make a temporary folder " + folder);
  }
  const int code = run(args, folder);
  // By now run() has returned and its database set and snapshot are destroyed. Passing ec keeps a
  // failed clean-up from throwing or changing the exit code.
  std::filesystem::remove_all(folder, ec);
  return code;
}
