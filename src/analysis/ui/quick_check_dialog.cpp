// The QuickCheck dialog and the controls it is built from.
#include "analysis/ui/quick_check_dialog.h"

#include <mutex>

#include "analysis/quick_check_texts.h"
#include "analysis/ui/bar_spinner.h"
#include "analysis/ui/control_layout.h"
#include "analysis/ui/quick_check_summary_window.h"
#include "base/command_numbers.h"
#include "base/notice_numbers.h"
#include "widgets/text_buffer.h"
#include "widgets/text_layout.h"

namespace quill::analysis::ui {

// A text shown over several rows, wrapped at blanks; it takes no focus.
class TWrappedText final : public finalcut::FWidget {
 public:
  explicit TWrappedText(finalcut::FWidget* parent) : finalcut::FWidget(parent) {
    setFocusable(false);
  }
  void setText(std::string text) {
    // The text is only stored while the widget is hidden; the first draw picks it up, so it may be
    // set before the dialog is shown.
    text_ = std::move(text);
    if (isShown()) redraw();
  }
  const std::string& text() const { return text_; }

 protected:
  // Lays the text out afresh on every draw, so there is no cached layout to keep in step with
  // text_ or the width. Rows of the widget past the end of the text are painted as blanks,
  // otherwise a short question would leave the tail of a longer one on the screen.
  void draw() override {
    const auto& theme = getColorTheme();
    setColor(theme->label_fg, theme->label_bg);
    text::TextBuffer buffer;
    buffer.assign(text_);
    text::TextLayout layout(buffer);
    layout.setWidth(getWidth());
    for (std::size_t row = 0; row < getHeight(); ++row) {
      finalcut::FString shown;
      if (row < layout.rowCount())
        shown = finalcut::FString{
            buffer.substr(layout.rowStart(row), layout.rowEnd(row) - layout.rowStart(row))};
      // Widths are counted in screen columns, not bytes or characters. In a widget 72 columns
      // wide, a row of 50 gets 22 blanks; a wider one is cut to 72, which also keeps the unsigned
      // subtraction below from wrapping.
      const std::size_t used = std::min(finalcut::getColumnWidth(shown), getWidth());
      shown = finalcut::getColumnSubString(shown, 1, used);
      shown += finalcut::FString{getWidth() - used, L' '};
      print() << finalcut::FPoint{1, int(row) + 1} << shown;
    }
  }

