// The kit's own controls without a terminal: list lines cut to the width the list has, and
// the number spinner's steps within its range.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit_fixture.h"
#include "widgets/ui/cut_list_box.h"
#include "widgets/ui/spinner.h"

namespace quill::ui::testing {
namespace {

using widgets::cutToWidth;
using widgets::TCutListBox;
using widgets::TSpinner;

TEST(CutToWidth, CutsAtAWholeCharacterAndShowsControlsAsBlanks) {
  const struct {
    std::string text;
    std::size_t width;
    std::string shown;
  } cases[] = {
      {"Maggie", 10, "Maggie"},
      {"Maggie Quinlan-Harper", 10, "Maggie Qui"},
      {"Tab\there\x7f!", 20, "Tab here !"},
      {"Line\r\nbreak\xff", 20, "Line  break "},
      {"Caf\xc3\xa9 \xe6\x9d\xb1\xe4\xba\xac", 8, "Caf\xc3\xa9 \xe6\x9d\xb1"},  // wide: 2 cells
      {"Caf\xc3\xa9 \xe6\x9d\xb1\xe4\xba\xac", 6, "Caf\xc3\xa9 "},  // no half of a wide one
      {"\x1b]2;title\x07", 12, " ]2;title "},  // no escape reaches the terminal
      {"Anything", 0, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(cutToWidth(c.text, c.width), c.shown) << c.text;
}

class CutListBox : public ::testing::Test {
 protected:
  void SetUp() override {
    list_ = std::make_unique<TCutListBox>(&rootWidget());
    list_->setGeometry(finalcut::FPoint{1, 1}, finalcut::FSize{14, 6});
  }
  std::unique_ptr<TCutListBox> list_;
};

TEST_F(CutListBox, DrawsEachItemCutToItsWidthAndKeepsTheItemWhole) {
  const std::vector<std::string> items{"Bartholomew Fairweather", "Al",
                                       "\xe6\x9d\xb1\xe4\xba\xac"
                                       "\xe6\x9d\xb1\xe4\xba\xac"
                                       "\xe6\x9d\xb1\xe4\xba\xac"};
  list_->setItems(items);
  EXPECT_EQ(list_->lineWidth(), 10u);
  EXPECT_EQ(list_->line(0), "Bartholome");
  EXPECT_EQ(list_->line(1), "Al");
  EXPECT_EQ(list_->line(2), "\xe6\x9d\xb1\xe4\xba\xac\xe6\x9d\xb1\xe4\xba\xac\xe6\x9d\xb1");
  EXPECT_EQ(list_->items(), items);

  // A wider list shows more of each item; the focus stays where it was.
  list_->setFocused(1);
  list_->setGeometry(finalcut::FPoint{1, 1}, finalcut::FSize{20, 6});
  EXPECT_EQ(list_->line(0), "Bartholomew Fair");
  EXPECT_EQ(list_->focused(), 1u);

  // Fewer items: the focus moves onto the last there is.
  list_->setFocused(2);
  list_->setItems({"One", "Two"});
  EXPECT_EQ(list_->focused(), 1u);
  list_->setItems({});
  EXPECT_EQ(list_->focused(), 0u);
}

TEST_F(CutListBox, OwnerShapedLinesAreCutToo) {
  list_->setItems({"Maggie Quinlan", "Theo"});
  list_->setLineText([this](std::size_t i, std::size_t width) {
    // A type prefix before the name, the name cut so that the whole line fits.
    return "Prot | " + cutToWidth(list_->items()[i], width - 7) + " (overflow)";
  });
  EXPECT_EQ(list_->line(0), "Prot | Mag");
  EXPECT_EQ(list_->line(1), "Prot | The");
}

class Spinner : public ::testing::Test {
 protected:
  void SetUp() override {
    spinner_ = std::make_unique<TSpinner>(&rootWidget(), 0, 100, 2);
    spinner_->setGeometry(finalcut::FPoint{1, 1}, finalcut::FSize{10, 1});
    spinner_->setChangeHandler([this](int value) { heard_.push_back(value); });
  }
  void key(finalcut::FKey k) {
    finalcut::FKeyEvent ev{finalcut::Event::KeyPress, k};
    spinner_->onKeyPress(&ev);
  }
  void click(int column) {
    finalcut::FMouseEvent down{finalcut::Event::MouseDown, finalcut::FPoint{column, 1},
                               finalcut::MouseButton::Left};
    spinner_->onMouseDown(&down);
    finalcut::FMouseEvent up{finalcut::Event::MouseUp, finalcut::FPoint{column, 1},
                             finalcut::MouseButton::Left};
    spinner_->onMouseUp(&up);
  }
  std::unique_ptr<TSpinner> spinner_;
  std::vector<int> heard_;
};

TEST_F(Spinner, KeysAndArrowClicksStepTheValueWithinItsRange) {
  spinner_->setValue(50);
  key(finalcut::FKey::Right);
  key(finalcut::FKey::Right);
  key(finalcut::FKey::Left);
  EXPECT_EQ(spinner_->value(), 52);
  click(9);  // the right arrow, two from the right end
  EXPECT_EQ(spinner_->value(), 54);
  click(7);  // the left arrow, four from the right end
  click(8);  // the block between them does nothing
  click(2);  // nor does the number
  EXPECT_EQ(spinner_->value(), 52);
  EXPECT_EQ(heard_, (std::vector<int>{50, 52, 54, 52, 54, 52}));

  spinner_->setValue(99);
  key(finalcut::FKey::Right);
  EXPECT_EQ(spinner_->value(), 100);
  key(finalcut::FKey::Right);  // at the top: no change, nothing heard
  spinner_->setValue(-5);
  EXPECT_EQ(spinner_->value(), 0);
  EXPECT_EQ(heard_, (std::vector<int>{50, 52, 54, 52, 54, 52, 99, 100, 0}));
}

}  // namespace
}  // namespace quill::ui::testing
