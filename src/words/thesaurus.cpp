// The text form of a thesaurus entry, shared by every engine.
#include "words/thesaurus.h"

namespace quill::words {
namespace {

// "1) adj        " : the gloss starts 14 columns in for a one-digit sense number.
constexpr std::size_t kPartOfSpeechWidth = 11;

std::string trimmed(std::string_view word) {
  // Both loops narrow the view without copying; a word of blanks alone ends up empty, which
  // lookUpText relies on.
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!word.empty() && blank(word.front())) word.remove_prefix(1);
  while (!word.empty() && blank(word.back())) word.remove_suffix(1);
  return std::string(word);
}

void appendList(std::string& out, std::string_view label, const std::vector<std::string>& words) {
  if (words.empty()) return;
  out += label;
  out += ' ';
  for (std::size_t i = 0; i < words.size(); ++i) {
    // The comma goes before each word but the first, so none trails at the end of the line.
    if (i > 0) out += ", ";
    out += words[i];
  }
  out += '\n';
}

}  // namespace

std::string formatEntry(const ThesaurusEntry& entry) {
  if (entry.senses.empty()) return "No entry for '" + entry.word + "' in the thesaurus.\n";
  std::string out;
  for (std::size_t i = 0; i < entry.senses.size(); ++i) {
    const ThesaurusSense& sense = entry.senses[i];
    if (i > 0) out += '\n';
    std::string pos = sense.partOfSpeech;
    // "adj" grows to 11 columns, which with "1) " puts the gloss after column 14; from sense 10 on
    // it starts one column later. A longer part of speech is kept whole.
    if (pos.size() < kPartOfSpeechWidth) pos.resize(kPartOfSpeechWidth, ' ');
    // With an empty gloss the padding would be left hanging, so the loop after this strips it: "2)
    // adv" and 8 blanks becomes "2) adv".
    out += std::to_string(i + 1) + ") " + pos + sense.gloss;
    while (!out.empty() && out.back() == ' ') out.pop_back();
    out += '\n';
    appendList(out, "Synonyms:", sense.synonyms);
    appendList(out, "Compared to:", sense.comparedTo);
    appendList(out, "Related:", sense.related);
    appendList(out, "Contrasting:", sense.contrasting);
    appendList(out, "Antonyms:", sense.antonyms);
  }
  return out;
}

ThesaurusLookup lookUpText(Thesaurus& thesaurus, std::string_view word) {
  const std::string clean = trimmed(word);
  // Tested before the engine is called, because lookUp() requires a word that is trimmed and not
  // empty.
  if (clean.empty()) return {"", "No word for Thesaurus"};
  // An unknown word is not an error here: its "No entry" line comes back as text and the message
  // stays empty.
  return {formatEntry(thesaurus.lookUp(clean)), ""};
}

std::string lookingUpMessage(std::string_view word) {
  std::string shown = trimmed(word);
  std::erase(shown, '~');  // the tildes around the word mark its highlight
  return "Looking up ~" + shown + "~ in the thesaurus...";
}

}  // namespace quill::words
