// QuestionWindows: the question windows of the open story as one family. It opens them, counts
// them (four at most: command 177 follows the count), selects a window on the next idle pass
// when asked to, and lends the windows and their point editors the shell and the story.
#pragma once

#include <optional>

#include "base/desk_record.h"
#include "db/record_store.h"
#include "questions/session_context.h"
#include "widgets/ui/tool_host.h"

namespace quill::ui {

class TQuestionWindow;

class QuestionWindows {
 public:
  // `host` and `ctx` outlive this object and its windows; its idle task is registered with
  // host.commands.
  QuestionWindows(const widgets::ToolHost& host, questions::QuestionContext& ctx);
  QuestionWindows(const QuestionWindows&) = delete;
  QuestionWindows& operator=(const QuestionWindows&) = delete;

  // Opens a question window on `question`, centred with 70 by 20 cells (less on a smaller
  // desktop) or at desk-relative `bounds`, and selects it. Null when four are open.
  TQuestionWindow* open(int question, std::optional<Bounds> bounds);
  // Question windows open now (0 to 4).
  int openCount() const { return count_; }
  // The story is closing: the windows go, the count starts again from none.
  void storyClosing() { count_ = 0; }

  // A window counts itself when it starts and uncounts itself when it closes or goes.
  void count();
  void uncount();
  // Selects `window` on the next idle pass, once the event that asked has been handled
  // (selecting a window from inside another window's key handling leaves the library's focus
  // split between the two).
  void selectSoon(TQuestionWindow& window) { pending_ = &window; }
  // A window that goes is never selected later.
  void forget(const TQuestionWindow& window);

  const widgets::ToolHost& host() const { return host_; }
  questions::QuestionContext& context() { return ctx_; }

 private:
  void selectPending();

  const widgets::ToolHost& host_;
  questions::QuestionContext& ctx_;
  int count_ = 0;
  TQuestionWindow* pending_ = nullptr;
};

}  // namespace quill::ui
