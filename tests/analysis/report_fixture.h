// A story in memory for the QuickCheck and report tests: the real character and plot point
// operations over a fault-injecting file system, recording screen ports, and the report
// context over them.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/report_progress.h"
#include "analysis/reports.h"
#include "db/faulty_file.h"
#include "db/memory_file.h"
#include "db/story_records.h"
#include "questions/catalogue.h"
#include "questions/story_fixture.h"
#include "story/character_operations.h"
#include "story/plot_point_operations.h"

namespace quill::testing {

// Keeps every line shown and counts closes.
class RecordingLine final : public ProgressLine {
 public:
  void show(std::string_view text) override { shown.emplace_back(text); }
  void append(std::string_view) override {}
  void close() override { ++closes; }
  std::vector<std::string> shown;
  int closes = 0;
};

class RecordingWorkingWindow final : public analysis::WorkingWindow {
 public:
  void open() override { ++opens; }
  void setText(std::string_view text) override { texts.emplace_back(text); }
  void setSpinner(unsigned char glyph) override { spins.push_back(glyph); }
  void close() override { ++closes; }
  int opens = 0, closes = 0;
  std::vector<std::string> texts;
  std::vector<unsigned char> spins;
};

class ReportFixture : public ::testing::Test {
 protected:
  static constexpr const char* kStoryPath = "stories/heist.sto";

  ReportFixture()
      : set(fs, clock),
        story(set),
        catalogue(questions::buildCatalogue()),
        characters(set, *catalogue, story, notices, prompter),
        progress(window),
        ctx{set, *catalogue, characters, notices, prompter, line, progress, clock, {}, {}} {
    // Dialog-file time stamps are local time: pin the zone so the bytes do not depend on it.
    setenv("TZ", "UTC", 1);
    tzset();
    EXPECT_EQ(set.create(db::kStoryDb, kStoryPath, true), db::kDone);
    EXPECT_EQ(story.storeSaveBlock(), db::kDone);
  }

  std::uint32_t addCharacter(std::string_view name, std::string_view type) {
    const std::uint32_t id = characters.newCharacter(name, type);
    EXPECT_NE(id, 0u) << name;
    return id;
  }
  std::uint32_t addPlotPoint(int act, std::string_view text) {
    const std::uint32_t id = story.takePointId();
    EXPECT_TRUE(story::addPlotPoint(set, story, prompter, -1, act, text, id));
    return id;
  }
  void putAnswer(int q, std::uint32_t first, std::uint32_t second, const std::string& text) {
    db::QuestionAnswerRecord a(set);
    a.question = static_cast<std::int16_t>(q);
    a.firstId = static_cast<std::int16_t>(first);
    a.secondId = static_cast<std::int16_t>(second);
    a.text = text;
    ASSERT_EQ(a.add(), db::kDone);
  }
  void putFollowUp(int q, std::uint32_t first, std::uint32_t second, int n,
                   const std::string& question, const std::string& reply) {
    db::FollowUpRecord f(set);
    f.question = static_cast<std::int16_t>(q);
    f.firstId = static_cast<std::int16_t>(first);
    f.secondId = static_cast<std::int16_t>(second);
    f.followUp = static_cast<std::int16_t>(n);
    f.questionText = question;
    f.reply = reply;
    ASSERT_EQ(f.add(), db::kDone);
  }
  void putRatings(std::uint32_t protagonist, std::uint32_t antagonist,
                  std::array<std::int16_t, 10> ratings) {
    db::QuickCheckRecord r(set);
    r.protagonistId = protagonist;
    r.antagonistId = antagonist;
    r.ratings = ratings;
    ASSERT_EQ(r.add(), db::kDone);
  }

  // The bytes of a file of the in-memory file system; "" and a failure when it is missing.
  std::string fileText(const std::string& path) {
    EXPECT_TRUE(memory.exists(path)) << path;
    if (!memory.exists(path)) return "";
    const auto& bytes = memory.bytes(path);
    return std::string(bytes.begin(), bytes.end());
  }
  // The report files of the story folder (every file but the story's own three).
  std::vector<std::string> reportFiles() {
    std::vector<std::string> names;
    for (const std::string& name : memory.list("stories/")) {
      if (name != "heist.sto" && name != "heist.dat" && name != "heist.dlg") names.push_back(name);
    }
    return names;
  }

  db::MemoryFileSystem memory;
  db::FaultyFileSystem fs{memory};
  FixedClock clock;
  db::DatabaseSet set;
  CounterStory story;
  std::unique_ptr<questions::QuestionCatalogue> catalogue;
  RecordingNotices notices;
  RecordingPrompter prompter;
  story::CharacterOperations characters;
  RecordingLine line;
  RecordingWorkingWindow window;
  analysis::ReportProgress progress;
  analysis::ReportContext ctx;
};

}  // namespace quill::testing
