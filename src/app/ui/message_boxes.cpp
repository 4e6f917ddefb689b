// Message boxes of the application.
#include "app/ui/message_boxes.h"

namespace quill::ui {

namespace {

constexpr std::size_t kBoxTextWidth = 56;

std::size_t characters(std::string_view s) {
  std::size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

// Where the character at `index` starts in the UTF-8 text s.
std::size_t byteOffset(std::string_view s, std::size_t index) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < s.size(); ++i)
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80 && n++ == index) return i;
  return s.size();
}

void wrapParagraph(std::string_view text, std::size_t width, std::string* out) {
  std::string line;
  std::size_t spaces = 0;  // blanks before the next word (two after a full stop stay two)
  std::size_t pos = 0;
  while (pos <= text.size()) {
    std::size_t end = text.find(' ', pos);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view word = text.substr(pos, end - pos);
    pos = end + 1;
    if (word.empty()) {
      ++spaces;
      continue;
    }
    if (!line.empty() && characters(line) + spaces + characters(word) > width) {
      out->append(line).push_back('\n');
      line.clear();
    }
    if (!line.empty()) line.append(spaces, ' ');
    line.append(word);
    spaces = 1;
    // A word wider than the box (a long path) is cut at the width: a box wider than the
    // screen is not seen at all.
    while (characters(line) > width) {
      const std::size_t cut = byteOffset(line, width);
      out->append(line, 0, cut).push_back('\n');
      line.erase(0, cut);
    }
  }
  out->append(line);
}

// A closing message box clears the status line's hint; give back the focused item's.
void restoreHint() {
  finalcut::FStatusBar* bar = finalcut::FWidget::getStatusBar();
  if (!bar) return;
  finalcut::FWidget* focus = finalcut::FWidget::getFocusWidget();
  // A highlighted menu title keeps the keyboard across the box, as it had it before.
  if (finalcut::FMenuBar* menu_bar = finalcut::FWidget::getMenuBar();
      menu_bar && menu_bar->hasSelectedItem() && !finalcut::FWidget::getOpenMenu()) {
    focus = menu_bar->getSelectedItem();
    focus->setFocus();
  }
  bar->setMessage(focus ? focus->getStatusbarMessage() : finalcut::FString{});
  bar->drawMessage();
}

}  // namespace

std::string wrapMessage(std::string_view message, std::size_t width) {
  // Messages carry names from outside (file names, paths): their control characters are
  // shown as blanks, so that none reaches the terminal as a control sequence.
  std::string shown(message);
  for (char& c : shown)
    if (c != '\n' && (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)) c = ' ';
  const std::string_view text = shown;
  std::string out;
  std::size_t pos = 0;
  for (;;) {
    const std::size_t end = text.find('\n', pos);
    wrapParagraph(text.substr(pos, end == std::string_view::npos ? end : end - pos), width, &out);
    if (end == std::string_view::npos) break;
    out.push_back('\n');
    pos = end + 1;
  }
  return out;
}

void MessageBoxes::error(std::string_view text) {
  if (unattended_) return;
  finalcut::FMessageBox::error(parent_, finalcut::FString{wrapMessage(text, kBoxTextWidth)});
  restoreHint();
}

void MessageBoxes::info(std::string_view text) {
  if (unattended_) return;
  finalcut::FMessageBox::info(parent_, "Information",
                              finalcut::FString{wrapMessage(text, kBoxTextWidth)});
  restoreHint();
}

Answer MessageBoxes::confirm(std::string_view text) {
  if (unattended_) return Answer::Cancel;
  using Button = finalcut::FMessageBox::ButtonType;
  const Button answer = finalcut::FMessageBox::info(
      parent_, "Confirm", finalcut::FString{wrapMessage(text, kBoxTextWidth)}, Button::Yes,
      Button::No, Button::Cancel);
  restoreHint();
  if (answer == Button::Yes) return Answer::Yes;
  if (answer == Button::No) return Answer::No;
  return Answer::Cancel;
}

}  // namespace quill::ui
