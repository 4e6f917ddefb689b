// The editor's key maps: map 0 binds single keys, map 5 the second key after Ctrl+Q.
// Both are replaceable as a whole; command 111 swaps in the restricted movement-only maps.
#pragma once

#include <final/final.h>

#include <utility>
#include <vector>

#include "widgets/edit_actions.h"

namespace quill::editor {

inline constexpr int kMainKeyMap = 0;    // single keys
inline constexpr int kPrefixKeyMap = 5;  // the key that follows Ctrl+Q

using KeyBinding = std::pair<finalcut::FKey, EditAction>;
using KeyMap = std::vector<KeyBinding>;

// The kit's own bindings of map 0 or map 5 (empty for any other number).
KeyMap defaultKeyMap(int map);

// The program's restricted bindings: map 0 holds only the movement keys, map 5 nothing.
KeyMap restrictedKeyMap(int map);

// Replaces key map 0 or 5 for every editor; other numbers are ignored.
void setKeyMap(int map, KeyMap bindings);

// Installs the restricted maps 0 and 5 (true) or restores the defaults (false).
void setRestrictedKeyMaps(bool restricted);

// True while the restricted maps are installed.
bool restrictedKeyMapsActive();

// The action bound to key in map 0 or 5, or EditAction::None.
EditAction lookupKey(int map, finalcut::FKey key);

// Ctrl+Q starts a two-key binding looked up in map 5 (only while map 5 binds anything).
bool isPrefixKey(finalcut::FKey key);

}  // namespace quill::editor
