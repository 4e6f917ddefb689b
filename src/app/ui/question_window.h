// TQuestionWindow: one question of the catalogue with its answer memo or entry list, the
// buttons that step through the questions, and the notices that keep it in step with the
// other windows. Up to four are open at once; the session behind each does the work.
#pragma once

#include <final/final.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/save_block.h"
#include "app/ui/question_point_list.h"
#include "app/ui/quill_app.h"
#include "app/ui/quill_memo.h"
#include "questions/session.h"
#include "widgets/glyphs.h"
#include "widgets/ui/controls.h"
#include "widgets/ui/notice_bus.h"

namespace quill::ui {

inline constexpr int kMaxQuestionWindows = 4;

class TQuestionWindow;

// A button caption of one code page 437 character (the triangles of the stepping buttons).
inline finalcut::FString glyphCaption(int code) {
  return finalcut::FString{std::wstring(1, wchar_t(glyph::cp437(std::uint8_t(code))))};
}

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
                              public questions::QuestionView {
 public:
  // `ctx` outlives the window. Nothing is shown until start().
  TQuestionWindow(finalcut::FWidget* parent, questions::QuestionContext& ctx);
  ~TQuestionWindow() override;

  // Shows question q with its answer and counts the window; at four open, command 177 is
  // disabled.
  void start(int q);
  questions::QuestionSession& session() { return session_; }
  int question() const { return session_.question(); }
  // Open question windows (0 to 4); reset when a story closes.
  static int openCount();

  // Closes the window as the story closes: no last-window question, entry editors closed.
  void closeForStory();

  // Bounds relative to the desktop area, as window records keep them.
  Bounds deskBounds() const;
  // Places the window at desk-relative bounds, clamped onto the desktop area.
  void placeAt(const Bounds& b);

  // Brings the window to the front and focuses its answer memo or entry list.
  void select();
  // Selects the window on the next idle pass, once the event that asked has been handled
  // (selecting a window from inside another window's key handling leaves the library's focus
  // split between the two).
  void selectSoon();
  // The idle hook that carries out selectSoon.
  static void selectPending();

  // Puts the entry list's cursor on entry `index` (from 0; command 197).
  void focusEntry(int index);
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
