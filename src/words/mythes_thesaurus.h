// The thesaurus on MyThes, used only when WordNet cannot be opened: its entries have parts
// of speech and related words, but no glosses and no indirect opposites.
#pragma once

#include <string>

#include "words/thesaurus_opening.h"

namespace quill::words {

// Opens the MyThes index and data files. The error names the first that cannot be read,
// or the data file when its character set cannot be converted.
ThesaurusOpening openMyThes(const std::string& indexFile, const std::string& dataFile);

}  // namespace quill::words
