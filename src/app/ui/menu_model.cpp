// Reading the menu bar and status line trees of the resource file.
#include "app/ui/menu_model.h"

#include <cctype>
#include <utility>

namespace quill::ui {

using finalcut::FKey;

// Turns resource nodes into plain menu and status line data, and converts between key names and
// key codes. readMenuBar and readStatusLine walk the children of their node; readEntry calls
// itself for submenus, and both paths hand the "key" property to readKey, which relies on
// parseKeyName. keyName goes the other way and supplies the text for a status key that has no
// name. The first failure ends the reading: its message goes to `error` when that is not null, and
// the half-built model is dropped.
std::string hotkeyLabel(std::string_view text) {
  std::string out;
  bool marked = false;
  bool inside = false;
  for (char ch : text) {
    if (ch == '~') {
      // Only the opening tilde of the first pair writes '&', so "~F~ile ~X~" gives "&File X".
      if (!inside && !marked) {
        out.push_back('&');
        marked = true;
      }
      inside = !inside;
      continue;
    }
    out.push_back(ch);
  }
  return out;
}

namespace {

std::string lower(std::string_view s) {
  std::string out(s);
  // The cast matters because std::tolower is undefined for negative values, which bytes above 127
  // are where char is signed.
  for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Expects lower case, as parseKeyName passes it. At most two digits get through, so n cannot
// overflow; "f01" reads as 1, while "f0" and "f13" are refused.
std::optional<int> functionKeyNumber(std::string_view s) {
  if (s.size() < 2 || s.size() > 3 || s[0] != 'f') return std::nullopt;
  int n = 0;
  for (char c : s.substr(1)) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    n = n * 10 + (c - '0');
  }
  if (n < 1 || n > 12) return std::nullopt;
  return n;
}

FKey functionKey(int n) {  // F1..F10 run on; F11 and F12 sit further on
  if (n <= 10) return FKey::F1 + uInt32(n - 1);
  return n == 11 ? FKey::F11 : FKey::F12;
}

}  // namespace

std::optional<FKey> parseKeyName(std::string_view name) {
  const std::string key = lower(name);
  // A view into `key`, which must stay alive and unchanged while prefixes are cut off the front.
  std::string_view rest = key;
  bool alt = false, shift = false, ctrl = false;
  // Prefixes may come in any order and may repeat: "Shift+Alt+A" and "Alt+Shift+A" both leave "a"
  // with the same two flags set.
  for (;;) {
    if (rest.substr(0, 4) == "alt+") {
      alt = true;
      rest.remove_prefix(4);
    } else if (rest.substr(0, 6) == "shift+") {
      shift = true;
      rest.remove_prefix(6);
    } else if (rest.substr(0, 5) == "ctrl+") {
      ctrl = true;
      rest.remove_prefix(5);
    } else {
      break;
    }
  }
  if (auto n = functionKeyNumber(rest)) {
    // xterm sends Shift+Fn as F(n+12), Ctrl+Fn as F(n+24) and Alt+Fn as F(n+48).
    if (alt && !shift && !ctrl) return FKey::F49 + uInt32(*n - 1);
    if (alt) return std::nullopt;
    if (shift && ctrl) return std::nullopt;
    // Shift+F6 has n = 6 and gives F13 + 5, which is F18.
    if (shift) return FKey::F13 + uInt32(*n - 1);
    if (ctrl) return FKey::F25 + uInt32(*n - 1);
    return functionKey(*n);
  }
  if (rest.size() == 1) {
    const char c = rest[0];
    // The name is already lower case, so only an explicit "shift+" picks the capital range:
    // "Alt+X" gives Meta_a + 23, and so does "alt+x".
    if (alt && !ctrl && std::isalpha(static_cast<unsigned char>(c)))
      return (shift ? FKey::Meta_A : FKey::Meta_a) + uInt32(c - 'a');
    if (alt && !ctrl && !shift && std::isdigit(static_cast<unsigned char>(c)))
      return FKey::Meta_0 + uInt32(c - '0');
    if (ctrl && !alt && !shift && std::isalpha(static_cast<unsigned char>(c)))
      return FKey::Ctrl_a + uInt32(c - 'a');
    // A lone character without a modifier, such as "x", is not accepted as a key.
    return std::nullopt;
  }
  if (alt && !ctrl && !shift && rest == "space") return FKey::Meta_space;
  if (ctrl && !alt && !shift) {
    if (rest == "left") return FKey::Ctrl_left;
    if (rest == "right") return FKey::Ctrl_right;
    if (rest == "home") return FKey::Ctrl_home;
    if (rest == "end") return FKey::Ctrl_end;
  }
  if (!alt && !ctrl && !shift) {
    if (rest == "enter") return FKey::Enter;
    if (rest == "esc") return FKey::Escape;
  }
  return std::nullopt;
}

namespace {

// `key` is in [first, first + count): its offset there.
std::optional<int> offsetIn(FKey key, FKey first, int count) {
  // The range is tested before subtracting, since the codes are unsigned and a key below `first`
  // would wrap round to a huge offset.
  if (key < first || key >= first + uInt32(count)) return std::nullopt;
  return int(key - first);
}

// Reverses the function key part of parseKeyName: F18 lies 5 past F13 and becomes "Shift+F6". The
// empty string tells keyName to try its other ranges.
std::string functionKeyName(FKey key) {
  if (key == FKey::F11) return "F11";
  if (key == FKey::F12) return "F12";
  if (auto n = offsetIn(key, FKey::F1, 10)) return "F" + std::to_string(*n + 1);
  if (auto n = offsetIn(key, FKey::F13, 12)) return "Shift+F" + std::to_string(*n + 1);
  if (auto n = offsetIn(key, FKey::F25, 12)) return "Ctrl+F" + std::to_string(*n + 1);
  if (auto n = offsetIn(key, FKey::F49, 12)) return "Alt+F" + std::to_string(*n + 1);
  // Terminals that prefix Esc send Alt+Fn as the library's Meta keys.
  if (auto n = offsetIn(key, FKey::Meta_f1, 12)) return "Alt+F" + std::to_string(*n + 1);
  return "";
}

}  // namespace

std::string keyName(FKey key) {
  if (std::string name = functionKeyName(key); !name.empty()) return name;
  if (auto n = offsetIn(key, FKey::Meta_a, 26)) return "Alt+" + std::string(1, char('A' + *n));
  if (auto n = offsetIn(key, FKey::Meta_A, 26))
    return "Alt+Shift+" + std::string(1, char('A' + *n));
  if (auto n = offsetIn(key, FKey::Meta_0, 10)) return "Alt+" + std::string(1, char('0' + *n));
  if (auto n = offsetIn(key, FKey::Ctrl_a, 26)) return "Ctrl+" + std::string(1, char('A' + *n));
  // Keys that belong to no run of consecutive codes. The arrow names are for display only;
  // parseKeyName reads "Ctrl+Left", not "Ctrl+←".
  static const std::pair<FKey, const char*> kOthers[] = {
      {FKey::Meta_space, "Alt+Space"}, {FKey::Ctrl_left, "Ctrl+←"},  {FKey::Ctrl_right, "Ctrl+→"},
      {FKey::Ctrl_home, "Ctrl+Home"},  {FKey::Ctrl_end, "Ctrl+End"}, {FKey::Enter, "Enter"},
      {FKey::Escape, "Esc"},
  };
  for (const auto& [other, name] : kOthers)
    if (other == key) return name;
  return "";
}

namespace {

std::string at(const ResourceNode& node, std::string_view what) {
  return "line " + std::to_string(node.line) + ": " + std::string(what);
}

bool readKey(const ResourceNode& node, FKey* key, std::string* error) {
  const auto name = node.property("key");
  // A missing or empty name succeeds and leaves *key as it was, so the entry keeps its default of
  // FKey::None.
  if (!name || name->empty()) return true;
  const auto parsed = parseKeyName(*name);
  if (!parsed) {
    if (error) *error = at(node, "unknown key \"" + std::string(*name) + "\"");
    return false;
  }
  *key = *parsed;
  return true;
}

// Fills *entry from one node and, for a menu, from everything below it. On failure the entry may
// be partly filled, so callers must discard it.
bool readEntry(const ResourceNode& node, MenuEntry* entry, std::string* error) {
  if (node.kind == "Separator") {
    // The remaining fields keep their defaults; other properties and children of a separator are
    // not looked at.
    entry->kind = MenuEntry::Kind::Separator;
    return true;
  }
  if (node.kind != "MenuItem" && node.kind != "Menu") {
    if (error) *error = at(node, "a menu holds menus, items and separators, not " + node.kind);
    return false;
  }
  entry->kind = node.kind == "Menu" ? MenuEntry::Kind::Submenu : MenuEntry::Kind::Item;
  entry->label = hotkeyLabel(node.text("text"));
  entry->param = std::string(node.text("param"));
  entry->command = node.integer("command", 0);
  entry->helpContext = node.integer("help", 0);
  if (!readKey(node, &entry->key, error)) return false;
  if (entry->kind == MenuEntry::Kind::Submenu) {
    for (const ResourceNode& child : node.children) {
      MenuEntry sub;
      if (!readEntry(child, &sub, error)) return false;
      entry->children.push_back(std::move(sub));
    }
  } else if (!node.children.empty()) {
    if (error) *error = at(node, "a menu item cannot hold other items");
    return false;
  }
  return true;
}

}  // namespace

std::optional<MenuModel> readMenuBar(const ResourceNode& node, std::string* error) {
  MenuModel model;
  model.helpContext = node.integer("help", 0);
  for (const ResourceNode& child : node.children) {
    MenuEntry entry;
    if (!readEntry(child, &entry, error)) return std::nullopt;
    // readEntry also accepts items and separators, which are valid inside a menu, so the stricter
    // rule for the top level is checked here.
    if (entry.kind != MenuEntry::Kind::Submenu) {
      if (error) *error = at(child, "the menu bar holds menus only");
      return std::nullopt;
    }
    model.menus.push_back(std::move(entry));
  }
  return model;
}

std::optional<StatusModel> readStatusLine(const ResourceNode& node, std::string* error) {
  StatusModel model;
  for (const ResourceNode& child : node.children) {
    if (child.kind != "StatusKey") {
      if (error) *error = at(child, "the status line holds status keys, not " + child.kind);
      return std::nullopt;
    }
    StatusKeyEntry entry;
    // Unlike a menu label this text skips hotkeyLabel, so its tildes stay in the model.
    entry.label = std::string(child.text("text"));
    entry.name = std::string(child.text("name"));
    entry.command = child.integer("command", 0);
    entry.helpContext = child.integer("help", 0);
    entry.onlyInContext = child.integer("context", 0);
    if (!readKey(child, &entry.key, error)) return std::nullopt;
    // readKey lets a missing key pass, which a menu item may have but a status key may not.
    if (entry.key == FKey::None) {
      if (error) *error = at(child, "a status key needs a key");
      return std::nullopt;
    }
    // A name given in the resource wins, so one entry can show text such as "Ctrl+←/→" while
    // holding a single key.
    if (entry.name.empty()) entry.name = keyName(entry.key);
    model.keys.push_back(std::move(entry));
  }
  return model;
}

}  // namespace quill::ui
