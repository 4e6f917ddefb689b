// Opening a thesaurus engine: WordNet first, MyThes when WordNet cannot be opened.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "words/thesaurus.h"

namespace quill::words {

// Receives what an engine's library has to say (its own error lines) instead of standard
// error, where they would spoil the screen.
using LibraryMessages = std::function<void(const std::string&)>;

// An opened thesaurus, or the message that says why there is none.
struct ThesaurusOpening {
  std::unique_ptr<Thesaurus> thesaurus;  // null on failure
  std::string error;                     // "Error opening Thesaurus file '<path>'" on failure
};

// Where the engines' files are.
struct ThesaurusFiles {
  std::string wordNetFolder;  // WordNet 3.0's dict folder
  std::string myThesIndex;    // MyThes .idx
  std::string myThesData;     // MyThes .dat
};

// The system's files (Debian wordnet-base, mythes-en-us); the WordNet folder is the one
// its library would take: WNSEARCHDIR, else WNHOME/dict, else /usr/share/wordnet.
ThesaurusFiles systemThesaurusFiles();

// Opens WordNet in files.wordNetFolder; when that fails, MyThes on its two files, saying
// nothing. When both fail, the error names the first WordNet file that could not be read.
ThesaurusOpening openThesaurus(const ThesaurusFiles& files, LibraryMessages onMessage);

}  // namespace quill::words
