// TSpinner: a number field with arrows. It shows its value from its second column and, in
// its last five columns, the parts of its arrows (glyphs 222, 27, 219, 26, 221). Right and
// Left, or a click on an arrow (held: repeating), step the value within its range.
#pragma once

#include <final/final.h>

#include <functional>

namespace quill::widgets {

class TSpinner : public finalcut::FWidget {
 public:
  // minimum <= maximum; step > 0 (a smaller one counts as 1).
  TSpinner(finalcut::FWidget* parent, int minimum, int maximum, int step);

  int value() const { return value_; }
  int minimum() const { return minimum_; }
  int maximum() const { return maximum_; }
  int step() const { return step_; }
  // Sets the value, clamped to the range; the change handler hears of a change.
  void setValue(int value);
  // Adds `steps` times the step (negative: subtracts), clamped to the range.
  void stepBy(int steps) { setValue(value_ + steps * step_); }
  // Called with the new value after every change (a bar that follows the value).
  void setChangeHandler(std::function<void(int)> handler) { changed_ = std::move(handler); }

  void onKeyPress(finalcut::FKeyEvent* ev) override;
  void onMouseDown(finalcut::FMouseEvent* ev) override;
  // A second click soon after the first comes as a double click: it steps again.
  void onMouseDoubleClick(finalcut::FMouseEvent* ev) override { onMouseDown(ev); }
  void onMouseUp(finalcut::FMouseEvent* ev) override;
  void onTimer(finalcut::FTimerEvent* ev) override;

 protected:
  void draw() override;

 private:
  // The step a click at column x (1-based) asks for: +1 on the right arrow, -1 on the left.
  int arrowAt(int x) const;
  void stopRepeat();

  int minimum_;
  int maximum_;
  int step_;
  int value_;
  int repeatSteps_ = 0;
  int repeatTimer_ = 0;
  std::function<void(int)> changed_;
};

}  // namespace quill::widgets
