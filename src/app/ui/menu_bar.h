// The menu bar built from its resource model. Owns every menu and item (the library would
// free menus left to their parent twice) and ties each item to its command's state.
#pragma once

#include <final/final.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/ui/command_table.h"
#include "app/ui/hint_status_line.h"
#include "app/ui/menu_bar_view.h"
#include "app/ui/menu_model.h"

namespace quill::ui {

// Where the texts of one menu's items line up, in columns from the start of the label.
struct MenuLayout {
  std::size_t paramColumn = 0;  // where parameters start
  std::size_t width = 0;        // where keys' names end
};

class QuillMenuBar {
 public:
  // Builds the bar in `parent` (the desktop). Choosing an item calls `send` with its
  // command; items follow their command's enabled state in `commands`.
  // `commands` and `help` outlive the bar.
  QuillMenuBar(finalcut::FWidget* parent, const MenuModel& model, CommandTable& commands,
               HelpContextTable& help, std::function<void(int)> send);
  ~QuillMenuBar();

  finalcut::FMenuBar& bar() { return bar_; }

  // The first item that sends `command`, or null.
  finalcut::FMenuItem* itemOf(int command) const;
  // Sets the parameter text shown after an item's label (the follow-up count).
  void setParam(int command, const std::string& param);
  const std::string* paramOf(int command) const;

  // Opens the bar's menu whose title key (a title without a hot letter, such as Alt+Space)
  // is `key`. False when no title has that key.
  bool openByKey(finalcut::FKey key);

  // The first column (1-based) after the titles that views sharing the row may cover: a
  // padded last title's trailing blank is free.
  int titlesEnd() const;
  // Keeps the rightmost `columns` of the row free where the titles can close up to leave
  // them, and lays the titles out again for the current width.
  void reserveRight(int columns);

 private:
  struct Item {
    finalcut::FMenuItem* widget;
    int command;
    std::string label;
    std::string param;
    std::string shortcut;  // the name of the item's key, "" when it has none
    MenuLayout layout;
  };

  void buildEntries(finalcut::FWidget* menu, const std::vector<MenuEntry>& entries);
  void bindItem(finalcut::FMenuItem* widget, const MenuEntry& entry, const std::string& shortcut,
                const MenuLayout& layout);

  CommandTable& commands_;
  HelpContextTable& help_;
  std::function<void(int)> send_;
  TMenuBarView bar_;
  // Destroyed before the bar, items before their menus.
  std::vector<std::unique_ptr<finalcut::FMenu>> menus_;
  std::vector<std::unique_ptr<finalcut::FMenuItem>> items_;
  std::vector<Item> commands_items_;
  std::vector<std::pair<finalcut::FKey, std::size_t>> title_keys_;  // key, title index
};

}  // namespace quill::ui
