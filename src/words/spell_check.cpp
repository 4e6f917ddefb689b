// SpellCheck: the walk over the texts and the dialog's buttons, with their messages.
#include "words/spell_check.h"

namespace quill::words {
namespace {

// Walks a list of texts for words that neither the speller, the user dictionary nor this check's
// ignored words account for. start() sets the walk going, and advance() runs until it finds such a
// word, stores it as the stop and returns its suggestions. The buttons that deal with the word
// resume from that stop through advance(), which ends the check when the texts run out. Outcomes
// travel back as a SpellStep, so nothing here touches the screen.
constexpr std::string_view kInstructions =
    "Use 'Check Single' to check the current window, or 'Check All' to check all text, and "
    "then use the 'Start' button to begin the spell check.";

SpellStep say(std::string message) {
  SpellStep step;
  step.message = std::move(message);
  return step;
}

SpellStep alternativesStep(std::vector<std::string> words) {
  SpellStep step;
  step.listChanged = true;
  step.alternatives = std::move(words);
  return step;
}

std::string trimmedLine(std::string_view line) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!line.empty() && blank(line.front())) line.remove_prefix(1);
  while (!line.empty() && blank(line.back())) line.remove_suffix(1);
  return std::string(line);
}

// True when `word` can be one line of the user dictionary and one word for the speller.
bool isSingleWord(std::string_view word) {
  // The unsigned type matters: bytes of accented letters are above 0x7F and would be negative in a
  // signed char, so they would fail the test for blanks.
  for (unsigned char c : word) {
    if (c <= ' ' || c == 0x7F) return false;
  }
  return true;
}

}  // namespace

SpellCheck::SpellCheck(Speller& speller, UserDictionary& user) : speller_(speller), user_(user) {}

std::string_view SpellCheck::instructions() { return kInstructions; }

SpellStep SpellCheck::needsCheck() const { return say(std::string(kInstructions)); }

bool SpellCheck::isKnown(const std::string& word) {
  // Both sets hold exact spellings, so ignoring "Foo" does not cover "foo". Unknown words are not
  // remembered and are asked about again at their next occurrence.
  if (ignored_.count(word) != 0 || known_.count(word) != 0) return true;
  if (!speller_.check(word) && !user_.contains(word)) return false;
  known_.insert(word);
  return true;
}

SpellStep SpellCheck::start(CheckScope scope, std::vector<SpellText*> texts) {
  // A new start drops the previous check with its ignored and known words, even when it then finds
  // nothing to do.
  checking_ = false;
  ignored_.clear();
  known_.clear();
  texts_ = std::move(texts);
  if (texts_.empty()) {
    return say(scope == CheckScope::Single ? "No text selected." : "Nothing to spell.");
  }
  // This first pass tells texts without a word, "Nothing to spell.", from texts whose words are
  // right, "Spell check complete.".
  bool anyWord = false;
  for (SpellText* text : texts_) {
    WordSpan word;
    const auto bytes = text->text();
    if (bytes && nextWord(*bytes, 0, word)) {
      anyWord = true;
      break;
    }
  }
  if (!anyWord) {
    texts_.clear();
    return say("Nothing to spell.");
  }
  return advance(0, 0);
}

SpellStep SpellCheck::advance(std::size_t text, std::size_t from) {
  // The starting byte applies to the first text alone; the ones after it are read from 0.
  for (; text < texts_.size(); ++text, from = 0) {
    // The text is fetched anew on each call, so the walk sees edits made while it stood at a word.
    // A text that is gone is skipped.
    const auto bytes = texts_[text]->text();
    if (!bytes) continue;
    WordSpan span;
    while (nextWord(*bytes, from, span)) {
      std::string word = bytes->substr(span.position, span.length);
      if (!isKnown(word)) {
        checking_ = true;
        // The place is stored before the suggestions are asked for, and the later buttons work
        // from it.
        stop_ = {text, span, std::move(word)};
        listShowsUserWords_ = false;
        SpellStep step = alternativesStep(speller_.suggest(stop_.word));
        step.moved = true;
        return step;
      }
      from = span.position + span.length;
    }
  }
  // Read before both are reset. A check that met no unknown word has checking_ false but still
  // holds its texts, so its end is reported as a move too.
  const bool wasChecking = checking_ || !texts_.empty();
  checking_ = false;
  texts_.clear();
  listShowsUserWords_ = false;
  SpellStep step = alternativesStep({});
  step.moved = wasChecking;
  step.message = "Spell check complete.";
  return step;
}

SpellStep SpellCheck::ignore() {
  if (!checking_) return needsCheck();
  // A word of 4 bytes at 10 is left by going on from 14.
  return advance(stop_.text, stop_.span.position + stop_.span.length);
}

SpellStep SpellCheck::ignoreAll() {
  if (!checking_) return needsCheck();
  // The word must be in the set before the walk goes on, or its next occurrence would stop the
  // check again.
  ignored_.insert(stop_.word);
  return advance(stop_.text, stop_.span.position + stop_.span.length);
}

