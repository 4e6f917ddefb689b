// The QuickCheck dialog (command 152): the writer steps through the ten scales of every
// protagonist-antagonist pair and sets each rating with the bar or the number spinner, which
// follow each other; F3 shows the summary, Save stores the ratings in the story.
#pragma once

#include <final/final.h>

#include <string>

#include "analysis/quick_check.h"
#include "widgets/ui/dialog_kit.h"
#include "widgets/ui/kit_dialog.h"
#include "widgets/ui/spinner.h"

namespace quill::analysis::ui {

class TSBarSpinner;
class TWrappedText;

inline constexpr int kQuickCheckHelp = 3124;

// Registers the controls the analysis dialogs are built from: TSBarSpinner and TWrappedText
// (a text that wraps at blanks and takes no focus). Idempotent.
void registerAnalysisControls();

class TQuickCheckDialog final : public widgets::TKitDialog {
 public:
  // `ratings` and `kit` outlive the dialog.
  TQuickCheckDialog(finalcut::FWidget* parent, QuickCheckRatings& ratings,
                    const widgets::DialogKit& kit);

  // Builds the controls; false, with the reason in `error`, when they cannot be built.
  bool buildControls(std::string* error);
  // Shows the current entry of the ring: its question, labels and rating, and the title.
  void showCurrent();

  TSBarSpinner& bar() { return *bar_; }
  widgets::TSpinner& score() { return *score_; }

 protected:
  // 5000 and 5001 step through the ring, 5002 shows the summary, 5003 saves and closes (or
  // asks "Error saving scores!  Quit anyway?"); the others end the dialog as the kit does.
  void onCommand(int command) override;
  // F3 shows the summary, wherever the keyboard is in the dialog.
  void onKeyPress(finalcut::FKeyEvent* ev) override;

 private:
  // The rating shown becomes the current entry's.
  void storeValue() { ratings_.setCurrentRating(score_->value()); }
  void save();

  QuickCheckRatings& ratings_;
  const widgets::DialogKit& kit_;
  TWrappedText* question_ = nullptr;
  finalcut::FLabel* low_ = nullptr;
  finalcut::FLabel* high_ = nullptr;
  TSBarSpinner* bar_ = nullptr;
  widgets::TSpinner* score_ = nullptr;
};

// Builds the ratings of the open story (adding default characters as QuickCheck does, each
// with its box) and runs the dialog modally over kit.parent. Everything passed outlives the
// call.
void runQuickCheck(const widgets::DialogKit& kit, db::DatabaseSet& set,
                   questions::CharacterMaker& characters);

}  // namespace quill::analysis::ui
