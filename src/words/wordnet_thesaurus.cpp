// WordNetThesaurus: entries read straight from the database's index and synsets, so each
// sense carries its part of speech, gloss and pointers.
#include "words/wordnet_thesaurus.h"

#include <wn.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include "words/engine_files.h"

namespace quill::words {
namespace {

// The library copies words into 256-byte buffers; no English word comes near this.
constexpr std::size_t kLongestWord = 100;

constexpr const char* kDatabaseFiles[] = {"index.noun", "data.noun", "index.verb", "data.verb",
                                          "index.adj",  "data.adj",  "index.adv",  "data.adv"};

// The one live thesaurus, and where the library's messages go while it lives.
bool gOpen = false;
LibraryMessages* gMessages = nullptr;
std::string gFolder;  // the folder the library has open, "" before the first open

int forwardMessage(char* text) {
  if (gMessages != nullptr && *gMessages && text != nullptr) {
    std::string message(text);
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r')) {
      message.pop_back();
    }
    (*gMessages)(message);
  }
  return -1;
}

int dropMessage(char*) { return -1; }

struct SynsetDeleter {
  void operator()(Synset* s) const { free_synset(s); }
};
using SynsetHandle = std::unique_ptr<Synset, SynsetDeleter>;

struct IndexDeleter {
  void operator()(Index* i) const { free_index(i); }
};
using IndexHandle = std::unique_ptr<Index, IndexDeleter>;

SynsetHandle readSynset(int pos, long offset, const std::string& word) {
  std::string mutableWord = word;
  return SynsetHandle(read_synset(pos, offset, mutableWord.data()));
}

// A database word as shown: blanks for underscores, without an adjective marker "(a)".
std::string shownWord(const char* raw) {
  std::string word(raw);
  const std::size_t marker = word.find('(');
  if (marker != std::string::npos) word.erase(marker);
  std::replace(word.begin(), word.end(), '_', ' ');
  return word;
}

// "(enjoying or showing joy; "a happy smile")" -> "enjoying or showing joy".
std::string glossOf(const char* defn) {
  if (defn == nullptr) return "";
  std::string gloss(defn);
  if (!gloss.empty() && gloss.front() == '(') gloss.erase(0, 1);
  if (!gloss.empty() && gloss.back() == ')') gloss.pop_back();
  const std::size_t examples = gloss.find("; \"");
  if (examples != std::string::npos) gloss.erase(examples);
  const std::size_t quote = gloss.find('"');
  if (quote != std::string::npos) gloss.erase(quote);
  while (!gloss.empty() && (gloss.back() == ' ' || gloss.back() == ';')) gloss.pop_back();
  return gloss;
}

std::string partOfSpeechName(const char* pos) {
  switch (pos != nullptr ? pos[0] : '?') {
    case 'n':
      return "noun";
    case 'v':
      return "verb";
    case 'a':
    case 's':
      return "adj";
    case 'r':
      return "adv";
    default:
      return "";
  }
}

bool sameNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// Adds `word` to `list` unless it is there already or is the word looked up.
void addWord(std::vector<std::string>& list, std::string word, std::string_view entryWord) {
  if (word.empty() || sameNoCase(word, entryWord)) return;
  if (std::find(list.begin(), list.end(), word) != list.end()) return;
  list.push_back(std::move(word));
}

// The words pointer `i` of `s` leads to: all of the target synset's, or the one it names.
void addTargets(const Synset& s, int i, std::vector<std::string>& list,
                std::string_view entryWord) {
  const SynsetHandle target = readSynset(s.ppos[i], s.ptroff[i], "");
  if (!target) return;
  const int to = s.pto[i];
  for (int w = 0; w < target->wcount; ++w) {
    if (to == 0 || to == w + 1) addWord(list, shownWord(target->words[w]), entryWord);
  }
}

// True when pointer `i` of `s` starts at the word looked up (or at the whole synset).
bool fromWord(const Synset& s, int i) { return s.pfrm[i] == 0 || s.pfrm[i] == s.whichword; }

// Indirect opposites: for a satellite adjective the antonyms of its head, for a head
// adjective the satellites of its antonyms.
void addContrasting(const Synset& s, ThesaurusSense& sense, std::string_view entryWord) {
  const bool satellite = s.sstype == SATELLITE || (s.pos != nullptr && s.pos[0] == 's');
  for (int i = 0; i < s.ptrcount; ++i) {
    const bool route = satellite ? s.ptrtyp[i] == SIMPTR : s.ptrtyp[i] == ANTPTR;
    if (!route) continue;
    const SynsetHandle next = readSynset(s.ppos[i], s.ptroff[i], "");
    if (!next) continue;
    for (int j = 0; j < next->ptrcount; ++j) {
      if (next->ptrtyp[j] == (satellite ? ANTPTR : SIMPTR)) {
        addTargets(*next, j, sense.contrasting, entryWord);
      }
    }
  }
  for (const std::string& w : sense.antonyms) std::erase(sense.contrasting, w);
}

ThesaurusSense senseOf(const Synset& s, std::string_view entryWord) {
  ThesaurusSense sense;
  sense.partOfSpeech = partOfSpeechName(s.pos);
  sense.gloss = glossOf(s.defn);
  for (int w = 0; w < s.wcount; ++w) {
    if (w + 1 != s.whichword) addWord(sense.synonyms, shownWord(s.words[w]), entryWord);
  }
  for (int i = 0; i < s.ptrcount; ++i) {
    if (!fromWord(s, i)) continue;
    switch (s.ptrtyp[i]) {
      case SIMPTR:
        addTargets(s, i, sense.comparedTo, entryWord);
        break;
      case SEEALSOPTR:
      case DERIVATION:
      case PERTPTR:
        addTargets(s, i, sense.related, entryWord);
        break;
      case ANTPTR:
        addTargets(s, i, sense.antonyms, entryWord);
        break;
      default:
        break;
    }
  }
  if (partOfSpeechName(s.pos) == "adj") addContrasting(s, sense, entryWord);
  return sense;
}

// Latin-1 letters U+00C0..U+00FF without their accents ("naïve" is "naive" in WordNet);
// '\0' where there is no plain letter.
constexpr char kUnaccented[] =
    "AAAAAAACEEEEIIII"
    "DNOOOOO\0OUUUUY\0s"
    "aaaaaaaceeeeiiii"
    "dnooooo\0ouuuuy\0y";

// The database's spelling of a looked-up word: lower case without accents, underscores
// between the words of a phrase. Empty when WordNet cannot hold it (too long, not Latin).
std::string databaseKey(std::string_view word) {
  if (word.size() > kLongestWord) return "";
  std::string key;
  for (std::size_t i = 0; i < word.size(); ++i) {
    auto u = static_cast<unsigned char>(word[i]);
    if (u == 0xC3 && i + 1 < word.size()) {
      const auto next = static_cast<unsigned char>(word[i + 1]);
      if (next < 0x80 || next > 0xBF) return "";
      u = static_cast<unsigned char>(kUnaccented[next - 0x80]);
      ++i;
      if (u == 0) return "";
    } else if (u >= 0x80 || u < ' ') {
      return "";
    }
    key += u == ' ' ? '_' : static_cast<char>(std::tolower(u));
  }
  return key;
}

// The base forms to look up in part of speech `pos`: the word itself, then what the
// library's morphology makes of it ("ran" -> "run").
std::vector<std::string> lemmasOf(const std::string& key, int pos) {
  std::vector<std::string> lemmas{key};
  std::string mutableKey = key;
  for (char* form = morphstr(mutableKey.data(), pos); form != nullptr;
       form = morphstr(nullptr, pos)) {
    std::string lemma(form);
    if (std::find(lemmas.begin(), lemmas.end(), lemma) == lemmas.end()) lemmas.push_back(lemma);
  }
  return lemmas;
}

class WordNetThesaurus final : public Thesaurus {
 public:
  explicit WordNetThesaurus(LibraryMessages onMessage)
      : messages_(std::move(onMessage)), previousHook_(display_message) {
    gOpen = true;
    gMessages = &messages_;
    display_message = forwardMessage;
  }
  ~WordNetThesaurus() override {
    display_message = previousHook_;
    gMessages = nullptr;
    gOpen = false;
  }
  WordNetThesaurus(const WordNetThesaurus&) = delete;
  WordNetThesaurus& operator=(const WordNetThesaurus&) = delete;

