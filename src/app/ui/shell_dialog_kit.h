// The dialog kit as the shell provides it: the resource file's dialogs as control
// descriptions, the application's help contexts, prompter and notice bus, and the desktop as
// the parent of every window the kit builds.
#pragma once

#include <final/final.h>

#include <optional>
#include <string_view>

#include "base/ports.h"
#include "widgets/ui/dialog_kit.h"

namespace quill {
class ResourceFile;
struct ResourceNode;
}  // namespace quill

namespace quill::ui {

// A resource node as the kit builds it: bounds taken apart, texts with their hot letter
// marked as the library marks it ("~O~K" becomes "&OK"), children in file order.
widgets::ControlSpec controlSpecOf(const ResourceNode& node);

class ResourceFileDialogs final : public widgets::DialogResources {
 public:
  // `file` (null: a program without one, which has no dialogs) outlives this object.
  explicit ResourceFileDialogs(const ResourceFile* file) : file_(file) {}
  std::optional<widgets::ControlSpec> dialog(std::string_view name) const override;

 private:
  const ResourceFile* file_;
};

class ShellDialogKit {
 public:
  // Each argument outlives this object.
  ShellDialogKit(const ResourceFile* resources, widgets::HelpContexts& help, Prompter& prompter,
                 NoticeBus& bus, finalcut::FWidget* desktop)
      : resources_(resources), kit_{resources_, help, prompter, bus, desktop} {}
  ShellDialogKit(const ShellDialogKit&) = delete;
  ShellDialogKit& operator=(const ShellDialogKit&) = delete;

  const widgets::DialogKit& kit() const { return kit_; }

 private:
  ResourceFileDialogs resources_;
  widgets::DialogKit kit_;
};

}  // namespace quill::ui
