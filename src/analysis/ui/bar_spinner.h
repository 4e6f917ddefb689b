// TSBarSpinner: a horizontal bar of 0 to 100 whose thumb and colour show a rating. An arrow
// at each end steps it by 1, the page areas either side of the thumb by 10, and the thumb can
// be dragged; Left and Right step by 1, Ctrl+Left/Right and PgUp/PgDn by 10, Home and End go
// to the ends. The bar from its left end to the thumb, and the thumb, take the colour of the
// rating's band; the arrows and the rest of the bar are black on light grey.
#pragma once

#include <final/final.h>

#include <functional>

namespace quill::analysis::ui {

inline constexpr int kBarArrowStep = 1;
inline constexpr int kBarPageStep = 10;

// The column (1-based) of the thumb of a bar `width` columns wide at `value` (0 to 100): the
// columns between the two arrows, the left one for 0 and the right one for 100.
int barThumbColumn(int value, int width);
// The value a thumb dragged to column x stands for, within 0 to 100.
int barValueAtColumn(int x, int width);

class TSBarSpinner final : public finalcut::FWidget {
 public:
  explicit TSBarSpinner(finalcut::FWidget* parent);

  int value() const { return value_; }
  // Sets the value, clamped to 0..100; the change handler hears of a change.
  void setValue(int value);
  // Called with the new value after every change (the number spinner that follows the bar).
  void setChangeHandler(std::function<void(int)> handler) { changed_ = std::move(handler); }

  void onKeyPress(finalcut::FKeyEvent* ev) override;
  void onMouseDown(finalcut::FMouseEvent* ev) override;
  // A second click soon after the first comes as a double click: it steps again.
  void onMouseDoubleClick(finalcut::FMouseEvent* ev) override { onMouseDown(ev); }
  void onMouseMove(finalcut::FMouseEvent* ev) override;
  void onMouseUp(finalcut::FMouseEvent* ev) override;
  void onWheel(finalcut::FWheelEvent* ev) override;
  void onTimer(finalcut::FTimerEvent* ev) override;

 protected:
  void draw() override;

 private:
  // The step a press at column x asks for: the arrows step by 1, the page areas by 10 toward
  // the press; 0 on the thumb.
  int stepAt(int x) const;
  void repeat();
  void stopRepeat();

  int value_ = 50;
  int pressColumn_ = 0;  // where the held button went down (0: not held)
  bool dragging_ = false;
  int repeatTimer_ = 0;
  std::function<void(int)> changed_;
};

}  // namespace quill::analysis::ui
