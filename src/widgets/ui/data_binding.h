// Binds the members of a dialog's typed data struct to the dialog's controls by field name:
//
//   const DataBinding<FindData> kFindFields{
//       {"find", &FindData::find},             // an input line: text
//       {"case", &FindData::caseSensitive},    // a check box: on / off
//   };
//   kFindFields.load(data, dialog.fields());   // before the dialog runs
//   kFindFields.store(data, dialog.fields());  // when it ends with OK
//
// A member's type says what it takes from its control (see dialog_fields.h): bool,
// int, std::uint16_t, std::string or std::vector<std::string>. One field may be bound
// twice with different types (a list's lines and its focus).
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "widgets/ui/dialog_fields.h"

namespace quill::widgets {

// One member of D and the field name of its control.
template <typename D>
class FieldBinding {
 public:
  template <typename T>
  FieldBinding(std::string name, T D::*member)
      : name_(std::move(name)),
        valueIn_([member](const D& data) { return FieldValue{data.*member}; }),
        blank_([] { return FieldValue{T{}}; }),
        assign_([member](D& data, FieldValue&& value) {
          data.*member = std::get<T>(std::move(value));
        }) {
    static_assert(std::is_constructible_v<FieldValue, T>,
                  "a bound member is a bool, int, std::uint16_t, std::string or "
                  "std::vector<std::string>");
  }

  const std::string& name() const { return name_; }
  // The member's value, as its control takes it.
  FieldValue valueIn(const D& data) const { return valueIn_(data); }
  // A value of the member's type, to read the control into.
  FieldValue blank() const { return blank_(); }
  // Stores a value of the member's type (as blank() gave it) in the member.
  void assign(D& data, FieldValue&& value) const { assign_(data, std::move(value)); }

 private:
  std::string name_;
  std::function<FieldValue(const D&)> valueIn_;
  std::function<FieldValue()> blank_;
  std::function<void(D&, FieldValue&&)> assign_;
};

template <typename D>
class DataBinding {
 public:
  DataBinding(std::initializer_list<FieldBinding<D>> fields) : fields_(fields) {}

  // Shows `data` in the dialog's controls; a field the dialog lacks is passed over. Lists
  // go first: a new list resets the focus of a list box and the text of a combo.
  void load(const D& data, const DialogFields& controls) const {
    for (const bool lists : {true, false})
      for (const FieldBinding<D>& field : fields_) {
        finalcut::FWidget* control = controls.find(field.name());
        const FieldValue value = field.valueIn(data);
        if (control && std::holds_alternative<std::vector<std::string>>(value) == lists)
          writeField(*control, value);
      }
  }

  // Takes the controls' values into `data`; a member whose field the dialog lacks keeps
  // its value.
  void store(D& data, const DialogFields& controls) const {
    for (const FieldBinding<D>& field : fields_) {
      const finalcut::FWidget* control = controls.find(field.name());
      FieldValue value = field.blank();
      if (control && readField(*control, value)) field.assign(data, std::move(value));
    }
  }

  // The fields the dialog lacks, or holds in a control that carries another type: what a
  // test of the resource file against the code looks for.
  std::vector<std::string> unmatched(const DialogFields& controls) const {
    std::vector<std::string> names;
    for (const FieldBinding<D>& field : fields_) {
      const finalcut::FWidget* control = controls.find(field.name());
      FieldValue value = field.blank();
      if (!control || !readField(*control, value)) names.push_back(field.name());
    }
    return names;
  }

 private:
  std::vector<FieldBinding<D>> fields_;
};

}  // namespace quill::widgets
