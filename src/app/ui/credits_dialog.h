// The About box (command 100), built from its resource: a titled dialog of static texts
// and buttons. A button closes the box.
#pragma once

#include <final/final.h>

#include <memory>
#include <string>
#include <vector>

#include "app/resource_file.h"
#include "app/ui/hint_status_line.h"

namespace quill::ui {

class CreditsDialog final : public finalcut::FDialog {
 public:
  // Null, with the reason in `error`, when the node is not a dialog with bounds or holds a
  // control other than StaticText and Button.
  // `help` outlives the dialog.
  static std::unique_ptr<CreditsDialog> create(const ResourceNode& node, finalcut::FWidget* parent,
                                               HelpContextTable& help, std::string* error);

  CreditsDialog(finalcut::FWidget* parent, HelpContextTable& help)
      : finalcut::FDialog(parent), help_(help) {}
  ~CreditsDialog() override;

 private:
  HelpContextTable& help_;
  std::vector<std::unique_ptr<finalcut::FWidget>> controls_;
  finalcut::FWidget* default_button_ = nullptr;
};

}  // namespace quill::ui