  ThesaurusEntry lookUp(std::string_view word) override {
    ThesaurusEntry entry{std::string(word), {}};
    const std::string key = databaseKey(word);
    if (key.empty()) return entry;
    for (int pos : {NOUN, VERB, ADJ, ADV}) {
      for (const std::string& lemma : lemmasOf(key, pos)) {
        std::string mutableLemma = lemma;
        const IndexHandle index(index_lookup(mutableLemma.data(), pos));
        if (!index) continue;
        for (int i = 0; i < index->off_cnt; ++i) {
          const SynsetHandle synset = readSynset(pos, static_cast<long>(index->offset[i]), lemma);
          if (synset) entry.senses.push_back(senseOf(*synset, lemma));
        }
      }
    }
    return entry;
  }

 private:
  LibraryMessages messages_;
  int (*previousHook_)(char*);
};

}  // namespace

std::string defaultWordNetFolder() {
  if (const char* dir = std::getenv("WNSEARCHDIR"); dir != nullptr && *dir != '\0') return dir;
  if (const char* home = std::getenv("WNHOME"); home != nullptr && *home != '\0') {
    return std::string(home) + "/dict";
  }
  return "/usr/share/wordnet";
}

ThesaurusOpening openWordNet(const std::string& folder, LibraryMessages onMessage) {
  std::string base = folder;
  if (!base.empty() && base.back() == '/') base.pop_back();
  for (const char* name : kDatabaseFiles) {
    const std::string path = base + "/" + name;
    if (!isReadableFile(path)) return {nullptr, "Error opening Thesaurus file '" + path + "'"};
  }
  const std::string firstFile = base + "/" + kDatabaseFiles[0];
  if (gOpen) return {nullptr, "Error opening Thesaurus file '" + firstFile + "'"};
  if (OpenDB == 0 || gFolder != base) {
    auto* previous = display_message;
    display_message = dropMessage;
    // The library takes its folder from the environment only; the variable is put back
    // afterwards so that programs started from ours (the shell) do not inherit it.
    const char* set = std::getenv("WNSEARCHDIR");
    const std::optional<std::string> before =
        set != nullptr ? std::optional<std::string>(set) : std::nullopt;
    ::setenv("WNSEARCHDIR", base.c_str(), 1);
    const int result = OpenDB != 0 ? re_wninit() : wninit();
    if (before) {
      ::setenv("WNSEARCHDIR", before->c_str(), 1);
    } else {
      ::unsetenv("WNSEARCHDIR");
    }
    display_message = previous;
    if (result != 0 || OpenDB == 0) {
      gFolder.clear();
      return {nullptr, "Error opening Thesaurus file '" + firstFile + "'"};
    }
    gFolder = base;
  }
  return {std::make_unique<WordNetThesaurus>(std::move(onMessage)), ""};
}

}  // namespace quill::words
