// TExplodeDialog and TExplodeWindow open by growing from their centre and close by
// shrinking; TimedExplodingDialog also closes itself (command 11) after a time-out.
#pragma once

#include <final/final.h>

#include "widgets/explode_steps.h"

namespace quill::widgets {

// The animation shared by the dialog and the window.
class ExplodeAnimation {
 public:
  int stepDelayMs = 20;
  bool explodeOnShow = true;
  bool running = false;
  ExplodeDirection direction = ExplodeDirection::Idle;

  // Moves `window` through the frames towards (grow) or away from (shrink) `bounds`.
  void run(finalcut::FWindow& window, const ExplodeRect& bounds, ExplodeDirection direction);
  // While running: a double-line right and bottom edge over what the window drew.
  void drawEdges(finalcut::FWindow& window) const;
};

class TExplodeDialog : public finalcut::FDialog {
 public:
  explicit TExplodeDialog(finalcut::FWidget* parent = nullptr) : finalcut::FDialog(parent) {}
  ExplodeAnimation& animation() { return animation_; }

  void show() override;
  void onClose(finalcut::FCloseEvent* ev) override;

 protected:
  void draw() override;

 private:
  ExplodeAnimation animation_;
  bool shown_ = false;
};

class TExplodeWindow : public finalcut::FWindow {
 public:
  explicit TExplodeWindow(finalcut::FWidget* parent = nullptr) : finalcut::FWindow(parent) {}
  ExplodeAnimation& animation() { return animation_; }

  void show() override;
  void onClose(finalcut::FCloseEvent* ev) override;

 protected:
  void draw() override;

 private:
  ExplodeAnimation animation_;
  bool shown_ = false;
};

class TimedExplodingDialog : public TExplodeDialog {
 public:
  TimedExplodingDialog(finalcut::FWidget* parent, int timeoutSeconds);

 protected:
  bool event(finalcut::FEvent* ev) override;
  void onTimer(finalcut::FTimerEvent* ev) override;

 private:
  SelfCloseTimer timer_;
};

}  // namespace quill::widgets
