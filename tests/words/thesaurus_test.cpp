// The thesaurus: the entry's text form, WordNet's entries and its message hook, and MyThes
// when WordNet cannot be opened.
#include "words/thesaurus.h"

#include <gtest/gtest.h>
#include <wn.h>

#include <cstdlib>
#include <sstream>

#include "words/mythes_thesaurus.h"
#include "words/thesaurus_opening.h"
#include "words/wordnet_thesaurus.h"

namespace quill::words {
namespace {

// Returns a prepared entry for whatever it is asked and keeps the word it was given, so a test can
// see both the layout of the text and the trimming done before the call.
class FakeThesaurus final : public Thesaurus {
 public:
  ThesaurusEntry entry;
  std::string asked;
  ThesaurusEntry lookUp(std::string_view word) override {
    asked = word;
    ThesaurusEntry out = entry;
    out.word = word;
    return out;
  }
};

// getline drops the line ends, and a final line end does not produce an extra empty line.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

bool hasLineStarting(const std::string& text, const std::string& start) {
  for (const std::string& line : linesOf(text)) {
    // With 0 as its second argument rfind tries index 0 alone, which makes this a test for a
    // prefix.
    if (line.rfind(start, 0) == 0) return true;
  }
  return false;
}

TEST(Thesaurus_Text, SensesAreNumberedWithTheirListsAndEmptyListsLeftOut) {
  FakeThesaurus fake;
  // The first sense fills its five lists, which appear in the order given here. The second has
  // neither gloss nor lists, so its line must end right after "noun", without padding. Where a
  // gloss follows, the part of speech is padded to 11 columns.
  fake.entry.senses = {
      {"adj",
       "resulting in or having gained success",
       {"prosperous"},
       {"triumphant"},
       {"succeed", "success"},
       {"failed"},
       {"unsuccessful"}},
      {"noun", "", {}, {}, {}, {}, {}},
  };
  EXPECT_EQ(lookUpText(fake, "  successful ").text,
            "1) adj        resulting in or having gained success\n"
            "Synonyms: prosperous\n"
            "Compared to: triumphant\n"
            "Related: succeed, success\n"
            "Contrasting: failed\n"
            "Antonyms: unsuccessful\n"
            "\n"
            "2) noun\n");
  // The blanks around the word were cut before the thesaurus was asked.
  EXPECT_EQ(fake.asked, "successful");

  fake.entry.senses.clear();
  EXPECT_EQ(lookUpText(fake, "zzxq").text, "No entry for 'zzxq' in the thesaurus.\n");
  // A blank word sets the message and leaves the text empty, unlike a word without an entry, which
  // is answered in the text itself.
  const ThesaurusLookup empty = lookUpText(fake, " \t");
  EXPECT_EQ(empty.message, "No word for Thesaurus");
  EXPECT_EQ(empty.text, "");
  EXPECT_EQ(lookingUpMessage(" happy "), "Looking up ~happy~ in the thesaurus...");
  // A tilde inside the word is dropped, so the two that frame it are the only ones in the message.
  EXPECT_EQ(lookingUpMessage("a~b"), "Looking up ~ab~ in the thesaurus...");
}

// Opens the real WordNet files for each test and collects the library's messages. It needs WordNet
// installed in the default folder.
class WordNetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Read before opening, so a test can tell whether the opening left the variable changed. The
    // text "(unset)" keeps a missing variable apart from an empty one.
    const char* before = std::getenv("WNSEARCHDIR");
    searchDirBefore_ = before != nullptr ? before : "(unset)";
    opened_ = openWordNet(defaultWordNetFolder(),
                          [this](const std::string& m) { messages_.push_back(m); });
    // A fatal failure in SetUp keeps the test body from running, so entry() does not meet a null
    // thesaurus.
    ASSERT_NE(opened_.thesaurus, nullptr) << opened_.error;
  }
  std::string entry(const std::string& word) { return lookUpText(*opened_.thesaurus, word).text; }

  // The library's folder variable as it is now, "(unset)" when it is not set.
  static std::string searchDir() {
    const char* now = std::getenv("WNSEARCHDIR");
    return now != nullptr ? now : "(unset)";
  }

  ThesaurusOpening opened_;
  std::vector<std::string> messages_;
  std::string searchDirBefore_;
};

