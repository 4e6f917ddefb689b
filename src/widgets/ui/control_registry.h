// The builders of the program's own controls, by class name, so that dialogs described in
// the resource file can hold them ("TCInputLine", "TCombo", "TDBClickListBox",
// "TColoredText", "TColorTButton", "TExplodeDialog", "TExplodeWindow",
// "TimedExplodingDialog", "TQuillTVMMemo" is registered by the app).
#pragma once

#include <final/final.h>

#include <functional>
#include <map>
#include <string>

namespace quill::widgets {

// What a resource entry says about one control.
struct ControlSpec {
  int x = 1, y = 1, width = 10, height = 1;
  std::map<std::string, std::string> properties;  // text, command, color, flags, timeout, ...

  std::string text(const std::string& key, const std::string& fallback = "") const;
  int integer(const std::string& key, int fallback = 0) const;
};

// Builds the control as a child of parent (owned by it); null when the spec is unusable.
using ControlBuilder =
    std::function<finalcut::FWidget*(finalcut::FWidget* parent, const ControlSpec&)>;

// Registers (or replaces) the builder of a class name.
void registerControl(const std::string& className, ControlBuilder builder);
// The builder of a class name, or null.
const ControlBuilder* controlBuilder(const std::string& className);

// Registers the controls of this module under their class names; idempotent.
void registerStandardControls();

}  // namespace quill::widgets
