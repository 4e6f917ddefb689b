// A story database in memory with recording fakes of the screen ports, for tests of the
// question engine and of the character and plot point operations.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/ports.h"
#include "db/faulty_file.h"
#include "db/memory_file.h"
#include "db/record_store.h"
#include "db/story_records.h"
#include "fixed_random.h"
#include "questions/catalogue.h"
#include "questions/question_view.h"
#include "questions/session_context.h"
#include "questions/story_state.h"

namespace quill::testing {

class FixedClock final : public Clock {
 public:
  std::time_t now() const override { return 1700000000; }
};

class RecordingNotices final : public Notices {
 public:
  bool notify(int number, std::intptr_t info) override {
    sent.emplace_back(number, info);
    return false;
  }
  int count(int number) const {
    int n = 0;
    for (const auto& s : sent) n += s.first == number;
    return n;
  }
  std::vector<std::pair<int, std::intptr_t>> sent;
};

class RecordingPrompter final : public Prompter {
 public:
  void error(std::string_view text) override { errors.emplace_back(text); }
  void info(std::string_view text) override { infos.emplace_back(text); }
  Answer confirm(std::string_view text) override {
    confirms.emplace_back(text);
    return reply;
  }
  std::vector<std::string> errors, infos, confirms;
  Answer reply = Answer::Yes;
};

// The point counter, written to the story's SaveBlockRecord as the shell does.
class CounterStory final : public questions::StoryState {
 public:
  explicit CounterStory(db::DatabaseSet& set) : set_(set) {}
  std::uint32_t takePointId() override { return next++; }
  std::uint32_t peekPointId() const override { return next; }
  int storeSaveBlock() override {
    ++stores;
    db::SaveBlockRecord block(set_);
    block.initialise(1, 0, 0);
    block.setU32At(db::SaveBlockRecord::kNextPointIdAt, next);
    // Rewritten in place, as the shell's save block is.
    const int code = block.update();
    return code == db::kNoSuchRecord ? block.add() : code;
  }
  std::uint32_t next = 1;
  int stores = 0;

 private:
  db::DatabaseSet& set_;
};

// A question window that keeps what the session shows.
class FakeView final : public questions::QuestionView {
 public:
  void setTitle(std::string_view t) override { title = t; }
  void setQuestionText(std::string_view t) override { question = t; }
  std::string answerText() const override { return answer; }
  void setAnswerText(std::string_view t) override { answer = t; }
  void showEntries(const std::vector<questions::ListEntry>& e, int f) override {
    entries = e;
    focus = f;
  }
  void setListMode(bool on) override { listMode = on; }
  void setHelpContext(int c) override { help = c; }
  void setModified(bool m) override { modified = m; }
  void commitEntryEditors() override { ++commits; }
  void closeEntryEditors() override { ++closes; }

  std::string title, question, answer;
  std::vector<questions::ListEntry> entries;
  int focus = -1, help = 0, commits = 0, closes = 0;
  bool listMode = false, modified = false;
};

// A freshly created story (index, data and dialog file) in memory; `faults` can make its
// file operations fail.
class StoryFixture : public ::testing::Test {
 protected:
  StoryFixture() : faults(fs), set(faults, clock), story(set) {
    EXPECT_EQ(set.create(db::kStoryDb, "story.sto", true), db::kDone);
    dialogStart = fs.bytes(set.slot(db::kStoryDb).dialogPath()).size();
  }

  // How the dialog file stores logged text: each line feed as CR LF, so a line logged with
  // "\r\n" ends in CR CR LF on disk.
  static std::string asStored(std::string_view logged) {
    std::string out;
    for (char c : logged) {
      if (c == '\n') out += '\r';
      out += c;
    }
    return out;
  }

  // What the dialog file gained since the story was created, as stored on disk.
  std::string dialogLog() {
    const auto& bytes = fs.bytes(set.slot(db::kStoryDb).dialogPath());
    return std::string(bytes.begin() + static_cast<std::ptrdiff_t>(dialogStart), bytes.end());
  }

  // Stores an answer record directly.
  void putAnswer(int q, std::int16_t first, std::int16_t second, const std::string& text) {
    db::QuestionAnswerRecord a(set);
    a.question = static_cast<std::int16_t>(q);
    a.firstId = first;
    a.secondId = second;
    a.text = text;
    ASSERT_EQ(a.add(), db::kDone);
  }
  bool hasAnswer(int q, std::int16_t first, std::int16_t second, std::string* text = nullptr) {
    db::QuestionAnswerRecord a(set);
    a.question = static_cast<std::int16_t>(q);
    a.firstId = first;
    a.secondId = second;
    if (a.read() != db::kDone) return false;
    if (text) *text = a.text;
    return true;
  }
  // Stores a list with the given names as points, taking identifiers from the counter.
  std::vector<std::uint32_t> putList(int q, const std::vector<std::string>& names) {
    db::PointListRecord list(set);
    list.question = static_cast<std::int16_t>(q);
    std::vector<std::uint32_t> ids;
    for (const std::string& name : names) {
      db::PointRecord p(set);
      p.pointId = story.takePointId();
      p.text = name;
      EXPECT_EQ(p.add(), db::kDone);
      list.ids[list.count++] = p.pointId;
      ids.push_back(p.pointId);
    }
    EXPECT_EQ(list.add(), db::kDone);
    putAnswer(q, 0, 0, "");
    return ids;
  }
  // The size of the story's data file.
  std::size_t dataSize() { return fs.bytes(set.slot(db::kStoryDb).dataPath()).size(); }
  // Every key of the story, in index order.
  std::vector<std::string> keys() {
    std::vector<std::string> all;
    db::RawRecord r(set);
    r.key = "";
    for (int found = r.seek(0); found == 1; found = r.seekNext(0)) {
      all.push_back(r.key);
    }
    return all;
  }

  db::MemoryFileSystem fs;
  db::FaultyFileSystem faults;
  FixedClock clock;
  db::DatabaseSet set;
  CounterStory story;
  std::size_t dialogStart = 0;
  RecordingNotices notices;
  RecordingPrompter prompter;
  SilentProgress progress;
};

}  // namespace quill::testing
