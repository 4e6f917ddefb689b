// The Prompter port on the library's message boxes: error boxes with OK, information
// boxes with OK, and Yes/No/Cancel confirmations. Long texts are wrapped to fit.
#pragma once

#include <final/final.h>

#include <string>
#include <string_view>

#include "base/ports.h"

namespace quill::ui {

// `text` broken at spaces into lines of at most `width` characters (a longer word gets a
// line of its own); existing line breaks are kept.
std::string wrapMessage(std::string_view text, std::size_t width);

class MessageBoxes final : public Prompter {
 public:
  explicit MessageBoxes(finalcut::FWidget* parent) : parent_(parent) {}

  void error(std::string_view text) override;
  void info(std::string_view text) override;
  // Esc counts as Cancel.
  Answer confirm(std::string_view text) override;

  // With nobody at the terminal (it hung up, or the program was told to end) no box is shown:
  // errors and information go unseen and every question is answered Cancel.
  void setUnattended(bool on) { unattended_ = on; }

 private:
  finalcut::FWidget* parent_;
  bool unattended_ = false;
};

}  // namespace quill::ui
