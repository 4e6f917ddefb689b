// The state of the "* Working *" window.
#include "analysis/report_progress.h"

#include <array>

namespace quill::analysis {
namespace {

// Keeps the working window's open state and spinner position behind the single function report.
// Closing also draws text and spinner once more before the window goes.
constexpr std::array<unsigned char, 4> kSpinner = {'\\', 179, '/', '-'};

}  // namespace

void ReportProgress::report(Mode mode, std::optional<std::string_view> text) {
  if (mode == Mode::kOpen && !open_) {
    window_.open();
    open_ = true;
    spin_ = 0;
  }
  if (!open_) return;
  if (text) window_.setText(*text);
  window_.setSpinner(kSpinner[static_cast<std::size_t>(spin_)]);
  // Wraps after the last glyph: 0, 1, 2, 3, then 0.
  spin_ = (spin_ + 1) % static_cast<int>(kSpinner.size());
  if (mode == Mode::kClose) {
    window_.close();
    open_ = false;
  }
}

}  // namespace quill::analysis
