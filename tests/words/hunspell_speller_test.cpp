// The main dictionary on Hunspell: which files a setting names, checking and suggesting
// with the system dictionary, other character sets, and dictionaries that cannot be opened.
#include "words/hunspell_speller.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "word_files.h"

namespace quill::words {
namespace {

using testing::kSystemStem;
using testing::TempDir;

// The tests open dictionaries through openMainDictionary and use the Speller it returns, or check
// just the file names that dictionaryFilesFor derives. Some rely on the installed system
// dictionary at kSystemStem, others write small dictionaries into a temporary directory. A failed
// opening gives a null speller and an error text, so the pointer is asserted before it is used.
// contains searches a suggestion list without regard to its order.
bool contains(const std::vector<std::string>& list, const std::string& word) {
  return std::find(list.begin(), list.end(), word) != list.end();
}

TEST(HunspellSpeller_System, FindsTehAndSuggestsTheFirst) {
  // The named file does not exist but has the default name, so the system dictionary is opened
  // instead and no error is reported.
  SpellerOpening opened = openMainDictionary("/nowhere/quill3.dct", kSystemStem);
  ASSERT_NE(opened.speller, nullptr) << opened.error;
  EXPECT_EQ(opened.error, "");
  Speller& speller = *opened.speller;
  EXPECT_FALSE(speller.check("teh"));
  const auto suggestions = speller.suggest("teh");
  ASSERT_FALSE(suggestions.empty());
  EXPECT_EQ(suggestions.front(), "the");
  // The list covers a capitalised word and both apostrophes, the plain one and the typographic one
  // in three UTF-8 bytes.
  for (const char* right : {"the", "The", "don't", "isn\xE2\x80\x99t", "screenplay"}) {
    EXPECT_TRUE(speller.check(right)) << right;
  }
}

TEST(HunspellSpeller_System, AcceptsAndForgetsAWordForTheRun) {
  SpellerOpening opened = openMainDictionary("/nowhere/quill3.dct", kSystemStem);
  ASSERT_NE(opened.speller, nullptr);
  // The word must be unknown at first, otherwise the check after accept would prove nothing.
  EXPECT_FALSE(opened.speller->check("Quillmate"));
  EXPECT_TRUE(opened.speller->accept("Quillmate"));
  EXPECT_TRUE(opened.speller->check("Quillmate"));
  opened.speller->forget("Quillmate");
  EXPECT_FALSE(opened.speller->check("Quillmate"));
}

TEST(HunspellSpeller_Files, ASettingNamesAPairTheDefaultFallsBackAndOtherNamesAreWordLists) {
  TempDir dir;
  // This file exists, so the default name is used as given. The same name under /missing falls
  // back to the system pair.
  dir.write("quill3.dct", "1\nword\n");
  const struct {
    std::string setting;
    std::string affix;
    std::string words;
  } cases[] = {
      {"/d/en_GB.dic", "/d/en_GB.aff", "/d/en_GB.dic"},
      {"/d/en_GB.aff", "/d/en_GB.aff", "/d/en_GB.dic"},
      {"/d/EN.DIC", "/d/EN.AFF", "/d/EN.DIC"},
      {"/d/en_GB", "/d/en_GB.aff", "/d/en_GB.dic"},
      {"/missing/quill3.dct", "/sys/en_US.aff", "/sys/en_US.dic"},
      {dir.file("quill3.dct"), dir.file("quill3.aff"), dir.file("quill3.dct")},
      {"/d/words.lst", "/d/words.aff", "/d/words.lst"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setting);
    // The affix name comes from replacing or adding the extension, and upper case is kept: EN.DIC
    // goes with EN.AFF.
    const DictionaryFiles files = dictionaryFilesFor(c.setting, "/sys/en_US");
    EXPECT_EQ(files.affix, c.affix);
    EXPECT_EQ(files.words, c.words);
  }
}

TEST(HunspellSpeller_Open, ADictionaryThatCannotBeOpenedNamesItsFile) {
  TempDir dir;
  dir.write("nocount.aff", "SET UTF-8\n");
  dir.write("nocount.dic", "cat\ndog\n");  // no word count: not a Hunspell list
  dir.write("alone.dic", "1\ncat\n");      // no affix file beside it
  dir.write("strange.aff", "SET NO-SUCH-CHARSET\n");
  dir.write("strange.dic", "1\ncat\n");
  const struct {
    std::string setting;
    std::string named;
  } cases[] = {
      {dir.file("missing.dic"), dir.file("missing.dic")},
      {dir.file("alone.dic"), dir.file("alone.aff")},
      {dir.file("nocount.dic"), dir.file("nocount.dic")},
      {dir.file("strange.dic"), dir.file("strange.aff")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setting);
    // A valid system dictionary is passed as well, yet the speller stays null: a named dictionary
    // that fails is reported, not quietly replaced.
    const SpellerOpening opened = openMainDictionary(c.setting, kSystemStem);
    EXPECT_EQ(opened.speller, nullptr);
    // The error names the file at fault, which need not be the one in the setting: for alone.dic
    // it is the absent alone.aff, and for an unknown character set the affix file that declares
    // it.
    EXPECT_EQ(opened.error, "Error opening Spell Checker file '" + c.named + "'");
  }
}

TEST(HunspellSpeller_Encoding, ALatin1DictionaryTakesAndGivesUtf8) {
  TempDir dir;
  dir.write("latin.aff", "SET ISO8859-1\nTRY aefc\xE9\n");
  // The literal is split after \xE7 because a hex escape takes in every hex digit that follows,
  // and "ade" consists of such digits.
  dir.write("latin.dic",
            "2\ncaf\xE9\nfa\xE7"
            "ade\n");
  SpellerOpening opened = openMainDictionary(dir.file("latin.dic"), kSystemStem);
  ASSERT_NE(opened.speller, nullptr) << opened.error;
  Speller& speller = *opened.speller;
  EXPECT_TRUE(speller.check("caf\xC3\xA9"));
  EXPECT_TRUE(
      speller.check("fa\xC3\xA7"
                    "ade"));
  EXPECT_FALSE(speller.check("caf\xE9"));          // Latin-1 bytes are not our text
  EXPECT_FALSE(speller.check("caf\xE2\x82\xAC"));  // a euro sign has no Latin-1 place
  // Suggestions are converted back, so the accented letter arrives as two UTF-8 bytes and not as
  // the single byte stored in the file.
  EXPECT_TRUE(contains(speller.suggest("cafe"), "caf\xC3\xA9"));
  EXPECT_TRUE(speller.accept("na\xC3\xAFve"));
  EXPECT_TRUE(speller.check("na\xC3\xAFve"));
  // A word that cannot be written in the dictionary's character set is refused, and accept reports
  // that by returning false.
  EXPECT_FALSE(
      speller.accept("\xE2\x82\xAC"
                     "uro"));
}

}  // namespace
}  // namespace quill::words
