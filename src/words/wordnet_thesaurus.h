// The thesaurus on WordNet 3.0. Its C library keeps its open files and its message hook in
// process-wide variables, so at most one WordNetThesaurus lives at a time and all calls into
// the library go through it.
#pragma once

#include <string>

#include "words/thesaurus_opening.h"

namespace quill::words {

// The WordNet folder its library would read: WNSEARCHDIR, else WNHOME/dict, else
// /usr/share/wordnet.
std::string defaultWordNetFolder();

// Opens the database in `folder` (it is handed to the library through WNSEARCHDIR, the only
// way it takes one, which is put back as it was afterwards). While the thesaurus lives, the
// library's messages go to `onMessage`; those of a failed open are dropped, the error names the
// first file that could not be read. Fails too while another WordNet thesaurus is open.
ThesaurusOpening openWordNet(const std::string& folder, LibraryMessages onMessage);

}  // namespace quill::words
