// openThesaurus: WordNet, else MyThes.
#include "words/thesaurus_opening.h"

#include "words/mythes_thesaurus.h"
#include "words/wordnet_thesaurus.h"

namespace quill::words {

// Supplies the default file places and picks the engine: WordNet is tried first, and MyThes only
// when that yields no thesaurus.
ThesaurusFiles systemThesaurusFiles() {
  return {defaultWordNetFolder(), "/usr/share/mythes/th_en_US_v2.idx",
          "/usr/share/mythes/th_en_US_v2.dat"};
}

ThesaurusOpening openThesaurus(const ThesaurusFiles& files, LibraryMessages onMessage) {
  // onMessage can be moved away here because openMyThes takes no message receiver.
  ThesaurusOpening wordNet = openWordNet(files.wordNetFolder, std::move(onMessage));
  if (wordNet.thesaurus) return wordNet;
  ThesaurusOpening myThes = openMyThes(files.myThesIndex, files.myThesData);
  if (myThes.thesaurus) return myThes;
  return wordNet;
}

}  // namespace quill::words