TEST_F(WordNetTest, HappyStartsWithANumberedAdjectiveSenseAndHasSynonymsAndAntonyms) {
  const std::string text = entry("happy");
  SCOPED_TRACE(text);
  EXPECT_EQ(text.rfind("1) adj        enjoying or showing or marked by joy or pleasure\n", 0), 0u);
  EXPECT_TRUE(hasLineStarting(text, "Synonyms: "));
  EXPECT_TRUE(hasLineStarting(text, "Compared to: "));
  EXPECT_TRUE(hasLineStarting(text, "Related: "));
  EXPECT_TRUE(hasLineStarting(text, "Contrasting: "));
  EXPECT_TRUE(hasLineStarting(text, "Antonyms: unhappy"));
  EXPECT_EQ(text.find('"'), std::string::npos) << "the gloss's examples are left out";
  // WordNet's files join the words of a phrase with underscores; the text must show blanks
  // instead.
  EXPECT_EQ(text.find('_'), std::string::npos);
  EXPECT_TRUE(messages_.empty());
  EXPECT_EQ(searchDir(), searchDirBefore_) << "programs we start do not inherit the folder";
}

TEST_F(WordNetTest, FindsBaseFormsPhrasesAndAccentedWordsAndNothingForOthers) {
  // The expected texts are beginnings, enough to show which sense came first. "ran" and "Geese"
  // have to be led back to "run" and "goose", and the last word ends in a euro sign, which must
  // give the plain answer and not an error.
  const struct {
    const char* word;
    const char* starts;
  } cases[] = {
      {"ran", "1) verb       move fast by using one's feet"},
      {"Geese", "1) noun       web-footed long-necked"},
      {"ice cream", "1) noun       frozen dessert"},
      {"na\xC3\xAFve", "1) adj        marked by or showing unaffected simplicity"},
      {"zzxq", "No entry for 'zzxq' in the thesaurus."},
      {"caf\xE2\x82\xAC", "No entry for"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    EXPECT_EQ(entry(c.word).rfind(c.starts, 0), 0u) << entry(c.word);
  }
  // A word of 5000 letters must get the same answer as any other unknown one.
  EXPECT_EQ(entry(std::string(5000, 'a')).rfind("No entry for", 0), 0u);
}

TEST_F(WordNetTest, TheLibrarysMessagesGoToTheCallerWhileTheThesaurusIsOpen) {
  // An array and not a literal, because the library's function takes a pointer to writable
  // characters.
  char text[] = "WordNet library error: search term is too long\n";
  display_message(text);
  // The line end was removed on the way to the caller.
  EXPECT_EQ(messages_,
            (std::vector<std::string>{"WordNet library error: search term is too long"}));
  // The second opening is refused while the first thesaurus lives, and the existing one stays
  // usable.
  EXPECT_EQ(openWordNet(defaultWordNetFolder(), nullptr).thesaurus, nullptr)
      << "one WordNet thesaurus at a time";
  // Destroying the thesaurus also detaches the message hook: the same message sent again leaves
  // the count at 1. After that WordNet can be opened anew.
  opened_.thesaurus.reset();
  display_message(text);
  EXPECT_EQ(messages_.size(), 1u);
  EXPECT_NE(openWordNet(defaultWordNetFolder(), nullptr).thesaurus, nullptr);
}

TEST(Thesaurus_Open, AMissingWordNetFolderFallsBackToMyThesOrNamesItsFile) {
  ::testing::internal::CaptureStderr();
  // Starts from the system's places and spoils one at a time, first WordNet's folder and then the
  // MyThes index.
  ThesaurusFiles files = systemThesaurusFiles();
  files.wordNetFolder = "/nonexistent/wordnet";
  const ThesaurusOpening wordNet = openWordNet(files.wordNetFolder, nullptr);
  EXPECT_EQ(wordNet.error, "Error opening Thesaurus file '/nonexistent/wordnet/index.noun'");

  const ThesaurusOpening fallback = openThesaurus(files, nullptr);
  ASSERT_NE(fallback.thesaurus, nullptr);
  // A fallback that works is not an error: the WordNet failure seen above is not passed on.
  EXPECT_EQ(fallback.error, "");
  const std::string text = lookUpText(*fallback.thesaurus, "Happy").text;
  EXPECT_EQ(text.rfind("1) adj", 0), 0u) << text;
  EXPECT_TRUE(hasLineStarting(text, "Antonyms: unhappy")) << text;
  EXPECT_TRUE(hasLineStarting(text, "Compared to: blessed")) << text;

  files.myThesIndex = "/nonexistent/th.idx";
  const ThesaurusOpening none = openThesaurus(files, nullptr);
  EXPECT_EQ(none.thesaurus, nullptr);
  // With both unavailable, the error reported is WordNet's, not one about the MyThes index.
  EXPECT_EQ(none.error, wordNet.error);
  // Ends the capture begun at the top. The failed openings must print nothing themselves, since
  // their errors are returned to the caller.
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

}  // namespace
}  // namespace quill::words
