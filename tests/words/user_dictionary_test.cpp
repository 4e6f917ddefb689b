// The user dictionary: created when missing, kept sorted, written whole or not at all, and
// its words accepted by the speller at once and after a restart.
#include "words/user_dictionary.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "word_files.h"
#include "words/spelling.h"

namespace quill::words {
namespace {

using testing::FileSizeLimit;
using testing::kSystemStem;
using testing::TempDir;

TEST(UserDictionary_Open, CreatesAMissingListAndReadsOneTrimmedSortedWithoutRepeats) {
  TempDir dir;
  std::string error;
  UserDictionary created = UserDictionary::open(dir.file("quill3.usr"), error);
  EXPECT_EQ(error, "");
  EXPECT_TRUE(created.isOpen());
  // Opening alone puts the file on disk, before a word has been added.
  EXPECT_TRUE(std::filesystem::exists(dir.file("quill3.usr")));
  EXPECT_TRUE(created.words().empty());

  // Has CRLF and LF line ends, leading and trailing blanks, an empty line and "zeta" twice.
  // "Alpha" and "alpha" are different words and both stay, next to each other because the order
  // ignores case. The accented word comes last, as its first byte, 0xC3, lies above the ASCII
  // letters.
  dir.write("mine.usr", "zeta\r\n  Alpha \n\nbeta\nalpha\nzeta\n\xC3\xA9lan\n");
  const UserDictionary read = UserDictionary::open(dir.file("mine.usr"), error);
  EXPECT_EQ(error, "");
  EXPECT_EQ(read.words(),
            (std::vector<std::string>{"Alpha", "alpha", "beta", "zeta", "\xC3\xA9lan"}));
}

TEST(UserDictionary_Open, ReportsAListThatCannotBeCreatedOrRead) {
  TempDir dir;
  // A folder of that name exists, so there is nothing to create, yet it cannot be read as a list.
  // That separates the opening error from the creating one.
  std::filesystem::create_directory(dir.file("folder.usr"));
  const struct {
    std::string path;
    const char* error;
  } cases[] = {
      {dir.file("no/such/dir/quill3.usr"), "Error creating user dictionary."},
      {dir.file("folder.usr"), "Error opening user dictionary."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    std::string error;
    const UserDictionary dictionary = UserDictionary::open(c.path, error);
    EXPECT_EQ(error, c.error);
    EXPECT_FALSE(dictionary.isOpen());
    // A copy that is not const, for calling add(). Copying a dictionary that is not open gives
    // another that is not open.
    UserDictionary closed = dictionary;
    EXPECT_EQ(closed.add("word"), UserDictionary::Change::NotOpen);
  }
}

TEST(UserDictionary_Change, AddAndRemoveRewriteTheSortedListAndKeepItsMode) {
  TempDir dir;
  dir.write("quill3.usr", "mango\n");
  ::chmod(dir.file("quill3.usr").c_str(), 0600);
  std::string error;
  UserDictionary dictionary = UserDictionary::open(dir.file("quill3.usr"), error);
  EXPECT_EQ(dictionary.add("Apple"), UserDictionary::Change::Done);
  EXPECT_EQ(dictionary.add("zebra"), UserDictionary::Change::Done);
  // A word already there is reported as Unchanged, which callers can tell from both success and
  // failure.
  EXPECT_EQ(dictionary.add("mango"), UserDictionary::Change::Unchanged);
  // The file holds one word to a line in an order that ignores case, wherever in the sequence a
  // word was added.
  EXPECT_EQ(dir.read("quill3.usr"), "Apple\nmango\nzebra\n");
  EXPECT_EQ(dictionary.remove("mango"), UserDictionary::Change::Done);
  EXPECT_EQ(dictionary.remove("mango"), UserDictionary::Change::Unchanged);
  EXPECT_EQ(dir.read("quill3.usr"), "Apple\nzebra\n");
  struct stat st {};
  ASSERT_EQ(::stat(dir.file("quill3.usr").c_str(), &st), 0);
  // The mask leaves the permission bits. A rewrite that puts a new file in place of the old one
  // has to carry over the 0600 set above, or a private list could become readable to others.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // Counts the entries of the directory; the list itself is the one expected.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1)
      << "no temporary file is left";
}

TEST(UserDictionary_Change, AFailedWriteLeavesTheListAsStored) {
  TempDir dir;
  dir.write("quill3.usr", "alpha\nbeta\n");
  std::string error;
  UserDictionary dictionary = UserDictionary::open(dir.file("quill3.usr"), error);
  {
    // The stored list takes 11 bytes, already over the limit. With "gamma" it would take 17 and
    // fails; without "alpha" it takes 5 and fits; "delta" would bring it back to 11 and fails
    // again.
    FileSizeLimit limit(8);
    EXPECT_EQ(dictionary.add("gamma"), UserDictionary::Change::Failed);
    EXPECT_EQ(dictionary.remove("alpha"), UserDictionary::Change::Done) << "a shorter list fits";
    EXPECT_EQ(dictionary.add("delta"), UserDictionary::Change::Failed);
  }
  // The words in memory must match the file after each failure: neither "gamma" nor "delta" may
  // linger there, or the next successful write would store it.
  EXPECT_EQ(dictionary.words(), (std::vector<std::string>{"beta"}));
  EXPECT_EQ(dir.read("quill3.usr"), "beta\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1)
      << "the half-written temporary file is removed";
}

TEST(UserDictionary_Change, AListReachedThroughALinkIsWrittenWhereTheLinkPoints) {
  TempDir dir;
  dir.write("real.usr", "alpha\n");
  // The dictionary is opened by the link's name while the words are in the other file.
  std::filesystem::create_symlink(dir.file("real.usr"), dir.file("quill3.usr"));
  std::string error;
  UserDictionary dictionary = UserDictionary::open(dir.file("quill3.usr"), error);
  EXPECT_EQ(dictionary.add("beta"), UserDictionary::Change::Done);
  // Renaming a finished file onto the link's own path would replace the link with a plain file and
  // leave real.usr behind with the old words.
  EXPECT_TRUE(std::filesystem::is_symlink(dir.file("quill3.usr")));
  EXPECT_EQ(dir.read("real.usr"), "alpha\nbeta\n");
}

TEST(Spelling_UserWords, AnAddedWordIsAcceptedAtOnceAndAfterAReopen) {
  TempDir dir;
  const std::string main = dir.file("quill3.dct");  // missing: the system dictionary
  const std::string user = dir.file("quill3.usr");
  {
    // The inner block destroys the first speller and dictionary before the reopening, so what is
    // known afterwards must come from the stored list.
    Spelling spelling = openSpelling(main, user, kSystemStem);
    ASSERT_NE(spelling.speller, nullptr);
    EXPECT_TRUE(spelling.messages.empty());
    // Shows that the system dictionary does not have the word, without which the checks below
    // would prove nothing.
    EXPECT_FALSE(spelling.speller->check("Zorblax"));
    // Two separate steps: add() stores the word in the list, and accept() teaches it to the
    // speller already running.
    ASSERT_EQ(spelling.user.add("Zorblax"), UserDictionary::Change::Done);
    spelling.speller->accept("Zorblax");
    EXPECT_TRUE(spelling.speller->check("Zorblax"));
  }
  const Spelling reopened = openSpelling(main, user, kSystemStem);
  ASSERT_NE(reopened.speller, nullptr);
  EXPECT_TRUE(reopened.speller->check("Zorblax"));
  // A word listed with a capital is accepted in full capitals too.
  EXPECT_TRUE(reopened.speller->check("ZORBLAX"));
}

TEST(Spelling_Open, AMissingNamedDictionaryIsReportedAndTheSystemOneTakesItsPlace) {
  TempDir dir;
  // Both paths fail here, and the messages come in a fixed order, the speller's before the user
  // dictionary's. Neither failure keeps the system dictionary from being used.
  Spelling spelling =
      openSpelling(dir.file("en_GB.dic"), dir.file("no/dir/quill3.usr"), kSystemStem);
  EXPECT_EQ(spelling.messages, (std::vector<std::string>{"Error opening Spell Checker file '" +
                                                             dir.file("en_GB.dic") + "'",
                                                         "Error creating user dictionary."}));
  ASSERT_NE(spelling.speller, nullptr);
  // A known misspelling is refused, so the speller in use really has a dictionary behind it.
  EXPECT_FALSE(spelling.speller->check("teh"));
  EXPECT_FALSE(spelling.user.isOpen());

  // With neither the named nor the system dictionary there is no speller, and the caller must test
  // for null. One message covers both failures; the user list can be created in this directory and
  // adds none.
  const Spelling none = openSpelling(dir.file("en_GB.dic"), dir.file("u.usr"), "/no/such/en_US");
  EXPECT_EQ(none.speller, nullptr);
  EXPECT_EQ(none.messages.size(), 1u);
}

}  // namespace
}  // namespace quill::words
