// TMenuBarView: the menu bar row. The library's bar pads every title with a blank on both
// sides and, on a row too narrow for its titles, prints the last ones over the first. This
// bar lays its titles out itself: padded when the row has the room, with one blank between
// titles when the story indicator would otherwise lose its place, and cut at the right edge.
#pragma once

#include <final/final.h>

#include <cstddef>
#include <vector>

namespace quill::ui {

// Where titles `widths` wide (in columns, without padding) go on a row `rowWidth` wide whose
// columns from `keepFrom` on (1-based) other views would like free: padded on both sides
// when the padded titles end before `keepFrom`, else with a leading blank only. The result
// holds each title's first column and width, the padding included, titles touching.
struct TitleSlot {
  int column;
  std::size_t width;
};
std::vector<TitleSlot> layoutTitles(const std::vector<std::size_t>& widths, int keepFrom);

class TMenuBarView final : public finalcut::FMenuBar {
 public:
  explicit TMenuBarView(finalcut::FWidget* parent) : finalcut::FMenuBar(parent) {}

  // The rightmost `columns` of the row are wanted free (the story indicator's place).
  void setRightReserve(int columns) { right_reserve_ = columns; }
  // Places the titles (and the menus under them) for the current row width.
  void layout();

  void adjustSize() override;

  // The first column after the titles' text (1-based): a padded title's trailing blank is
  // not text.
  int freeFrom() const;

 private:
  static std::size_t widthOfTitle(const finalcut::FMenuItem& item);
  std::vector<TitleSlot> slots() const;
  bool laidOut() const;
  void draw() override;
  void drawTitle(finalcut::FMenuItem& item);

  int right_reserve_ = 0;
};

}  // namespace quill::ui