SpellStep SpellCheck::change(std::string_view replacement) {
  if (!checking_) return needsCheck();
  const std::string with = trimmedLine(replacement);
  if (with.empty()) return say("No word on 'Change To' line.");
  SpellText& text = *texts_[stop_.text];
  const auto bytes = text.text();
  // The text is gone, so the walk goes on at the start of the next one.
  if (!bytes) return advance(stop_.text + 1, 0);
  const WordSpan span = stop_.span;
  // The length test comes first because compare() throws when the position lies beyond the end.
  if (span.position + span.length > bytes->size() ||
      bytes->compare(span.position, span.length, stop_.word) != 0) {
    return advance(stop_.text, span.position);  // edited meanwhile: look again from here
  }
  if (!text.replace(span.position, span.length, with)) return say("This text cannot be changed.");
  // The replacement itself is not checked: "teh" at 4 changed to "the old" goes on from 4 + 7 =
  // 11.
  return advance(stop_.text, span.position + with.size());
}

SpellStep SpellCheck::check(std::string_view line) {
  const std::string text = trimmedLine(line);
  const std::vector<WordSpan> spans = splitWords(text);
  if (spans.empty()) return say("No word on 'Change To' line to check.");
  for (const WordSpan& span : spans) {
    const std::string word = text.substr(span.position, span.length);
    // Asks the dictionaries directly and not through isKnown(), so a word passed by Ignore All is
    // still reported as wrong here.
    if (speller_.check(word) || user_.contains(word)) continue;
    listShowsUserWords_ = false;
    SpellStep step = alternativesStep(speller_.suggest(word));
    if (step.alternatives.empty()) step.message = "No suggestions for '" + word + "'.";
    return step;
  }
  return say("'" + text + "' is spelled correctly.");
}

SpellStep SpellCheck::suggest(std::string_view line) {
  std::string word = trimmedLine(line);
  // An empty line falls back on the word the check stands at; without a running check there is
  // nothing to suggest for.
  if (word.empty() && checking_) word = stop_.word;
  if (word.empty()) return say("No word on 'Change To' line.");
  listShowsUserWords_ = false;
  SpellStep step = alternativesStep(speller_.suggest(word));
  if (step.alternatives.empty()) step.message = "No suggestions for '" + word + "'.";
  return step;
}

SpellStep SpellCheck::stopCheck() {
  SpellStep step;
  // Taken before the flag is cleared, so stopping an idle check reports no move.
  step.moved = checking_;
  checking_ = false;
  texts_.clear();
  return step;
}

SpellStep SpellCheck::userWords() {
  // Remembered so that add() knows to refresh the list while it shows the user's words.
  listShowsUserWords_ = true;
  return alternativesStep(user_.words());
}

SpellStep SpellCheck::display() {
  if (!user_.isOpen()) return say("User dictionary not open. Cannot display user words");
  SpellStep step = userWords();
  if (step.alternatives.empty()) step.message = "The user dictionary is empty.";
  return step;
}

SpellStep SpellCheck::add(std::string_view line) {
  const std::string word = trimmedLine(line);
  if (word.empty()) return say("No word to add.");
  if (!user_.isOpen()) return say("User dictionary not open. Cannot ADD word");
  if (!isSingleWord(word)) return say("Only one word can be added.");
  switch (user_.add(word)) {
    case UserDictionary::Change::Failed:
      return say("Error writing user dictionary.");
    case UserDictionary::Change::NotOpen:
      return say("User dictionary not open. Cannot ADD word");
    case UserDictionary::Change::Done:
    // A word already in the dictionary is treated like a new one, so the speller still learns it
    // and a check waiting at it goes on.
    case UserDictionary::Change::Unchanged:
      break;
  }
  // Reached after the dictionary took the word, so a failed write leaves the speller and the known
  // words as they were.
  speller_.accept(word);
  known_.insert(word);
  const bool showList = listShowsUserWords_;
  // The word just added is the one the check stands at, so the walk resumes behind it and its
  // result replaces the list.
  if (checking_ && stop_.word == word) {
    return advance(stop_.text, stop_.span.position + stop_.span.length);
  }
  return showList ? userWords() : SpellStep{};
}

SpellStep SpellCheck::remove(std::string_view word) {
  const std::string target = trimmedLine(word);
  if (target.empty()) return say("No word to delete.");
  if (!user_.isOpen()) return say("User dictionary not open. Cannot delete word");
  switch (user_.remove(target)) {
    case UserDictionary::Change::Failed:
      return say("Error writing user dictionary.");
    case UserDictionary::Change::NotOpen:
      return say("User dictionary not open. Cannot delete word");
    case UserDictionary::Change::Unchanged:
      return say("'" + target + "' is not in the user dictionary.");
    case UserDictionary::Change::Done:
      break;
  }
  speller_.forget(target);
  // Otherwise isKnown() would go on accepting the word from its memory for the rest of this check.
  known_.erase(target);
  // Returns the shortened list, whichever list was shown before.
  return userWords();
}

}  // namespace quill::words
