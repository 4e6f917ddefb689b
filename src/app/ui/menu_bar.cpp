// Building the menu bar from its model.
#include "app/ui/menu_bar.h"

#include <algorithm>

#include "app/ui/hint_status_line.h"

namespace quill::ui {

namespace {

// Characters a label takes on screen (the '&' of the hot letter takes none).
std::size_t labelWidth(const std::string& label) {
  std::size_t n = 0;
  for (unsigned char c : label)
    if ((c & 0xC0) != 0x80 && c != '&') ++n;
  return n;
}

// An item's text: its label, then its parameter at the menu's parameter column, or else its
// key's name ending at the menu's right edge.
finalcut::FString itemText(const std::string& label, const std::string& param,
                           const std::string& shortcut, const MenuLayout& layout) {
  const std::size_t width = labelWidth(label);
  if (!param.empty()) {
    const std::size_t column = layout.paramColumn;
    return finalcut::FString{label + std::string(column > width ? column - width : 1, ' ') + param};
  }
  if (shortcut.empty()) return finalcut::FString{label};
  const std::size_t used = width + labelWidth(shortcut);
  const std::size_t gap = layout.width >= used + 2 ? layout.width - used : 2;
  return finalcut::FString{label + std::string(gap, ' ') + shortcut};
}

// Parameters line up two columns after the widest label; the menu is as wide as its widest
// line, a key's name two columns after its label at the least.
MenuLayout layoutOf(const std::vector<MenuEntry>& entries) {
  MenuLayout layout;
  for (const MenuEntry& entry : entries)
    if (entry.kind == MenuEntry::Kind::Item)
      layout.paramColumn = std::max(layout.paramColumn, labelWidth(entry.label));
  layout.paramColumn += 2;
  for (const MenuEntry& entry : entries) {
    std::size_t width = labelWidth(entry.label);
    if (entry.kind == MenuEntry::Kind::Submenu)
      width += 2;  // the arrow the menu adds
    else if (!entry.param.empty())
      width = layout.paramColumn + labelWidth(entry.param);
    else if (entry.key != finalcut::FKey::None)
      width += 2 + labelWidth(keyName(entry.key));
    layout.width = std::max(layout.width, width);
  }
  return layout;
}

}  // namespace

QuillMenuBar::QuillMenuBar(finalcut::FWidget* parent, const MenuModel& model,
                           CommandTable& commands, HelpContextTable& help,
                           std::function<void(int)> send)
    : commands_(commands), help_(help), send_(std::move(send)), bar_(parent) {
  if (model.helpContext != 0) help_.set(bar_, model.helpContext);
  for (std::size_t index = 0; index < model.menus.size(); ++index) {
    const MenuEntry& entry = model.menus[index];
    auto menu = std::make_unique<finalcut::FMenu>(finalcut::FString{entry.label}, &bar_);
    if (entry.helpContext != 0) {
      help_.set(*menu, entry.helpContext);
      if (menu->getItem()) help_.set(*menu->getItem(), entry.helpContext);
    }
    // A title without a hot letter (the tools menu) opens with its own key.
    if (entry.key != finalcut::FKey::None) title_keys_.emplace_back(entry.key, index);
    finalcut::FMenu* raw = menu.get();
    menus_.push_back(std::move(menu));
    buildEntries(raw, entry.children);
  }
  bar_.adjustSize();
}

void QuillMenuBar::reserveRight(int columns) {
  bar_.setRightReserve(columns);
  bar_.adjustSize();
  bar_.redraw();
}

void QuillMenuBar::buildEntries(finalcut::FWidget* menu, const std::vector<MenuEntry>& entries) {
  const MenuLayout layout = layoutOf(entries);
  for (const MenuEntry& entry : entries) {
    switch (entry.kind) {
      case MenuEntry::Kind::Separator: {
        auto line = std::make_unique<finalcut::FMenuItem>(menu);
        line->setSeparator();
        items_.push_back(std::move(line));
        break;
      }
      case MenuEntry::Kind::Submenu: {
        auto sub = std::make_unique<finalcut::FMenu>(finalcut::FString{entry.label}, menu);
        if (entry.helpContext != 0) {
          help_.set(*sub, entry.helpContext);
          if (sub->getItem()) help_.set(*sub->getItem(), entry.helpContext);
        }
        finalcut::FMenu* raw = sub.get();
        menus_.push_back(std::move(sub));
        buildEntries(raw, entry.children);
        break;
      }
      case MenuEntry::Kind::Item: {
        const std::string shortcut = keyName(entry.key);
        auto item = std::make_unique<finalcut::FMenuItem>(
            itemText(entry.label, entry.param, shortcut, layout), menu);
        bindItem(item.get(), entry, shortcut, layout);
        items_.push_back(std::move(item));
        break;
      }
    }
  }
}

void QuillMenuBar::bindItem(finalcut::FMenuItem* widget, const MenuEntry& entry,
                            const std::string& shortcut, const MenuLayout& layout) {
  // The key goes straight into the root's list, where the library would put it, but without
  // telling the item: the item would then print the library's name for it ("Meta+X") after
  // the name it already shows.
  if (entry.key != finalcut::FKey::None)
    if (finalcut::FWidget* root = widget->getRootWidget())
      root->setAcceleratorList().push_back({entry.key, widget});
  if (entry.helpContext != 0) help_.set(*widget, entry.helpContext);
  commands_items_.push_back({widget, entry.command, entry.label, entry.param, shortcut, layout});
  if (entry.command == 0) return;
  const int command = entry.command;
  widget->addCallback("clicked", [this, command] { send_(command); });
  commands_.bind(command, [widget](bool enabled) { widget->setEnable(enabled); });
}

QuillMenuBar::~QuillMenuBar() {
  commands_.unbindAll();
  // Accelerators of items sit in the root widget's list (the library's own removal edits a
  // copy); take ours out before the items go.
  if (finalcut::FWidget* root = bar_.getRootWidget()) {
    auto& list = root->setAcceleratorList();
    std::erase_if(list, [&](const finalcut::FWidget::FAccelerator& a) {
      return std::any_of(items_.begin(), items_.end(),
                         [&](const auto& item) { return a.object == item.get(); }) ||
             std::any_of(menus_.begin(), menus_.end(), [&](const auto& menu) {
               return a.object == menu.get() || a.object == menu->getItem();
             });
    });
  }
  for (const auto& item : items_) help_.forget(*item);
  for (const auto& menu : menus_) {
    help_.forget(*menu);
    if (menu->getItem()) help_.forget(*menu->getItem());
  }
  help_.forget(bar_);
  items_.clear();
  // Submenus were made after their parents: free the deepest first.
  while (!menus_.empty()) menus_.pop_back();
}

finalcut::FMenuItem* QuillMenuBar::itemOf(int command) const {
  for (const Item& item : commands_items_)
    if (item.command == command) return item.widget;
  return nullptr;
}

void QuillMenuBar::setParam(int command, const std::string& param) {
  for (Item& item : commands_items_) {
    if (item.command != command) continue;
    item.param = param;
    item.widget->setText(itemText(item.label, item.param, item.shortcut, item.layout));
    item.widget->redraw();
  }
}

const std::string* QuillMenuBar::paramOf(int command) const {
  for (const Item& item : commands_items_)
    if (item.command == command) return &item.param;
  return nullptr;
}

bool QuillMenuBar::openByKey(finalcut::FKey key) {
  for (const auto& [title_key, index] : title_keys_) {
    if (title_key != key) continue;
    // As the keyboard would: F10 highlights the first title, Right moves, Down opens.
    finalcut::FAccelEvent accel{finalcut::Event::Accelerator, finalcut::FWidget::getFocusWidget()};
    finalcut::FApplication::sendEvent(&bar_, &accel);
    for (std::size_t i = 0; i < index; ++i) {
      finalcut::FKeyEvent right{finalcut::Event::KeyPress, finalcut::FKey::Right};
      finalcut::FApplication::sendEvent(&bar_, &right);
    }
    finalcut::FKeyEvent down{finalcut::Event::KeyPress, finalcut::FKey::Down};
    finalcut::FApplication::sendEvent(&bar_, &down);
    return true;
  }
  return false;
}

int QuillMenuBar::titlesEnd() const { return bar_.freeFrom(); }

}  // namespace quill::ui
