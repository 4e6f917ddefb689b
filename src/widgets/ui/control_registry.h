// The builders of dialog controls by class name, so that dialogs described in the resource
// file can hold them. Registered here: the common controls (StaticText, InputLine, Button,
// CheckBox, CheckBoxes, RadioButtons, ListBox, ComboBox, Memo, Spinner) and the program's
// own (TCInputLine, TCombo, TDBClickListBox, TColoredText, TColorTButton, TExplodeDialog,
// TExplodeWindow, TimedExplodingDialog); the app registers its views (TQuillTVMMemo,
// DynamicText).
//
// The properties the common builders read (texts carry their hot letter as "&X"):
//
//   | kind         | properties                               | children   | field holds      |
//   |--------------|------------------------------------------|------------|------------------|
//   | StaticText   | text, align=center                       |            |                  |
//   | InputLine    | maxlen, text (its label, above it)       |            | text             |
//   | Button       | text, command                            |            |                  |
//   | CheckBox     | text                                     |            | on / off         |
//   | CheckBoxes   | text (the frame's title)                 | Item text  | bit i = item i   |
//   | RadioButtons | text, selected                           | Item text  | chosen item      |
//   | ListBox      |                                          | Item text  | lines, focused   |
//   | ComboBox     | maxlen, flags (1 = pick from the list)   | Item text  | text, list       |
//   | Memo         |                                          |            | text             |
//   | Spinner      | min, max, step, value                    |            | value            |
//
// Every control may carry `field` (the name code binds it by, see dialog_fields.h) and
// `help` (its help context). A ComboBox is a line with the drop-down button in its last
// column.
#pragma once

#include <final/final.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace quill::widgets {

// What a resource entry says about one control, or about a whole dialog (kind "Dialog",
// its controls as children). Bounds are relative to the owner's client area.
struct ControlSpec {
  std::string kind;
  int line = 0;  // where it stands in the resource file, for messages
  int x = 1, y = 1, width = 10, height = 1;
  std::map<std::string, std::string> properties;  // text, command, field, help, ...
  std::vector<ControlSpec> children;              // a dialog's controls, a cluster's items

  std::string text(const std::string& key, const std::string& fallback = "") const;
  int integer(const std::string& key, int fallback = 0) const;
  bool has(const std::string& key) const { return properties.count(key) != 0; }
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

// Places a built control at the spec's bounds (at least one cell each way).
void placeControl(finalcut::FWidget& widget, const ControlSpec& spec);

}  // namespace quill::widgets
