// Writing every automatic report of a heavy story against the floor of writing the same bytes
// with one write per file, and finding a text in the story against a plain scan of the same
// text bytes already in memory. The story is built through the store on real files: 100
// characters (25 of each type) with full profiles, 400 plot points, every question answered
// for every combination of characters and plot points, three follow-ups per answer.
//
//   report_bench [--runs=N]   (N defaults to 7; the best run of each side counts)
// The last lines are "all reports X ms; floor Y ms; ratio R" and, per search,
// "find ...: X ms, N matches; plain scan Y ms; ratio R" (the plain scan reads nothing).
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "analysis/reports.h"
#include "analysis/stored_answers.h"
#include "analysis/story_contents.h"
#include "analysis/story_search.h"
#include "base/ports.h"
#include "db/file_io.h"
#include "db/record_store.h"
#include "db/story_records.h"
#include "questions/catalogue.h"
#include "questions/placeholders.h"
#include "story/character_operations.h"
#include "story/plot_point_operations.h"
#include "story/profile_fields.h"

namespace {

using namespace quill;
using Wall = std::chrono::steady_clock;

// Wall is a steady clock, so a change of the system time cannot bend a result; the double keeps
// fractions of a millisecond.
double msSince(Wall::time_point start) {
  return std::chrono::duration<double, std::milli>(Wall::now() - start).count();
}

// Hands out point ids from memory, starting at 1 and rising by one per take. peekPointId shows the
// next id without using it up. It keeps a reference to the set, so the set must outlive it.
class Counter final : public questions::StoryState {
 public:
  explicit Counter(db::DatabaseSet& set) : set_(set) {}
  std::uint32_t takePointId() override { return next_++; }
  std::uint32_t peekPointId() const override { return next_; }
  // Stores the counter as it stands at the moment of the call, in a newly initialised block, and
  // passes on the store's result code for the caller to check.
  int storeSaveBlock() override {
    db::SaveBlockRecord block(set_);
    block.initialise(1, 0, std::time(nullptr));
    block.setU32At(db::SaveBlockRecord::kNextPointIdAt, next_);
    return block.add();
  }

