// The dialog kit: windows and dialogs built by their resource name, with typed data bound to
// their controls, remembered positions and the notices every tool window answers.
//
// A tool window declares its resource name, its "is it open" notice and where it first
// opens, says what it does on 246 (save) and on its buttons' commands, and binds its data
// struct to the fields its resource names:
//
//   struct NotepadData { std::string text; };
//   const DataBinding<NotepadData> kNotepadFields{{"text", &NotepadData::text}};
//
//   class TNotePadDialog final : public TKitDialog {
//    public:
//     static constexpr WindowTraits kTraits{.resource = "NotePadDialog",
//                                           .isOpenNotice = 243,
//                                           .firstBounds = {0, 0, 52, 16}};
//     TNotePadDialog(finalcut::FWidget* parent, Story& story);  // its own arguments follow
//    protected:
//     void saveData() override;             // notice 246
//     void onCommand(int command) override; // its buttons; TKitDialog's closes on 11 and 4
//   };
//
//   // The one notepad: the open one comes to the front; otherwise "NotePadDialog" is built
//   // and opens at its remembered corner. Null after "Can't get resource 'NotePadDialog'".
//   TNotePadDialog* pad = openToolWindow<TNotePadDialog>(kit, places, story);
//
// A modal dialog is built by name and run:
//
//   auto dialog = buildDialog(kit, "NewCharDialog");  // null: the message was shown
//   if (!dialog) return;
//   kNewCharFields.load(data, dialog->fields());
//   if (dialog->runModal() == command::kOk) kNewCharFields.store(data, dialog->fields());
//
// The kit closes a tool window on 181 and keeps its bounds under its resource name (or
// kTraits.boundsKey, for windows that share one rectangle) in `places`, which lives for the
// session and is owned by whoever owns the program's windows.
#pragma once

#include <final/final.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "base/ports.h"
#include "widgets/ui/control_registry.h"
#include "widgets/ui/data_binding.h"
#include "widgets/ui/kit_dialog.h"
#include "widgets/ui/notice_bus.h"
#include "widgets/ui/remembered_bounds.h"

namespace quill::widgets {

// Where the kit finds dialog descriptions by resource name.
class DialogResources {
 public:
  virtual ~DialogResources() = default;
  // The description named `name` (its controls as children), or nullopt.
  virtual std::optional<ControlSpec> dialog(std::string_view name) const = 0;
};

// What the kit needs of the program; each outlives the windows the kit builds.
struct DialogKit {
  const DialogResources& resources;
  HelpContexts& help;
  Prompter& prompter;         // tells "Can't get resource '%s'"
  quill::ui::NoticeBus& bus;  // asks whether a tool window is open
  finalcut::FWidget* parent;  // where windows open: the desktop
};

// What a tool window declares about itself (a static constexpr kTraits member).
struct WindowTraits {
  std::string_view resource;        // the resource it is built from
  int isOpenNotice = 0;             // the notice it consumes to tell it is open (0: none)
  WindowBounds firstBounds{};       // only the top-left corner is used: the resource sizes it
  std::string_view boundsKey = {};  // the remembered rectangle, when not the resource name
};

// "Can't get resource '%s'" with the name.
std::string cantGetResourceMessage(std::string_view name);

// Builds the dialog `name` into `dialog`, made beforehand with kit.parent as its parent.
// Null, after telling "Can't get resource '%s'", when the resources lack it or it does not
// build (a control of an unknown kind or with unusable properties).
std::unique_ptr<TKitDialog> buildInto(const DialogKit& kit, std::string_view name,
                                      std::unique_ptr<TKitDialog> dialog);

// A dialog of class W (a TKitDialog, constructed from kit.parent and `args`) built from the
// resource `name`; null after the message, as buildInto.
template <typename W = TKitDialog, typename... Args>
std::unique_ptr<W> buildDialog(const DialogKit& kit, std::string_view name, Args&&... args) {
  static_assert(std::is_base_of_v<TKitDialog, W>);
  auto built = buildInto(kit, name, std::make_unique<W>(kit.parent, std::forward<Args>(args)...));
  return std::unique_ptr<W>(static_cast<W*>(built.release()));
}

// Shows the window in front of the others, with the keyboard where it was in it (where the
// dialog starts, the first time).
void bringToFront(TKitDialog& window);

// The tool window of `traits`: the open one (it answered its is-it-open notice) brought to
// the front, or one made by `make` (a TKitDialog with kit.parent as its parent), built from
// traits.resource, placed at its remembered corner and shown. The desktop owns it; closing
// it deletes it. Null, after the message, when it cannot be built.
TKitDialog* openWindow(const DialogKit& kit, RememberedBounds& places, const WindowTraits& traits,
                       const std::function<std::unique_ptr<TKitDialog>()>& make);

template <typename W, typename... Args>
W* openToolWindow(const DialogKit& kit, RememberedBounds& places, Args&&... args) {
  static_assert(std::is_base_of_v<TKitDialog, W>);
  TKitDialog* window = openWindow(kit, places, W::kTraits, [&] {
    return std::unique_ptr<TKitDialog>(std::make_unique<W>(kit.parent, args...));
  });
  return dynamic_cast<W*>(window);
}

}  // namespace quill::widgets
