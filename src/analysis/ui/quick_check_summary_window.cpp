// The QuickCheck summary window.
#include "analysis/ui/quick_check_summary_window.h"

#include "analysis/quick_check_texts.h"
#include "analysis/ui/control_layout.h"
#include "base/command_numbers.h"
#include "widgets/ui/memo.h"
#include "widgets/ui/scroll_bar.h"

namespace quill::analysis::ui {
namespace {

// The shade glyph of the bars (code page 437's 176) in UTF-8.
constexpr std::string_view kShade = "\u2591";

widgets::ControlSpec summarySpec() {
  widgets::ControlSpec dialog = controlAt(
      "Dialog", 0, 1, 80, 23,
      {{"title", std::string(kSummaryTitle)}, {"help", std::to_string(kQuickCheckSummaryHelp)}});
  dialog.children = {
      controlAt("Button", 47, 19, 59, 21,
                {{"text", "O&K"}, {"command", std::to_string(command::kOk)}, {"default", "1"}}),
  };
  return dialog;
}

// The summary text: read-only, it leaves Enter to the window, whose OK button takes it.
class TSummaryText final : public editor::TVMMemo {
 public:
  using editor::TVMMemo::TVMMemo;
  void onKeyPress(finalcut::FKeyEvent* ev) override {
    if (finalcut::isEnterKey(ev->key())) {
      ev->ignore();
      return;
    }
    editor::TVMMemo::onKeyPress(ev);
  }
};

// The window, which draws its scroll bar once it is on the screen: the bar draws nothing
// while it is being shown.
class TSummaryWindow final : public widgets::TKitDialog {
 public:
  using widgets::TKitDialog::TKitDialog;
  void setScrollBar(editor::TVMScrollBar* bar) { bar_ = bar; }

 protected:
  void onShow(finalcut::FShowEvent* ev) override {
    widgets::TKitDialog::onShow(ev);
    if (bar_) bar_->redraw();
  }

 private:
  editor::TVMScrollBar* bar_ = nullptr;  // owned by the window as its child
};

}  // namespace

std::string summaryMemoText(const QuickCheckSummary& summary) {
  std::string text;
  for (const std::string& line : summary.lines) {
    text += line;
    text += "\xFF\r\n";
  }
  std::string paragraph;
  for (const std::string& line : summary.appraisal) {
    if (!paragraph.empty() && !line.empty()) paragraph += ' ';
    paragraph += line;
  }
  return text + paragraph;
}

void openQuickCheckSummary(const widgets::DialogKit& kit, const QuickCheckRatings& ratings) {
  auto window = std::make_unique<TSummaryWindow>(kit.parent);
  std::string error;
  if (!window->build(summarySpec(), &kit.help, &error)) {
    kit.prompter.error(std::string(kSummaryTitle) + ": " + error);
    return;
  }
  const widgets::ControlSpec place = controlAt("Memo", 1, 1, 78, 18);
  auto* memo = new TSummaryText(window.get());
  widgets::placeControl(*memo, place);
  // The scroll bar stands in the last column inside the frame, beside the first 16 rows of
  // the text (its place counts the title row and the frame).
  auto* bar = new editor::TVMScrollBar(finalcut::Orientation::Vertical, window.get());
  bar->setGeometry(finalcut::FPoint{79, 3}, finalcut::FSize{1, 16});
  window->setScrollBar(bar);
  memo->setScrollBars(nullptr, bar);
  memo->model().setReadOnly(true);
  memo->setData(editor::MemoData::forFill(summaryMemoText(buildSummary(ratings, kShade))));
  memo->setFocus();
  (void)window->runModal();
}

}  // namespace quill::analysis::ui
