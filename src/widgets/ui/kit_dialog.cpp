// Building a dialog from its description, and the behaviour every kit dialog shares.
#include "widgets/ui/kit_dialog.h"

#include <algorithm>

#include "base/notice_numbers.h"
#include "widgets/ui/clusters.h"
#include "widgets/ui/editor_hooks.h"

namespace quill::widgets {
namespace {

bool fail(std::string* error, const ControlSpec& spec, const std::string& what) {
  if (error) *error = "line " + std::to_string(spec.line) + ": " + what;
  return false;
}

// Where the keyboard starts when `control` is the first to take it: a radio cluster on its
// chosen button, a check box cluster on its first box.
finalcut::FWidget* focusTarget(finalcut::FWidget* control) {
  if (auto* radios = dynamic_cast<TRadioButtons*>(control)) return radios->chosenButton();
  if (auto* boxes = dynamic_cast<TCheckBoxes*>(control))
    return boxes->count() > 0 ? &boxes->box(0) : nullptr;
  return control->acceptFocus() && control->isEnabled() ? control : nullptr;
}

}  // namespace

TKitDialog::TKitDialog(finalcut::FWidget* parent) : finalcut::FDialog(parent) {}

TKitDialog::~TKitDialog() {
  if (!help_) return;
  for (const finalcut::FWidget* control : controls_) help_->forget(*control);
  help_->forget(*this);
}

bool TKitDialog::build(const ControlSpec& spec, HelpContexts* help, std::string* error) {
  if (spec.kind != "Dialog") return fail(error, spec, "\"" + spec.kind + "\" is not a dialog");
  help_ = help;
  setText(finalcut::FString{spec.text("title")});
  const int width = std::max(spec.width, 1);
  const int height = std::max(spec.height, 1);
  finalcut::FPoint corner{spec.x + 1, spec.y + 1};
  if (spec.integer("centered", 0) != 0)
    corner = finalcut::FPoint{1 + std::max(0, (int(getDesktopWidth()) - width) / 2),
                              1 + std::max(0, (int(getDesktopHeight()) - height) / 2)};
  setGeometry(corner, finalcut::FSize{std::size_t(width), std::size_t(height)});
  for (const ControlSpec& child : spec.children)
    if (!buildControl(child, error)) return false;
  applyHelp(spec);
  focusStart();
  return true;
}

void TKitDialog::focusStart() {
  for (finalcut::FWidget* control : controls_)
    if (finalcut::FWidget* target = focusTarget(control)) {
      target->setFocus();
      return;
    }
  focusFirstChild();
}

bool TKitDialog::buildControl(const ControlSpec& child, std::string* error) {
  const ControlBuilder* builder = controlBuilder(child.kind);
  if (!builder) return fail(error, child, "there is no control called \"" + child.kind + "\"");
  finalcut::FWidget* built = (*builder)(this, child);
  if (!built) return fail(error, child, "this \"" + child.kind + "\" cannot be built");
  controls_.push_back(built);
  if (child.has("field")) fields_.add(child.text("field"), built);
  if (child.kind == "Button" && child.integer("default", 0) != 0)
    defaultCommand_ = child.integer("command", command::kOk);
  // Enter in a line answers as the default button would.
  if (auto* line = dynamic_cast<finalcut::FLineEdit*>(built))
    line->addCallback("activate", [this] { onCommand(defaultCommand_); });
  return true;
}

void TKitDialog::applyHelp(const ControlSpec& spec) {
  if (!help_) return;
  // F1 and the status hint follow the dialog's context wherever the focus is, unless a
  // control has a context of its own.
  const int dialogHelp = spec.integer("help", 0);
  if (dialogHelp != 0) help_->set(*this, dialogHelp);
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    const int own = spec.children[i].integer("help", 0);
    if (const int context = own != 0 ? own : dialogHelp; context != 0)
      help_->set(*controls_[i], context);
  }
}

int TKitDialog::runModal() {
  setModal();
  const int command = int(exec());
  return command == int(ResultCode::Reject) ? command::kCancel : command;
}

void TKitDialog::rememberIn(RememberedBounds& places, std::string key) {
  places_ = &places;
  placeKey_ = std::move(key);
}

WindowBounds TKitDialog::bounds() const {
  const int left = getX() - 1;
  const int top = getY() - 1;
  return {left, top, left + int(getWidth()), top + int(getHeight())};
}

void TKitDialog::moveTo(const WindowBounds& bounds) {
  // Windows stand in the desktop's client area, between the menu bar and the status line.
  const finalcut::FWidget* root = getRootWidget();
  const int areaWidth = int(root ? root->getClientWidth() : getDesktopWidth());
  const int areaHeight = int(root ? root->getClientHeight() : getDesktopHeight());
  const int left = std::clamp(bounds.left, 0, std::max(areaWidth - int(getWidth()), 0));
  const int top = std::clamp(bounds.top, 0, std::max(areaHeight - int(getHeight()), 0));
  setPos(finalcut::FPoint{1 + left, 1 + top});
}

void TKitDialog::remember() {
  if (places_) places_->remember(placeKey_, bounds());
}

bool TKitDialog::onNotice(int number, std::intptr_t info) {
  if (closed_) return false;  // closed, waiting for the library to delete it
  if (isOpenNotice_ != 0 && number == isOpenNotice_) return true;
  switch (number) {
    case notice::StoryClosing:
      if (!isModal()) close();
      return false;
    case notice::SaveAll:
      saveData();
      return false;
    default:
      return onToolNotice(number, info);
  }
}

void TKitDialog::onControlCommand(int command, finalcut::FWidget*, bool) {
  if (command != command::kButtonPressed) onCommand(command);
}

void TKitDialog::onCommand(int command) {
  if (isModal()) {
    done(ResultCode(command));
    return;
  }
  // As the classic dialogs: OK ends a modal dialog only; a tool window closes on Cancel and
  // Close, and gives OK a meaning of its own where it has one.
  if (command == command::kCancel || command == command::kCloseWindow) close();
}

void TKitDialog::onKeyPress(finalcut::FKeyEvent* ev) {
  // Enter where no control takes it (on a check box) presses the default button.
  if (finalcut::isEnterKey(ev->key())) {
    ev->accept();
    onCommand(defaultCommand_);
    return;
  }
  finalcut::FDialog::onKeyPress(ev);
}

void TKitDialog::onClose(finalcut::FCloseEvent* ev) {
  remember();
  closed_ = true;
  ev->accept();
}

}  // namespace quill::widgets
