// TCutListBox: a list box that keeps its items whole and draws each one cut to the width it
// has, so that no line scrolls sideways and a long name never pushes the list wider. Its
// owner may shape the lines (a type prefix before a name); a double click still sends 56.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "widgets/ui/controls.h"

namespace quill::widgets {

// The text as it is drawn in at most `width` cells: control characters, stray bytes and the
// paragraph marker as what the screen can show, cut before the first character that would
// not fit whole (a wide character does not straddle the edge).
std::string cutToWidth(std::string_view text, std::size_t width);

class TCutListBox : public TDBClickListBox {
 public:
  // The line drawn for item `index` in `width` cells.
  using LineText = std::function<std::string(std::size_t index, std::size_t width)>;

  explicit TCutListBox(finalcut::FWidget* parent);

  // Replaces the items; the focus stays on the same index where it can.
  void setItems(std::vector<std::string> items);
  const std::vector<std::string>& items() const { return items_; }
  // Shapes the lines; the default is cutToWidth of the item. The text it returns is cut
  // to the width again.
  void setLineText(LineText lineText);

  // The focused item's index (0 with no items); setting it clamps to the items there are.
  std::size_t focused() const;
  void setFocused(std::size_t index);
  // The cells a line has: the width less the frame, the margin and the scroll bar's column.
  std::size_t lineWidth() const;
  // The line drawn for item `index`, as the list holds it now.
  std::string line(std::size_t index) const;

 protected:
  void adjustSize() override;

 private:
  // Rebuilds the drawn lines for the current width.
  void relist();

  std::vector<std::string> items_;
  LineText lineText_;
  std::size_t listedWidth_ = 0;
};

}  // namespace quill::widgets
