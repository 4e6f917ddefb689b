// TPointEditorWindow: the editor of one point of a question window's entry list (a character
// name or a plot point), stepping through the list with the triangle buttons or Ctrl+Left
// and Ctrl+Right.
#pragma once

#include <final/final.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "app/ui/quill_memo.h"
#include "db/record_store.h"
#include "widgets/ui/controls.h"
#include "widgets/ui/notice_bus.h"

namespace quill::ui {

class TQuestionWindow;

// The info of notices 214 and 215: a list's window and one of its points.
struct EditorTarget {
  const void* window;
  std::uint32_t pointId;
};

class TPointEditorWindow final : public finalcut::FDialog,
                                 public NoticeReceiver,
                                 public widgets::ControlCommandTarget {
 public:
  // Edits entry `index` of `owner`'s list; `isNew` selects the whole text. `owner` closes its
  // editors before it closes.
  TPointEditorWindow(finalcut::FWidget* parent, TQuestionWindow& owner, db::DatabaseSet& dbs,
                     int index, bool isNew);
  ~TPointEditorWindow() override;

  // Brings the editor to the front with its memo focused.
  void select();
  // True while the memo holds a change not yet stored in the point.
  bool hasUnsavedText() const;
  // The point edited, the list question it belongs to, and the memo's text as save() would
  // store it.
  std::uint32_t pointId() const { return point_id_; }
  int listQuestion() const;
  std::string textToStore() const;
  // Closes at once, dropping any change (command 212).
  void closeWithoutSaving();
  // Stores the text in the point and the list and logs it: without the memo's soft wraps, a
  // character's name on one line. "No text in point." restores the old text (kEmpty); a text
  // too long for its record or a failed write is told and stays in the memo (kFailed).
  enum class Saved { kStored, kEmpty, kFailed };
  Saved save();

  // 210, 211, 214, 215, 216, 218 for its own list.
  bool onNotice(int number, std::intptr_t info) override;
  // The commands of its buttons.
  void onControlCommand(int command, finalcut::FWidget* info, bool broadcast) override;

 protected:
  void onKeyPress(finalcut::FKeyEvent* ev) override;
  void onClose(finalcut::FCloseEvent* ev) override;
  void onWindowActive(finalcut::FEvent* ev) override;
  void onWindowInactive(finalcut::FEvent* ev) override;
  void adjustSize() override;

 private:
  class Memo;
  int index() const;  // the point's place in the list now; -1 when it is gone
  void load();
  void showNumber();
  void step(int direction);
  void layout();
  void onButton(int command);

  TQuestionWindow& owner_;
  db::DatabaseSet& dbs_;
  std::uint32_t point_id_;
  std::unique_ptr<Memo> memo_;
  finalcut::FLabel number_;
  std::vector<std::unique_ptr<finalcut::FButton>> buttons_;
  bool closing_ = false;
};

// Opens an editor on entry `index` of `owner`'s list, placed one cell right and down of the
// last editor (from 1,1 with 42 by 10 cells).
void openPointEditor(TQuestionWindow& owner, db::DatabaseSet& dbs, int index, bool isNew);

}  // namespace quill::ui
