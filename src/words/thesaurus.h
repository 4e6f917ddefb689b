// The thesaurus as the program sees it: look a word up and get its entry, shown as text of
// numbered sense lines ("1) adj        resulting in or having gained success"), each
// followed by its "Synonyms:", "Compared to:", "Related:", "Contrasting:" and "Antonyms:"
// lines. Tests use a fake engine.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quill::words {

// One sense of a word, with the words it leads to (UTF-8, blanks between the parts of a
// phrase). A list that is empty is left out of the text.
struct ThesaurusSense {
  std::string partOfSpeech;              // "noun", "verb", "adj" or "adv"
  std::string gloss;                     // what the sense means; may be empty
  std::vector<std::string> synonyms;     // the other words of this sense
  std::vector<std::string> comparedTo;   // similar terms
  std::vector<std::string> related;      // see-also and derived forms
  std::vector<std::string> contrasting;  // indirect opposites
  std::vector<std::string> antonyms;     // direct opposites
};

struct ThesaurusEntry {
  std::string word;                    // as looked up
  std::vector<ThesaurusSense> senses;  // empty when the word is not in the thesaurus
};

class Thesaurus {
 public:
  virtual ~Thesaurus() = default;
  // The entry for `word` (UTF-8, blanks trimmed, not empty): its senses, or none when the
  // thesaurus does not know it.
  virtual ThesaurusEntry lookUp(std::string_view word) = 0;
};

// The entry as the thesaurus dialog shows it: each sense as "N) pos" padded to the gloss
// column, the gloss, then one line per non-empty list ("Synonyms: a, b"); a blank line
// between senses; lines end in "\n". A word without senses gives
// "No entry for '<word>' in the thesaurus.".
std::string formatEntry(const ThesaurusEntry& entry);

// What a look-up shows.
struct ThesaurusLookup {
  std::string text;     // formatEntry() of the entry; empty when there was no word
  std::string message;  // "No word for Thesaurus" for an empty word; else empty
};

// Looks up `word` (blanks at the ends dropped) and formats the entry.
ThesaurusLookup lookUpText(Thesaurus& thesaurus, std::string_view word);

// The progress line while `word` is looked up: "Looking up ~word~ in the thesaurus...".
std::string lookingUpMessage(std::string_view word);

}  // namespace quill::words
