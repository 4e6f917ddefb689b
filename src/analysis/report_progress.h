// The "* Working *" window that shows a report's progress: the window itself is the UI's
// (WorkingWindow); ReportProgress keeps its state and turns its spinner.
#pragma once

#include <optional>
#include <string_view>

namespace quill::analysis {

inline constexpr std::string_view kWorkingTitle = "* Working *";
inline constexpr std::string_view kInitializing = "Initializing...";

// What the UI draws: a window titled "* Working *", 40 x 7, centred, without close box or
// number, with a one-line text at (3, 2)-(38, 3) and a one-character spinner at (3, 3)-(4, 4).
// The spinner turns after every record a report writes, tens of thousands of times in a large
// story: setSpinner must only note the glyph and leave the drawing to the next screen update.
class WorkingWindow {
 public:
  virtual ~WorkingWindow() = default;
  virtual void open() = 0;
  virtual void setText(std::string_view text) = 0;
  // The spinner's glyph as a code-page-437 number: '\\', 179, '/' or '-'.
  virtual void setSpinner(unsigned char glyph) = 0;
  virtual void close() = 0;
};

// A WorkingWindow that shows nothing (tests, command-line tools).
class NoWorkingWindow final : public WorkingWindow {
 public:
  void open() override {}
  void setText(std::string_view) override {}
  void setSpinner(unsigned char) override {}
  void close() override {}
};

class ReportProgress {
 public:
  enum class Mode { kOpen = 0, kUpdate = 1, kClose = 2 };

  explicit ReportProgress(WorkingWindow& window) : window_(window) {}

  // kOpen opens the window (once). Every mode then sets the text when one is given and turns
  // the spinner one step; kClose then closes it. Calls while the window is closed, other
  // than kOpen, do nothing.
  void report(Mode mode, std::optional<std::string_view> text = std::nullopt);

  void open(std::string_view text) { report(Mode::kOpen, text); }
  void step() { report(Mode::kUpdate); }
  void show(std::string_view text) { report(Mode::kUpdate, text); }
  void close() { report(Mode::kClose); }
  bool isOpen() const { return open_; }

 private:
  WorkingWindow& window_;
  bool open_ = false;
  int spin_ = 0;
};

}  // namespace quill::analysis
