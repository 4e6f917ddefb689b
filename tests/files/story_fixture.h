// A story desk for the lifecycle tests: recording fakes of the Desk and the notices, the
// database set over real files in a scratch directory, and helpers that build stories.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/copy_file.h"
#include "app/desk_port.h"
#include "app/story_file_ops.h"
#include "base/notice_numbers.h"
#include "db/record_store.h"
#include "db/story_records.h"
#include "fakes.h"

namespace quill::testing {

// Keeps the windows the story asked for; answers the save-block notices as those windows
// would (each question window appends its record, the Goto Question window its bounds).
class RecordingDesk final : public Desk, public Notices {
 public:
  struct Window {
    int question;
    std::optional<Bounds> bounds;
  };
  void lock() override { ++locks; }
  void unlock() override { --locks; }
  bool openQuestionWindow(int question, std::optional<Bounds> bounds) override {
    if (refuseWindows) return false;
    windows.push_back({question, bounds});
    return true;
  }
  void openNotepad(Bounds bounds) override { notepad = bounds; }
  void closeStoryWindows() override {
    windows.clear();
    notepad.reset();
    ++windowClosings;
  }
  void enableStoryCommands(bool on) override { storyCommands = on; }
  void enableRevealsCommands(bool on) override { revealsCommands = on; }
  void enableNewQuestionWindow(bool on) override { newWindowCommand = on; }
  void setStoryIndicator(std::string_view name, bool reveals) override {
    indicator = std::string(name) + (reveals ? " - Reveals" : "");
  }
  void selectQuestionTexts(int storyType) override { questionTexts = storyType; }
  void showFollowUpCount(int count) override { followUps = count; }
  void refreshAnsweredFlags() override { ++answeredRefreshes; }
  bool automaticReports() const override { return reports; }
  void generateAutomaticReports() override { ++reportRuns; }
  void restartAutoSave() override { ++autoSaveRestarts; }

  bool notify(int number, std::intptr_t info) override {
    sent.push_back(number);
    auto* desk = reinterpret_cast<DeskRecord*>(info);
    if (number == notice::IsGotoQuestionOpen && gotoWindow) {
      desk->setGotoBounds(*gotoWindow);
      return true;
    }
    if (number == notice::AppendSaveBlock) {
      // Question windows answer front to back: the front window is the last opened.
      for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        desk->addQuestionWindow(it->question, it->bounds.value_or(Bounds{0, 0, 70, 20}));
      if (notepad) desk->setNotepadBounds(*notepad);
      return !windows.empty();
    }
    return false;
  }

  std::vector<Window> windows;
  std::optional<Bounds> notepad;
  std::optional<Bounds> gotoWindow;
  std::vector<int> sent;
  std::string indicator;
  bool storyCommands = false, revealsCommands = false, newWindowCommand = true;
  bool refuseWindows = false, reports = false;
  int locks = 0, windowClosings = 0, questionTexts = -1, followUps = -1, answeredRefreshes = 0,
      reportRuns = 0, autoSaveRestarts = 0;
};

// The program's copier that refuses its Nth copy (counting from 1) as a full disk would.
class FailingCopier final : public db::FileCopier {
 public:
  FailingCopier(db::FileCopier& real, int failAt) : real_(real), failAt_(failAt) {}
  std::string copyToTemporary(const std::string& source, const std::string& destination) override {
    if (++calls == failAt_) return {};
    return real_.copyToTemporary(source, destination);
  }
  int calls = 0;

 private:
  db::FileCopier& real_;
  int failAt_;
};

// One test's story desk over a scratch directory.
struct StoryDesk {
  ScratchDir dir;
  db::PosixFileSystem fs;
  FixedClock clock{1766404800};  // 2025-12-22 12:00 UTC
  db::DatabaseSet dbs{fs, clock};
  RecordingDesk desk;
  RecordingPrompter prompter;
  RecordingProgress progress;
  ProgramFileCopier copier{prompter, progress};
  StoryFiles story{StoryPorts{dbs, desk, desk, prompter, progress, clock, copier}};

  std::string operator/(const std::string& name) const { return dir / name; }
};

// Writes an answer into database 0.
inline int putAnswer(db::DatabaseSet& dbs, int q, const std::string& text, int first = 0,
                     int second = 0) {
  db::QuestionAnswerRecord r(dbs);
  r.question = static_cast<std::int16_t>(q);
  r.firstId = static_cast<std::int16_t>(first);
  r.secondId = static_cast<std::int16_t>(second);
  r.text = text;
  return r.add();
}

inline std::string getAnswer(db::DatabaseSet& dbs, int q, int first = 0, int second = 0) {
  db::QuestionAnswerRecord r(dbs);
  r.question = static_cast<std::int16_t>(q);
  r.firstId = static_cast<std::int16_t>(first);
  r.secondId = static_cast<std::int16_t>(second);
  return r.read() == db::kDone ? r.text : "<absent>";
}

// Rewrites the version word of database 0's save block.
inline void setVersion(db::DatabaseSet& dbs, std::uint16_t version) {
  db::SaveBlockRecord save(dbs);
  ASSERT_EQ(save.read(), db::kDone);
  save.setU16At(db::SaveBlockRecord::kVersionAt, version);
  ASSERT_EQ(save.update(), db::kDone);
}

inline std::uint16_t storedVersion(db::DatabaseSet& dbs) {
  db::SaveBlockRecord save(dbs);
  return save.read() == db::kDone ? save.u16At(db::SaveBlockRecord::kVersionAt) : 0;
}

}  // namespace quill::testing
