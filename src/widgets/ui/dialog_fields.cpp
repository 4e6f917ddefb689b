// Typed values in and out of the dialog controls.
#include "widgets/ui/dialog_fields.h"

#include <algorithm>
#include <memory>

#include "widgets/ui/clusters.h"
#include "widgets/ui/controls.h"
#include "widgets/ui/cut_list_box.h"
#include "widgets/ui/memo.h"
#include "widgets/ui/spinner.h"

namespace quill::widgets {
namespace {

// The combo whose drop-down button belongs to `line`, among the line's siblings.
TCombo* comboOf(const finalcut::FWidget& line) {
  const finalcut::FWidget* owner = line.getParentWidget();
  if (!owner) return nullptr;
  for (auto* child : owner->getChildren())
    if (auto* combo = dynamic_cast<TCombo*>(child); combo && combo->line() == &line) return combo;
  return nullptr;
}

// The combo that exchanges its list, or null when it takes part in no transfer.
TCombo* transferringCombo(const finalcut::FWidget& line) {
  TCombo* combo = comboOf(line);
  // A combo whose data size is 0 counts as none, so reading or writing its list reports false.
  return combo && combo->dataSize() != 0 ? combo : nullptr;
}

// One control kind's part in the exchange: `T` is the type it carries.
template <typename Control, typename T, typename Get>
bool readAs(const finalcut::FWidget& control, FieldValue& value, Get get) {
  // Both the control's class and the type held in `value` must match. A mismatch leaves `value`
  // untouched, and the caller's || chain goes on to the next pair.
  const auto* c = dynamic_cast<const Control*>(&control);
  if (!c || !std::holds_alternative<T>(value)) return false;
  // The explicit T keeps the variant on the type it came in with: a getter may return int where
  // the field holds a 16-bit word, and a bare assignment would switch the variant to int.
  value = T(get(*c));
  return true;
}

// The counterpart of readAs: passes the held T to `set` only when class and type both match, and
// the result tells whether this pair took the value.
template <typename Control, typename T, typename Set>
bool writeAs(finalcut::FWidget& control, const FieldValue& value, Set set) {
  auto* c = dynamic_cast<Control*>(&control);
  if (!c || !std::holds_alternative<T>(value)) return false;
  set(*c, std::get<T>(value));
  // A control not yet shown is only filled, so a dialog can be loaded before it opens without
  // drawing anything.
  if (c->isShown()) c->redraw();
  return true;
}

}  // namespace

// Tries the control kinds in turn; || stops at the first whose class and value type both match,
// and false means that none did. Kinds listed twice differ in the value type: an int sent to a
// list box moves its focus, a vector of strings replaces its lines.
bool writeField(finalcut::FWidget& control, const FieldValue& value) {
  using Lines = std::vector<std::string>;
  // The list of a combo is addressed through the combo's input line. This case returns outright,
  // because the entries below pair an input line with a string only.
  if (std::holds_alternative<Lines>(value) && dynamic_cast<finalcut::FLineEdit*>(&control)) {
    TCombo* combo = transferringCombo(control);
    if (!combo) return false;
    combo->setData(std::make_shared<TNoCaseStringCollection>(std::get<Lines>(value)));
    return true;
  }
  return writeAs<finalcut::FLineEdit, std::string>(
             control, value,
             [](finalcut::FLineEdit& line, const std::string& text) {
               // Converted before measuring, so that the length compared with the limit is in
               // characters and not in UTF-8 bytes: "é" is two bytes but one character.
               const finalcut::FString shown{text};
               // A stored text longer than the line takes (from an older file) is shown
               // whole rather than cut, which would lose its end at the next save.
               if (shown.getLength() > line.getMaxLength()) line.setMaxLength(shown.getLength());
               // Has to follow the raising of the limit. The raised limit stays: after a text of
               // 40 characters in a line limited to 30, the line goes on taking 40.
               line.setText(shown);
               // A filled line shows the text wholly selected, so that typing replaces it.
               if (auto* own = dynamic_cast<TCInputLine*>(&line)) own->selectAll(!text.empty());
             }) ||
         writeAs<editor::TVMMemo, std::string>(control, value,
                                               [](editor::TVMMemo& memo, const std::string& text) {
                                                 // Length 0: the whole text, however long.
                                                 editor::MemoData data;
                                                 data.text = text;
                                                 data.length = 0;
                                                 memo.setData(data);
                                               }) ||
         writeAs<finalcut::FCheckBox, bool>(
             control, value, [](finalcut::FCheckBox& box, bool on) { box.setChecked(on); }) ||
         writeAs<TCheckBoxes, std::uint16_t>(
             control, value,
             [](TCheckBoxes& boxes, std::uint16_t bits) { boxes.setValue(bits); }) ||
         writeAs<TRadioButtons, int>(
             control, value, [](TRadioButtons& radios, int index) { radios.setValue(index); }) ||
         writeAs<TRadioButtons, std::uint16_t>(
             control, value,
             [](TRadioButtons& radios, std::uint16_t index) { radios.setValue(index); }) ||
         writeAs<TCutListBox, int>(control, value,
                                   [](TCutListBox& list, int index) {
                                     list.setFocused(std::size_t(std::max(index, 0)));
                                   }) ||
         writeAs<TCutListBox, Lines>(
             control, value, [](TCutListBox& list, const Lines& lines) { list.setItems(lines); }) ||
         writeAs<TSpinner, int>(control, value,
                                [](TSpinner& spinner, int number) { spinner.setValue(number); }) ||
         writeAs<TSpinner, std::uint16_t>(
             control, value,
             [](TSpinner& spinner, std::uint16_t number) { spinner.setValue(number); });
}

// `value` selects as well as receives: the type it holds on entry decides what is read, so the
// caller must set it beforehand. A default-constructed FieldValue holds bool and so asks for a
// check box's state.
bool readField(const finalcut::FWidget& control, FieldValue& value) {
  using Lines = std::vector<std::string>;
  if (std::holds_alternative<Lines>(value) && dynamic_cast<const finalcut::FLineEdit*>(&control)) {
    const TCombo* combo = transferringCombo(control);
    if (!combo) return false;
    // A combo without a collection reads as an empty list and still succeeds; false is kept for a
    // line that has no combo taking part in the transfer.
    value = combo->list() ? combo->list()->items() : Lines{};
    return true;
  }
  return readAs<finalcut::FLineEdit, std::string>(
             control, value,
             [](const finalcut::FLineEdit& line) { return line.getText().toString(); }) ||
         readAs<editor::TVMMemo, std::string>(control, value,
                                              [](const editor::TVMMemo& memo) {
                                                editor::MemoData data;
                                                memo.getData(data);
                                                return data.text;
                                              }) ||
         readAs<finalcut::FCheckBox, bool>(
             control, value, [](const finalcut::FCheckBox& box) { return box.isChecked(); }) ||
         readAs<TCheckBoxes, std::uint16_t>(
             control, value, [](const TCheckBoxes& boxes) { return boxes.value(); }) ||
         readAs<TRadioButtons, int>(control, value,
                                    [](const TRadioButtons& radios) { return radios.value(); }) ||
         readAs<TRadioButtons, std::uint16_t>(
             control, value, [](const TRadioButtons& radios) { return radios.value(); }) ||
         readAs<TCutListBox, int>(control, value,
                                  [](const TCutListBox& list) { return int(list.focused()); }) ||
         readAs<TCutListBox, Lines>(control, value,
                                    [](const TCutListBox& list) { return list.items(); }) ||
         readAs<TSpinner, int>(control, value,
                               [](const TSpinner& spinner) { return spinner.value(); }) ||
         // A 16-bit word holds what a spinner's range allows from 0 up.
         readAs<TSpinner, std::uint16_t>(control, value, [](const TSpinner& spinner) {
           // Held in range before readAs narrows it: 70000 reads as 65535 and -3 as 0, where plain
           // narrowing would give 4464 and 65533.
           return std::clamp(spinner.value(), 0, 0xFFFF);
         });
}

}  // namespace quill::widgets
