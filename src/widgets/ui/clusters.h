// The clusters of dialogs: a framed group of check boxes whose value is a bit mask, and a
// framed group of radio buttons whose value is the index of the chosen one. Items stand one
// per row inside the frame.
#pragma once

#include <final/final.h>

#include <cstdint>
#include <string>
#include <vector>

#include "widgets/ui/controls.h"

namespace quill::widgets {

class TCheckBoxes final : public finalcut::FButtonGroup {
 public:
  // A mask has room for this many boxes.
  static constexpr std::size_t kMaxItems = 16;

  TCheckBoxes(finalcut::FWidget* parent, const std::string& title);

  // Adds one box per text below those there are (place the cluster first); false, adding
  // none, when the cluster would hold more than kMaxItems.
  bool addItems(const std::vector<std::string>& texts);
  std::size_t count() const { return boxes_.size(); }
  TDialogCheckBox& box(std::size_t i) { return *boxes_.at(i); }

  // Bit i is set while box i is checked; bits past the last box are ignored.
  std::uint16_t value() const;
  void setValue(std::uint16_t bits);

 private:
  std::vector<TDialogCheckBox*> boxes_;  // owned by the cluster as its children
};

class TRadioButtons final : public finalcut::FButtonGroup {
 public:
  TRadioButtons(finalcut::FWidget* parent, const std::string& title);

  // As TCheckBoxes::addItems, without a limit; the first button starts chosen.
  void addItems(const std::vector<std::string>& texts);
  std::size_t count() const { return buttons_.size(); }
  TDialogRadioButton& button(std::size_t i) { return *buttons_.at(i); }

  // The index of the chosen button (0 when there are none).
  int value() const;
  // Chooses button `index`, clamped to the buttons there are.
  void setValue(int index);
  // The chosen button, where the keyboard starts in the cluster; null without buttons.
  finalcut::FWidget* chosenButton();

 private:
  std::vector<TDialogRadioButton*> buttons_;  // owned by the cluster as its children
};

}  // namespace quill::widgets
