// The menu bar and status line as plain data, read from their resource trees: labels in
// the library's '&' hot-key form, command numbers, help contexts and keys. The widgets are
// built from this model in menu_builder.
#pragma once

#include <final/final.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/resource_file.h"

namespace quill::ui {

struct MenuEntry {
  enum class Kind { Item, Submenu, Separator };
  Kind kind = Kind::Item;
  std::string label;  // "~O~pen" becomes "&Open"
  std::string param;  // text shown after the label (the follow-up count)
  int command = 0;    // 0 when the item sends none (handled by its own widget)
  int helpContext = 0;
  finalcut::FKey key = finalcut::FKey::None;  // accelerator, None when there is none
  std::vector<MenuEntry> children;            // for submenus
};

struct StatusKeyEntry {
  finalcut::FKey key = finalcut::FKey::None;
  std::string name;  // the key as the status line shows it ("Alt+X", "Ctrl+←/→")
  std::string label;
  int command = 0;
  int helpContext = 0;
  int onlyInContext = 0;  // when set, shown only while the focused window has this help context
};

struct MenuModel {
  std::vector<MenuEntry> menus;  // the bar's menus, left to right
  int helpContext = 0;
};

struct StatusModel {
  std::vector<StatusKeyEntry> keys;
};

// Reads a "MenuBar" tree. Nullopt (with `error` naming the line) when a node is not a menu,
// an item, a submenu or a separator, or a key or number does not read.
std::optional<MenuModel> readMenuBar(const ResourceNode& node, std::string* error);
// Reads a "StatusLine" tree of keys.
std::optional<StatusModel> readStatusLine(const ResourceNode& node, std::string* error);

// "~F~ile" -> "&File": the first tilde pair marks the hot letter; other tildes are dropped.
std::string hotkeyLabel(std::string_view text);

// A key name ("F2", "Shift+F6", "Alt+X", "Alt+F3", "Ctrl+Left", "Alt+Space") as a key;
// nullopt for a name it does not know.
std::optional<finalcut::FKey> parseKeyName(std::string_view name);

// A key's name as the writer reads it on the keyboard: "F2", "Shift+F6", "Alt+X",
// "Alt+F3", "Ctrl+←", "Alt+Space". Every key parseKeyName reads has one; "" for others.
std::string keyName(finalcut::FKey key);

}  // namespace quill::ui
