// The hint status line and the table of help contexts carried by widgets.
#include "app/ui/hint_status_line.h"

#include <algorithm>
#include <unordered_map>

#include "app/hints.h"

namespace quill::ui {

// A status key that shows the key as the writer knows it ("Alt+X", "Ctrl+←/→"): the
// library only knows its own names ("Meta+X"), which it prints as " name-text". The bar
// lays its keys out, finds the clicked key and places the hint from getKey()'s name and
// getText(). Answering no name, and our name and text run together as the text, makes all
// three match the " name text" this key then paints over the bar's (the bar draws its keys
// right after itself). The accelerator is the real key: the bar takes it while the key is
// being built, when these overrides do not answer yet.
class NamedStatusKey final : public finalcut::FStatusKey {
 public:
  NamedStatusKey(const StatusKeyEntry& entry, finalcut::FStatusBar* bar)
      : finalcut::FStatusKey(entry.key, finalcut::FString{entry.label}, bar),
        key_(entry.key),
        name_(entry.name),
        label_(entry.label),
        context_(entry.onlyInContext) {}

  finalcut::FKey getKey() const noexcept override {
    return inserting_ ? key_ : finalcut::FKey::None;
  }
  finalcut::FString getText() const override { return short_ ? name_ : name_ + label_; }

  // Shows the key's name alone ("F2" for "F2 Save").
  void setShort(bool on) const { short_ = on; }

  // The help context the key belongs to (0: every one).
  int context() const { return context_; }
  bool inBar() const { return in_bar_; }
  // Puts the key at the end of the bar's keys, with its accelerator, or takes it out.
  void putInto(finalcut::FStatusBar& bar) {
    inserting_ = true;
    bar.insert(this);
    inserting_ = false;
    in_bar_ = true;
  }
  void takeFrom(finalcut::FStatusBar& bar) {
    bar.remove(this);
    delCallback(&bar);  // the bar's own callback, which putInto adds again
    in_bar_ = false;
  }

 private:
  void draw() override;
  int column() const;

