// The default and restricted key tables of the editor and the process-wide current maps.
#include "widgets/ui/key_maps.h"

#include <algorithm>

namespace quill::editor {
namespace {

using finalcut::FKey;
using A = EditAction;

// Movement keys: shared by the default map and the restricted one.
const KeyMap& movementBindings() {
  // Built once and handed out by reference; buildDefaultMain() and restrictedKeyMap() return
  // copies, so callers cannot alter it. It holds no selecting or editing action, which is what
  // makes it usable as the whole restricted main map.
  static const KeyMap map = {
      {FKey::Left, A::CharLeft},
      {FKey::Right, A::CharRight},
      {FKey::Ctrl_left, A::WordLeft},
      {FKey::Ctrl_right, A::WordRight},
      {FKey::Home, A::LineStart},
      {FKey::End, A::LineEnd},
      {FKey::Up, A::LineUp},
      {FKey::Down, A::LineDown},
      {FKey::Ctrl_w, A::ScrollUp},
      {FKey::Ctrl_z, A::ScrollDown},
      {FKey::Page_up, A::PageUp},
      {FKey::Page_down, A::PageDown},
      {FKey::Ctrl_home, A::TextStart},
      {FKey::Ctrl_end, A::TextEnd},
      {FKey::Ctrl_page_up, A::WindowTop},
      {FKey::Ctrl_page_down, A::WindowBottom},
  };
  return map;
}

// Appends the selecting and editing keys to a copy of the movement table. lookupKey() takes the
// first match, so a key already bound in the movement table would keep that action even if it were
// listed again here.
KeyMap buildDefaultMain() {
  KeyMap map = movementBindings();
  const KeyMap rest = {
      {FKey::Shift_left, A::SelectCharLeft},
      {FKey::Shift_right, A::SelectCharRight},
      {FKey::Shift_Ctrl_left, A::SelectWordLeft},
      {FKey::Shift_Ctrl_right, A::SelectWordRight},
      {FKey::Shift_home, A::SelectLineStart},
      {FKey::Shift_end, A::SelectLineEnd},
      {FKey::Shift_up, A::SelectLineUp},
      {FKey::Shift_down, A::SelectLineDown},
      {FKey::Shift_page_up, A::SelectPageUp},
      {FKey::Shift_page_down, A::SelectPageDown},
      {FKey::Shift_Ctrl_home, A::SelectTextStart},
      {FKey::Shift_Ctrl_end, A::SelectTextEnd},
      {FKey::Ctrl_a, A::SelectAll},
      // WordStar diamond, as writers of the era expect.
      {FKey::Ctrl_s, A::CharLeft},
      {FKey::Ctrl_d, A::CharRight},
      {FKey::Ctrl_e, A::LineUp},
      {FKey::Ctrl_x, A::LineDown},
      {FKey::Ctrl_r, A::PageUp},
      {FKey::Enter, A::NewLine},
      {FKey::Return, A::NewLine},
      {FKey::Tab, A::InsertTab},
      {FKey::Insert, A::ToggleOverwrite},
      {FKey::Backspace, A::Backspace},
      {FKey::Ctrl_h, A::Backspace},
      {FKey::Del_char, A::DeleteChar},
      {FKey::Ctrl_g, A::DeleteChar},
      {FKey::Ctrl_t, A::DeleteWord},
      {FKey::Ctrl_y, A::DeleteLine},
      {FKey::Shift_del_char, A::Cut},
      {FKey::Ctrl_insert, A::Copy},
      {FKey::Shift_insert, A::Paste},
      {FKey::Ctrl_del_char, A::Clear},
      {FKey::Ctrl_u, A::Undo},
      {FKey::Ctrl_o, A::Redo},
      {FKey::F3, A::SearchAgain},
  };
  map.insert(map.end(), rest.begin(), rest.end());
  return map;
}

// Letters must be lower case here, because lookupKey() folds the second key to lower case before
// it searches; a binding on 'R' or on Ctrl+R would not be found.
KeyMap buildDefaultPrefix() {
  return {
      {FKey('r'), A::TextStart}, {FKey('c'), A::TextEnd},     {FKey('s'), A::LineStart},
      {FKey('d'), A::LineEnd},   {FKey('e'), A::WindowTop},   {FKey('x'), A::WindowBottom},
      {FKey('f'), A::Find},      {FKey('a'), A::Replace},     {FKey('y'), A::DeleteToLineEnd},
      {FKey('g'), A::GotoLine},  {FKey('l'), A::SearchAgain}, {FKey('w'), A::Save},
      {FKey('b'), A::ReadBlock}, {FKey('k'), A::SaveBlock},   {FKey('o'), A::EditorOptions},
  };
}

// The tables in force for the whole process, starting as the defaults.
struct Maps {
  KeyMap main = buildDefaultMain();
  KeyMap prefix = buildDefaultPrefix();
  bool restricted = false;
};

Maps& maps() {
  // Created on first use, so a call made during another file's static initialization still finds
  // filled tables.
  static Maps m;
  return m;
}

}  // namespace

KeyMap defaultKeyMap(int map) {
  if (map == kMainKeyMap) return buildDefaultMain();
  if (map == kPrefixKeyMap) return buildDefaultPrefix();
  return {};
}

KeyMap restrictedKeyMap(int map) {
  if (map == kMainKeyMap) return movementBindings();
  return {};
}

void setKeyMap(int map, KeyMap bindings) {
  if (map == kMainKeyMap) maps().main = std::move(bindings);
  if (map == kPrefixKeyMap) maps().prefix = std::move(bindings);
}

void setRestrictedKeyMaps(bool restricted) {
  if (restricted) {
    setKeyMap(kMainKeyMap, restrictedKeyMap(kMainKeyMap));
    // The empty prefix table also makes isPrefixKey() refuse Ctrl+Q.
    setKeyMap(kPrefixKeyMap, restrictedKeyMap(kPrefixKeyMap));
  } else {
    // Brings back the built-in bindings, not tables installed earlier through setKeyMap().
    setKeyMap(kMainKeyMap, defaultKeyMap(kMainKeyMap));
    setKeyMap(kPrefixKeyMap, defaultKeyMap(kPrefixKeyMap));
  }
  // setKeyMap() leaves this flag alone, so it records the last switch made here.
  maps().restricted = restricted;
}

bool restrictedKeyMapsActive() { return maps().restricted; }

EditAction lookupKey(int map, finalcut::FKey key) {
  const KeyMap* table = nullptr;
  if (map == kMainKeyMap) table = &maps().main;
  if (map == kPrefixKeyMap) {
    table = &maps().prefix;
    // The second key of a pair is taken without regard to case or Ctrl (Ctrl+Q Ctrl+R).
    const auto code = static_cast<uint32_t>(key);
    // Ctrl+R arrives as code 18, and 18 + 97 - 1 = 114, which is 'r'. This is done for the prefix
    // map only; in the main map Ctrl+R must stay distinct, as it is bound to PageUp there.
    if (code >= 1 && code <= 26) key = FKey(code + 'a' - 1);
    // Shifted letters fold likewise: 'R' is 82, and 82 + 97 - 65 = 114. The test uses the original
    // code, so a key already folded above is not changed twice.
    if (code >= 'A' && code <= 'Z') key = FKey(code + 'a' - 'A');
  }
  if (table == nullptr) return EditAction::None;
  // A linear search in table order, so the earliest of several bindings for one key wins.
  auto it = std::find_if(table->begin(), table->end(),
                         [key](const KeyBinding& b) { return b.first == key; });
  return it == table->end() ? EditAction::None : it->second;
}

bool isPrefixKey(finalcut::FKey key) {
  // With an empty prefix map no second key could match, so Ctrl+Q is then not reported as the
  // start of a pair.
  return key == finalcut::FKey::Ctrl_q && !maps().prefix.empty();
}

}  // namespace quill::editor
