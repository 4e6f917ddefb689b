// TPointEditorWindow: the editor of one point of a list (a character name or a plot point),
// stepping through the list with the triangle buttons or Ctrl+Left and Ctrl+Right. It serves
// any owner of a point list: the entry list of a question window, an act list of the outline.
#pragma once

#include <final/final.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "db/record_store.h"
#include "questions/question_view.h"
#include "widgets/ui/controls.h"
#include "widgets/ui/indicator.h"
#include "widgets/ui/notice_bus.h"
#include "widgets/ui/quill_memo.h"
#include "widgets/ui/scroll_bar.h"
#include "widgets/ui/tool_host.h"

namespace quill::ui {

// The list a point editor edits. The owner closes its editors before it goes; the notices
// about its editors (210, 214, 215, 216, 218) carry it as a PointListOwner*.
class PointListOwner {
 public:
  virtual ~PointListOwner() = default;
  // The list question (a character type or an act): the editor's title, and whether its
  // points are characters' names.
  virtual int listQuestion() const = 0;
  // The points in list order, with the texts the story holds.
  virtual const std::vector<questions::ListEntry>& entries() const = 0;
  // Puts the list's cursor on entry `index` (from 0; command 197).
  virtual void focusEntry(int index) = 0;
  // The editor stored `text` as entry `index`'s point (command 217): the list shows it.
  virtual void entryStored(int index, const std::string& text) = 0;
  // The editor holds a change not yet stored: the list counts as changed, and its save hands
  // the change over first (notice 218).
  virtual void entryEdited() = 0;
};

// The info of notices 214 and 215: a list and one of its points.
struct EditorTarget {
  const PointListOwner* list;
  std::uint32_t pointId;
};

class TPointEditorWindow final : public finalcut::FDialog,
                                 public NoticeReceiver,
                                 public widgets::ControlCommandTarget {
 public:
  // Edits entry `index` of `owner`'s list; `isNew` selects the whole text. `host` and `dbs`
  // outlive the window.
  TPointEditorWindow(const widgets::ToolHost& host, PointListOwner& owner, db::DatabaseSet& dbs,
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
  // The owner as the notices about its editors carry it.
  std::intptr_t ownerInfo() const { return std::intptr_t(&owner_); }
  void load();
  void showNumber();
  void step(int direction);
  void layout();
  void onButton(int command);

  const widgets::ToolHost& host_;
  PointListOwner& owner_;
  db::DatabaseSet& dbs_;
  std::uint32_t point_id_;
  std::unique_ptr<Memo> memo_;
  editor::TVMScrollBar scroll_bar_;
  editor::TVMIndicator indicator_;
  finalcut::FLabel number_;
  std::vector<std::unique_ptr<finalcut::FButton>> buttons_;
  bool closing_ = false;
};

// Opens an editor on entry `index` of `owner`'s list, placed one cell right and down of the
// last editor (from 1,1 with 42 by 10 cells; host.places keeps where that was).
void openPointEditor(const widgets::ToolHost& host, PointListOwner& owner, db::DatabaseSet& dbs,
                     int index, bool isNew);

}  // namespace quill::ui
