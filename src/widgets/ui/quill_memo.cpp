// Keys, paste and the speller's notices of the program's memo.
#include "widgets/ui/quill_memo.h"

#include "base/notice_numbers.h"
#include "widgets/text_search.h"

namespace quill::ui {

using finalcut::FKey;

TQuillTVMMemo::TQuillTVMMemo(finalcut::FWidget* parent) : editor::TVMMemo(parent) {
  // The predicate goes through the virtual isWordChar on each call, so an override in a derived
  // memo also decides what the model takes as a word.
  model_.setWordPredicate([this](char32_t c) { return isWordChar(c); });
}

bool TQuillTVMMemo::isWordChar(char32_t c) const {
  // Every code point from U+00C0 up counts as a word character: accented letters, but also signs
  // such as U+00D7 and the curly apostrophe U+2019.
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '\'' ||
         c == '-' || c == '_' || c >= 0xC0;
}

bool TQuillTVMMemo::run(editor::EditAction action) {
  const bool done = editor::TVMMemo::run(action);
  if (action == editor::EditAction::Paste && done) rewrap();
  return done;
}

void TQuillTVMMemo::onKeyPress(finalcut::FKeyEvent* ev) {
  const FKey key = ev->key();
  const bool tab = key == FKey::Tab || key == FKey::Back_tab;
  // Scroll Lock holds back only the two Tab keys; Esc is ignored here in either state.
  if (key == FKey::Escape || key == FKey::Escape_mintty || (tab && !editor::scrollLockOn())) {
    ev->ignore();  // focus moves, or the window closes
    return;
  }
  editor::TVMMemo::onKeyPress(ev);
}

bool TQuillTVMMemo::handleNotice(int number, std::intptr_t info) {
  switch (number) {
    case notice::NotForMemos:
    case notice::NotForMemosToo:
      return false;
    case notice::WordAtCursor: {
      auto* asker = reinterpret_cast<WordAsker*>(info);
      const std::string word = model_.wordAtCursor(50);
      if (asker && !word.empty()) asker->onWordAtCursor(word);
      // The asker has been called directly by now; false lets the notice travel on even when a
      // word was found.
      return false;
    }
    case notice::ReplaceSelection:
      if (model_.hasSelection()) model_.deleteSelection();
      [[fallthrough]];
    case notice::ReplaceWordBefore: {
      const auto* text = reinterpret_cast<const std::string*>(info);
      if (!text || model_.readOnly()) return false;
      const std::size_t start = model_.wordStartBeforeCursor();
      // Only the stretch from start to the cursor is replaced: with start 4 and cursor 7 that is 3
      // units, and what follows the cursor stays.
      model_.replace(start, model_.cursor() - start, " " + *text);
      setFocus();
      refresh();
      return true;
    }
    default:
      return false;
  }
}

void TAnswerMemo::onKeyPress(finalcut::FKeyEvent* ev) {
  const FKey key = ev->key();
  if (key == FKey::Meta_E) {
    insertString("EXT. ");
    ev->accept();
    return;
  }
  if (key == FKey::Meta_I) {
    insertString("INT. ");
    ev->accept();
    return;
  }
  TQuillTVMMemo::onKeyPress(ev);
}

}  // namespace quill::ui
