// TQuillTVMMemo: the program's memo (question text, answers, notes). Word characters
// include ' - and _; Tab, Shift+Tab and Esc leave the memo unless Scroll Lock is on; the
// speller and thesaurus reach it through notices 265, 266 and 291. TAnswerMemo adds the
// scene-heading keys.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "widgets/ui/memo.h"

namespace quill::ui {

// Who asked for the word at the cursor (notice 266): the memo answers with command 267.
class WordAsker {
 public:
  virtual ~WordAsker() = default;
  virtual void onWordAtCursor(std::string_view word) = 0;  // command 267
};

class TQuillTVMMemo : public editor::TVMMemo {
 public:
  explicit TQuillTVMMemo(finalcut::FWidget* parent = nullptr);

  // Letters, digits, "'", "-" and "_".
  virtual bool isWordChar(char32_t c) const;

  // The owning window passes numbered notices on to its focused memo. 34 and 500 are
  // ignored. 266 (info: WordAsker*): tells the asker the word at the cursor, at most 50
  // bytes, when there is one. 265 (info: const std::string* replacement): deletes the
  // selection, then as 291. 291 (info: const std::string*): replaces the word characters
  // before the cursor with a blank and the replacement, takes the focus and answers.
  // Returns true when the memo answered (consumed) the notice.
  bool handleNotice(int number, std::intptr_t info);

  bool run(editor::EditAction action) override;
  void onKeyPress(finalcut::FKeyEvent* ev) override;
};

// The answer memo: Shift+Ctrl+E inserts "EXT. " and Shift+Ctrl+I "INT. ". Terminals send
// the same code for Ctrl+E with and without Shift, so Alt+Shift+E and Alt+Shift+I do it too.
class TAnswerMemo : public TQuillTVMMemo {
 public:
  using TQuillTVMMemo::TQuillTVMMemo;
  void onKeyPress(finalcut::FKeyEvent* ev) override;
};

}  // namespace quill::ui
