// Building kit dialogs by name and opening tool windows.
#include "widgets/ui/dialog_kit.h"

namespace quill::widgets {

std::string cantGetResourceMessage(std::string_view name) {
  return "Can't get resource '" + std::string(name) + "'";
}

std::unique_ptr<TKitDialog> buildInto(const DialogKit& kit, std::string_view name,
                                      std::unique_ptr<TKitDialog> dialog) {
  const std::optional<ControlSpec> spec = kit.resources.dialog(name);
  if (!spec || !dialog || !dialog->build(*spec, &kit.help, nullptr)) {
    dialog.reset();
    kit.prompter.error(cantGetResourceMessage(name));
  }
  return dialog;
}

void bringToFront(TKitDialog& window) {
  if (!window.isShown()) window.show();
  window.raiseWindow();
  window.activateDialog();
  // Activating leaves the focus on the frame: back to where it was in the window, or to
  // where the dialog starts.
  finalcut::FWidget* last = window.getWindowFocusWidget();
  if (last && last != &window)
    last->setFocus();
  else
    window.focusStart();
  window.redraw();
  if (auto* bar = finalcut::FWidget::getStatusBar()) bar->drawMessage();
}

TKitDialog* openWindow(const DialogKit& kit, RememberedBounds& places, const WindowTraits& traits,
                       const std::function<std::unique_ptr<TKitDialog>()>& make) {
  if (traits.isOpenNotice != 0)
    if (auto* open = dynamic_cast<TKitDialog*>(kit.bus.deliver(traits.isOpenNotice))) {
      bringToFront(*open);
      return open;
    }
  std::unique_ptr<TKitDialog> window = buildInto(kit, traits.resource, make());
  if (!window) return nullptr;
  const std::string_view key = traits.boundsKey.empty() ? traits.resource : traits.boundsKey;
  window->moveTo(places.get(key, traits.firstBounds));
  window->rememberIn(places, std::string(key));
  window->setIsOpenNotice(traits.isOpenNotice);
  TKitDialog* shown = window.release();  // the desktop owns it now
  bringToFront(*shown);
  return shown;
}

}  // namespace quill::widgets
