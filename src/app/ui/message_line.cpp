// Drawing of the one-row message views.
#include "app/ui/message_line.h"

#include "app/message_text.h"

namespace quill::ui {

// Draws a short text on one row of a bar and manages the progress message built on it.
// ProgressMessage creates its line on the first show or append, and deletes it in close. Both
// calls redraw and flush at once, so the text appears without waiting for the event loop.
TMessageLine::TMessageLine(finalcut::FWidget* bar, Style style)
    : finalcut::FWidget(bar), style_(style) {
  ignorePadding();
  setFocusable(false);
}

void TMessageLine::setText(std::string_view text) {
  // The cut text is what gets stored, so append builds on what text() returns, not on the full
  // original.
  text_ = cutMessage(text);
  if (isShown()) redraw();
}

void TMessageLine::place(int column, std::size_t width) {
  setGeometry(finalcut::FPoint{column, 1}, finalcut::FSize{width, 1});
}

void TMessageLine::draw() {
  const auto& theme = getColorTheme();
  const bool top = style_ == Style::MenuBar;
  const finalcut::FColor fg = top ? theme->menu_active_fg : theme->statusbar_fg;
  const finalcut::FColor bg = top ? theme->menu_active_bg : theme->statusbar_bg;
  const finalcut::FColor hot = top ? theme->menu_hotkey_fg : theme->statusbar_hotkey_fg;
  setColor(fg, bg);
  // Blanks the whole row first, so that a shorter text leaves nothing of a longer one behind.
  print() << finalcut::FPoint{1, 1} << finalcut::FString(getWidth(), L' ');

  // Texts are UTF-8; FString converts to wide characters for the column count.
  const finalcut::FString wide{text_};
  // Counts printed characters only; tildes take no column, so "~F1~ Help" fills 7.
  std::size_t column = 1;
  bool highlight = false;
  print() << finalcut::FPoint{1, 1};
  for (std::size_t i = 0; i < wide.getLength(); ++i) {
    const wchar_t ch = wide[i];
    if (ch == L'~') {
      highlight = !highlight;
      setColor(highlight ? hot : fg, bg);
      continue;
    }
    if (column > getWidth()) break;
    // Control characters never reach the terminal as sequences.
    print() << (ch < L' ' ? L' ' : ch);
    ++column;
  }
}

ProgressMessage::~ProgressMessage() { close(); }

void ProgressMessage::ensureLine() {
  if (line_) return;
  line_ = new TMessageLine(bar_, TMessageLine::Style::StatusBar);
  // Must follow the assignment of line_, because relayout does nothing while it is null.
  relayout();
  line_->show();
}

void ProgressMessage::relayout() {
  if (!line_) return;
  line_->place(1, bar_->getDesktopWidth());
}

void ProgressMessage::keepOnTop() {
  auto* bar = dynamic_cast<finalcut::FStatusBar*>(bar_);
  if (!line_ || !bar) return;
  const finalcut::FString hint = bar->getMessage();
  // An unchanged hint means no redraw, which keeps repeated idle calls cheap.
  if (hint == last_hint_) return;
  last_hint_ = hint;
  line_->redraw();
}

void ProgressMessage::show(std::string_view text) {
  ensureLine();
  line_->setText(text);
  line_->redraw();
  line_->flushNow();
}

void ProgressMessage::append(std::string_view text) {
  if (!line_) {
    show(text);
    return;
  }
  line_->setText(appendMessage(line_->text(), text));
  line_->redraw();
  line_->flushNow();
}

void ProgressMessage::close() {
  if (!line_) return;
  TMessageLine* line = line_;
  // Cleared before hiding and deleting, so that isShown, relayout and keepOnTop no longer see the
  // line.
  line_ = nullptr;
  line->hide();
  delete line;
  // Restores the bar's own content on the row.
  bar_->redraw();
}

}  // namespace quill::ui
