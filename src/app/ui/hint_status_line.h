// THintStatusLine: the status line of function keys, named as the keyboard names them
// ("Alt+X Exit"), with, to their right, the hint of the highlighted menu item or focused
// control. Hints come from the help context a widget carries (HelpContextTable), looked up
// through hint().
#pragma once

#include <final/final.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "app/ui/command_table.h"
#include "app/ui/menu_model.h"
#include "widgets/ui/kit_dialog.h"

namespace quill::ui {

class NamedStatusKey;
class HelpContextTable;

class THintStatusLine final : public finalcut::FStatusBar {
 public:
  // Builds the keys of `model`; a key sends its command through `send` and follows the
  // command's enabled state in `commands`. `help` (the focused widget's context) outlives
  // the status line.
  THintStatusLine(finalcut::FWidget* parent, const StatusModel& model, CommandTable& commands,
                  const HelpContextTable& help, std::function<void(int)> send);
  ~THintStatusLine() override;

  // The hint of a help context ("" when it has none).
  static std::string_view hint(int helpContext);

  // Leaves out the texts of the last keys while the hint would not fit beside them whole.
  // Runs by itself before the bar's changes reach the screen; a hint the library found no
  // room to print at all changes nothing there, so the idle pass calls this too.
  // Keys given a help context ("F3 Summary" of the QuickCheck dialog) are in the bar only
  // while the focused control or its window has that context; this runs with it.
  void fitKeysToHint();

 private:
  void followContext();

  const HelpContextTable& help_;
  std::vector<std::unique_ptr<NamedStatusKey>> keys_;
  std::size_t keys_whole_ = 0;  // keys shown with their texts, from the left
};

// Columns one status key takes with its text ("F2 Save") and with its name alone ("F2").
struct KeyWidths {
  int whole;
  int name;
};
// How many keys, from the left, keep their texts so that a hint `hintWidth` columns wide
// fits beside them on a row `rowWidth` wide: the last keys give way first. All of them when
// there is no hint or the row has the room; none when even the names alone leave too little.
std::size_t keysKeptWhole(int rowWidth, const std::vector<KeyWidths>& keys, std::size_t hintWidth);

// The help contexts the program's widgets carry: the status line shows the hint of the
// highlighted or focused widget's context, and help opens at it. A view sets the contexts of
// itself and its controls and forgets them before the widgets go. The application owns the
// one table and lends it to every window.
class HelpContextTable final : public widgets::HelpContexts {
 public:
  void set(finalcut::FWidget& widget, int helpContext) override;
  void forget(const finalcut::FWidget& widget) override;
  // The help context of `widget` or of the nearest parent that has one; 0 when none does.
  int of(const finalcut::FWidget* widget) const;

 private:
  // Pointers are only compared, never followed: a stale entry could at worst give a context
  // to a later widget at the same address, which forget() avoids.
  std::unordered_map<const finalcut::FWidget*, int> contexts_;
};

}  // namespace quill::ui
