// The DynamicText view and its resource control builder.
#include "questions/ui/dynamic_text_view.h"

#include <algorithm>

#include "questions/dynamic_text.h"
#include "widgets/ui/control_registry.h"

namespace quill::ui {

DynamicText::DynamicText(finalcut::FWidget* parent, bool rightAligned)
    : finalcut::FWidget(parent), right_aligned_(rightAligned) {
  setFocusable(false);
}

void DynamicText::setData(std::string_view text) {
  text_ = std::string(text);
  redraw();
}

// Cut anew from the full text at the current width on each call, so a view that changes width
// needs no new setData().
std::string DynamicText::data() const { return questions::dynamicTextRow(text_, int(getWidth())); }

void DynamicText::draw() {
  const auto& theme = getColorTheme();
  setColor(theme->label_fg, theme->label_bg);  // the static-text colour of its owner
  const int width = int(getWidth());
  // The row is padded to the full width so that a shorter text leaves nothing of a longer one on
  // screen: a row of 4 in a width of 10 gets 6 blanks.
  const std::string row = data();
  // Every shown character is plain ASCII: one column each.
  const std::string padding(std::size_t(std::max(width - int(row.size()), 0)), ' ');
  print() << finalcut::FPoint{1, 1} << (right_aligned_ ? padding + row : row + padding);
}

void registerDynamicText() {
  widgets::registerControl(
      "DynamicText", [](finalcut::FWidget* parent, const widgets::ControlSpec& s) {
        auto* view = new DynamicText(parent, s.integer("right", 0) != 0);
        // The width is raised to 1 before the cast, because a negative one would turn into a huge
        // size_t.
        view->setGeometry(finalcut::FPoint{s.x, s.y},
                          finalcut::FSize{std::size_t(std::max(s.width, 1)), 1});
        view->setData(s.text("text"));
        return static_cast<finalcut::FWidget*>(view);
      });
}

}  // namespace quill::ui
