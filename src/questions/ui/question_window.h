// TQuestionWindow: one question of the catalogue with its answer memo or entry list, the
// buttons that step through the questions, and the notices that keep it in step with the
// other windows. Up to four are open at once (QuestionWindows keeps them); the session behind
// each does the work.
#pragma once

#include <final/final.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/desk_record.h"
#include "questions/session.h"
#include "questions/ui/point_editor_window.h"
#include "questions/ui/question_point_list.h"
#include "questions/ui/question_windows.h"
#include "widgets/ui/controls.h"
#include "widgets/ui/notice_bus.h"
#include "widgets/ui/quill_memo.h"
#include "widgets/ui/tool_host.h"

namespace quill::ui {

class TQuestionWindow;

// A memo of the question window: Ctrl+Left and Ctrl+Right step through the questions instead
// of moving by words, and the answer memo tells its window of the first change.
class TQuestionMemo final : public TAnswerMemo {
 public:
  TQuestionMemo(TQuestionWindow& owner, bool answer);
  void onKeyPress(finalcut::FKeyEvent* ev) override;
  bool run(editor::EditAction action) override;

 private:
  TQuestionWindow& owner_;
  bool answer_;
};

class TQuestionWindow final : public finalcut::FDialog,
                              public NoticeReceiver,
                              public CommandTarget,
                              public widgets::ControlCommandTarget,
                              public questions::QuestionView,
                              public PointListOwner {
 public:
  // A window of `family` on its desktop; the family outlives it. Nothing is shown until
  // start().
  explicit TQuestionWindow(QuestionWindows& family);
  ~TQuestionWindow() override;

  // Shows question q with its answer and counts the window in its family (at four open,
  // command 177 is disabled).
  void start(int q);
  questions::QuestionSession& session() { return session_; }
  int question() const { return session_.question(); }

  // Closes the window as the story closes: no last-window question, entry editors closed.
  void closeForStory();

  // Bounds relative to the desktop area, as window records keep them.
  Bounds deskBounds() const;
  // Places the window at desk-relative bounds, clamped onto the desktop area.
  void placeAt(const Bounds& b);

  // Brings the window to the front and focuses its answer memo or entry list.
  void select();
  // Selects the window on the next idle pass (QuestionWindows::selectSoon).
  void selectSoon();
  // Selects the window unless it is closing or hidden.
  void selectIfOpen();
  // The answer memo changed: the window is modified.
  void answerEdited();
  // Before the window acts on a command or notice: a change the answer memo holds that the
  // window was not told of (a speller replacement, say) makes the window modified.
  void syncAnswerModified();

  bool onNotice(int number, std::intptr_t info) override;
  bool onCommand(int command) override;
  // The commands of its buttons.
  void onControlCommand(int command, finalcut::FWidget* info, bool broadcast) override;

  // questions::QuestionView
  void setTitle(std::string_view title) override;
  void setQuestionText(std::string_view text) override;
  std::string answerText() const override;
  void setAnswerText(std::string_view text) override;
  void showEntries(const std::vector<questions::ListEntry>& entries, int focus) override;
  void setListMode(bool on) override;
  void setHelpContext(int context) override;
  void setModified(bool modified) override;
  void commitEntryEditors() override;
  void closeEntryEditors() override;

  // PointListOwner: the entry list its point editors edit.
  int listQuestion() const override { return session_.question(); }
  const std::vector<questions::ListEntry>& entries() const override {
    return session_.state().entries;
  }
  void focusEntry(int index) override;
  void entryStored(int index, const std::string& text) override {
    session_.setEntryText(index, text);
  }
  void entryEdited() override { session_.markModified(); }

 protected:
  void onKeyPress(finalcut::FKeyEvent* ev) override;
  void onClose(finalcut::FCloseEvent* ev) override;
  void onWindowActive(finalcut::FEvent* ev) override;
  void onWindowInactive(finalcut::FEvent* ev) override;
  void adjustSize() override;
  bool focusFirstChild() & override;

 private:
  finalcut::FButton* addButton(std::string caption, int command);
  void layout();
  void focusWork();
  void updateCommands(bool selected);
  void addEntry();
  void deleteEntry();
  void moveEntry(bool down);
  void openEntryEditor(bool isNew);
  int focusedEntry() const;
  void refreshEntries(int focus);
  void setCommand(int command, bool on);
  // The window as the notices about its point editors carry it.
  std::intptr_t listInfo() const { return std::intptr_t(static_cast<const PointListOwner*>(this)); }

  QuestionWindows& family_;
  const widgets::ToolHost& host_;
  questions::QuestionContext& ctx_;
  questions::QuestionSession session_;
  std::vector<std::unique_ptr<finalcut::FButton>> buttons_;
  TQuestionMemo question_memo_;
  TQuestionMemo answer_memo_;
  TQuestionPointListBox entry_list_;
  std::vector<finalcut::FButton*> list_buttons_;
  int question_rows_ = 7;
  bool list_mode_ = false;
  bool closing_ = false;
  bool counted_ = false;
  bool modified_ = false;
  Bounds last_bounds_{};
};

}  // namespace quill::ui
