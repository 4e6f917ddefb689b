// MyThesThesaurus: each meaning line "(adj)|word|word (similar term)|..." becomes a sense;
// the annotations sort the words into the entry's lists.
#include "words/mythes_thesaurus.h"

#include <cctype>
#include <cstdio>  // mythes.hxx uses FILE without including it
#include <memory>
#include <mythes.hxx>

#include "words/engine_files.h"
#include "words/quiet_stderr.h"
#include "words/text_encoding.h"

namespace quill::words {
namespace {

// Opens a MyThes index and data file and answers lookups with entries in UTF-8. A lookup converts
// the lowered word to the engine's character set, asks the engine for its meanings and builds one
// sense from each. The definition gives the part of speech and the gloss, and the annotation at
// the end of a term decides which list it joins.
bool removeSuffix(std::string& word, std::string_view suffix) {
  if (word.size() < suffix.size() ||
      word.compare(word.size() - suffix.size(), suffix.size(), suffix) != 0) {
    return false;
  }
  word.erase(word.size() - suffix.size());
  return true;
}

// "(adj) felicitous" -> part of speech "adj", gloss "felicitous".
void splitDefinition(std::string defn, ThesaurusSense& sense) {
  // With "(adj) felicitous" the bracket closes at 4, so 3 characters from 1 give "adj" and erasing
  // 5 leaves " felicitous". Without a closing bracket the text stays whole.
  if (!defn.empty() && defn.front() == '(') {
    const std::size_t close = defn.find(')');
    if (close != std::string::npos) {
      sense.partOfSpeech = defn.substr(1, close - 1);
      defn.erase(0, close + 1);
    }
  }
  // The headline is a plain synonym standing for the meaning; an annotated one (a similar
  // or generic term) is no gloss and stays in its list.
  while (!defn.empty() && defn.front() == ' ') defn.erase(0, 1);
  // "glad (similar term)" leaves the gloss empty.
  if (defn.find(" (") == std::string::npos) sense.gloss = defn;
}

class MyThesThesaurus final : public Thesaurus {
 public:
  MyThesThesaurus(std::unique_ptr<MyThes> engine, std::string encoding)
      : engine_(std::move(engine)), converter_(encoding) {}

  bool ready() const { return converter_.valid(); }

  ThesaurusEntry lookUp(std::string_view word) override {
    ThesaurusEntry entry{std::string(word), {}};
    std::string lower(word);
    for (char& c : lower) {
      // Bytes from 0x80 up belong to longer UTF-8 characters, and changing them one by one could
      // break the text. So "É" keeps its case while "E" becomes "e". The entry itself keeps the
      // word as it was given.
      if (static_cast<unsigned char>(c) < 0x80) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      }
    }
    const auto key = converter_.toEngine(lower);
    // A word that cannot be converted, is empty or reaches the length limit of mythes.hxx gives an
    // entry without senses, and the engine is not asked.
    if (!key || key->empty() || key->size() >= MAX_WD_LEN) return entry;
    mentry* meanings = nullptr;
    const int count = engine_->Lookup(key->c_str(), static_cast<int>(key->size()), &meanings);
    for (int m = 0; m < count; ++m) entry.senses.push_back(senseOf(meanings[m]));
    // The meanings are the engine's to release, so this comes after the senses have copied their
    // text. It also runs when nothing was found.
    engine_->CleanUpAfterLookup(&meanings, count);
    return entry;
  }

 private:
  std::string utf8(const char* text) const {
    if (text == nullptr) return "";
    return converter_.fromEngine(text).value_or("");
  }

  ThesaurusSense senseOf(const mentry& meaning) const {
    ThesaurusSense sense;
    splitDefinition(utf8(meaning.defn), sense);
    for (int i = 0; i < meaning.count; ++i) {
      std::string word = utf8(meaning.psyns[i]);
      // Covers a null term and one that could not be converted, since utf8() gives "" for both.
      if (word.empty()) continue;
      // A successful test also strips the annotation, so the bare word goes into the list.
      if (removeSuffix(word, " (similar term)")) {
        sense.comparedTo.push_back(word);
      } else if (removeSuffix(word, " (related term)") || removeSuffix(word, " (generic term)")) {
        sense.related.push_back(word);
      } else if (removeSuffix(word, " (antonym)")) {
        sense.antonyms.push_back(word);
      } else if (word != sense.gloss) {
        sense.synonyms.push_back(word);
      }
    }
    return sense;
  }

  std::unique_ptr<MyThes> engine_;
  EncodingConverter converter_;
};

}  // namespace

ThesaurusOpening openMyThes(const std::string& indexFile, const std::string& dataFile) {
  for (const std::string* file : {&indexFile, &dataFile}) {
    if (!isReadableFile(*file)) return {nullptr, "Error opening Thesaurus file '" + *file + "'"};
  }
  std::unique_ptr<MyThes> engine;
  {
    // Standard error is restored at the end of this block, before the result is looked at.
    QuietStderr quiet;
    engine = std::make_unique<MyThes>(indexFile.c_str(), dataFile.c_str());
  }
  const char* encoding = engine->get_th_encoding();
  // Tested before the constructor makes a std::string of it, which a null pointer does not allow.
  if (encoding == nullptr) return {nullptr, "Error opening Thesaurus file '" + indexFile + "'"};
  auto thesaurus = std::make_unique<MyThesThesaurus>(std::move(engine), encoding);
  if (!thesaurus->ready()) return {nullptr, "Error opening Thesaurus file '" + dataFile + "'"};
  return {std::move(thesaurus), ""};
}

}  // namespace quill::words
