// The Speller on Hunspell. Texts cross into the dictionary's own character set and back
// here, so the rest of the program sees UTF-8 only.
#include "words/hunspell_speller.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <hunspell.hxx>

#include "words/engine_files.h"
#include "words/quiet_stderr.h"
#include "words/text_encoding.h"

namespace quill::words {
namespace {

// Turns the dictionary setting into an affix file and a word list, checks both, loads them into
// Hunspell and returns a Speller that owns the engine. The file checks come before loading, and a
// failed step returns a null speller with a message naming the file. Words are converted to the
// dictionary's character set on the way in and suggestions back to UTF-8 on the way out. A word
// that cannot be converted counts as misspelled and gets no suggestions.
std::string openError(const std::string& path) {
  return "Error opening Spell Checker file '" + path + "'";
}

std::string lowerCase(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// A Hunspell word list starts with its approximate word count; anything else is not one
// (Hunspell would load it silently as an empty dictionary).
bool startsWithWordCount(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string first;
  // An empty file has no first line and is refused here.
  if (!std::getline(in, first)) return false;
  if (first.rfind("\xEF\xBB\xBF", 0) == 0) first.erase(0, 3);  // a byte-order mark
  std::size_t i = 0;
  while (i < first.size() && std::isspace(static_cast<unsigned char>(first[i]))) ++i;
  // One digit after the leading blanks is enough: " 49568" passes, "hello" and a blank line do
  // not.
  return i < first.size() && std::isdigit(static_cast<unsigned char>(first[i]));
}

class HunspellSpeller final : public Speller {
 public:
  HunspellSpeller(std::unique_ptr<Hunspell> engine, std::string encoding)
      : engine_(std::move(engine)), converter_(encoding) {}

  bool ready() const { return converter_.valid(); }

  bool check(std::string_view word) override {
    const auto own = converter_.toEngine(word);
    return own && !own->empty() && engine_->spell(*own);
  }

  std::vector<std::string> suggest(std::string_view word) override {
    std::vector<std::string> out;
    const auto own = converter_.toEngine(word);
    if (!own || own->empty()) return out;
    for (const std::string& s : engine_->suggest(*own)) {
      // A suggestion that has no UTF-8 form is left out; the rest still reach the caller.
      if (auto utf8 = converter_.fromEngine(s)) out.push_back(std::move(*utf8));
    }
    return out;
  }

  bool accept(std::string_view word) override {
    const auto own = converter_.toEngine(word);
    if (!own || own->empty()) return false;
    // This changes the loaded engine in memory, not the dictionary's files.
    engine_->add(*own);
    return true;
  }

  void forget(std::string_view word) override {
    if (const auto own = converter_.toEngine(word)) engine_->remove(*own);
  }

 private:
  std::unique_ptr<Hunspell> engine_;
  EncodingConverter converter_;
};

}  // namespace

DictionaryFiles dictionaryFilesFor(const std::string& dictionaryFile, std::string_view systemStem) {
  const std::filesystem::path path(dictionaryFile);
  const std::string extension = path.extension().string();
  const std::string lower = lowerCase(extension);
  // Cut by length, so the ending's case does not matter: "/d/en.DIC" less 4 bytes gives "/d/en".
  const std::string stem = dictionaryFile.substr(0, dictionaryFile.size() - extension.size());
  if (lower == ".dic" || lower == ".aff") {
    // The partner's ending follows the case of the given one: "en.DIC" is paired with "en.AFF",
    // "en.dic" with "en.aff".
    const bool upper = extension != lower;
    return {stem + (upper ? ".AFF" : ".aff"), stem + (upper ? ".DIC" : ".dic")};
  }
  std::error_code ec;
  // An existing file of the default name falls through to the last return and is paired with its
  // own .aff. The error code keeps exists() from throwing.
  if (path.filename() == kDefaultDictionaryName && !std::filesystem::exists(path, ec)) {
    const std::string system(systemStem);
    return {system + ".aff", system + ".dic"};
  }
  if (extension.empty()) return {stem + ".aff", stem + ".dic"};
  return {stem + ".aff", dictionaryFile};
}

SpellerOpening openHunspell(const DictionaryFiles& files) {
  // The word list is looked at first, so it is the one named when both are unreadable.
  for (const std::string* file : {&files.words, &files.affix}) {
    if (!isReadableFile(*file)) return {nullptr, openError(*file)};
  }
  if (!startsWithWordCount(files.words)) return {nullptr, openError(files.words)};
  std::unique_ptr<Hunspell> engine;
  {
    // The inner block ends the redirection as soon as the engine is loaded.
    QuietStderr quiet;
    engine = std::make_unique<Hunspell>(files.affix.c_str(), files.words.c_str());
  }
  // Taken before the engine is moved into the speller, which leaves this pointer null.
  const std::string encoding = engine->get_dict_encoding();
  auto speller = std::make_unique<HunspellSpeller>(std::move(engine), encoding);
  // The affix file is named because a Hunspell dictionary declares its character set there.
  if (!speller->ready()) return {nullptr, openError(files.affix)};
  return {std::move(speller), ""};
}

SpellerOpening openMainDictionary(const std::string& dictionaryFile, std::string_view systemStem) {
  return openHunspell(dictionaryFilesFor(dictionaryFile, systemStem));
}

}  // namespace quill::words
