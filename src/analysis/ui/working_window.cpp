// The report progress window.
#include "analysis/ui/working_window.h"

#include <algorithm>

#include "widgets/glyphs.h"

namespace quill::analysis::ui {

class TWorkingDialog final : public finalcut::FDialog {
 public:
  explicit TWorkingDialog(finalcut::FWidget* parent)
      : finalcut::FDialog(finalcut::FString{std::string(kWorkingTitle)}, parent) {
    constexpr int kWidth = 40;
    constexpr int kHeight = 7;
    const int x = 1 + std::max(0, (int(parent->getClientWidth()) - kWidth) / 2);
    const int y = 1 + std::max(0, (int(parent->getClientHeight()) - kHeight) / 2);
    setGeometry(finalcut::FPoint{x, y}, finalcut::FSize{kWidth, kHeight});
    unsetShadow();
    unsetTitlebarButtonVisibility();  // no close box: it goes when the report is written
  }

  void setText(std::string_view text) { text_ = std::string(text); }
  void setSpinner(unsigned char glyph) { spinner_ = glyph; }
  // Brings what the window shows to the terminal now, in the middle of the work.
  void flushNow() {
    redraw();
    forceTerminalUpdate();
  }

 protected:
  void draw() override {
    finalcut::FDialog::draw();
    const auto& theme = getColorTheme();
    setColor(theme->dialog_fg, theme->dialog_bg);
    // The text at (3, 2)-(38, 3), the spinner at (3, 3), counted from the frame's corner
    // (the title has a row of its own above the frame here): the text cut to its 35 columns,
    // the message line's tildes (which mark the file name there) left out.
    constexpr std::size_t kTextWidth = 35;
    std::string line;
    for (const char c : text_)
      if (c != '~') line += c;
    finalcut::FString shown{line};
    if (finalcut::getColumnWidth(shown) > kTextWidth)
      shown = finalcut::getColumnSubString(shown, 1, kTextWidth);
    shown += finalcut::FString{kTextWidth - finalcut::getColumnWidth(shown), L' '};
    const int left = int(getLeftPadding()) + 3;
    const int top = int(getTopPadding()) + 2;
    print() << finalcut::FPoint{left, top} << shown;
    print() << finalcut::FPoint{left, top + 1} << wchar_t(glyph::kCp437[spinner_]);
  }

 private:
  std::string text_;
  unsigned char spinner_ = ' ';
};

namespace {

constexpr auto kRedrawEvery = std::chrono::milliseconds(100);

}  // namespace

TerminalWorkingWindow::~TerminalWorkingWindow() { close(); }

void TerminalWorkingWindow::open() {
  if (dialog_) return;
  dialog_ = new TWorkingDialog(parent_);
  dialog_->show();
  show();
}

void TerminalWorkingWindow::setText(std::string_view text) {
  if (!dialog_) return;
  dialog_->setText(text);
  show();
}

void TerminalWorkingWindow::setSpinner(unsigned char glyph) {
  if (!dialog_) return;
  dialog_->setSpinner(glyph);
  if (std::chrono::steady_clock::now() - shown_ >= kRedrawEvery) show();
}

void TerminalWorkingWindow::close() {
  if (!dialog_) return;
  TWorkingDialog* dialog = dialog_;
  dialog_ = nullptr;
  dialog->hide();
  delete dialog;
  if (auto* main = finalcut::FWidget::getMainWidget()) main->redraw();
}

void TerminalWorkingWindow::show() {
  dialog_->flushNow();
  shown_ = std::chrono::steady_clock::now();
}

}  // namespace quill::analysis::ui
