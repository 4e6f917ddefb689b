// The main dictionary on Hunspell: which .aff/.dic pair the DictionaryFile setting names,
// and the Speller over it.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "words/speller.h"

namespace quill::words {

// The setting's default file name; when that file is missing the system dictionary is used.
inline constexpr std::string_view kDefaultDictionaryName = "quill3.dct";
// The system's American English dictionary (Debian hunspell-en-us), without extension.
inline constexpr std::string_view kSystemDictionaryStem = "/usr/share/hunspell/en_US";

// The two files of a Hunspell dictionary.
struct DictionaryFiles {
  std::string affix;  // .aff
  std::string words;  // .dic
};

// The pair the DictionaryFile setting names (an absolute path):
//  - a name ending in .dic or .aff (any case) names that file and its partner beside it;
//  - the default name (quill3.dct) of a file that does not exist gives the system pair;
//  - any other name is the word list itself in Hunspell's .dic format, with the affix file
//    beside it under the same name ending in .aff ("quill3.dct" and "quill3.aff"; a name
//    without extension gets both endings added).
DictionaryFiles dictionaryFilesFor(const std::string& dictionaryFile,
                                   std::string_view systemStem = kSystemDictionaryStem);

// An opened main dictionary, or the message that says why there is none.
struct SpellerOpening {
  std::unique_ptr<Speller> speller;  // null on failure
  std::string error;                 // "Error opening Spell Checker file '<path>'" on failure
};

// Opens the pair dictionaryFilesFor gives. A file that cannot be read, a word list whose
// first line is not its word count, or a character set the system cannot convert gives the
// error naming that file. Whatever Hunspell itself writes to standard error while loading
// is kept off the screen.
SpellerOpening openMainDictionary(const std::string& dictionaryFile,
                                  std::string_view systemStem = kSystemDictionaryStem);

// The same on an explicit pair (tests, and callers that know their files).
SpellerOpening openHunspell(const DictionaryFiles& files);

}  // namespace quill::words