  finalcut::FKey key_;
  finalcut::FString name_;
  finalcut::FString label_;
  int context_;
  mutable bool short_ = false;
  bool inserting_ = false;
  bool in_bar_ = true;
};

namespace {

// Columns the bar gives one key, " name text" or " name " with its text left out.
int keyWidth(const NamedStatusKey& key, bool whole) {
  key.setShort(!whole);
  const int width = 2 + int(finalcut::getColumnWidth(key.getText()));
  key.setShort(false);
  return width;
}

}  // namespace

// The bar's layout: each key takes a blank, its name, a blank and its text, then one column
// for the separator.
int NamedStatusKey::column() const {
  const auto* bar = static_cast<const finalcut::FStatusBar*>(getParentWidget());
  int x = 1;
  for (int i = 1; i <= int(bar->getCount()); ++i) {
    const finalcut::FStatusKey* key = bar->getStatusKey(i);
    if (key == this) break;
    x += 2 + int(finalcut::getColumnWidth(key->getText())) + 1;
  }
  return x;
}

void NamedStatusKey::draw() {
  if (!in_bar_) return;  // a key of another help context
  const int x = column();
  const int width = int(getDesktopWidth());
  if (x + 2 >= width) return;  // the bar left this key out
  finalcut::FString name = " " + name_;
  finalcut::FString text = short_ ? finalcut::FString{" "} : " " + label_;
  // Cut at the right edge as the bar cuts its own texts: with "..".
  const int room = width - x + 1;
  const int name_width = int(finalcut::getColumnWidth(name));
  if (name_width + int(finalcut::getColumnWidth(text)) > room) {
    const int keep = std::max(room - 2, 0);
    name = finalcut::getColumnSubString(name, 1, std::size_t(std::min(keep, name_width)));
    text =
        finalcut::getColumnSubString(text, 1, std::size_t(std::max(keep - name_width, 0))) + "..";
  }
  // Printed through the bar: the bar moves to the new bottom row on a size change without
  // moving its keys, whose own print positions would then lie outside it.
  auto& bar = *getParentWidget();
  const auto& theme = *getColorTheme();
  const bool active = isActivated() || hasMouseFocus();
  const bool mono = finalcut::FVTerm::getFOutput()->isMonochron();
  if (mono) bar.setReverse(!active);
  bar.print() << finalcut::FPoint{x, 1};
  bar.setColor(active ? theme.statusbar_active_hotkey_fg : theme.statusbar_hotkey_fg,
               active ? theme.statusbar_active_hotkey_bg : theme.statusbar_hotkey_bg);
  bar.print(name);
  bar.setColor(active ? theme.statusbar_active_fg : theme.statusbar_fg,
               active ? theme.statusbar_active_bg : theme.statusbar_bg);
  bar.print(text);
  if (mono) bar.setReverse(false);
}

void HelpContextTable::set(finalcut::FWidget& widget, int helpContext) {
  contexts_[&widget] = helpContext;
  widget.setStatusbarMessage(finalcut::FString{std::string(THintStatusLine::hint(helpContext))});
}

void HelpContextTable::forget(const finalcut::FWidget& widget) { contexts_.erase(&widget); }

int HelpContextTable::of(const finalcut::FWidget* widget) const {
  for (; widget; widget = widget->getParentWidget()) {
    auto it = contexts_.find(widget);
    if (it != contexts_.end() && it->second != 0) return it->second;
  }
  return 0;
}

std::string_view THintStatusLine::hint(int helpContext) { return hintFor(helpContext); }

std::size_t keysKeptWhole(int rowWidth, const std::vector<KeyWidths>& keys, std::size_t hintWidth) {
  if (hintWidth == 0) return keys.size();
  // The keys with a separator between two, then " │ " and the hint.
  const int room = rowWidth - 3 - int(hintWidth);
  for (std::size_t whole = keys.size();; --whole) {
    int width = int(keys.size()) - 1;
    for (std::size_t i = 0; i < keys.size(); ++i) width += i < whole ? keys[i].whole : keys[i].name;
    if (width <= room || whole == 0) return whole;
  }
}

void THintStatusLine::followContext() {
  const int context = help_.of(getFocusWidget());
  const auto wanted = [context](const NamedStatusKey& key) {
    return key.context() == 0 || key.context() == context;
  };
  if (std::all_of(keys_.begin(), keys_.end(),
                  [&](const auto& key) { return key->inBar() == wanted(*key); }))
    return;
  // The bar only appends: the keys go back in the resource's order.
  for (const auto& key : keys_)
    if (key->inBar()) key->takeFrom(*this);
  for (const auto& key : keys_)
    if (wanted(*key)) key->putInto(*this);
  keys_whole_ = std::size_t(-1);  // lay the texts out anew
  redraw();
}

void THintStatusLine::fitKeysToHint() {
  followContext();
  std::vector<NamedStatusKey*> shown;
  for (const auto& key : keys_)
    if (key->inBar()) shown.push_back(key.get());
  std::vector<KeyWidths> widths;
  for (const NamedStatusKey* key : shown)
    widths.push_back({keyWidth(*key, true), keyWidth(*key, false)});
  const std::size_t whole =
      keysKeptWhole(int(getDesktopWidth()), widths, finalcut::getColumnWidth(getMessage()));
  for (std::size_t i = 0; i < shown.size(); ++i) shown[i]->setShort(i >= whole);
  if (whole == keys_whole_) return;
  keys_whole_ = whole;
  redraw();
}

THintStatusLine::THintStatusLine(finalcut::FWidget* parent, const StatusModel& model,
                                 CommandTable& commands, const HelpContextTable& help,
                                 std::function<void(int)> send)
    : finalcut::FStatusBar(parent), help_(help) {
  // The hint is set and drawn by the library wherever the highlight or the focus moves;
  // before the bar's changes reach the screen the keys make room for it or take it back.
  addPreprocessingHandler(this, [this] { fitKeysToHint(); });
  for (const StatusKeyEntry& entry : model.keys) {
    auto key = std::make_unique<NamedStatusKey>(entry, this);
    if (entry.command != 0) {
      const int command = entry.command;
      key->addCallback("activate", [send, command] { send(command); });
      finalcut::FStatusKey* raw = key.get();
      commands.bind(command, [raw](bool enabled) {
        raw->setEnable(enabled);
        raw->redraw();
      });
    }
    if (entry.onlyInContext != 0) key->takeFrom(*this);
    keys_.push_back(std::move(key));
  }
}

THintStatusLine::~THintStatusLine() {
  delPreprocessingHandler(this);
  // The keys' accelerators live in the root widget's list; take them out before the keys go.
  if (finalcut::FWidget* root = getRootWidget()) {
    auto& list = root->setAcceleratorList();
    for (const auto& key : keys_)
      std::erase_if(list, [&](const auto& a) { return a.object == key.get(); });
  }
  for (auto& key : keys_)
    if (key->inBar()) remove(key.get());
}

}  // namespace quill::ui
