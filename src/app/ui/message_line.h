// TMessageLine: a one-row view that shows a short text, the parts between tildes in its
// second colour. The story indicator on the top row and the progress message over the
// status line are message lines. Each lives inside the bar whose row it shares, so that it
// is drawn over the bar (the library keeps other windows off those rows).
#pragma once

#include <final/final.h>

#include <string>
#include <string_view>

#include "base/ports.h"

namespace quill::ui {

class TMessageLine : public finalcut::FWidget {
 public:
  enum class Style { MenuBar, StatusBar };

  // `bar` is the menu bar (Style::MenuBar) or the status line (Style::StatusBar).
  TMessageLine(finalcut::FWidget* bar, Style style);

  // Sets the text (cut to 79 characters) and redraws.
  void setText(std::string_view text);
  const std::string& text() const { return text_; }

  // Sends the frame to the terminal now: progress is shown while work runs outside the
  // event loop.
  void flushNow() { forceTerminalUpdate(); }

  // Places the line `width` columns wide from `column` (1-based) of its bar.
  void place(int column, std::size_t width);

 protected:
  void draw() override;

 private:
  Style style_;
  std::string text_;
};

// The progress message on the bottom row, over the status line: the ProgressLine port.
// The view exists only between show (or append) and close.
class ProgressMessage final : public ProgressLine {
 public:
  explicit ProgressMessage(finalcut::FWidget* status_bar) : bar_(status_bar) {}
  ~ProgressMessage() override;

  void show(std::string_view text) override;
  void append(std::string_view text) override;
  void close() override;

  bool isShown() const { return line_ != nullptr; }
  // Keeps the view on the bottom row after a change of the terminal size.
  void relayout();
  // Draws the view again when the status line has redrawn its hint over it (idle pass).
  void keepOnTop();

 private:
  void ensureLine();

  finalcut::FWidget* bar_;
  TMessageLine* line_ = nullptr;  // owned; deleted by close
  finalcut::FString last_hint_;
};

}  // namespace quill::ui
