// openSpelling: the main dictionary with its fallback, then the user words.
#include "words/spelling.h"

namespace quill::words {

// Opens the main dictionary first, then the user dictionary, and ends by feeding the user words to
// whichever speller was opened. Failures are collected as messages, so a result comes back even
// when its speller is null.
Spelling openSpelling(const std::string& dictionaryFile, const std::string& userDictionaryFile,
                      std::string_view systemStem) {
  Spelling spelling;
  const DictionaryFiles named = dictionaryFilesFor(dictionaryFile, systemStem);
  SpellerOpening main = openHunspell(named);
  if (!main.speller) {
    spelling.messages.push_back(main.error);
    const std::string system(systemStem);
    const DictionaryFiles fallback{system + ".aff", system + ".dic"};
    // Skipped when the named word list already was the system one, as a second try would open the
    // same files.
    if (fallback.words != named.words) main = openHunspell(fallback);
  }
  spelling.speller = std::move(main.speller);

  std::string error;
  spelling.user = UserDictionary::open(userDictionaryFile, error);
  if (!error.empty()) spelling.messages.push_back(error);
  if (spelling.speller) {
    for (const std::string& word : spelling.user.words()) spelling.speller->accept(word);
  }
  return spelling;
}

}  // namespace quill::words
