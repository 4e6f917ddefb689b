// A minimal FINAL CUT program for testing the harness itself: it shows the name of the last
// key it received and where the last click landed, and keeps the same sync title as quill3
// (handled-key count, written once idle) and ends with exit code 7 on Ctrl+Q, so the harness is
// checked against the library's real key decoding without depending on the application.
#include <final/final.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

int keysHandled = 0;

class EchoWidget final : public finalcut::FWindow {
 public:
  explicit EchoWidget(finalcut::FWidget* parent = nullptr) : finalcut::FWindow(parent) {}

 protected:
  void draw() override {
    // Whole padded lines: FINAL CUT turns a cleared area into a screen clear and then skips
    // the cells it believes unchanged, which leaves stale text behind.
    setColor(finalcut::FColor::White, finalcut::FColor::Blue);
    const std::string lines[] = {
        "key echo ready", "key: " + key_ + ".", "click: " + click_ + ".", "typed: " + typed_ + ".",
        "size: " + std::to_string(getWidth()) + "x" + std::to_string(getHeight()) + "."};
    int y = 1;
    for (const auto& line : lines) {
      std::string padded = line;
      padded.resize(static_cast<std::size_t>(getWidth()), ' ');
      print() << finalcut::FPoint{1, y++} << finalcut::FString{padded};
    }
  }

  void onKeyPress(finalcut::FKeyEvent* ev) override {
    ++keysHandled;
    const finalcut::FKey k = ev->key();
    finalcut::FString name = finalcut::FTerm::getKeyName(k);
    const auto code = static_cast<std::uint32_t>(k);
    if (code >= 0x20 && code < 0x110000) {  // a character, not a function or control key
      finalcut::FString ch{1, static_cast<wchar_t>(code)};
      typed_ += ch.toString();
      if (name.isEmpty()) name = ch;
    }
    key_ = name.toString();
    if (k == finalcut::FKey::Ctrl_q) finalcut::FApplication::exit(7);
    ev->accept();
    redraw();
  }

  void onMouseDown(finalcut::FMouseEvent* ev) override {
    click_ = at(ev->getTermPos());
    redraw();
  }

  void onMouseDoubleClick(finalcut::FMouseEvent* ev) override {
    click_ = "double " + at(ev->getTermPos());
    redraw();
  }

  void onWheel(finalcut::FWheelEvent* ev) override {
    const bool up = ev->getWheel() == finalcut::MouseWheel::Up;
    click_ = std::string(up ? "wheel up " : "wheel down ") + at(ev->getTermPos());
    redraw();
  }

  void adjustSize() override {
    finalcut::FWindow::adjustSize();
    setGeometry(finalcut::FPoint{1, 1}, getRootWidget()->getSize(), false);
  }

 private:
  // The 0-based cell of a 1-based terminal position.
  static std::string at(const finalcut::FPoint& p) {
    return std::to_string(p.getX() - 1) + "," + std::to_string(p.getY() - 1);
  }

  std::string key_ = "none";
  std::string click_ = "none";
  std::string typed_;
};

class EchoApp final : public finalcut::FApplication {
 public:
  EchoApp(int argc, char* argv[]) : finalcut::FApplication(argc, argv) {}

 protected:
  void processExternalUserEvent() override {
    // Report once the count has held for a whole loop turn, after the frame is on screen.
    if (keysHandled == seen_ && keysHandled != reported_) {
      forceTerminalUpdate();
      std::printf("\033]2;sync:%d\007", keysHandled);
      std::fflush(stdout);
      reported_ = keysHandled;
    }
    seen_ = keysHandled;
  }

 private:
  int seen_ = 0;
  int reported_ = -1;
};

}  // namespace

int main(int, char* argv[]) {
  // Without this the library spends 300 ms on font and title queries libvterm leaves open.
  char flag[] = "--no-terminal-data-request";
  char* args[] = {argv[0], flag, nullptr};
  int argc = 2;
  EchoApp app{argc, args};
  finalcut::FKeyboard::setReadBlockingTime(5000);
  EchoWidget echo{&app};
  echo.setGeometry(finalcut::FPoint{1, 1}, app.getSize());
  finalcut::FWidget::setMainWidget(&echo);
  echo.show();
  return app.exec();
}
