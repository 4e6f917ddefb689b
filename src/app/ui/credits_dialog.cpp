// Building the About box from the resource file.
#include "app/ui/credits_dialog.h"

#include "app/ui/hint_status_line.h"
#include "app/ui/menu_model.h"

namespace quill::ui {

namespace {

std::string at(const ResourceNode& node, std::string_view what) {
  return "line " + std::to_string(node.line) + ": " + std::string(what);
}

}  // namespace

CreditsDialog::~CreditsDialog() {
  for (const auto& control : controls_) help_.forget(*control);
  help_.forget(*this);
}

std::unique_ptr<CreditsDialog> CreditsDialog::create(const ResourceNode& node,
                                                     finalcut::FWidget* parent,
                                                     HelpContextTable& help, std::string* error) {
  const auto bounds = node.bounds();
  if (node.kind != "Dialog" || !bounds || bounds->width < 10 || bounds->height < 4) {
    if (error) *error = at(node, "the About box needs a Dialog with bounds");
    return nullptr;
  }
  auto dialog = std::make_unique<CreditsDialog>(parent, help);
  dialog->setText(finalcut::FString{std::string(node.text("title"))});
  dialog->setModal();
  dialog->setShadow();
  const std::size_t width = std::size_t(bounds->width);
  // One row more than the bounds: the library draws the title bar and the top border on
  // rows of their own.
  const std::size_t height = std::size_t(bounds->height) + 1;
  int x = bounds->x + 1;
  int y = bounds->y + 1;
  if (node.integer("centered", 0) != 0) {
    x = 1 + (int(dialog->getDesktopWidth()) - int(width)) / 2;
    y = 1 + (int(dialog->getDesktopHeight()) - int(height)) / 2;
  }
  dialog->setGeometry(finalcut::FPoint{std::max(x, 1), std::max(y, 1)},
                      finalcut::FSize{width, height}, false);
  if (const int context = node.integer("help", 0)) help.set(*dialog, context);

  CreditsDialog* self = dialog.get();
  for (const ResourceNode& child : node.children) {
    const auto b = child.bounds();
    if (!b) {
      if (error) *error = at(child, "a control without bounds");
      return nullptr;
    }
    // Resource bounds count the frame as row and column 0, so the first inside cell is
    // (1, 1) in both.
    const finalcut::FPoint pos{std::max(b->x, 1), std::max(b->y, 1)};
    const finalcut::FSize size{std::size_t(std::max(b->width, 1)),
                               std::size_t(std::max(b->height, 1))};
    const std::string text = hotkeyLabel(child.text("text"));
    if (child.kind == "StaticText") {
      auto label = std::make_unique<finalcut::FLabel>(finalcut::FString{text}, self);
      label->setGeometry(pos, size);
      if (child.text("align") == "center") label->setAlignment(finalcut::Align::Center);
      self->controls_.push_back(std::move(label));
    } else if (child.kind == "Button") {
      auto button = std::make_unique<finalcut::FButton>(finalcut::FString{text}, self);
      button->setGeometry(pos, size);
      if (const int context = child.integer("help", 0)) help.set(*button, context);
      button->addCallback("clicked", [self] { self->done(ResultCode::Accept); });
      if (child.integer("default", 0) != 0) self->default_button_ = button.get();
      self->controls_.push_back(std::move(button));
    } else {
      if (error)
        *error = at(child, "the About box holds static texts and buttons, not " + child.kind);
      return nullptr;
    }
  }
  if (self->default_button_) self->default_button_->setFocus();
  return dialog;
}

}  // namespace quill::ui
