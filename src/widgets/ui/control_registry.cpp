// Class-name builders of the program's controls.
#include "widgets/ui/control_registry.h"

#include <charconv>

#include "widgets/ui/controls.h"
#include "widgets/ui/explode_dialog.h"

namespace quill::widgets {
namespace {

std::map<std::string, ControlBuilder>& registry() {
  static std::map<std::string, ControlBuilder> builders;
  return builders;
}

template <typename W>
W* placed(W* w, const ControlSpec& s) {
  w->setGeometry(finalcut::FPoint{s.x, s.y}, finalcut::FSize{std::size_t(std::max(s.width, 1)),
                                                             std::size_t(std::max(s.height, 1))});
  return w;
}

// Splits "a|b|c" into the combo's chain of strings.
std::vector<std::string> chainOf(const std::string& items) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start <= items.size() && !items.empty()) {
    const std::size_t bar = items.find('|', start);
    out.push_back(items.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  return out;
}

}  // namespace

std::string ControlSpec::text(const std::string& key, const std::string& fallback) const {
  auto it = properties.find(key);
  return it == properties.end() ? fallback : it->second;
}

int ControlSpec::integer(const std::string& key, int fallback) const {
  auto it = properties.find(key);
  if (it == properties.end()) return fallback;
  int value = fallback;
  const auto [end, ec] =
      std::from_chars(it->second.data(), it->second.data() + it->second.size(), value);
  return ec == std::errc() && end == it->second.data() + it->second.size() ? value : fallback;
}

void registerControl(const std::string& className, ControlBuilder builder) {
  registry()[className] = std::move(builder);
}

const ControlBuilder* controlBuilder(const std::string& className) {
  auto it = registry().find(className);
  return it == registry().end() ? nullptr : &it->second;
}

void registerStandardControls() {
  registerControl("TCInputLine",
                  [](finalcut::FWidget* p, const ControlSpec& s) -> finalcut::FWidget* {
                    auto* line = placed(new TCInputLine(p), s);
                    line->setMaxLength(std::size_t(std::max(s.integer("maxlen", 80), 1)));
                    return line;
                  });
  // A combo names its line by the line's "id"; the builder attaches it to the last line
  // built before it in the same owner when no id is given.
  registerControl("TCombo", [](finalcut::FWidget* p, const ControlSpec& s) -> finalcut::FWidget* {
    TCInputLine* line = nullptr;
    if (p)
      for (auto* child : p->getChildren())
        if (auto* l = dynamic_cast<TCInputLine*>(child)) line = l;
    if (!line) return nullptr;
    auto* combo = placed(
        new TCombo(p, line, std::uint16_t(s.integer("flags", 0)), chainOf(s.text("items"))), s);
    combo->setButtonChar(std::uint8_t(s.integer("button", 25)));
    return combo;
  });
  registerControl("TDBClickListBox",
                  [](finalcut::FWidget* p, const ControlSpec& s) -> finalcut::FWidget* {
                    return placed(new TDBClickListBox(p), s);
                  });
  registerControl(
      "TColoredText", [](finalcut::FWidget* p, const ControlSpec& s) -> finalcut::FWidget* {
        return placed(new TColoredText(p, s.text("text"), std::uint16_t(s.integer("color", 0x1F))),
                      s);
      });
  registerControl(
      "TColorTButton", [](finalcut::FWidget* p, const ControlSpec& s) -> finalcut::FWidget* {
        return placed(
            new TColorTButton(p, s.text("text"), s.integer("command", 0), s.integer("color", 177),
                              s.integer("default", 0) != 0, s.integer("broadcast", 0) != 0),
            s);
      });
  registerControl("TExplodeDialog",
                  [](finalcut::FWidget* p, const ControlSpec& s) -> finalcut::FWidget* {
                    return placed(new TExplodeDialog(p), s);
                  });
  registerControl("TExplodeWindow",
                  [](finalcut::FWidget* p, const ControlSpec& s) -> finalcut::FWidget* {
                    return placed(new TExplodeWindow(p), s);
                  });
  registerControl("TimedExplodingDialog",
                  [](finalcut::FWidget* p, const ControlSpec& s) -> finalcut::FWidget* {
                    return placed(new TimedExplodingDialog(p, s.integer("timeout", 5)), s);
                  });
}

}  // namespace quill::widgets
