// Word boundaries of the spell check: letters, inner apostrophes, UTF-8 letters, numbers.
#include "words/word_split.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quill::words {
namespace {

// Turns the spans back into strings, so the table below can list words and not positions.
// Positions and lengths count bytes, so an accented letter takes more than one.
std::vector<std::string> wordsOf(std::string_view text) {
  std::vector<std::string> out;
  for (const WordSpan& w : splitWords(text)) out.emplace_back(text.substr(w.position, w.length));
  return out;
}

TEST(WordSplit_Words, TakesLettersInnerApostrophesAndUtf8LettersAndSkipsNumbers) {
  // A token with a digit in it is dropped whole, so "R2D2" leaves no "R" or "D". Bytes that are
  // not valid UTF-8 end a word, as do signs such as the multiplication sign between "c" and "d".
  // Some literals are split in two because a hex escape takes in every hex digit after it: the "b"
  // of "ber" would become part of the number.
  const struct {
    const char* text;
    std::vector<std::string> words;
  } cases[] = {
      {"", {}},
      {"The cat sat.", {"The", "cat", "sat"}},
      {"don't 'tis dogs' rock'n'roll", {"don't", "tis", "dogs", "rock'n'roll"}},
      {"isn\xE2\x80\x99t \xE2\x80\x9Cquoted\xE2\x80\x9D", {"isn\xE2\x80\x99t", "quoted"}},
      {"na\xC3\xAFve caf\xC3\xA9 \xC3\x9C"
       "ber",
       {"na\xC3\xAFve", "caf\xC3\xA9",
        "\xC3\x9C"
        "ber"}},
      {"\xD0\xBC\xD0\xB8\xD1\x80 and \xCE\xBB\xCF\x8C\xCE\xB3\xCE\xBF\xCF\x82",
       {"\xD0\xBC\xD0\xB8\xD1\x80", "and", "\xCE\xBB\xCF\x8C\xCE\xB3\xCE\xBF\xCF\x82"}},
      {"3rd 1990s R2D2 '90s 42 ten", {"ten"}},
      {"well-known \xE2\x80\x94 dash\xE2\x80\xA6"
       "end",
       {"well", "known", "dash", "end"}},
      {"first\xFF\r\nsecond\r\nthird", {"first", "second", "third"}},
      {"bad\x80"
       "byte \xC3 cut",
       {"bad", "byte", "cut"}},
      {"a\xC2\xA0"
       "b \xC2\xA9 c\xC3\x97"
       "d",
       {"a", "b", "c", "d"}},
      {"x\xF0\x9F\x98\x80y", {"x", "y"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(wordsOf(c.text), c.words);
  }
}

TEST(WordSplit_NextWord, SkipsTheWordEndingAtTheStartAndTakesAWordStartedBeforeIt) {
  const std::string text = "teh cat sat";
  WordSpan w;
  // Byte 3 is the end of "teh", so that word counts as done and the next one starts at 4.
  ASSERT_TRUE(nextWord(text, 3, w));  // a scan resumed after "teh"
  EXPECT_EQ(w, (WordSpan{4, 3}));
  // Byte 5 lies within "cat", and the scan steps back to its start at 4 so as not to return the
  // fragment "at".
  ASSERT_TRUE(nextWord(text, 5, w));  // resumed inside "cat" (the text changed)
  EXPECT_EQ(w, (WordSpan{4, 3}));
  // 11 is the length of the text, and 99 lies past it; both simply find no word.
  EXPECT_FALSE(nextWord(text, 11, w));
  EXPECT_FALSE(nextWord(text, 99, w));
  // Inside a number the whole token stays skipped.
  ASSERT_TRUE(nextWord("ab12cd ok", 3, w));
  // Starting at the "2", the scan does not take "cd" for a word. "ok" begins at byte 7.
  EXPECT_EQ(w, (WordSpan{7, 2}));
}

}  // namespace
}  // namespace quill::words
