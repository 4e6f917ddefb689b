// What keeps the writer's unsaved texts from being lost: the recovery journal kept at idle
// beside the open story, the save when the terminal hangs up or the program is told to end
// (SIGHUP, SIGTERM), and the offer of a journal's texts when its story is opened again.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "app/recovery_journal.h"
#include "app/story_file_ops.h"
#include "questions/session_context.h"

namespace quill::ui {

class TQuillApp;
class QuillDesk;

class UnsavedWork {
 public:
  // Everything passed outlives this object.
  UnsavedWork(TQuillApp& app, StoryFiles& story, QuillDesk& desk, questions::QuestionContext& ctx)
      : app_(app), story_(story), desk_(desk), ctx_(ctx) {}

  // Registers the idle task that keeps the journal and catches the two signals.
  void install();

  // The texts the windows hold that the story does not: answers and follow-up replies being
  // typed, points being edited.
  std::vector<UnsavedText> gather() const;

  // Brings the journal up to date now (after the windows stored what they could).
  void keepJournal();

  // After a story was opened: when its journal holds texts the story does not, offers them
  // ("Yes" stores them, "No" drops them, "Cancel" keeps them for the next time).
  void offerRecovery();

  // The journal of a story that was deleted or made anew goes with it; a renamed story's
  // journal takes the new name.
  static void forgetJournal(const std::string& storyPath);
  static void moveJournal(const std::string& from, const std::string& to);

 private:
  using Clock = std::chrono::steady_clock;
  void idle();
  void saveAndEnd();

  TQuillApp& app_;
  StoryFiles& story_;
  QuillDesk& desk_;
  questions::QuestionContext& ctx_;
  // The journal this run wrote last, and what it holds.
  std::string written_path_;
  std::vector<unsigned char> written_;
  // Texts of an earlier run the writer chose to keep for later: written with the new ones.
  std::string postponed_path_;
  std::vector<UnsavedText> postponed_;
  Clock::time_point next_full_check_{};
  Clock::time_point last_key_{};
  Clock::time_point first_pending_key_{};
  std::uint64_t keys_seen_ = 0;
  bool keys_pending_ = false;
  bool signals_installed_ = false;
  bool ending_ = false;
  int escapes_sent_ = 0;
};

}  // namespace quill::ui
