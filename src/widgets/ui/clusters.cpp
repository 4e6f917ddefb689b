// Check box and radio button clusters.
#include "widgets/ui/clusters.h"

#include <algorithm>

namespace quill::widgets {
namespace {

// Item i of a cluster: row i + 1 inside the frame, as wide as the frame leaves.
template <typename Item>
Item* addItem(finalcut::FButtonGroup& group, const std::string& text, std::size_t row) {
  // The group is passed as parent and so owns the item; the clusters' vectors hold plain pointers
  // that they must not delete.
  auto* item = new Item(finalcut::FString{text}, &group);
  // The width is unsigned, so the test keeps a narrow group from wrapping to a huge value: 20
  // gives 16, while 4 or less gives 4. The width is read once, which is why the cluster has to be
  // placed before its items are added.
  const std::size_t width = group.getWidth() > 4 ? group.getWidth() - 4 : 4;
  item->setGeometry(finalcut::FPoint{1, int(row) + 1}, finalcut::FSize{width, 1});
  return item;
}

}  // namespace

TCheckBoxes::TCheckBoxes(finalcut::FWidget* parent, const std::string& title)
    : finalcut::FButtonGroup(finalcut::FString{title}, parent) {}

bool TCheckBoxes::addItems(const std::vector<std::string>& texts) {
  // Checked for the whole batch before any box is created: 14 boxes plus 3 texts is refused and
  // the cluster still has 14.
  if (boxes_.size() + texts.size() > kMaxItems) return false;
  for (const std::string& text : texts)
    boxes_.push_back(addItem<TDialogCheckBox>(*this, text, boxes_.size()));
  return true;
}

// Builds the mask from the boxes' current state: boxes 0 and 2 checked give 1 | 4 = 5. kMaxItems
// keeps i at 15 or below, so each bit fits the result.
std::uint16_t TCheckBoxes::value() const {
  std::uint16_t bits = 0;
  for (std::size_t i = 0; i < boxes_.size(); ++i)
    if (boxes_[i]->isChecked()) bits = std::uint16_t(bits | (1u << i));
  return bits;
}

void TCheckBoxes::setValue(std::uint16_t bits) {
  // A clear bit unchecks its box, so the mask replaces the earlier state instead of adding to it.
  for (std::size_t i = 0; i < boxes_.size(); ++i) boxes_[i]->setChecked((bits >> i) & 1u);
  redraw();
}

TRadioButtons::TRadioButtons(finalcut::FWidget* parent, const std::string& title)
    : finalcut::FButtonGroup(finalcut::FString{title}, parent) {}

void TRadioButtons::addItems(const std::vector<std::string>& texts) {
  // Taken before the loop, so only the batch that fills an empty cluster checks a button; later
  // batches leave the user's choice alone.
  const bool first = buttons_.empty();
  for (const std::string& text : texts)
    buttons_.push_back(addItem<TDialogRadioButton>(*this, text, buttons_.size()));
  if (first && !buttons_.empty()) buttons_.front()->setChecked();
}

// Also returns 0 when buttons exist but none is checked, so the result alone does not prove that
// button 0 is chosen.
int TRadioButtons::value() const {
  for (std::size_t i = 0; i < buttons_.size(); ++i)
    if (buttons_[i]->isChecked()) return int(i);
  return 0;
}

void TRadioButtons::setValue(int index) {
  // With no buttons the upper bound below would be -1, and std::clamp requires that it not lie
  // under the lower one. With three buttons an index of 7 chooses button 2.
  if (buttons_.empty()) return;
  // The group unchecks the others when one is checked.
  buttons_[std::size_t(std::clamp(index, 0, int(buttons_.size()) - 1))]->setChecked();
  redraw();
}

finalcut::FWidget* TRadioButtons::chosenButton() {
  if (buttons_.empty()) return nullptr;
  // value() falls back to 0, a valid index once the cluster is known not to be empty.
  return buttons_[std::size_t(value())];
}

}  // namespace quill::widgets
