// The grow and shrink animation and the self-closing dialog.
#include "widgets/ui/explode_dialog.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace quill::widgets {
namespace {

// Plays a grow animation the first time a dialog or window is shown and a shrink animation when it
// closes, by stepping its geometry through a list of frames. Both kinds keep their own
// ExplodeAnimation: show() or onClose() captures the bounds, run() blocks while it places, draws
// and flushes each frame, and draw() calls drawEdges(), which paints only while running is set.
// The timed dialog adds a one-second timer so that event() can test the time-out.
ExplodeRect boundsOf(const finalcut::FWindow& w) {
  return {w.getX(), w.getY(), int(w.getWidth()), int(w.getHeight())};
}

}  // namespace

void ExplodeAnimation::run(finalcut::FWindow& window, const ExplodeRect& bounds,
                           ExplodeDirection dir) {
  running = true;
  direction = dir;
  for (const ExplodeRect& r : explodeFrames(bounds, dir)) {
    // Placed without adjusting the children: they are laid out once, at the end.
    window.setGeometry(
        finalcut::FPoint{r.x, r.y},
        finalcut::FSize{std::size_t(std::max(r.width, 1)), std::size_t(std::max(r.height, 1))},
        false);
    // The main widget is redrawn first so that cells the previous frame covered are repainted
    // before the window goes on top.
    if (auto* main = finalcut::FWidget::getMainWidget()) main->redraw();
    window.redraw();
    finalcut::FVTerm::getFOutput()->flush();
    // Blocks the event loop: ten frames at the default 20 ms take at least 200 ms.
    std::this_thread::sleep_for(std::chrono::milliseconds(stepDelayMs));
  }
  // The full bounds return after a shrink too, so closing code that reads the geometry gets the
  // real size, not the last frame's.
  window.setGeometry(finalcut::FPoint{bounds.x, bounds.y},
                     finalcut::FSize{std::size_t(bounds.width), std::size_t(bounds.height)});
  running = false;
  direction = ExplodeDirection::Idle;
}

void ExplodeAnimation::drawEdges(finalcut::FWindow& window) const {
  if (!running) return;
  const int w = int(window.getWidth());
  const int h = int(window.getHeight());
  if (w < 2 || h < 2) return;
  // The last row is left for the corner: at 10 by 4, rows 1 to 3 get the side in column 10, and
  // row 4 gets nine bars and the corner.
  for (int y = 1; y < h; ++y) window.print() << finalcut::FPoint{w, y} << L'\u2551';  // ║
  window.print() << finalcut::FPoint{1, h} << finalcut::FString(std::size_t(w - 1), L'\u2550')
                 << L'\u255D';  // ═ then ╝
}

void TExplodeDialog::draw() {
  finalcut::FDialog::draw();
  animation_.drawEdges(*this);
}

void TExplodeWindow::draw() { animation_.drawEdges(*this); }  // a bare window draws nothing else

void TExplodeDialog::show() {
  finalcut::FDialog::show();
  // While explodeOnShow is off, shown_ stays false, so switching it on later still animates the
  // next show().
  if (shown_ || !animation_.explodeOnShow) return;
  shown_ = true;
  animation_.run(*this, boundsOf(*this), ExplodeDirection::Grow);
}

void TExplodeDialog::onClose(finalcut::FCloseEvent* ev) {
  const ExplodeRect bounds = boundsOf(*this);
  animation_.run(*this, bounds, ExplodeDirection::Shrink);
  finalcut::FDialog::onClose(ev);
}

void TExplodeWindow::show() {
  finalcut::FWindow::show();
  if (shown_ || !animation_.explodeOnShow) return;
  shown_ = true;
  animation_.run(*this, boundsOf(*this), ExplodeDirection::Grow);
}

void TExplodeWindow::onClose(finalcut::FCloseEvent* ev) {
  const ExplodeRect bounds = boundsOf(*this);
  animation_.run(*this, bounds, ExplodeDirection::Shrink);
  finalcut::FWindow::onClose(ev);
}

TimedExplodingDialog::TimedExplodingDialog(finalcut::FWidget* parent, int timeoutSeconds)
    : TExplodeDialog(parent), timer_(timeoutSeconds) {
  addTimer(1000);  // so that an idle dialog still receives events to count time by
}

bool TimedExplodingDialog::event(finalcut::FEvent* ev) {
  // Tested before any event is handled; the event that finds the time used up is consumed.
  if (timer_.onEvent(std::time(nullptr))) {
    // Command 11: cancel.
    if (isModal())
      done(ResultCode::Reject);
    else
      close();
    return true;
  }
  return TExplodeDialog::event(ev);
}

// Empty because a tick has done its work once event() has seen it.
void TimedExplodingDialog::onTimer(finalcut::FTimerEvent*) {}

}  // namespace quill::widgets
