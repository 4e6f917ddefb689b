// Key handling, drop-down list and drawing of the program's own controls.
#include "widgets/ui/controls.h"

#include <algorithm>

#include "base/command_numbers.h"
#include "widgets/glyphs.h"
#include "widgets/text_width.h"

namespace quill::widgets {

using finalcut::FKey;

// Keys reach a TCInputLine first, which offers them to the filter a TCombo hangs on it; what the
// filter refuses goes on to the library's line or, if it is no text or editing key, to the owner.
// The combo keeps its list, its ComboSelection and the line's text in step, so code that changes
// one of them updates the others. Commands climb from the sender's parent to the nearest
// ControlCommandTarget and stop there, so a control is never its own target. The coloured text and
// the button do their own layout and palette arithmetic.
bool sendToOwner(finalcut::FWidget* from, int command, finalcut::FWidget* info, bool broadcast) {
  for (finalcut::FWidget* w = from ? from->getParentWidget() : nullptr; w;
       w = w->getParentWidget()) {
    if (auto* target = dynamic_cast<ControlCommandTarget*>(w)) {
      target->onControlCommand(command, info, broadcast);
      return true;
    }
  }
  return false;
}

// --- TCInputLine ------------------------------------------------------------------------------

TCInputLine::TCInputLine(finalcut::FWidget* parent) : finalcut::FLineEdit(parent) {}

// The selection is just the two offsets that onKeyPress consults through allSelected(). Selecting
// an empty line gives 0 to 0, which counts as nothing selected.
void TCInputLine::selectAll(bool enable) {
  selStart_ = 0;
  if (enable) {
    selEnd_ = getText().getLength();
    setCursorPosition(0);
  } else {
    selEnd_ = 0;
  }
  // Shown from the start: the first visible position is max(0, cursor - width + 2) = 0.
  redraw();
}

// The order matters: the filter sees the key before it is classified, so a combo can claim a key
// such as its activation key that would otherwise be passed to the owner.
void TCInputLine::onKeyPress(finalcut::FKeyEvent* ev) {
  if (filter_ && filter_(ev)) {
    ev->accept();
    return;
  }
  const FKey key = ev->key();
  const auto code = static_cast<uint32_t>(key);
  // Text is any code from the blank up to the end of Unicode (0x10FFFF), except delete (0x7F).
  const bool printable = code >= 0x20 && code != 0x7F && code < 0x110000;
  const bool editing = key == FKey::Backspace || key == FKey::Del_char || key == FKey::Left ||
                       key == FKey::Right || key == FKey::Home || key == FKey::End ||
                       key == FKey::Insert || key == FKey::Enter || key == FKey::Return;
  if (!printable && !editing) {
    ev->ignore();  // Esc, function keys and accelerators go on to the owner
    return;
  }
  // With "abc" selected, typing x empties the line and falls through to the library, which inserts
  // x. Backspace and Del end here, as emptying the line was their whole effect. A cursor key skips
  // this block and merely drops the selection below.
  if (allSelected() && (printable || key == FKey::Backspace || key == FKey::Del_char)) {
    // Typing over a selected text replaces it.
    setText("");
    selEnd_ = 0;
    if (!printable) {
      ev->accept();
      return;
    }
  }
  selEnd_ = 0;
  finalcut::FLineEdit::onKeyPress(ev);
}

// --- TCombo -------------------------------------------------------------------------------------

TCombo::TCombo(finalcut::FWidget* parent, TCInputLine* line, std::uint16_t flags,
               std::vector<std::string> chain)
    : finalcut::FWidget(parent), line_(line), flags_(flags) {
  // The focus stays on the line; the combo gets its keys through the line's filter.
  setFocusable(false);
  // Both branches leave a list, if an empty one, so list_ can be dereferenced without a test.
  // Strings in the chain set kOwnsList even when the caller did not.
  if (!chain.empty() || (flags_ & kOwnsList)) {
    list_ = std::make_shared<TNoCaseStringCollection>(std::move(chain));
    flags_ |= kOwnsList;
  } else {
    list_ = std::make_shared<TNoCaseStringCollection>();
  }
  selection_ = std::make_unique<ComboSelection>(*list_);
  // The owner deletes its children in any order: the line's filter must not outlive the
  // combo, and the combo must not touch a line already gone, so the filter only holds a
  // weak link to the combo.
  if (line_)
    line_->setKeyFilter([alive = std::weak_ptr<TCombo*>(self_)](finalcut::FKeyEvent* ev) {
      // Once the combo is destroyed its self_ is gone and lock() comes back empty: the filter then
      // returns false and the line goes on as a plain input line.
      const std::shared_ptr<TCombo*> combo = alive.lock();
      return combo && (*combo)->filterKey(ev);
    });
}

TCombo::~TCombo() = default;

void TCombo::setButtonChar(std::uint8_t c) {
  buttonChar_ = c;
  // Both arrow characters stand for the Down key; otherwise the character is its own key, so 43
  // draws a plus sign and opens the list on '+'.
  activation_ = (c == 25 || c == 31) ? FKey::Down : FKey(c);
}

// A null list is replaced by an empty one. The selection is rebuilt for the new list before an
// entry is shown in it. Outside selection mode, or with no entries, the line keeps its text.
void TCombo::setData(std::shared_ptr<TNoCaseStringCollection> list) {
  list_ = list ? std::move(list) : std::make_shared<TNoCaseStringCollection>();
  selection_ = std::make_unique<ComboSelection>(*list_);
  if ((flags_ & kSelectionMode) && !list_->empty()) {
    putString(list_->at(0));
    selection_->showEntry(0);
    selectEntry(0);
  }
}

bool TCombo::matchEntry(const std::string& entry, const std::string& typed) const {
  return startsWithNoCase(entry, typed);
}

// Naming the library's handler outright skips TCInputLine::onKeyPress, so the key cannot come back
// into the combo's filter.
void TCombo::forwardKey(finalcut::FKeyEvent* ev) {
  if (line_) line_->finalcut::FLineEdit::onKeyPress(ev);
}

// A hook for derived combos, called after an entry was chosen by setData, by a key or from the
// drop-down list; the line already shows the entry by then.
void TCombo::selectEntry(std::size_t) {}

// Changes only the line. A caller that puts an entry here must also move selection_ to it, or the
// next key starts from the old entry.
void TCombo::putString(const std::string& text) {
  if (!line_) return;
  line_->setText(finalcut::FString{text});
  line_->redraw();
}

// Returning true consumes the key; false hands it back to the line. It runs only as the line's
// filter, so line_ is not null here.
bool TCombo::filterKey(finalcut::FKeyEvent* ev) {
  const FKey key = ev->key();
  // The line may have been filled from outside (a dialog's data): step on from its entry.
  const std::string shown = line_->getText().toString();
  // Text that the list does not find leaves the selection where it was.
  if (shown != selection_->line())
    if (const auto index = list_->search(shown)) selection_->showEntry(*index);
  // Tested before the mode, so the list opens in a combo without selection mode too. The key is
  // consumed even if the list is empty or the user cancels.
  if (key == activation_) {
    openDropDown();
    return true;
  }
  if (!(flags_ & kSelectionMode)) return false;
  ComboKey k = ComboKey::Other;
  std::string typed;
  const auto code = static_cast<uint32_t>(key);
  switch (key) {
    case FKey::Space:
      k = ComboKey::Space;
      break;
    case FKey::Backspace:
      k = ComboKey::Backspace;
      break;
    case FKey::Left:
      k = ComboKey::Left;
      break;
    case FKey::Home:
      k = ComboKey::Home;
      break;
    case FKey::Right:
      k = ComboKey::Right;
      break;
    case FKey::End:
      k = ComboKey::End;
      break;
    case FKey::Insert:
      k = ComboKey::Insert;
      break;
    case FKey::Del_char:
      k = ComboKey::Delete;
      break;
    default:
      if (key == FKey::Ctrl_space) {  // terminals send Shift+Space as a plain blank
        k = ComboKey::ShiftSpace;
      } else if (code > 0x20 && code != 0x7F && code < 0x110000) {
        k = ComboKey::Printable;
        // The selection takes the typed character as UTF-8, so U+00E9 arrives as the two bytes C3
        // A9.
        text::appendUtf8(static_cast<char32_t>(code), typed);
      }
  }
  const ComboOutcome out = selection_->handle(k, typed);
  if (!out.consumed) return false;
  // The text goes in before the cursor, because the cursor is a position in the new text.
  if (out.lineChanged) {
    putString(selection_->line());
    line_->setCursorPosition(selection_->cursor());
  }
  if (out.entrySelected && selection_->index()) selectEntry(*selection_->index());
  return true;
}

namespace {

// The drop-down window: a framed list with incremental search; Enter or a double click
// accepts (command 10).
class DropDown final : public finalcut::FDialog {
 public:
  DropDown(finalcut::FWidget* parent, const TNoCaseStringCollection& items,
           const std::string& current)
      : finalcut::FDialog(parent), list_(this) {
    setModal();
    unsetShadow();
    for (const std::string& s : items.items()) list_.insert(finalcut::FString{s});
    // The library's list counts its items from 1 and the collection from 0, hence the + 1 here and
    // the - 1 in chosen().
    if (auto hit = items.search(current)) list_.setCurrentItem(*hit + 1);
    list_.addCallback("clicked", [this] { done(ResultCode::Accept); });
  }
  // r in terminal cells.
  void place(const ComboRect& r) {
    setMinimumSize(finalcut::FSize{4, 3});
    setGeometry(finalcut::FPoint{r.x1, r.y1},
                finalcut::FSize{std::size_t(std::max(r.x2 - r.x1, 4)),
                                std::size_t(std::max(r.y2 - r.y1, 3))});
    // A window's position counts from an offset of the library's: take it out.
    const finalcut::FPoint off{getTermX() - r.x1, getTermY() - r.y1};
    // If column 10 was asked for and the window landed at 12, off is 2 and the second call asks
    // for 8, which lands at 10. The offset can only be measured after the window has been placed
    // once.
    if (off != finalcut::FPoint{0, 0}) setPos(finalcut::FPoint{r.x1, r.y1} - off);
    // The list's own border is the window's frame, its scroll bar inside the right edge.
    list_.ignorePadding();
    // Needs the window's final size, so it comes after setGeometry.
    list_.setGeometry(finalcut::FPoint{1, 1}, getSize());
    list_.setFocus();
  }
  // An item number of 0 would wrap round to the largest size_t, which openDropDown rejects by its
  // range test.
  std::size_t chosen() const { return list_.currentItem() - 1; }

