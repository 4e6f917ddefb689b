// The number spinner.
#include "widgets/ui/spinner.h"

#include <algorithm>
#include <string>

#include "widgets/glyphs.h"

namespace quill::widgets {
namespace {

// How often a held arrow steps again.
constexpr int kRepeatMs = 120;

}  // namespace

// Reversed limits are swapped, so 9 and 3 give the range 3 to 9. value_ starts from minimum_,
// which must therefore stay declared before it.
TSpinner::TSpinner(finalcut::FWidget* parent, int minimum, int maximum, int step)
    : finalcut::FWidget(parent),
      minimum_(std::min(minimum, maximum)),
      maximum_(std::max(minimum, maximum)),
      step_(std::max(step, 1)),
      value_(minimum_) {}

void TSpinner::setValue(int value) {
  // With the range 0 to 10 and step 3, a step up from 9 gives 12, cut to 10; the next step down
  // gives 7, not 9.
  value = std::clamp(value, minimum_, maximum_);
  // A held arrow at a limit ends here, with no redraw and no handler call.
  if (value == value_) return;
  value_ = value;
  if (isShown()) redraw();
  if (changed_) changed_(value_);
}

// The columns must match what draw() prints: at width 10 the five parts fill columns 6 to 10, with
// the left arrow in 7 and the right one in 9.
int TSpinner::arrowAt(int x) const {
  const int width = int(getWidth());
  if (x == width - 1) return 1;   // the right arrow: two from the right end
  if (x == width - 3) return -1;  // the left arrow: four from the right end
  return 0;
}

void TSpinner::onKeyPress(finalcut::FKeyEvent* ev) {
  if (ev->key() == finalcut::FKey::Right || ev->key() == finalcut::FKey::Left) {
    stepBy(ev->key() == finalcut::FKey::Right ? 1 : -1);
    ev->accept();
    return;
  }
  finalcut::FWidget::onKeyPress(ev);
}

void TSpinner::onMouseDown(finalcut::FMouseEvent* ev) {
  if (ev->getButton() != finalcut::MouseButton::Left) return;
  if (!hasFocus()) setFocus();
  const int steps = arrowAt(ev->getX());
  if (steps == 0) return;
  stepBy(steps);
  // Any timer still running is removed before its id is overwritten; otherwise stopRepeat could no
  // longer delete it.
  stopRepeat();
  repeatSteps_ = steps;
  repeatTimer_ = addTimer(kRepeatMs);
}

void TSpinner::onMouseUp(finalcut::FMouseEvent*) { stopRepeat(); }

void TSpinner::onTimer(finalcut::FTimerEvent* ev) {
  if (ev->getTimerId() == repeatTimer_ && repeatSteps_ != 0) stepBy(repeatSteps_);
}

void TSpinner::stopRepeat() {
  if (repeatTimer_ != 0) delTimer(repeatTimer_);
  repeatTimer_ = 0;
  repeatSteps_ = 0;
}

void TSpinner::draw() {
  const auto& theme = getColorTheme();
  const bool focused = hasFocus();
  setColor(focused ? theme->inputfield_active_focus_fg : theme->inputfield_active_fg,
           focused ? theme->inputfield_active_focus_bg : theme->inputfield_active_bg);
  const int width = int(getWidth());
  const int room = std::max(width - 5, 0);
  std::string number = " " + std::to_string(value_);
  // Pads or cuts to exactly the room before the arrows, so they start in the right column: at
  // width 10, 42 fills five cells and 12345 shows as 1234 after the blank.
  number.resize(std::size_t(room), ' ');
  print() << finalcut::FPoint{1, 1} << finalcut::FString{number};
  if (width < 5) return;
  const struct {
    int part;
    bool highlighted;
  } parts[] = {{222, false}, {27, true}, {219, false}, {26, true}, {221, false}};
  for (const auto& p : parts) {
    setColor(p.highlighted ? theme->button_hotkey_fg : theme->button_active_fg,
             theme->button_active_bg);
    print() << wchar_t(glyph::kCp437[p.part]);
  }
}

}  // namespace quill::widgets
