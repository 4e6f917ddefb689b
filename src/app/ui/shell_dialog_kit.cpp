// The shell's side of the dialog kit.
#include "app/ui/shell_dialog_kit.h"

#include "app/resource_file.h"
#include "app/ui/hint_status_line.h"
#include "app/ui/menu_model.h"

namespace quill::ui {

widgets::ControlSpec controlSpecOf(const ResourceNode& node) {
  widgets::ControlSpec spec;
  spec.kind = node.kind;
  spec.line = node.line;
  // A node without bounds leaves the position and size at the defaults of ControlSpec.
  if (const auto b = node.bounds()) {
    spec.x = b->x;
    spec.y = b->y;
    spec.width = b->width;
    spec.height = b->height;
  }
  // Only the value under "text" has its hot letter converted; other properties are copied as they
  // stand, tildes included.
  for (const auto& [key, value] : node.properties)
    spec.properties[key] = key == "text" ? hotkeyLabel(value) : value;
  // The recursion gives nested nodes the same conversion at every depth.
  for (const ResourceNode& child : node.children) spec.children.push_back(controlSpecOf(child));
  return spec;
}

std::optional<widgets::ControlSpec> ResourceFileDialogs::dialog(std::string_view name) const {
  // A null file and an unknown name both end in nullopt.
  const ResourceNode* node = file_ ? file_->find(name) : nullptr;
  if (!node) return std::nullopt;
  return controlSpecOf(*node);
}

}  // namespace quill::ui
