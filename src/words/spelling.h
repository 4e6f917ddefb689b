// The speller the program runs with: the main dictionary, the user dictionary, and the user
// words handed to the engine, opened once from the two settings.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "words/hunspell_speller.h"
#include "words/speller.h"
#include "words/user_dictionary.h"

namespace quill::words {

struct Spelling {
  std::unique_ptr<Speller> speller;   // null when no dictionary could be opened
  UserDictionary user;                // closed when it could not be opened or created
  std::vector<std::string> messages;  // for the writer, in order; empty when all went well
};

// Opens DictionaryFile and UserDictionaryFile (both absolute). A named dictionary that
// cannot be opened is reported ("Error opening Spell Checker file '%s'") and the system
// dictionary at `systemStem` takes its place when there is one, so checking still works. A
// user dictionary that cannot be created or read is reported too; the speller then runs
// without it. Every user word is accepted by the speller from the start.
Spelling openSpelling(const std::string& dictionaryFile, const std::string& userDictionaryFile,
                      std::string_view systemStem = kSystemDictionaryStem);

}  // namespace quill::words
