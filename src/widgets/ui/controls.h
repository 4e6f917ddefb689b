// The program's own controls on FINAL CUT: TCInputLine, TCombo (with its drop-down list),
// TDBClickListBox, TColoredText and TColorTButton. The rules without a screen live in
// widgets/combo_rules.h and are tested there.
#pragma once

#include <final/final.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/no_case_strings.h"
#include "widgets/combo_rules.h"
#include "widgets/glyphs.h"

namespace quill::widgets {

// Receives the commands the controls send to their owner (56 from TDBClickListBox, the
// commands of TColorTButton); a dialog that wants them derives from it.
class ControlCommandTarget {
 public:
  virtual ~ControlCommandTarget() = default;
  // broadcast: sent to every view of the owner rather than as a command event.
  virtual void onControlCommand(int command, finalcut::FWidget* info, bool broadcast) = 0;
};

// Sends command to the nearest owner that is a ControlCommandTarget; false when none is.
bool sendToOwner(finalcut::FWidget* from, int command, finalcut::FWidget* info, bool broadcast);

// An input line whose select-all shows the text from its start, and which passes only
// printable and editing keys to the library (at its maximum length the library's line
// would swallow Esc, F10 and accelerators).
class TCInputLine : public finalcut::FLineEdit {
 public:
  explicit TCInputLine(finalcut::FWidget* parent = nullptr);

  // enable: the whole text selected, cursor at 0, shown from its first character;
  // disable: no selection.
  void selectAll(bool enable);
  bool allSelected() const { return selEnd_ > selStart_; }
  // Sees every key first; returns true when it consumed it (the combo's rules).
  void setKeyFilter(std::function<bool(finalcut::FKeyEvent*)> filter) {
    filter_ = std::move(filter);
  }

  void onKeyPress(finalcut::FKeyEvent* ev) override;

 private:
  std::function<bool(finalcut::FKeyEvent*)> filter_;
  std::size_t selStart_ = 0;
  std::size_t selEnd_ = 0;
};

// A drop-down button attached to a TCInputLine, with prefix completion in selection mode.
class TCombo : public finalcut::FWidget {
 public:
  static constexpr std::uint16_t kSelectionMode = 1;  // typed text must start an entry
  static constexpr std::uint16_t kOwnsList = 2;       // destroys its list with itself
  static constexpr std::uint16_t kNoTransfer = 4;     // takes part in no data transfer

  // The chain of strings goes into a new list (the combo then owns it).
  TCombo(finalcut::FWidget* parent, TCInputLine* line, std::uint16_t flags,
         std::vector<std::string> chain = {});
  ~TCombo() override;

  // Button character 25 or 31 makes Down the activation key; any other character is
  // itself the activation key.
  void setButtonChar(std::uint8_t c);
  finalcut::FKey activationKey() const { return activation_; }
  // The line the combo serves.
  const TCInputLine* line() const { return line_; }

  // Data transfer: the list. Setting it replaces the old list; in selection mode with
  // entries the line shows the first and entry 0 is selected.
  std::size_t dataSize() const { return (flags_ & kNoTransfer) ? 0 : sizeof(void*); }
  void setData(std::shared_ptr<TNoCaseStringCollection> list);
  std::shared_ptr<TNoCaseStringCollection> list() const { return list_; }

  // Virtual operations, in their slot order.
  virtual bool matchEntry(const std::string& entry, const std::string& typed) const;
  virtual void forwardKey(finalcut::FKeyEvent* ev);
  virtual void selectEntry(std::size_t index);
  virtual void putString(const std::string& text);

  // Opens the drop-down list; returns the chosen index, if any.
  std::optional<std::size_t> openDropDown();

  void onMouseDown(finalcut::FMouseEvent* ev) override;

 protected:
  void draw() override;

 private:
  bool filterKey(finalcut::FKeyEvent* ev);

  TCInputLine* line_;
  std::uint16_t flags_;
  std::uint8_t buttonChar_ = 25;
  finalcut::FKey activation_ = finalcut::FKey::Down;
  std::shared_ptr<TNoCaseStringCollection> list_;
  std::unique_ptr<ComboSelection> selection_;
  std::shared_ptr<TCombo*> self_ = std::make_shared<TCombo*>(this);  // see the constructor
};

// A check box or radio button that leaves Enter to its dialog, which presses its default
// button with it (the library's toggles it, as Space does).
template <typename Toggle>
class TDialogToggle : public Toggle {
 public:
  using Toggle::Toggle;
  void onKeyPress(finalcut::FKeyEvent* ev) override {
    if (finalcut::isEnterKey(ev->key())) {
      ev->ignore();
      return;
    }
    Toggle::onKeyPress(ev);
  }
};
using TDialogCheckBox = TDialogToggle<finalcut::FCheckBox>;

// A radio button of a dialog: besides leaving Enter to it, the choice follows the focus, so
// the cursor keys that move between the buttons of a group also choose.
class TDialogRadioButton final : public TDialogToggle<finalcut::FRadioButton> {
 public:
  using TDialogToggle<finalcut::FRadioButton>::TDialogToggle;
  void onFocusIn(finalcut::FFocusEvent* ev) override {
    TDialogToggle<finalcut::FRadioButton>::onFocusIn(ev);
    if (!isChecked()) setChecked();
  }
};

// A list box whose double click first sends command 56 to its owner, with itself as info.
class TDBClickListBox : public finalcut::FListBox {
 public:
  using finalcut::FListBox::FListBox;
  void onMouseDoubleClick(finalcut::FMouseEvent* ev) override;
};

// Static text in a colour attribute of its own (high nibble background, low foreground, of
// the 16 classic colours). Words wrap at blanks and line feeds; a line starting with
// character 3 is centred.
class TColoredText : public finalcut::FWidget {
 public:
  TColoredText(finalcut::FWidget* parent, std::string text, std::uint16_t attribute);
  void setText(std::string text);

 protected:
  void draw() override;

 private:
  std::string text_;
  std::uint16_t attribute_;
};

// A button whose colours come from the pair of palette entries at its colour index
// (construction value - 177). Broadcasts 61/62 clear and set the default mark of a button
// made with the default flag, 52 re-evaluates whether its command is enabled, command 14
// presses a default button; pressing broadcasts 60 to the owner, then sends the command.
// A button caption of one code page 437 character (the triangles of the stepping buttons).
inline finalcut::FString glyphCaption(int code) {
  return finalcut::FString{std::wstring(1, wchar_t(glyph::cp437(std::uint8_t(code))))};
}

class TColorTButton : public finalcut::FButton {
 public:
  TColorTButton(finalcut::FWidget* parent, const std::string& text, int command, int colorValue,
                bool isDefault, bool broadcast);

  int colorIndex() const { return colorIndex_; }
  int command() const { return command_; }
  bool hasDefaultMark() const { return defaultMark_; }

  // Numbered broadcasts and commands from the owner; true when the button acted on one.
  bool handleBroadcast(int number, const std::function<bool(int)>& isCommandEnabled = {});
  void press();

 private:
  void applyColors();

  int command_;
  int colorIndex_;
  bool defaultFlag_;
  bool defaultMark_;
  bool broadcast_;
};

}  // namespace quill::widgets
