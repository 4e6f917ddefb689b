// A FINAL CUT root without a terminal, the dialog kit over resource text, and fakes of the
// prompter and the help contexts, for the tests of the kit and its controls.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/resource_file.h"
#include "app/ui/shell_dialog_kit.h"
#include "widgets/ui/dialog_kit.h"

namespace quill::ui::testing {

// The one root widget a process may have; every test's windows are its children.
finalcut::FWidget& rootWidget();

class RecordingPrompter final : public Prompter {
 public:
  void error(std::string_view text) override { errors.emplace_back(text); }
  void info(std::string_view text) override { infos.emplace_back(text); }
  Answer confirm(std::string_view) override { return Answer::Yes; }
  std::vector<std::string> errors;
  std::vector<std::string> infos;
};

class RecordingHelp final : public widgets::HelpContexts {
 public:
  void set(finalcut::FWidget& widget, int helpContext) override { contexts[&widget] = helpContext; }
  void forget(const finalcut::FWidget& widget) override { contexts.erase(&widget); }
  int of(const finalcut::FWidget* widget) const {
    const auto it = contexts.find(widget);
    return it == contexts.end() ? 0 : it->second;
  }
  std::map<const finalcut::FWidget*, int> contexts;
};

// The kit over `resourceText` (it must parse). Windows left open are deleted at the end.
class KitFixture : public ::testing::Test {
 protected:
  explicit KitFixture(std::string_view resourceText);
  ~KitFixture() override;

  // The windows on the root that are of class W.
  template <typename W>
  std::vector<W*> windowsOf() const {
    std::vector<W*> found;
    for (auto* child : rootWidget().getChildren())
      if (auto* w = dynamic_cast<W*>(child)) found.push_back(w);
    return found;
  }

  std::unique_ptr<ResourceFile> file_;
  ResourceFileDialogs resources_;
  RecordingHelp help_;
  RecordingPrompter prompter_;
  NoticeBus bus_;
  widgets::DialogKit kit_;
  widgets::RememberedBounds places_;
};

}  // namespace quill::ui::testing
