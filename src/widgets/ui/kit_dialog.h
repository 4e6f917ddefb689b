// TKitDialog: a dialog built from its resource description by the dialog kit (see
// dialog_kit.h for how tool windows use it). It holds the built controls by field name,
// ends or acts on the commands of its buttons, answers its "is it open" notice, closes when
// the story closes (181), saves its data when every window is asked to (246), and keeps its
// bounds in the session's remembered rectangles when it closes.
#pragma once

#include <final/final.h>

#include <cstdint>
#include <string>
#include <vector>

#include "widgets/ui/control_registry.h"
#include "widgets/ui/controls.h"
#include "widgets/ui/dialog_fields.h"
#include "widgets/ui/notice_bus.h"
#include "widgets/ui/remembered_bounds.h"

namespace quill::widgets {

// Records the help context of a window or control (the status line's hint and F1 follow
// it) and forgets it again before the widget goes.
class HelpContexts {
 public:
  virtual ~HelpContexts() = default;
  virtual void set(finalcut::FWidget& widget, int helpContext) = 0;
  virtual void forget(const finalcut::FWidget& widget) = 0;
};

class TKitDialog : public finalcut::FDialog,
                   public quill::ui::NoticeReceiver,
                   public ControlCommandTarget {
 public:
  explicit TKitDialog(finalcut::FWidget* parent);
  ~TKitDialog() override;

  // Builds the title, the size, the place and the controls from `spec` (a "Dialog" with its
  // controls as children); `help` (may be null) records the help contexts and must outlive
  // the dialog. False, with the reason naming the resource line in `error`, when a control
  // is of an unknown kind or cannot be built from its properties.
  bool build(const ControlSpec& spec, HelpContexts* help, std::string* error);

  DialogFields& fields() { return fields_; }
  const DialogFields& fields() const { return fields_; }
  // The command of the default button (Enter where no control takes it, and Enter in an
  // input line); 10 when no button is marked default.
  int defaultCommand() const { return defaultCommand_; }

  // Runs the dialog modally; returns the command that ended it (11 for Esc).
  int runModal();
  // Puts the keyboard where the dialog starts: its first input line or list, the chosen
  // button of a radio cluster.
  void focusStart();

  // The notice this window consumes to tell that it is open (0: none).
  void setIsOpenNotice(int notice) { isOpenNotice_ = notice; }
  // Where it keeps its bounds when it closes; `places` outlives the dialog.
  void rememberIn(RememberedBounds& places, std::string key);
  // The bounds as the remembered rectangles keep them (desktop cells).
  WindowBounds bounds() const;
  // Moves the dialog's top-left corner to that of `bounds`, kept on the desktop.
  void moveTo(const WindowBounds& bounds);

  // The is-it-open notice is consumed; 181 remembers the bounds and closes; 246 saves the
  // data (and lets the notice go on to the other windows); the others go to onToolNotice.
  bool onNotice(int number, std::intptr_t info) final;
  // The buttons' commands (60, the notice that a button is being pressed, is passed by).
  void onControlCommand(int command, finalcut::FWidget* info, bool broadcast) override;

 protected:
  // Stores what the writer typed (notice 246). Tool windows that keep data override it.
  virtual void saveData() {}
  // Notices the kit does not handle; true consumes the notice.
  virtual bool onToolNotice(int /*number*/, std::intptr_t /*info*/) { return false; }
  // A button's command. Modal: ends the dialog with it. Modeless: 11 and 4 close.
  virtual void onCommand(int command);

  void onKeyPress(finalcut::FKeyEvent* ev) override;
  // Remembers the bounds; a tool window that overrides it calls this one.
  void onClose(finalcut::FCloseEvent* ev) override;

 private:
  bool buildControl(const ControlSpec& child, std::string* error);
  void applyHelp(const ControlSpec& spec);
  void remember();

  DialogFields fields_;
  std::vector<finalcut::FWidget*> controls_;  // owned by the dialog as its children
  HelpContexts* help_ = nullptr;
  int defaultCommand_ = 10;
  int isOpenNotice_ = 0;
  bool closed_ = false;
  RememberedBounds* places_ = nullptr;
  std::string placeKey_;
};

}  // namespace quill::widgets
