// The rating bar.
#include "analysis/ui/bar_spinner.h"

#include <algorithm>

#include "analysis/quick_check.h"
#include "widgets/glyphs.h"

namespace quill::analysis::ui {
namespace {

using finalcut::FColor;
using finalcut::FKey;

// How often a held arrow or page area steps again.
constexpr int kRepeatMs = 120;

// These four are indexes into glyph::kCp437, which draw turns into wide characters.
constexpr int kLeftArrow = 17;
constexpr int kRightArrow = 16;
constexpr int kTrack = 177;
constexpr int kThumb = 219;

FColor bandColour(int rating) {
  constexpr FColor kBands[] = {FColor::Blue, FColor::Green, FColor::Yellow, FColor::LightRed};
  // The index is not checked, so ratingBand must stay within 0 to 3.
  return kBands[ratingBand(rating)];
}

}  // namespace

// Columns count from 1 and the arrows take the first and last, leaving 2 to width - 1 for the
// thumb. At width 12, rating 0 gives column 2 and kMaxRating gives column 11.
int barThumbColumn(int value, int width) {
  const int track = width - 2;
  if (track < 1) return std::max(width, 1);
  const int v = clampRating(value);
  // Rounded to the nearest column, so that the thumb moves evenly across the track.
  return 2 + (v * (track - 1) + kMaxRating / 2) / kMaxRating;
}

// The inverse of barThumbColumn, also rounded: at width 12, column 11 gives kMaxRating. Columns
// beyond the track, as in a drag past the end, are clamped.
int barValueAtColumn(int x, int width) {
  const int track = width - 2;
  // A track of one column would make the divisor below zero.
  if (track < 2) return kMinRating;
  return clampRating(((x - 2) * kMaxRating + (track - 1) / 2) / (track - 1));
}

TSBarSpinner::TSBarSpinner(finalcut::FWidget* parent) : finalcut::FWidget(parent) {
  setFocusable(true);
  setVisibleCursor();
}

void TSBarSpinner::setValue(int value) {
  value = clampRating(value);
  // Compared after clamping, so pushing against either end neither redraws nor calls changed_.
  if (value == value_) return;
  value_ = value;
  if (isShown()) redraw();
  if (changed_) changed_(value_);
}

int TSBarSpinner::stepAt(int x) const {
  const int width = int(getWidth());
  // The arrows are tested before the thumb, so they still step on a bar so narrow that the thumb's
  // column falls on one.
  if (x <= 1) return -kBarArrowStep;
  if (x >= width) return kBarArrowStep;
  const int thumb = barThumbColumn(value_, width);
  if (x == thumb) return 0;
  return x < thumb ? -kBarPageStep : kBarPageStep;
}

void TSBarSpinner::onKeyPress(finalcut::FKeyEvent* ev) {
  int steps = 0;
  switch (ev->key()) {
    case FKey::Left:
      steps = -kBarArrowStep;
      break;
    case FKey::Right:
      steps = kBarArrowStep;
      break;
    case FKey::Ctrl_left:
    case FKey::Page_up:
      steps = -kBarPageStep;
      break;
    case FKey::Ctrl_right:
    case FKey::Page_down:
      steps = kBarPageStep;
      break;
    case FKey::Home:
      // Written as a distance, so that Home and End share the setValue call below.
      steps = kMinRating - value_;
      break;
    case FKey::End:
      steps = kMaxRating - value_;
      break;
    default:
      finalcut::FWidget::onKeyPress(ev);
      // Returns before accept(), leaving unhandled keys to the base class.
      return;
  }
  setValue(value_ + steps);
  ev->accept();
}

void TSBarSpinner::onMouseDown(finalcut::FMouseEvent* ev) {
  if (ev->getButton() != finalcut::MouseButton::Left) return;
  if (!hasFocus()) setFocus();
  // Ends any earlier press first, so that at most one repeat timer runs.
  stopRepeat();
  const int x = ev->getX();
  if (stepAt(x) == 0) {
    dragging_ = true;
    return;
  }
  // Must be set before repeat(), which reads it. The first step comes at once and the timer brings
  // the following ones.
  pressColumn_ = x;
  repeat();
  repeatTimer_ = addTimer(kRepeatMs);
}

void TSBarSpinner::onMouseMove(finalcut::FMouseEvent* ev) {
  if (dragging_) {
    setValue(barValueAtColumn(ev->getX(), int(getWidth())));
  } else if (pressColumn_ != 0) {
    pressColumn_ = ev->getX();  // a held page area steps toward where the mouse is now
  }
}

void TSBarSpinner::onMouseUp(finalcut::FMouseEvent*) { stopRepeat(); }

void TSBarSpinner::onWheel(finalcut::FWheelEvent* ev) {
  setValue(value_ + (ev->getWheel() == finalcut::MouseWheel::Up ? kBarArrowStep : -kBarArrowStep));
}

void TSBarSpinner::onTimer(finalcut::FTimerEvent* ev) {
  if (ev->getTimerId() == repeatTimer_) repeat();
}

void TSBarSpinner::repeat() {
  // A page area stops stepping once the thumb has reached the mouse.
  const int steps = stepAt(pressColumn_);
  // stepAt gives 0 only on the thumb, so a held arrow keeps repeating until the button is
  // released, even at the end of the range.
  if (steps == 0) {
    stopRepeat();
    return;
  }
  setValue(value_ + steps);
}

// Ends both a held press and a drag, and may be called when neither is under way.
void TSBarSpinner::stopRepeat() {
  if (repeatTimer_ != 0) delTimer(repeatTimer_);
  repeatTimer_ = 0;
  pressColumn_ = 0;
  dragging_ = false;
}

void TSBarSpinner::draw() {
  const int width = int(getWidth());
  const int thumb = barThumbColumn(value_, width);
  const FColor band = bandColour(value_);
  const auto glyph = [](int cp437) { return wchar_t(glyph::kCp437[cp437]); };
  print() << finalcut::FPoint{1, 1};
  for (int x = 1; x <= width; ++x) {
    if (x == 1 || x == width) {
      setColor(FColor::Black, FColor::LightGray);
      // The arrow cells are drawn before the thumb is considered, so they stay visible at any
      // width.
      print() << glyph(x == 1 ? kLeftArrow : kRightArrow);
    } else if (x <= thumb) {
      setColor(band, FColor::LightGray);
      print() << glyph(x == thumb ? kThumb : kTrack);
    } else {
      setColor(FColor::Black, FColor::LightGray);
      print() << glyph(kTrack);
    }
  }
  // The visible cursor marks the thumb and so follows the value.
  setCursorPos(finalcut::FPoint{thumb, 1});
}

}  // namespace quill::analysis::ui