 private:
  finalcut::FListBox list_;
};

}  // namespace

std::optional<std::size_t> TCombo::openDropDown() {
  if (!line_ || list_->empty()) return std::nullopt;
  const ComboRect lineRect{line_->getTermX(), line_->getTermY(),
                           line_->getTermX() + int(line_->getWidth()), line_->getTermY() + 1};
  finalcut::FWidget* owner = getParentWidget();
  const int ownerBottom =
      owner ? owner->getTermY() + int(owner->getHeight()) : int(getDesktopHeight());
  ComboRect r = dropDownRect(lineRect, ownerBottom, list_->size());
  DropDown down(owner, *list_, line_->getText().toString());
  down.place(r);
  // exec() blocks until the window closes. Any result but Accept leaves the line and the selection
  // untouched.
  if (down.exec() != finalcut::FDialog::ResultCode::Accept) return std::nullopt;
  const std::size_t index = down.chosen();
  if (index >= list_->size()) return std::nullopt;
  putString(list_->at(index));
  selection_->showEntry(index);
  selectEntry(index);
  return index;
}

void TCombo::onMouseDown(finalcut::FMouseEvent* ev) {
  if (ev->getButton() == finalcut::MouseButton::Left) openDropDown();
}

void TCombo::draw() {
  const auto& theme = getColorTheme();
  setColor(theme->button_active_fg, theme->button_active_bg);
  print() << finalcut::FPoint{1, 1} << wchar_t(glyph::cp437(buttonChar_));
}

// --- TDBClickListBox ----------------------------------------------------------------------------

void TDBClickListBox::onMouseDoubleClick(finalcut::FMouseEvent* ev) {
  sendToOwner(this, command::kListDoubleClick, this, false);
  finalcut::FListBox::onMouseDoubleClick(ev);
}

// --- TColoredText -------------------------------------------------------------------------------

TColoredText::TColoredText(finalcut::FWidget* parent, std::string text, std::uint16_t attribute)
    : finalcut::FWidget(parent), text_(std::move(text)), attribute_(attribute) {
  setFocusable(false);
}

void TColoredText::setText(std::string text) {
  text_ = std::move(text);
  if (isShown()) redraw();
}

// Text is first broken into lines, then each row of the widget is painted to its full width, so a
// shorter new text leaves nothing of the old one behind. Lines beyond the height are not drawn.
void TColoredText::draw() {
  // Attribute 0x1E gives foreground 14 and background 1.
  const auto fg = finalcut::FColor(attribute_ & 0x0F);
  const auto bg = finalcut::FColor((attribute_ >> 4) & 0x0F);
  const bool mono = finalcut::FVTerm::getFOutput()->isMonochron();
  if (mono) {
    const auto& theme = getColorTheme();
    setColor(theme->label_fg, theme->label_bg);  // the first colour of its palette
  } else {
    setColor(fg, bg);
  }
  const std::size_t width = std::max<std::size_t>(getWidth(), 1);
  std::vector<std::string> lines;
  std::vector<bool> centred;
  std::size_t start = 0;
  // The <= lets a closing line feed yield a last blank line: for "a\n" the second round starts at
  // 2, the size of the text.
  while (start <= text_.size()) {
    std::size_t end = text_.find('\n', start);
    if (end == std::string::npos) end = text_.size();
    std::string para = text_.substr(start, end - start);
    const bool centre = !para.empty() && para[0] == '\x03';
    // Removed before wrapping, so that the mark takes no cell; all the lines wrapped from this
    // paragraph are centred.
    if (centre) para.erase(0, 1);
    // Wrap at blanks by display width.
    while (true) {
      // cut and lastBlank are byte offsets, cells counts screen columns; the two differ for
      // characters outside ASCII.
      std::size_t cut = para.size(), lastBlank = std::string::npos, cells = 0;
      for (std::size_t i = 0; i < para.size();) {
        const text::Decoded d = text::decode(std::string_view(para).substr(i));
        if (cells + d.width > width) {
          cut = i;
          break;
        }
        if (para[i] == ' ') lastBlank = i;
        cells += d.width;
        i += d.length;
      }
      // At width 7, "hello world" overflows at byte 7 and is cut back to the blank at 5. A word
      // longer than the width is split where it overflows. A blank at offset 0 is not used, since
      // it would give an empty line.
      if (cut < para.size() && lastBlank != std::string::npos && lastBlank > 0) cut = lastBlank;
      lines.push_back(para.substr(0, cut));
      centred.push_back(centre);
      if (cut >= para.size()) break;
      // Only the one blank at the break is dropped; further blanks open the next line.
      para.erase(0, cut + (para[cut] == ' ' ? 1 : 0));
    }
    start = end + 1;
  }
  for (std::size_t row = 0; row < getHeight(); ++row) {
    std::string line = row < lines.size() ? lines[row] : std::string();
    std::string shown;
    for (std::size_t i = 0; i < line.size();) {  // control characters as blanks
      const text::Decoded d = text::decode(std::string_view(line).substr(i));
      text::appendUtf8(d.shown, shown);
      i += d.length;
    }
    const std::size_t cells = text::displayWidth(shown);
    // A 7-cell line in 20 cells gets (20 - 7) / 2 = 6 blanks before it.
    const std::size_t pad =
        row < centred.size() && centred[row] && cells < width ? (width - cells) / 2 : 0;
    finalcut::FString out{std::string(pad, ' ') + shown};
    if (out.getLength() < width) out += finalcut::FString(width - out.getLength(), L' ');
    print() << finalcut::FPoint{1, int(row) + 1} << out;
  }
}

// --- TColorTButton ------------------------------------------------------------------------------

namespace {
// The button palette: (foreground, background) per entry.
constexpr finalcut::FColor kPalette[][2] = {
    {finalcut::FColor::Black, finalcut::FColor::LightGray},
    {finalcut::FColor::Red, finalcut::FColor::LightGray},
    {finalcut::FColor::White, finalcut::FColor::Green},
    {finalcut::FColor::Yellow, finalcut::FColor::Green},
    {finalcut::FColor::White, finalcut::FColor::Blue},
    {finalcut::FColor::Yellow, finalcut::FColor::Blue},
    {finalcut::FColor::White, finalcut::FColor::Red},
    {finalcut::FColor::Yellow, finalcut::FColor::Red},
};
constexpr int kPaletteSize = int(sizeof kPalette / sizeof kPalette[0]);
// Wraps any index into the table of 8: 8 gives 0, and -1 gives 7. The second modulo is needed
// because % keeps the sign of a negative index, which a colour value below 177 produces.
const finalcut::FColor* entry(int i) {
  return kPalette[((i % kPaletteSize) + kPaletteSize) % kPaletteSize];
}
}  // namespace

TColorTButton::TColorTButton(finalcut::FWidget* parent, const std::string& text, int command,
                             int colorValue, bool isDefault, bool broadcast)
    : finalcut::FButton(finalcut::FString{text}, parent),
      command_(command),
      colorIndex_(colorValue - 177),
      defaultFlag_(isDefault),
      defaultMark_(isDefault),
      broadcast_(broadcast) {
  applyColors();
  // A click takes the same path as the default command does in handleBroadcast.
  addCallback("clicked", [this] { press(); });
}

void TColorTButton::applyColors() {
  // Normal text and shortcut come from entries i and i + 1; the default mark and a
  // disabled button keep the library's own roles (entries 2/6 and 4).
  setForegroundColor(entry(colorIndex_)[0]);
  setBackgroundColor(entry(colorIndex_)[1]);
  // Colour value 179 is index 2: white on green, with the yellow of entry 3 for the shortcut. Only
  // the foreground of the second entry is used.
  setHotkeyForegroundColor(entry(colorIndex_ + 1)[0]);
}

bool TColorTButton::handleBroadcast(int number, const std::function<bool(int)>& isCommandEnabled) {
  switch (number) {
    case command::kGrabDefault:
    case command::kReleaseDefault:
      // defaultFlag_ is fixed at construction; defaultMark_ comes and goes as another button grabs
      // or releases the default. Without the flag a button ignores both broadcasts.
      if (!defaultFlag_) return false;
      defaultMark_ = number == command::kReleaseDefault;
      redraw();
      return true;
    case command::kEnabledSetChanged:
      // With no function given the enabled state stays as it is.
      if (isCommandEnabled) setEnable(isCommandEnabled(command_));
      redraw();
      return true;
    case command::kDefault:
      // A button whose mark was grabbed, or which is disabled, returns false so that the caller
      // can try another.
      if (!defaultMark_ || !isEnabled()) return false;
      press();
      return true;
    default:
      return false;
  }
}

// The announcement goes out before the command itself. The command carries the button as info only
// when it is broadcast, and null otherwise. With no target among the owners both calls do nothing.
void TColorTButton::press() {
  sendToOwner(this, command::kButtonPressed, this, true);
  sendToOwner(this, command_, broadcast_ ? this : nullptr, broadcast_);
}

}  // namespace quill::widgets