 private:
  db::DatabaseSet& set_;
  std::uint32_t next_ = 1;
};

// Answers Yes to each confirmation at once, so no operation waits for a person during the build or
// the timed runs. Errors still reach stderr, while information is dropped.
class Quiet final : public Prompter {
 public:
  void error(std::string_view text) override {
    // A string_view need not end in a NUL, so its length is passed as the precision, which printf
    // expects as an int.
    std::fprintf(stderr, "error: %.*s\n", static_cast<int>(text.size()), text.data());
  }
  void info(std::string_view) override {}
  Answer confirm(std::string_view) override { return Answer::Yes; }
};

// A text of about n characters in paragraphs, as the memo stores it.
std::string prose(std::size_t n, unsigned seed) {
  static const char* words[] = {"the",   "ledger", "burns",   "quietly", "while", "Vera",
                                "waits", "by",     "harbour", "and",     "rain",  "falls"};
  std::string out;
  unsigned s = seed;
  std::size_t line = 0;
  while (out.size() < n) {
    // Unsigned arithmetic wraps by definition, so a seed gives the same text on each run. The word
    // comes from the higher bits, as the low bits of such a generator repeat quickly. Seed 7 steps
    // to 3429651764; shifted by 16 that is 52332, and 52332 % 12 is 0, so the text starts with
    // "the".
    s = s * 1103515245 + 12345;
    const char* w = words[(s >> 16) % 12];
    out += w;
    line += std::strlen(w) + 1;
    // The break comes after the word that takes the count past 60, so lines are a little longer
    // than 60 and words are never split. The count includes one separator per word.
    if (line > 60) {
      out += (s >> 8) % 4 == 0 ? "\xFF\r\n" : " \r\n";
      line = 0;
    } else {
      out += ' ';
    }
  }
  // The loop leaves one separator of at most three bytes at the end. Trimming it makes the text
  // end in a letter, and the result can be up to three characters shorter than n, or a few longer.
  while (!out.empty() &&
         (out.back() == ' ' || out.back() == '\n' || out.back() == '\r' || out.back() == '\xFF'))
    out.pop_back();
  return out;
}

// Ends the program at the first store call that does not return kDone, so no time is measured on a
// half-built story.
void must(int code, const char* what) {
  if (code != db::kDone) {
    std::fprintf(stderr, "%s failed with %d\n", what, code);
    std::exit(1);
  }
}

struct Heavy {
  int answers = 0;
  int followUps = 0;
};

// Characters and plot points must be added before the questions: the number of answers is taken
// from the list lengths, and each answer needs the ids that its placeholders resolve to.
Heavy buildStory(db::DatabaseSet& set, questions::QuestionCatalogue& catalogue, Counter& counter,
                 Notices& notices, Prompter& prompter) {
  Heavy heavy;
  story::CharacterOperations characters(set, catalogue, counter, notices, prompter);
  const char* types[] = {"Protagonist", "Antagonist", "Love Interest", "Additional Char"};
  for (int t = 0; t < 4; ++t) {
    for (int i = 0; i < 25; ++i) {
      const std::string name = std::string(types[t]) + " " + std::to_string(i + 1);
      const std::uint32_t id = characters.newCharacter(name, types[t]);
      if (id == 0) std::exit(1);
      // Parts count from 1. Each is read before it is changed, because update writes the whole
      // block back and the fields not set here must keep what newCharacter stored.
      for (int part = 1; part <= story::kProfilePartCount; ++part) {
        db::ProfilePartRecord record(set);
        record.part = part;
        record.pointId = id;
        must(record.read(), "profile read");
        for (const story::ProfileField& f : story::profilePartFields(part)) {
          // The shorter of the two limits applies, so the text fits both the field's length limit
          // and its capacity in the block.
          const std::size_t length =
              static_cast<std::size_t>(std::min(f.maxLength, story::profileFieldCapacity(f)));
          // prose may fall three characters short of what is asked, so eight extra are requested;
          // resize then only cuts and never pads with NULs. The seed mixes character id and field
          // index: id 3 and index 5 give 197.
          std::string text = prose(length + 8, static_cast<unsigned>(id * 64 + f.index));
          text.resize(length);
          if (!story::setProfileFieldText(f, text, record.block)) std::exit(1);
        }
        must(record.update(), "profile update");
      }
    }
  }
  const int acts[] = {db::kActOne, db::kActTwoA, db::kActTwoB, db::kActThree};
  for (const int act : acts) {
    for (int i = 0; i < 100; ++i) {
      // The id is taken first because it serves twice, as the seed of the text and as the id of
      // the new point.
      const std::uint32_t id = counter.takePointId();
      if (!story::addPlotPoint(set, counter, prompter, -1, act,
                               prose(120, static_cast<unsigned>(id)), id))
        std::exit(1);
    }
  }
  for (int q = 1; q <= questions::kQuestionCount; ++q) {
    if (questions::isListQuestion(q)) continue;
    const questions::QuestionLink link = questions::questionLink(q);
    // One answer is enough when the question has no primary list or joins all entries. Otherwise
    // there is one per entry, or one per pair when a second list is linked: 25 entries against 100
    // give 2,500 answers and 7,500 follow-ups. An empty list gives none.
    int combinations = 1;
    if (link.primaryList != 0 && link.joinAll == 0) {
      combinations = questions::listEntryCount(set, link.primaryList);
      if (link.secondaryList != 0)
        combinations *= questions::listEntryCount(set, link.secondaryList);
    }
    for (int c = 1; c <= combinations; ++c) {
      std::string text(questions::rawQuestionText(questions::StoryType::Screenplay, q));
      // Only the two ids found for combination c are used; the text copy is dropped after the
      // call.
      const questions::Expansion found = questions::expandPlaceholders(set, q, c, text);
      db::QuestionAnswerRecord answer(set);
      answer.question = static_cast<std::int16_t>(q);
      answer.firstId = found.firstId;
      answer.secondId = found.secondId;
      answer.text = prose(300, static_cast<unsigned>(q * 10000 + c));
      must(answer.add(), "answer add");
      ++heavy.answers;
      for (int n = 1; n <= 3; ++n) {
        db::FollowUpRecord f(set);
        // The follow-up repeats the answer's question and ids, which tie it to that answer;
        // followUp numbers the three from 1.
        f.question = answer.question;
        f.firstId = answer.firstId;
        f.secondId = answer.secondId;
        f.followUp = static_cast<std::int16_t>(n);
        f.questionText = "Why does that matter to the story so much, in the end?";
        f.reply = prose(150, static_cast<unsigned>(q * 30000 + c * 3 + n));
        must(f.add(), "follow-up add");
        ++heavy.followUps;
      }
    }
  }
  db::NotepadRecord notepad(set);
  notepad.text = prose(4000, 7);
  must(notepad.add(), "notepad add");
  return heavy;
}

// Every stored text the search reads, one after another.
std::string everyText(db::DatabaseSet& set) {
  std::string all;
  // The store is read again on each call, so main can time this function as the pure reading cost.
  const analysis::StoredAnswers answers = analysis::StoredAnswers::readAll(set);
  for (const analysis::StoredAnswer& answer : answers.all()) {
    all += answer.text;
    for (const analysis::StoredFollowUp& f : answer.followUps) all += f.question + f.reply;
  }
  for (const int list : analysis::kCharacterListQuestions) {
    for (const analysis::ListedPoint& c : analysis::listedPoints(set, list)) {
      all += c.text;
      const analysis::CharacterProfile profile = analysis::readProfile(set, c.id);
      for (const analysis::FilledField& f : profile.fields) all += f.text;
    }
  }
  for (const int act : analysis::kActListQuestions) {
    for (const analysis::ListedPoint& p : analysis::listedPoints(set, act)) all += p.text;
  }
  // The read may fail without harm: a story with no notepad just adds no text.
  db::NotepadRecord notepad(set);
  if (notepad.read() == db::kDone) all += notepad.text;
  return all;
}

// Finding text in the story (store reads included) against std::string_view::find over the
// same bytes in memory, counting every occurrence.
void benchSearch(db::DatabaseSet& set, const std::string& all, std::string_view text,
                 const analysis::StorySearchOptions& options, int runs) {
  // The start value is larger than any real time, so the first run replaces it. main keeps runs at
  // 1 or more, so a result is always there to print.
  double best = 1e30;
  analysis::StorySearchResult result;
  for (int r = 0; r < runs; ++r) {
    const Wall::time_point start = Wall::now();
    result = analysis::searchStory(set, text, options);
    best = std::min(best, msSince(start));
  }
  double scan = 1e30;
  std::size_t found = 0;
  for (int r = 0; r < runs; ++r) {
    const Wall::time_point start = Wall::now();
    found = 0;
    const std::string_view bytes = all;
    // Moving on by one character counts overlapping occurrences too: "aa" is found twice in "aaa".
    // The scan ignores matchCase and wholeWords, so its count need not equal the number of
    // matches.
    for (auto at = bytes.find(text); at != std::string_view::npos; at = bytes.find(text, at + 1))
      ++found;
    scan = std::min(scan, msSince(start));
  }
  std::printf("find \"%.*s\"%s%s: %.1f ms, %zu matches%s; plain scan %.2f ms (%zu); ratio %.0f\n",
              static_cast<int>(text.size()), text.data(), options.matchCase ? " match case" : "",
              options.wholeWords ? " whole words" : "", best, result.matches.size(),
              result.truncated ? " (capped)" : "", scan, found, best / scan);
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 7;
  for (int i = 1; i < argc; ++i) {
    // Other arguments are ignored. atoi gives 0 for text that is not a number, and max turns that
    // into one run.
    if (std::strncmp(argv[i], "--runs=", 7) == 0) runs = std::max(1, std::atoi(argv[i] + 7));
  }
  // mkdtemp writes the final name over the X characters, so this must be a writable array and not
  // a pointer to a literal.
  char dirTemplate[] = "/tmp/quill_report_bench_XXXXXX";
  if (!mkdtemp(dirTemplate)) {
    std::perror("mkdtemp");
    return 1;
  }
  const std::string dir = dirTemplate;
  db::PosixFileSystem fs;
  SystemClock clock;
  db::DatabaseSet set(fs, clock);
  Counter counter(set);
  SilentNotices notices;
  Quiet prompter;
  SilentProgress line;
  analysis::NoWorkingWindow window;
  analysis::ReportProgress progress(window);
  auto catalogue = questions::buildCatalogue();
  story::CharacterOperations characters(set, *catalogue, counter, notices, prompter);
  // The store must exist before the save block, which is its first record here; the counter still
  // stands at 1.
  must(set.create(db::kStoryDb, dir + "/heavy.sto", true), "create");
  must(counter.storeSaveBlock(), "save block");

  const Wall::time_point built = Wall::now();
  const Heavy heavy = buildStory(set, *catalogue, counter, notices, prompter);
  std::printf(
      "story: 100 characters, 400 plot points, %d answers, %d follow-ups (built in %.0f ms)\n",
      heavy.answers, heavy.followUps, msSince(built));

  analysis::ReportContext ctx{set,  *catalogue, characters, notices, prompter,
                              line, progress,   clock,      {},      {}};
  double best = 1e30;
  // Each run writes the full set of reports again, and the fastest is kept as the one least
  // disturbed by other load on the machine.
  for (int r = 0; r < runs; ++r) {
    const Wall::time_point start = Wall::now();
    const std::vector<int> failed = analysis::autoGenerateReports(ctx, 0xFFFFFFFF);
    best = std::min(best, msSince(start));
    if (!failed.empty()) {
      std::fprintf(stderr, "%zu reports failed\n", failed.size());
      return 1;
    }
  }

  // Where the time goes, report by report.
  std::string breakdown;
  // One extra pass over the same rows, each timed once. Its figures are single samples, so their
  // sum need not equal the best time above.
  for (const int id : analysis::automaticReportRows(0xFFFFFFFF)) {
    const Wall::time_point start = Wall::now();
    if (!analysis::writeReport(ctx, id)) return 1;
    char part[48];
    std::snprintf(part, sizeof part, "%s%d: %.1f", breakdown.empty() ? "" : ", ", id,
                  msSince(start));
    breakdown += part;
  }
  std::printf("by row (ms): %s\n", breakdown.c_str());

  // The same bytes, one write per file.
  std::vector<std::pair<std::string, std::string>> files;
  std::size_t total = 0;
  // The list is complete before the first floor file is created, so the copies are not picked up
  // as reports. The skipped extensions leave out files that are not reports, such as heavy.sto.
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    const std::string path = entry.path().string();
    const std::string ext = entry.path().extension().string();
    if (ext == ".sto" || ext == ".dat" || ext == ".dlg") continue;
    std::string bytes;
    auto in = fs.open(path, db::OpenMode::kReadOnly);
    bytes.resize(static_cast<std::size_t>(in->size()));
    // The contents are held in memory from here on, so the floor covers only open, write and
    // close. The prefix keeps the copies from overwriting the reports.
    if (!db::readAt(*in, 0, bytes.data(), bytes.size())) return 1;
    total += bytes.size();
    files.emplace_back(dir + "/floor_" + entry.path().filename().string(), std::move(bytes));
  }
  double floor = 1e30;
  for (int r = 0; r < runs; ++r) {
    const Wall::time_point start = Wall::now();
    for (const auto& [path, bytes] : files) {
      auto out = fs.open(path, db::OpenMode::kCreate);
      // A short write or a failed close ends the run, as the floor would then stand for fewer
      // bytes than the reports.
      if (!out ||
          out->write(bytes.data(), bytes.size()) != static_cast<std::int64_t>(bytes.size()) ||
          !out->close())
        return 1;
    }
    floor = std::min(floor, msSince(start));
  }
  std::printf("%zu report files, %.1f MB\n", files.size(), static_cast<double>(total) / 1e6);
  std::printf("all reports %.1f ms; floor %.1f ms; ratio %.1f\n", best, floor, best / floor);

  std::string all;
  double read = 1e30;
  // Timed apart from the searches, which read the store themselves, to show how much of a search
  // time can be reading.
  for (int r = 0; r < runs; ++r) {
    const Wall::time_point start = Wall::now();
    all = everyText(set);
    read = std::min(read, msSince(start));
  }
  std::printf("search: %.1f MB of stored text, read from the store in %.1f ms\n",
              static_cast<double>(all.size()) / 1e6, read);
  // No stored text contains this word, so the first two searches must go through everything
  // without a hit. "ledger" is one of the twelve words of prose and gives many matches.
  benchSearch(set, all, "xyzzy", {}, runs);
  benchSearch(set, all, "Xyzzy", {.matchCase = true}, runs);
  benchSearch(set, all, "ledger", {.wholeWords = true}, runs);
  // The store is closed before its directory is deleted together with the reports and the floor
  // copies.
  set.close(db::kStoryDb, false);
  std::filesystem::remove_all(dir);
  return 0;
}
