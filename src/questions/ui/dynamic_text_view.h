// DynamicText: a one-line static text whose text the program replaces at run time, for the
// dialogs the resource file describes. A text that does not fit ends in dots.
#pragma once

#include <final/final.h>

#include <string>
#include <string_view>

namespace quill::ui {

class DynamicText final : public finalcut::FWidget {
 public:
  // `rightAligned`: the text ends at the right edge instead of starting at the left.
  DynamicText(finalcut::FWidget* parent, bool rightAligned);

  // Replaces the text and redraws. What is shown is at most width - 1 characters, those
  // outside 32-126 as blanks, with dots over the last columns of a cut text.
  void setData(std::string_view text);
  // The row as shown.
  std::string data() const;
  bool rightAligned() const { return right_aligned_; }

 protected:
  void draw() override;

 private:
  std::string text_;
  bool right_aligned_;
};

// Lets resource dialogs hold "DynamicText" controls (properties: text, right = 1 for right
// alignment). Idempotent.
void registerDynamicText();

}  // namespace quill::ui
