// The "* Working *" window of a report being written: 40 x 7 cells, centred on the desktop,
// without close box or number, a line of text and a turning spinner below it.
#pragma once

#include <final/final.h>

#include <chrono>
#include <string>
#include <string_view>

#include "analysis/report_progress.h"

namespace quill::analysis::ui {

class TWorkingDialog;

class TerminalWorkingWindow final : public WorkingWindow {
 public:
  // The window opens over `parent` (the desktop), which outlives this object.
  explicit TerminalWorkingWindow(finalcut::FWidget* parent) : parent_(parent) {}
  ~TerminalWorkingWindow() override;

  void open() override;
  void setText(std::string_view text) override;
  // Notes the glyph; the screen is brought up to date at most every tenth of a second, so
  // that a report of tens of thousands of records spends its time writing them.
  void setSpinner(unsigned char glyph) override;
  void close() override;

 private:
  void show();

  finalcut::FWidget* parent_;
  TWorkingDialog* dialog_ = nullptr;  // owned: deleted by close()
  std::chrono::steady_clock::time_point shown_{};
};

}  // namespace quill::analysis::ui
