// Keys as keyboard macros keep them: every key the terminal can send is recorded as an event
// that survives the macro file and plays back as the same key.
#include <gtest/gtest.h>

#include "app/macro_file.h"
#include "app/ui/macro_commands.h"

namespace quill::ui {
namespace {

using finalcut::FKey;

TEST(MacroKeys, EveryKeyTheProgramCanReceiveIsRecordedAndPlaysBackAsItself) {
  const FKey keys[] = {
      FKey('a'),
      FKey('Z'),
      FKey(0xE9),
      FKey(0x1F600),
      FKey::Ctrl_a,
      FKey::Ctrl_z,
      FKey::Meta_x,
      FKey::Meta_E,
      FKey::Enter,
      FKey::Tab,
      FKey::Back_tab,
      FKey::Backspace,
      FKey::Escape,
      FKey::Insert,
      FKey::Del_char,
      FKey::Home,
      FKey::End,
      FKey::Page_up,
      FKey::Page_down,
      FKey::Up,
      FKey::Ctrl_right,
      FKey::Shift_left,
      FKey::F1,
      FKey::F12,
      // Keys the first macro files lost: a macro made with them played at the wrong place.
      FKey::Ctrl_home,
      FKey::Ctrl_end,
      FKey::Shift_home,
      FKey::Shift_end,
      FKey::Ctrl_page_up,
      FKey::Ctrl_page_down,
      FKey::Shift_page_up,
      FKey::Shift_del_char,
      FKey::Ctrl_insert,
      FKey::Shift_insert,
      FKey::Ctrl_del_char,
      FKey::Shift_Ctrl_left,
      FKey::Meta_home,
      FKey::Meta_up,
      FKey::Ctrl_space,
      FKey::Meta_enter,
      FKey::F13,
      FKey::F25,
      FKey::F51,
      FKey::Meta_f3,
      FKey::Shift_Ctrl_Meta_end,
      FKey::Menu,
      FKey::Escape_mintty,
  };
  for (const FKey key : keys) {
    const auto event = macroEventOfKey(key);
    ASSERT_TRUE(event) << std::hex << std::uint32_t(key);
    ASSERT_TRUE(isWellFormedMacroEvent(*event)) << std::hex << std::uint32_t(key);
    const auto read = decodeMacroEvent(encodeMacroEvent(*event));
    ASSERT_TRUE(read) << std::hex << std::uint32_t(key);
    EXPECT_EQ(keyOfMacroEvent(*read), key) << std::hex << std::uint32_t(key);
  }
  // Mouse reports reach the dispatcher as key codes too; they are no keys.
  for (const FKey report : {FKey::X11mouse, FKey::Extended_mouse, FKey::Urxvt_mouse})
    EXPECT_FALSE(macroEventOfKey(report)) << std::hex << std::uint32_t(report);
}

}  // namespace
}  // namespace quill::ui
