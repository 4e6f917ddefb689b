// Laying out and drawing the menu bar's titles.
#include "app/ui/menu_bar_view.h"

#include <cwctype>

namespace quill::ui {

std::vector<TitleSlot> layoutTitles(const std::vector<std::size_t>& widths, int keepFrom) {
  std::size_t padded = 1;
  for (std::size_t w : widths) padded += w + 2;
  const bool roomy = keepFrom <= 0 || int(padded) <= keepFrom;
  std::vector<TitleSlot> slots;
  int column = 1;
  for (std::size_t w : widths) {
    const std::size_t width = w + (roomy ? 2 : 1);
    slots.push_back({column, width});
    column += int(width);
  }
  return slots;
}

std::size_t TMenuBarView::widthOfTitle(const finalcut::FMenuItem& item) {
  // The item's text carries the '&' of its hot letter, which takes no column.
  finalcut::FString shown;
  finalcut::getHotkeyPos(item.getText(), shown);
  return finalcut::getColumnWidth(shown);
}

std::vector<TitleSlot> TMenuBarView::slots() const {
  std::vector<std::size_t> widths;
  for (const finalcut::FMenuItem* item : getItemList()) widths.push_back(widthOfTitle(*item));
  const int keepFrom = right_reserve_ > 0 ? int(getDesktopWidth()) - right_reserve_ + 1 : 0;
  return layoutTitles(widths, keepFrom);
}

bool TMenuBarView::laidOut() const {
  const std::vector<TitleSlot> wanted = slots();
  std::size_t i = 0;
  for (const finalcut::FMenuItem* item : getItemList()) {
    const TitleSlot slot = wanted[i++];
    if (item->getX() != slot.column || item->getWidth() != slot.width) return false;
  }
  return true;
}

void TMenuBarView::layout() {
  const std::vector<TitleSlot> wanted = slots();
  std::size_t i = 0;
  for (finalcut::FMenuItem* item : getItemList()) {
    const TitleSlot slot = wanted[i++];
    item->setGeometry(finalcut::FPoint{slot.column, 1}, finalcut::FSize{slot.width, 1}, false);
  }
}

int TMenuBarView::freeFrom() const {
  const std::vector<TitleSlot> wanted = slots();
  if (wanted.empty()) return 1;
  const bool padded = wanted.front().width > widthOfTitle(*getItemList().front()) + 1;
  return wanted.back().column + int(wanted.back().width) - (padded ? 1 : 0);
}

void TMenuBarView::adjustSize() {
  // The library places each menu under the sum of the widths of the titles before it.
  layout();
  finalcut::FMenuBar::adjustSize();
}

void TMenuBarView::draw() {
  // The library places the titles its own way whenever it shows them or one changes its
  // text; they go back to this bar's places before they are drawn.
  if (!laidOut()) adjustSize();
  const bool mono = finalcut::FVTerm::getFOutput()->isMonochron();
  const auto& theme = getColorTheme();
  setColor(theme->menu_active_fg, theme->menu_active_bg);
  if (mono) setReverse(true);
  print() << finalcut::FPoint{1, 1} << finalcut::FString{getDesktopWidth(), L' '};
  for (finalcut::FMenuItem* item : getItemList()) drawTitle(*item);
  if (mono) setReverse(false);
}

void TMenuBarView::drawTitle(finalcut::FMenuItem& item) {
  const int right = int(getDesktopWidth());
  int x = item.getX();
  if (x > right) return;
  const auto& theme = getColorTheme();
  const bool enabled = item.isEnabled();
  const bool selected = enabled && item.isSelected();
  const bool mono = finalcut::FVTerm::getFOutput()->isMonochron();
  const finalcut::FColor fg = !enabled   ? theme->menu_inactive_fg
                              : selected ? theme->menu_active_focus_fg
                                         : theme->menu_active_fg;
  const finalcut::FColor bg = !enabled   ? theme->menu_inactive_bg
                              : selected ? theme->menu_active_focus_bg
                                         : theme->menu_active_bg;
  if (mono && selected) setReverse(false);
  setColor(fg, bg);
  finalcut::FString text;
  const std::size_t hotkey = finalcut::getHotkeyPos(item.getText(), text);
  // The slot: a leading blank, the text, and a trailing blank when the slot has room for it.
  print() << finalcut::FPoint{x, 1} << ' ';
  ++x;
  for (std::size_t i = 0; i < text.getLength() && x <= right; ++i, ++x) {
    wchar_t ch = text[i];
    if (!std::iswprint(std::wint_t(ch))) ch = L' ';
    if (i == hotkey && enabled && !selected) {
      setColor(theme->menu_hotkey_fg, theme->menu_hotkey_bg);
      setUnderline();
      print(ch);
      unsetUnderline();
      setColor(fg, bg);
    } else {
      print(ch);
    }
  }
  if (x < item.getX() + int(item.getWidth()) && x <= right) print(' ');
  if (selected) {
    // The cursor rests on the hot letter, as the library's own bar puts it.
    const int at = hotkey == std::size_t(-1) ? 0 : int(finalcut::getColumnWidth(text, hotkey));
    item.setCursorPos({2 + at, 1});
  }
  if (mono && selected) setReverse(true);
}

}  // namespace quill::ui
