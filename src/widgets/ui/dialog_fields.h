// The controls of a built dialog by their field names, and the typed values they carry:
//
//   | control                  | carries                                                 |
//   |--------------------------|---------------------------------------------------------|
//   | input line               | std::string                                             |
//   | combo (its line)         | std::string; its drop-down list, std::vector<std::string> |
//   | memo                     | std::string, in the memo transfer form                  |
//   | check box                | bool                                                    |
//   | check box cluster        | std::uint16_t, bit i for item i                         |
//   | radio buttons            | int or std::uint16_t, the chosen item                   |
//   | list box                 | std::vector<std::string> lines; int, the focused line   |
//   | spinner                  | int or std::uint16_t, the value                         |
#pragma once

#include <final/final.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace quill::widgets {

using FieldValue = std::variant<bool, int, std::uint16_t, std::string, std::vector<std::string>>;

// Shows `value` in `control`; false when the control carries no value of that type.
bool writeField(finalcut::FWidget& control, const FieldValue& value);
// Replaces `value` with the control's value of the type it holds; false (value untouched)
// when the control carries none of that type.
bool readField(const finalcut::FWidget& control, FieldValue& value);

class DialogFields {
 public:
  // The control that edits `name`; a later control of the same name replaces it.
  void add(std::string name, finalcut::FWidget* control) {
    controls_.insert_or_assign(std::move(name), control);
  }
  // The control of `name`, or null when the dialog has none.
  finalcut::FWidget* find(std::string_view name) const {
    const auto it = controls_.find(name);
    return it == controls_.end() ? nullptr : it->second;
  }
  bool empty() const { return controls_.empty(); }

 private:
  std::map<std::string, finalcut::FWidget*, std::less<>> controls_;  // owned by the dialog
};

}  // namespace quill::widgets
