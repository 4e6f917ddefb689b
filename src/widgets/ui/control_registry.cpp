// Class-name builders of the dialog controls.
#include "widgets/ui/control_registry.h"

#include <charconv>

#include "widgets/ui/clusters.h"
#include "widgets/ui/controls.h"
#include "widgets/ui/cut_list_box.h"
#include "widgets/ui/explode_dialog.h"
#include "widgets/ui/memo.h"
#include "widgets/ui/spinner.h"

namespace quill::widgets {
namespace {

using Widget = finalcut::FWidget;

// The one map from class name to builder, reached only through this function. As a function-local
// static it exists before its first use, even if a registration runs during static initialization.
std::map<std::string, ControlBuilder>& registry() {
  static std::map<std::string, ControlBuilder> builders;
  return builders;
}

// Applies the spec's geometry and hands back the same pointer with its concrete type, so a builder
// can create, place and go on configuring a control in one expression.
template <typename W>
W* placed(W* w, const ControlSpec& s) {
  placeControl(*w, s);
  return w;
}

// Splits "a|b|c" into the combo's chain of strings.
std::vector<std::string> chainOf(const std::string& items) {
  std::vector<std::string> out;
  std::size_t start = 0;
  // The <= lets a trailing bar produce a last empty string: for "a|" start becomes 2, equal to the
  // size, and the result is "a" and "". An empty input gives no strings at all, not one empty
  // string.
  while (start <= items.size() && !items.empty()) {
    const std::size_t bar = items.find('|', start);
    out.push_back(items.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  return out;
}

// The texts of a cluster's, list's or combo's Item children.
std::vector<std::string> itemsOf(const ControlSpec& s) {
  std::vector<std::string> texts;
  // Keeps the order of the children, which becomes the item index in clusters. Children of another
  // kind are skipped without an error.
  for (const ControlSpec& item : s.children)
    if (item.kind == "Item") texts.push_back(item.text("text"));
  return texts;
}

// An input line's label stands above it.
void label(finalcut::FLineEdit& line, const ControlSpec& s) {
  // The lower bound is applied while the value is still signed; a negative maxlen cast to size_t
  // first would become an enormous limit.
  line.setMaxLength(std::size_t(std::max(s.integer("maxlen", 80), 1)));
  if (const std::string text = s.text("text"); !text.empty()) {
    line.setLabelText(finalcut::FString{text});
    line.setLabelOrientation(finalcut::FLineEdit::LabelOrientation::Above);
  }
}

// Serves both the "InputLine" and "TCInputLine" names and is the first step of buildComboBox,
// which relies on the result being a TCInputLine.
Widget* buildLine(Widget* p, const ControlSpec& s) {
  auto* line = placed(new TCInputLine(p), s);
  label(*line, s);
  return line;
}

// The line with its drop-down button in the last column; the line carries the field.
Widget* buildComboBox(Widget* p, const ControlSpec& s) {
  // Both parts need at least one column. The test stands before anything is created, so a refusal
  // leaves no widget behind in the parent.
  if (s.width < 2) return nullptr;
  // A copy, so the line keeps the text, maxlen and other properties while only its size changes.
  // With x 10 and width 20 the line covers columns 10 to 28 and the button stands at 29.
  ControlSpec lineSpec = s;
  lineSpec.width = s.width - 1;
  lineSpec.height = 1;
  // The cast is valid because buildLine creates a TCInputLine and returns that same object.
  auto* line = static_cast<TCInputLine*>(buildLine(p, lineSpec));
  auto* combo = new TCombo(p, line, std::uint16_t(s.integer("flags", 0)), itemsOf(s));
  combo->setGeometry(finalcut::FPoint{s.x + s.width - 1, s.y}, finalcut::FSize{1, 1});
  return line;
}

Widget* buildButton(Widget* p, const ControlSpec& s) {
  auto* button = placed(new finalcut::FButton(finalcut::FString{s.text("text")}, p), s);
  // Read now and captured by value, because the callback runs on a later click, when the spec may
  // no longer exist.
  const int command = s.integer("command", 0);
  button->addCallback("clicked",
                      [button, command] { sendToOwner(button, command, button, false); });
  return button;
}

Widget* buildStaticText(Widget* p, const ControlSpec& s) {
  auto* text = placed(new finalcut::FLabel(finalcut::FString{s.text("text")}, p), s);
  // Only the exact value "center" changes the alignment; other values leave the label's default.
  if (s.text("align") == "center") text->setAlignment(finalcut::Align::Center);
  return text;
}

Widget* buildCheckBoxes(Widget* p, const ControlSpec& s) {
  // Placed before the items are added, since each item takes its width from the group's width at
  // that moment.
  auto* boxes = placed(new TCheckBoxes(p, s.text("text")), s);
  if (boxes->addItems(itemsOf(s))) return boxes;
  // addItems refuses more than kMaxItems texts. The empty cluster already belongs to the parent,
  // so it is deleted here, and null tells the caller that the control could not be built.
  delete boxes;
  return nullptr;
}

Widget* buildRadioButtons(Widget* p, const ControlSpec& s) {
  auto* radios = placed(new TRadioButtons(p, s.text("text")), s);
  radios->addItems(itemsOf(s));
  // Comes after the items, because setValue does nothing in an empty cluster and clamps to the
  // buttons present: "selected" 9 with three items chooses the last.
  radios->setValue(s.integer("selected", 0));
  return radios;
}

Widget* buildListBox(Widget* p, const ControlSpec& s) {
  auto* list = placed(new TCutListBox(p), s);
  list->setItems(itemsOf(s));
  return list;
}

Widget* buildSpinner(Widget* p, const ControlSpec& s) {
  auto* spinner =
      placed(new TSpinner(p, s.integer("min", 0), s.integer("max", 100), s.integer("step", 1)), s);
  // Without a "value" property the spinner starts at the minimum it reports itself, not at a
  // second reading of the "min" property.
  spinner->setValue(s.integer("value", spinner->minimum()));
  return spinner;
}

// Registers the controls with generic names. "Item" has no builder here: such children are only
// read as texts by itemsOf for their parent control.
void registerCommonControls() {
  registerControl("StaticText", buildStaticText);
  registerControl("InputLine", buildLine);
  registerControl("Button", buildButton);
  registerControl("CheckBox", [](Widget* p, const ControlSpec& s) -> Widget* {
    return placed(new TDialogCheckBox(finalcut::FString{s.text("text")}, p), s);
  });
  registerControl("CheckBoxes", buildCheckBoxes);
  registerControl("RadioButtons", buildRadioButtons);
  registerControl("ListBox", buildListBox);
  registerControl("ComboBox", buildComboBox);
  registerControl("Memo", [](Widget* p, const ControlSpec& s) -> Widget* {
    return placed(new editor::TVMMemo(p), s);
  });
  registerControl("Spinner", buildSpinner);
}

}  // namespace

// The fallback applies only when the key is absent; a property that is present but empty returns
// the empty string.
std::string ControlSpec::text(const std::string& key, const std::string& fallback) const {
  auto it = properties.find(key);
  return it == properties.end() ? fallback : it->second;
}

// Accepts a value only if the whole string is a decimal integer that fits an int. "12" gives 12,
// while "12px", "+5", " 5", an empty string and an overflowing number give the fallback, so a
// malformed property looks the same as a missing one.
int ControlSpec::integer(const std::string& key, int fallback) const {
  auto it = properties.find(key);
  if (it == properties.end()) return fallback;
  int value = fallback;
  const auto [end, ec] =
      std::from_chars(it->second.data(), it->second.data() + it->second.size(), value);
  return ec == std::errc() && end == it->second.data() + it->second.size() ? value : fallback;
}

// Raises width and height to at least 1 while they are still signed, so zero or negative sizes
// from a spec do not turn into huge unsigned ones. The position is passed on unchanged.
void placeControl(finalcut::FWidget& widget, const ControlSpec& s) {
  widget.setGeometry(
      finalcut::FPoint{s.x, s.y},
      finalcut::FSize{std::size_t(std::max(s.width, 1)), std::size_t(std::max(s.height, 1))});
}

void registerControl(const std::string& className, ControlBuilder builder) {
  // Registering a name again replaces its builder, so the last registration wins.
  registry()[className] = std::move(builder);
}

// Returns null for an unknown name. The pointer refers to the map's own entry; std::map does not
// move entries on insertion, so it stays valid as more controls are registered, though registering
// the same name again changes the builder it points to.
const ControlBuilder* controlBuilder(const std::string& className) {
  auto it = registry().find(className);
  return it == registry().end() ? nullptr : &it->second;
}

// Registers the generic controls first and then the names that begin with T. A repeated call only
// stores the same builders again.
void registerStandardControls() {
  registerCommonControls();
  registerControl("TCInputLine", buildLine);
  // A combo serves the last line built before it in the same owner.
  registerControl("TCombo", [](Widget* p, const ControlSpec& s) -> Widget* {
    // The loop does not stop at the first match, so the last input line among the children wins.
    // This makes the order of controls in a dialog matter: the line has to be built before its
    // combo.
    TCInputLine* line = nullptr;
    if (p)
      for (auto* child : p->getChildren())
        if (auto* l = dynamic_cast<TCInputLine*>(child)) line = l;
    // Without a parent or an earlier line there is nothing to serve, and null is returned before a
    // combo is created.
    if (!line) return nullptr;
    // Here the choices come from one "items" string split at bars, whereas "ComboBox" takes them
    // from Item children.
    auto* combo = placed(
        new TCombo(p, line, std::uint16_t(s.integer("flags", 0)), chainOf(s.text("items"))), s);
    combo->setButtonChar(std::uint8_t(s.integer("button", 25)));
    return combo;
  });
  registerControl("TDBClickListBox", [](Widget* p, const ControlSpec& s) -> Widget* {
    return placed(new TDBClickListBox(p), s);
  });
  registerControl("TColoredText", [](Widget* p, const ControlSpec& s) -> Widget* {
    return placed(new TColoredText(p, s.text("text"), std::uint16_t(s.integer("color", 0x1F))), s);
  });
  registerControl("TColorTButton", [](Widget* p, const ControlSpec& s) -> Widget* {
    // "default" and "broadcast" are read as integers, where any nonzero number means true; a word
    // such as "true" does not parse and counts as 0, that is, false.
    return placed(
        new TColorTButton(p, s.text("text"), s.integer("command", 0), s.integer("color", 177),
                          s.integer("default", 0) != 0, s.integer("broadcast", 0) != 0),
        s);
  });
  registerControl("TExplodeDialog", [](Widget* p, const ControlSpec& s) -> Widget* {
    return placed(new TExplodeDialog(p), s);
  });
  registerControl("TExplodeWindow", [](Widget* p, const ControlSpec& s) -> Widget* {
    return placed(new TExplodeWindow(p), s);
  });
  registerControl("TimedExplodingDialog", [](Widget* p, const ControlSpec& s) -> Widget* {
    return placed(new TimedExplodingDialog(p, s.integer("timeout", 5)), s);
  });
}

}  // namespace quill::widgets
