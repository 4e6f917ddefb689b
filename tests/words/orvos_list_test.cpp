// Orvo's List: the shipped word list and the reader of its text.
#include "words/orvos_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>

#include "word_files.h"

namespace quill::words {
namespace {

// Changes one byte at a time. The cast to unsigned char is needed because tolower is undefined for
// negative values other than EOF, which a plain char above 0x7F may be.
std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

TEST(OrvosList_Shipped, HoldsOver300WordsSortedUnderTheirHeadingsWithoutRepeats) {
  const WordList list =
      loadWordList(std::string(QUILL_SOURCE_DIR) + "/resources/" + std::string(kOrvosListFile));
  // Fatal, because the checks below would tell nothing about a list that was not read.
  ASSERT_EQ(list.error, "");
  EXPECT_GE(list.wordCount(), 300u);
  EXPECT_GE(list.groups.size(), 5u);
  // Declared outside the loop, so a word repeated under two different headings is caught too.
  // Order is checked within each group.
  std::set<std::string> seen;
  for (const WordGroup& group : list.groups) {
    SCOPED_TRACE(group.heading);
    // The comparison ignores case, so "Apple" and "apple" count as equal here; the set below is
    // what catches such a pair.
    EXPECT_TRUE(std::is_sorted(
        group.words.begin(), group.words.end(),
        [](const std::string& a, const std::string& b) { return lower(a) < lower(b); }));
    for (const std::string& word : group.words) {
      EXPECT_TRUE(seen.insert(lower(word)).second) << "repeated: " << word;
    }
  }
  // The copy beside the program is the one it reads.
  const WordList copy =
      loadWordList(std::string(QUILL_BINARY_DIR) + "/" + std::string(kOrvosListFile));
  EXPECT_EQ(copy.wordCount(), list.wordCount());
}

TEST(OrvosList_Parse, ReadsHeadingsAndWordsAndRefusesABrokenText) {
  // Mixes CRLF and LF line ends, blanks inside the brackets and around a word, empty lines and
  // comments, none of which may reach the headings or words.
  const WordList list =
      parseWordList("# comment\r\n\n[ Verbs ]\r\n  amble \ndart\n\n[Moods]\neerie\n# last\n");
  ASSERT_EQ(list.error, "");
  ASSERT_EQ(list.groups.size(), 2u);
  EXPECT_EQ(list.groups[0].heading, "Verbs");
  EXPECT_EQ(list.groups[0].words, (std::vector<std::string>{"amble", "dart"}));
  EXPECT_EQ(list.groups[1].words, (std::vector<std::string>{"eerie"}));

  const struct {
    std::string text;
    const char* error;
  } broken[] = {
      {"amble\n[Verbs]\ndart\n", "Line 1: a word before the first heading"},
      {"[Verbs]\n[Moods]\neerie\n", "Line 1: a heading without words"},
      {"[Verbs]\ndart\n[Moods]\n", "Line 3: a heading without words"},
      {"[Verbs]\ndart\n[ ]\neerie\n", "Line 3: an empty heading"},
      {"[Verbs]\n" + std::string(81, 'a') + "\n", "Line 2: a word longer than 80 characters"},
  };
  for (const auto& c : broken) {
    SCOPED_TRACE(c.text);
    const WordList refused = parseWordList(c.text);
    EXPECT_EQ(refused.error, c.error);
    // A refused text yields no groups at all, even where a complete group came before the broken
    // line.
    EXPECT_TRUE(refused.groups.empty());
  }
  EXPECT_EQ(loadWordList("/nonexistent/orvos_list.txt").error,
            "Can't read the word list '/nonexistent/orvos_list.txt'");
}

}  // namespace
}  // namespace quill::words
