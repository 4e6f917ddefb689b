// Tests of list access and placeholder expansion over a story in memory.
#include "questions/placeholders.h"

#include <gtest/gtest.h>

#include "story_fixture.h"

namespace quill::questions {
namespace {

using testing::StoryFixture;

class Placeholders : public StoryFixture {
 protected:
  // Expands a fresh copy of the raw text for question `q` and combination `c`, counted from 1.
  // `found` is filled when the caller also wants the ids and list questions behind the names.
  std::string expand(int q, int c, Expansion* found = nullptr,
                     StoryType type = StoryType::Screenplay) {
    std::string text(rawQuestionText(type, q));
    const Expansion e = expandPlaceholders(set, q, c, text);
    if (found) *found = e;
    return text;
  }
};

TEST_F(Placeholders, MissingListsAndAnswersLeaveTextAsWritten) {
  Expansion found;
  EXPECT_EQ(expand(17, 1, &found), "What is (PROTAGONIST)'s motivating goal?");
  // Without a list there is no entry, so the id is 0, but the list question, 16, is still
  // reported. The -1 says that the text has no second placeholder.
  EXPECT_EQ(found.firstId, 0);
  EXPECT_EQ(found.firstPlaceholder, 16);
  EXPECT_EQ(found.secondPlaceholder, -1);
  // A missing list counts as one entry, so a loop over the combinations still shows the question
  // once.
  EXPECT_EQ(listEntryCount(set, 16), 1);
  // Starts with some text to show that a failed lookup empties the string and does not leave the
  // old value in it.
  std::string out = "x";
  EXPECT_FALSE(listEntryText(set, 16, 1, out));
  EXPECT_EQ(out, "");
  EXPECT_FALSE(joinListEntries(set, 26, out));

  // TITLE has an answer here, so it is the form alone that keeps these brackets from being filled:
  // a blank inside, an unknown name, small letters, or no closing bracket.
  std::string plain = "Neither (s) nor (TITLE is) nor (UNKNOWN) nor (title) nor (TITLE";
  const std::string before = plain;
  putAnswer(1, 0, 0, "Heat");
  expandPlaceholders(set, 3, 1, plain);
  EXPECT_EQ(plain, before);
}

TEST_F(Placeholders, PairQuestionRunsPrimaryMajorAndJoinedQuestionNamesAll) {
  const auto prot = putList(16, {"A", "B"});
  const auto antg = putList(26, {"X", "Y"});
  struct Row {
    int c;
    const char* text;
    std::uint32_t first, second;
  };
  // The primary list moves slowly and the secondary one fast. With two names in each, c = 3 gives
  // (3 - 1) / 2 = 1, the second antagonist Y, and (3 - 1) % 2 = 0, the first protagonist A.
  const Row rows[] = {{1, "Why does X oppose A?", antg[0], prot[0]},
                      {2, "Why does X oppose B?", antg[0], prot[1]},
                      {3, "Why does Y oppose A?", antg[1], prot[0]},
                      {4, "Why does Y oppose B?", antg[1], prot[1]}};
  for (const Row& row : rows) {
    Expansion found;
    EXPECT_EQ(expand(29, row.c, &found), row.text);
    // putList() hands out 32-bit ids while the expansion holds 16-bit ones, so the expected value
    // is narrowed before comparing.
    EXPECT_EQ(found.firstId, static_cast<std::int16_t>(row.first));
    EXPECT_EQ(found.secondId, static_cast<std::int16_t>(row.second));
    EXPECT_EQ(found.firstPlaceholder, 26);
    EXPECT_EQ(found.secondPlaceholder, 16);
  }
  Expansion found;
  EXPECT_EQ(expand(31, 1, &found),
            "Describe how the skills, desires and strengths of X and Y are equal to, if not "
            "greater than, A and B's.");
  // A joined text stands for no single entry, so both ids are 0.
  EXPECT_EQ(found.firstId, 0);
  EXPECT_EQ(found.secondId, 0);
  // A combination past the lists leaves the placeholders in place.
  EXPECT_EQ(expand(29, 5), "Why does (ANTAGONIST) oppose A?");
}

// Question 51 names all protagonists at once in both sets; the Novel text quotes the title as
// well.
TEST_F(Placeholders, ActListQuestionNamesAllProtagonists) {
  putList(16, {"Ann", "Ben"});
  putAnswer(1, 0, 0, "Heat");
  EXPECT_EQ(expand(51, 1),
            "Using a separate paragraph for each, list the sequence of events or "
            "plot points for ACT IIB that bring Ann and Ben to the crisis.");
  EXPECT_EQ(expand(51, 1, nullptr, StoryType::Novel),
            "Using a separate paragraph for each, list the sequence of events or plot points for "
            "the chapters from the midpoint of Heat to the crisis that Ann and Ben must face.");
}

TEST_F(Placeholders, InsertedAnswersLoseTrailingStopsAndAreCutAt2048) {
  struct Row {
    std::string title;
    std::string shown;
  };
  // Longer than the limit of 2048, so the quoted title is cut there and "... [continued]" is
  // added. In the other rows the trailing stops, commas and line breaks go, and the one stop in
  // the result is the question's own.
  const std::string longTitle(3000, 'T');
  const Row rows[] = {
      {"Heat...,", "Heat"},  {"Heat\r", "Heat"},
      {"He\xFFt", "Het"},  // paragraph markers go
      {"Heat.\xFF", "Heat"}, {longTitle, std::string(2048, 'T') + "... [continued]"},
  };
  for (const Row& row : rows) {
    putAnswer(1, 0, 0, row.title);
    EXPECT_EQ(expand(4, 1), "Briefly describe the beginning, middle and end of " + row.shown + ".")
        << row.title.substr(0, 10);
  }
}

TEST_F(Placeholders, ExpansionStopsGrowingAt19999Characters) {
  putAnswer(1, 0, 0, std::string(3000, 'T'));
  std::string text;
  // One title takes 2048 characters, 15 for "... [continued]" and a blank, 2064 in all. Nine of
  // them make 18576 and a tenth would make 20640, so the limit of 19999 falls inside the tenth.
  for (int i = 0; i < 20; ++i) text += "(TITLE) ";
  expandPlaceholders(set, 4, 1, text);
  EXPECT_EQ(text.size(), 19999u);
  EXPECT_EQ(text.substr(2048, 16), "... [continued] ");
}

TEST_F(Placeholders, AnalysisLineDoesNotEndInTwoStops) {
  // The entry ends in a stop and so does the line of the question that quotes it; the entry's own
  // stop must go, or the line would end in "..".
  const auto acts = putList(39, {"The heist goes wrong."});
  putList(16, {"Ann"});
  Expansion found;
  EXPECT_EQ(expand(40, 1, &found),
            "The heist goes wrong.\r\nDoes this event introduce a character, move the story "
            "forward or propel Ann into action?");
  EXPECT_EQ(found.firstId, static_cast<std::int16_t>(acts[0]));
}

TEST_F(Placeholders, MotivationsComeFromTheCharactersInHand) {
  const auto prot = putList(16, {"Ann"});
  const auto antg = putList(26, {"Xav"});
  // Motives are stored under the id of the character, so expansion must first find which
  // protagonist and antagonist this combination names and then read their answers to 18 and 27.
  // The stop after "Greed" goes, and the blanks around the placeholders stay.
  putAnswer(18, static_cast<std::int16_t>(prot[0]), 0, "Greed.");
  putAnswer(27, static_cast<std::int16_t>(antg[0]), 0, "Pride");
  EXPECT_EQ(expand(30, 1),
            "Ann's motivating characteristics are:\r\n        Greed       \r\n"
            "Xav's motivating characteristics are:\r\n        Pride       \r\n"
            "Are these characteristics opposite of each other?");
}

TEST_F(Placeholders, JoinStopsAt2052Characters) {
  // Joined in full these would be 1500 + 5 + 1500 = 3005 characters. The cut at 2052 leaves 547 of
  // the second name, while listEntryText() below still returns all 1500.
  putList(36, {std::string(1500, 'a'), std::string(1500, 'b')});
  std::string out;
  ASSERT_TRUE(joinListEntries(set, 36, out));
  EXPECT_EQ(out.size(), 2052u);
  EXPECT_EQ(out.substr(1500, 5), " and ");
  EXPECT_EQ(listEntryCount(set, 36), 2);
  ASSERT_TRUE(listEntryText(set, 36, 2, out));
  EXPECT_EQ(out, std::string(1500, 'b'));
  // Entries are numbered from 1, so both 3 and 0 lie outside a list of two.
  EXPECT_FALSE(listEntryText(set, 36, 3, out));
  EXPECT_FALSE(listEntryText(set, 36, 0, out));
}

TEST_F(Placeholders, RefreshSetsFlagsFromAnyAnswerAndNotifies) {
  auto catalogue = buildCatalogue();
  putAnswer(5, 0, 0, "Love");
  // Stored under id 3 and not 0: an answer for any one character is enough to mark the question as
  // answered.
  putAnswer(17, 3, 0, "Win");
  // Set by hand with no answer behind it, to show that the refresh also clears flags and does not
  // merely add them.
  catalogue->setAnswered(6, true);
  refreshAnsweredFlags(set, *catalogue, notices);
  EXPECT_TRUE(catalogue->answered(5));
  EXPECT_TRUE(catalogue->answered(17));
  EXPECT_FALSE(catalogue->answered(6));
  EXPECT_EQ(notices.count(301), 1);
}

}  // namespace
}  // namespace quill::questions
