// The spell check the speller dialog drives, without a screen: it walks one text (Check
// Single) or several (Check All) word by word, stops at each unknown word, and carries out
// the dialog's buttons: Start, Ignore, Ignore All, Change, Check, Suggest, Stop, and the
// custom dictionary's Display, Add and Del.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "words/speller.h"
#include "words/user_dictionary.h"
#include "words/word_split.h"

namespace quill::words {

// One text the check walks through (an answer memo, the notepad, an edit window). The
// dialog implements it over a window; tests over a string.
class SpellText {
 public:
  virtual ~SpellText() = default;
  // The text as it stands now (UTF-8; line ends and the paragraph marker separate words),
  // or nullopt when it is gone (its window was closed): the check goes on with the next.
  virtual std::optional<std::string> text() const = 0;
  // Puts `replacement` in place of `length` bytes at `position` of the text as text() gives
  // it now. False when the text may not be changed (a read-only window).
  virtual bool replace(std::size_t position, std::size_t length, std::string_view replacement) = 0;
};

// Which texts Start checks: the current window's or every open one.
enum class CheckScope { Single, All };

// Where the check stands: the unknown word and the text that holds it.
struct SpellStop {
  std::size_t text = 0;  // index into the list given to start()
  WordSpan span;         // the word's bytes in that text
  std::string word;
};

// The outcome of one button.
struct SpellStep {
  std::string message;       // for a message box; empty when there is none
  bool moved = false;        // the check went to another word or ended: show stop() or idle
  bool listChanged = false;  // `alternatives` replace the Alternates list
  std::vector<std::string> alternatives;
};

class SpellCheck {
 public:
  // Both must outlive the check; `user` may be closed (its buttons then say so).
  SpellCheck(Speller& speller, UserDictionary& user);

  // What the dialog shows while no check runs, and the answer to a button that needs one.
  static std::string_view instructions();

  bool checking() const { return checking_; }
  // The unknown word the check stands at; meaningful while checking().
  const SpellStop& stop() const { return stop_; }

  // Start: checks `texts` from the beginning and stops at the first unknown word (its
  // suggestions become the alternatives). The texts are not owned and must stay alive
  // until the check ends or the next start(). No text: "No text selected." for Check
  // Single, "Nothing to spell." for Check All; texts without a word: "Nothing to spell.".
  SpellStep start(CheckScope scope, std::vector<SpellText*> texts);

  // Ignore: leaves this occurrence and goes on.
  SpellStep ignore();
  // Ignore All: leaves the word wherever it occurs for the rest of this check.
  SpellStep ignoreAll();
  // Change: puts `replacement` (blanks at the ends dropped) in place of the word and goes on
  // after it. A text changed meanwhile is not touched: the check looks again from the
  // word's place. A read-only text keeps the word and the check stays there.
  SpellStep change(std::string_view replacement);
  // Check: tests the words of the "Change to" line; the suggestions for the first wrong
  // one become the alternatives.
  SpellStep check(std::string_view line);
  // Suggest: suggestions for the "Change to" line, or for the unknown word when it is empty.
  SpellStep suggest(std::string_view line);
  // Stop: ends the check.
  SpellStep stopCheck();

  // Display: the user dictionary's words become the alternatives.
  SpellStep display();
  // Add: puts the one word of `line` into the user dictionary; the speller accepts it at
  // once, and a check standing at that word goes on.
  SpellStep add(std::string_view line);
  // Del: takes `word` out of the user dictionary.
  SpellStep remove(std::string_view word);

 private:
  // Looks for the next unknown word from byte `from` of text `text` on.
  SpellStep advance(std::size_t text, std::size_t from);
  bool isKnown(const std::string& word);
  SpellStep needsCheck() const;
  SpellStep userWords();

  Speller& speller_;
  UserDictionary& user_;
  std::vector<SpellText*> texts_;
  std::unordered_set<std::string> ignored_;
  std::unordered_set<std::string> known_;  // words found right during this check
  SpellStop stop_;
  bool checking_ = false;
  bool listShowsUserWords_ = false;
};

}  // namespace quill::words
