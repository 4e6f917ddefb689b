// Tests of the keyword search that picks follow-up templates.
#include "questions/follow_up_rules.h"

#include <gtest/gtest.h>

#include <vector>

#include "fixed_random.h"

namespace quill::questions {
namespace {

TEST(FollowUpKeywords_, TablesHaveTheirShape) {
  ASSERT_EQ(followUpKeywords().size(), 19u);
  // Each list must begin and end with a blank and have no double blank, so that every word, the
  // first and last included, stands between single blanks. Keep this when adding words.
  for (const FollowUpKeyword& slot : followUpKeywords()) {
    EXPECT_EQ(slot.words.front(), ' ');
    EXPECT_EQ(slot.words.back(), ' ');
    EXPECT_EQ(slot.words.find("  "), std::string_view::npos);
    for (int t : slot.templates) EXPECT_FALSE(followUpTemplate(t).empty()) << t;
  }
  EXPECT_EQ(followUpTemplate(13), "What is intriguing about (0)?");
  EXPECT_EQ(followUpTemplate(57), "Why should (0) be remembered now?");
  // A number without a template gives an empty text, so the loop above also catches a slot that
  // points to such a number.
  EXPECT_EQ(followUpTemplate(44), "");
  EXPECT_EQ(followUpTemplate(58), "");
}

// FixedRandom returns its value modulo the bound, so `r` decides which of the slot's templates is
// taken. The four draws for "He always lies." give 16, 18, 17 and 19: the order in the slot
// counts, not the number of the template.
TEST(FindKeyword_, PicksTemplateByDrawWordAndRest) {
  struct Case {
    const char* answer;
    unsigned r;
    const char* word;
    const char* rest;
    int templateNumber;
  };
  const Case cases[] = {
      {"He always lies.", 0, "always", "lies", 16},
      {"He always lies.", 1, "always", "lies", 18},
      {"He always lies.", 2, "always", "lies", 17},
      {"He always lies.", 3, "always", "lies", 19},
      {"She thinks about her mother.", 0, "about", "her mother", 13},
      {"They drink WINE at dinner.", 2, "WINE", "at dinner", 3},
      {"A poison dart.", 0, "poison", "dart", 9},  // slot 2 wins over slot 0
      {"The plan is to beat-up the guard.", 0, "is", "to beat-up the guard", 50},
      {"The plan is to beat-up the guard.", 1, "is", "to beat-up the guard", 52},
      {"It is about", 0, "is", "about", 50},                        // first word wins
      {"She worries about", 0, "about", "", 13},                    // keyword at the end
      {"Nothing here. Maybe later, , .", 1, "Maybe", "later", 34},  // second sentence
      {"Why? Because!", 0, "Why", "? Because!", 47},                // only "." ends a sentence
      {"I remember,,  ", 0, "remember", ",", 57},                   // first character kept
  };
  for (const Case& c : cases) {
    // The single value repeats for later draws, so "Nothing here. Maybe later" gets r = 1 for its
    // second sentence as well.
    FixedRandom random({c.r});
    const auto match = findKeyword(c.answer, random);
    ASSERT_TRUE(match.has_value()) << c.answer;
    // The word comes back as the writer typed it, so "WINE" keeps its capitals.
    EXPECT_EQ(match->word, c.word) << c.answer;
    EXPECT_EQ(match->rest, c.rest) << c.answer;
    EXPECT_EQ(match->templateNumber, c.templateNumber) << c.answer << " r=" << c.r;
  }
}

TEST(FindKeyword_, FindsNothingWithoutKeywordOrAfterAnEmptySentence) {
  // The first and third answers do hold "because", but an empty sentence before it ends the
  // search. The last two show that whole words are matched: "beat-up" is one word, and "abouts" is
  // not "about".
  const char* answers[] = {
      "Yes.. because I said so.",    "", ".because", "Nothing to see", "beat-up guards",
      "Calls, abouts and becauses.",
  };
  for (const char* answer : answers) {
    FixedRandom random({0});
    EXPECT_FALSE(findKeyword(answer, random).has_value()) << answer;
  }
}

TEST(FindKeyword_, DrawsOncePerSentenceExamined) {
  // The sentence without a keyword uses up the 0 and the second one gets the 3, which gives
  // template 19. If the first sentence took no draw, the 0 would give 16 instead.
  FixedRandom random({0, 3});
  const auto match = findKeyword("No keyword here. He always lies.", random);
  ASSERT_TRUE(match.has_value());
  EXPECT_EQ(match->templateNumber, 19);
  EXPECT_EQ(random.draws(), 2);
}

}  // namespace
}  // namespace quill::questions