 private:
  std::string text_;
};

namespace {

using widgets::ControlSpec;

std::string number(int n) { return std::to_string(n); }

// The dialog at (2, 4)-(78, 18) of the desktop with its controls; Next is the default
// button, so that Enter steps on.
ControlSpec quickCheckSpec() {
  ControlSpec dialog = controlAt("Dialog", 2, 4, 78, 18, {{"help", number(kQuickCheckHelp)}});
  // All three buttons share rows 11 to 13, which controlAt turns into y 10 and height 1, the last
  // row being the shadow. The "default" property is set for one button only.
  const auto button = [](int ax, int bx, const char* text, int command, bool isDefault) {
    std::map<std::string, std::string> p{{"text", text}, {"command", number(command)}};
    if (isDefault) p["default"] = "1";
    return controlAt("Button", ax, 11, bx, 13, std::move(p));
  };
  // The "field" names are the keys buildControls looks the controls up by, so a name changed here
  // must change there too. The question gets 72 columns by 3 rows.
  dialog.children = {
      controlAt("TWrappedText", 2, 2, 74, 5, {{"field", "question"}}),
      controlAt("StaticText", 2, 5, 32, 6, {{"field", "low"}}),
      controlAt("StaticText", 44, 5, 74, 6, {{"field", "high"}}),
      controlAt("TSBarSpinner", 5, 7, 71, 8, {{"field", "bar"}}),
      controlAt("StaticText", 28, 9, 35, 10, {{"text", "Score:"}}),
      controlAt("Spinner", 36, 9, 46, 10,
                {{"field", "score"}, {"min", "0"}, {"max", "100"}, {"step", "2"}}),
      button(5, 19, "&Prev", command::kQuickCheckPrev, false),
      button(22, 36, "&Next", command::kQuickCheckNext, true),
      button(55, 69, "Sa&ve", command::kQuickCheckSave, false),
  };
  return dialog;
}

// "%30s": the high label ends at the right edge of its 30 columns.
std::string rightAligned(std::string_view text) {
  // Must equal the width of the "high" label in quickCheckSpec, 74 - 44 = 30. A label of 12
  // columns gets 18 blanks in front; one of 30 or more is returned unchanged.
  constexpr std::size_t kWidth = 30;
  const std::size_t columns = finalcut::getColumnWidth(finalcut::FString{std::string(text)});
  return std::string(columns < kWidth ? kWidth - columns : 0, ' ') + std::string(text);
}

// Finds a control by its field name and checks its type: a control of another class gives null,
// which buildControls reports as an error.
template <typename W>
W* control(widgets::TKitDialog& dialog, std::string_view field) {
  return dynamic_cast<W*>(dialog.fields().find(field));
}

}  // namespace

void registerAnalysisControls() {
  static std::once_flag once;
  // Every dialog built calls this, but the registration runs once, even with several threads.
  std::call_once(once, [] {
    widgets::registerStandardControls();
    widgets::registerControl("TSBarSpinner", [](finalcut::FWidget* p, const ControlSpec& s) {
      // The parent widget owns the new control and deletes it with its other children.
      auto* bar = new TSBarSpinner(p);
      widgets::placeControl(*bar, s);
      return static_cast<finalcut::FWidget*>(bar);
    });
    widgets::registerControl("TWrappedText", [](finalcut::FWidget* p, const ControlSpec& s) {
      auto* text = new TWrappedText(p);
      widgets::placeControl(*text, s);
      return static_cast<finalcut::FWidget*>(text);
    });
  });
}

TQuickCheckDialog::TQuickCheckDialog(finalcut::FWidget* parent, QuickCheckRatings& ratings,
                                     const widgets::DialogKit& kit)
    : widgets::TKitDialog(parent), ratings_(ratings), kit_(kit) {}

bool TQuickCheckDialog::buildControls(std::string* error) {
  registerAnalysisControls();
  // The controls must be registered by now, since the spec names TSBarSpinner and TWrappedText as
  // kinds to build.
  if (!build(quickCheckSpec(), &kit_.help, error)) return false;
  question_ = control<TWrappedText>(*this, "question");
  low_ = control<finalcut::FLabel>(*this, "low");
  high_ = control<finalcut::FLabel>(*this, "high");
  bar_ = control<TSBarSpinner>(*this, "bar");
  score_ = control<widgets::TSpinner>(*this, "score");
  if (!question_ || !low_ || !high_ || !bar_ || !score_) {
    if (error) *error = "the QuickCheck controls are missing";
    return false;
  }
  // The bar and the number follow each other; each stops when the value is already its own.
  bar_->setChangeHandler([this](int value) { score_->setValue(value); });
  score_->setChangeHandler([this](int value) { bar_->setValue(value); });
  setIsOpenNotice(notice::IsQuickCheckOpen);
  return true;
}

// Overwrites the controls with the current entry without storing what they held, so storeValue
// must come before any move through the ring.
void TQuickCheckDialog::showCurrent() {
  const RatingEntry& entry = ratings_.current();
  // The scale's enumerator serves as the index, so the table from quickCheckScales must keep the
  // order of the enumeration.
  const QuickCheckScale& scale = quickCheckScales()[static_cast<std::size_t>(entry.scale)];
  question_->setText(entry.question);
  low_->setText(finalcut::FString{std::string(scale.lowLabel)});
  high_->setText(finalcut::FString{rightAligned(scale.highLabel)});
  score_->setValue(entry.rating);
  // Usually the score's change handler has moved the bar already. If the spinner held this rating
  // before, no change is reported, and a bar still at its initial 50 would stay there without this
  // call.
  bar_->setValue(entry.rating);
  setText(finalcut::FString{ratings_.dialogTitle()});
  if (isShown()) redraw();
}

void TQuickCheckDialog::onCommand(int command) {
  switch (command) {
    case command::kQuickCheckNext:
    case command::kQuickCheckPrev:
      // Stored before the ring moves; afterwards the value would land on the neighbouring entry.
      storeValue();
      if (command == command::kQuickCheckNext) {
        ratings_.next();
      } else {
        ratings_.previous();
      }
      showCurrent();
      return;
    case command::kQuickCheckSummary:
      // The summary is computed from ratings_, so the value on the screen has to be in there
      // first.
      storeValue();
      openQuickCheckSummary(kit_, ratings_);
      return;
    case command::kQuickCheckSave:
      save();
      return;
    default:
      widgets::TKitDialog::onCommand(command);
  }
}

void TQuickCheckDialog::save() {
  storeValue();
  // The question is asked only when saving fails. With an answer other than Yes the dialog stays
  // open and the ratings remain in memory for another try.
  if (!ratings_.save() && kit_.prompter.confirm(kSaveFailedQuitAnyway) != Answer::Yes) return;
  // Calls the base class directly to close the dialog; this class's own onCommand would lead back
  // into save().
  widgets::TKitDialog::onCommand(command::kQuickCheckSave);
}

void TQuickCheckDialog::onKeyPress(finalcut::FKeyEvent* ev) {
  // Taken before the base class sees the key, and accepted so that it is not handled again further
  // up.
  if (ev->key() == finalcut::FKey::F3) {
    ev->accept();
    onCommand(command::kQuickCheckSummary);
    return;
  }
  widgets::TKitDialog::onKeyPress(ev);
}

void runQuickCheck(const widgets::DialogKit& kit, db::DatabaseSet& set,
                   questions::CharacterMaker& characters) {
  // Declared before the dialog, which keeps a reference to it, and therefore destroyed after it.
  QuickCheckRatings ratings = QuickCheckRatings::build(set, characters, kit.prompter);
  TQuickCheckDialog dialog(kit.parent, ratings, kit);
  std::string error;
  if (!dialog.buildControls(&error)) {
    kit.prompter.error("QuickCheck: " + error);
    return;
  }
  // Needs the control pointers that buildControls has set, and fills them before the dialog first
  // appears.
  dialog.showCurrent();
  (void)dialog.runModal();
}

}  // namespace quill::analysis::ui
