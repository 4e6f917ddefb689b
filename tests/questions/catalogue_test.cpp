// Tests of the fixed catalogue tables and the question texts of both sets.
#include "questions/catalogue.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace quill::questions {
namespace {

// The placeholder names a text carries, in order of occurrence (names in the table only).
std::vector<std::string> placeholdersIn(std::string_view text) {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '(') continue;
    // The search stops at the first ")" or blank, whichever comes first. A name with a blank in
    // it, as in "(MAIN CONFLICT)", therefore ends at the blank and is skipped by the next line, as
    // is a bracket that is never closed.
    const std::size_t close = text.find_first_of(") ", i + 1);
    if (close == std::string_view::npos || text[close] != ')') continue;
    const std::string name(text.substr(i + 1, close - i - 1));
    // Brackets that belong to the prose are dropped here: "protagonist(s)" yields "s", which the
    // table does not hold.
    if (findPlaceholder(name) != nullptr) names.push_back(name);
  }
  return names;
}

// Gives the form used in the tables below, such as "AUDIENCE,TITLE", and an empty string when
// there are no names. A failed comparison then shows both lists in readable form.
std::string joined(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& n : names) out += (out.empty() ? "" : ",") + n;
  return out;
}

// Screenplay placeholders of every question that has any, in order.
const std::map<int, std::string> kScreenplayPlaceholders = {
    {3, "AUDIENCE,TITLE"},
    {4, "TITLE"},
    {5, "TITLE"},
    {6, "TITLE"},
    {7, "TITLE"},
    {8, "TITLE"},
    {9, "TITLE"},
    {11, "TITLE"},
    {12, "TITLE"},
    {15, "TITLE"},
    {16, "TITLE"},
    {17, "PROTAGONIST"},
    {18, "PROTAGONIST"},
    {19, "TITLE,PROTAGONIST"},
    {20, "PROTAGONIST,CONFLICT"},
    {21, "PROTAGONIST,CONFLICT"},
    {22, "PROTAGONIST"},
    {23, "PROTAGONIST"},
    {24, "PROTAGONIST"},
    {25, "AUDIENCE,PROTAGONIST"},
    {26, "TITLE"},
    {27, "ANTAGONIST"},
    {28, "ANTAGONIST"},
    {29, "ANTAGONIST,PROTAGONIST"},
    {30, "PROTAGONIST,PRO-MOTIVATING,ANTAGONIST,ANT-MOTIVATING"},
    {31, "ANTAGONIST,PROTAGONIST"},
    {32, "PROTAGONIST,ANTAGONIST"},
    {33, "ANTAGONIST,PROTAGONIST"},
    {34, "TITLE"},
    {35, "LOVE-INTEREST,PROTAGONIST"},
    {37, "ADDITIONAL-CHARACTER,TITLE"},
    {40, "PLOT-POINT-1,PROTAGONIST"},
    {41, "PROTAGONIST"},
    {42, "PROTAGONIST"},
    {43, "AUDIENCE,PROTAGONIST"},
    {44, "PROTAGONIST,ANTAGONIST"},
    {46, "PLOT-POINT-2,PROTAGONIST"},
    {47, "ANTAGONIST,PROTAGONIST"},
    {48, "PROTAGONIST"},
    {49, "ANTAGONIST"},
    {50, "LOVE-INTEREST"},
    {51, "PROTAGONIST"},
    {52, "PLOT-POINT-3,PROTAGONIST"},
    {53, "LOVE-INTEREST,TITLE"},
    {55, "ACT-3-EVENTS"},
    {56, "TITLE"},
    {57, "PROTAGONIST"},
    {58, "PROTAGONIST,ANTAGONIST"},
    {59, "PROTAGONIST,CONFLICT"},
    {60, "PROTAGONIST"},
    {61, "PROTAGONIST"},
    {62, "ANTAGONIST,TITLE"},
    {63, "PROTAGONIST,ANTAGONIST"},
    {64, "PROTAGONIST"},
    {65, "ANTAGONIST"},
    {66, "PROTAGONIST"},
    {68, "TITLE"},
    {69, "TITLE"},
    {70, "TITLE"},
    {71, "TITLE"},
    {72, "TITLE"},
};

// Where the Novel set differs.
const std::map<int, std::string> kNovelDifferences = {
    {2, "TITLE"},        {39, "TITLE"}, {45, "TITLE"}, {54, "TITLE"}, {51, "TITLE,PROTAGONIST"},
    {59, "PROTAGONIST"},
};

TEST(QuestionTexts_, EveryTextCarriesExactlyItsPlaceholdersInOrder) {
  for (int q = 1; q <= kQuestionCount; ++q) {
    const auto sp = kScreenplayPlaceholders.find(q);
    // A question missing from the table is expected to carry no placeholder, so a new one in its
    // text fails here until the table is changed too.
    const std::string screenplay = sp == kScreenplayPlaceholders.end() ? "" : sp->second;
    const auto nd = kNovelDifferences.find(q);
    // The Novel set falls back on the Screenplay entry unless the differences name the question.
    // Question 39 has no Screenplay entry but expects TITLE in the Novel set; question 59 drops
    // CONFLICT there, because its text says "(MAIN CONFLICT)", which is not a placeholder.
    const std::string novel = nd == kNovelDifferences.end() ? screenplay : nd->second;
    EXPECT_EQ(joined(placeholdersIn(rawQuestionText(StoryType::Screenplay, q))), screenplay)
        << "Screenplay question " << q;
    EXPECT_EQ(joined(placeholdersIn(rawQuestionText(StoryType::Novel, q))), novel)
        << "Novel question " << q;
  }
}

// Checks the raw texts byte by byte, before any names are put in.
TEST(QuestionTexts_, AreNonEmptyPrintableAndBreakLinesWithCrLf) {
  for (StoryType type : {StoryType::Screenplay, StoryType::Novel}) {
    for (int q = 1; q <= kQuestionCount; ++q) {
      const std::string_view text = rawQuestionText(type, q);
      ASSERT_FALSE(text.empty()) << q;
      EXPECT_LT(text.size(), 8192u) << q;
      for (std::size_t i = 0; i < text.size(); ++i) {
        // As an unsigned value, a byte above 126 fails the upper bound below whether the
        // platform's char is signed or not.
        const auto c = static_cast<unsigned char>(text[i]);
        // The two branches check the pair from both sides, so a CR without its LF fails as surely
        // as an LF without its CR. The bounds are tested before the neighbouring byte is read.
        if (c == '\r') {
          EXPECT_TRUE(i + 1 < text.size() && text[i + 1] == '\n') << q;
        } else if (c == '\n') {
          EXPECT_TRUE(i > 0 && text[i - 1] == '\r') << q;
        } else {
          EXPECT_TRUE(c >= 32 && c < 127) << "question " << q << " offset " << i;
        }
      }
    }
  }
}

// Pins chosen texts in full, since the placeholder test above would not notice a changed word.
TEST(QuestionTexts_, QuotedRowsAreWordForWord) {
  struct Row {
    StoryType type;
    int q;
    std::string_view text;
  };
  // Several questions stand here in both sets to hold their small differences: question 40 says
  // "story" in one and "novel" in the other, and question 72 differs by the comma after
  // "paragraphs". The blanks around the placeholders of question 30 are part of the text.
  const Row rows[] = {
      {StoryType::Screenplay, 1, "What is the working title of the story?"},
      {StoryType::Novel, 1, "What is the working title of the novel?"},
      {StoryType::Novel, 2, "Describe (TITLE)'s intended readership."},
      {StoryType::Screenplay, 17, "What is (PROTAGONIST)'s motivating goal?"},
      {StoryType::Novel, 29, "Why does (ANTAGONIST) oppose (PROTAGONIST)?"},
      {StoryType::Screenplay, 40,
       "(PLOT-POINT-1).\r\nDoes this event introduce a character, move the story forward or "
       "propel (PROTAGONIST) into action?"},
      {StoryType::Novel, 40,
       "(PLOT-POINT-1).\r\nDoes this event introduce a character, move the novel forward or "
       "propel (PROTAGONIST) into action?"},
      {StoryType::Screenplay, 30,
       "(PROTAGONIST)'s motivating characteristics are:\r\n        (PRO-MOTIVATING)       \r\n"
       "(ANTAGONIST)'s motivating characteristics are:\r\n        (ANT-MOTIVATING)       \r\n"
       "Are these characteristics opposite of each other?"},
      {StoryType::Novel, 54,
       "Using a separate paragraph for each, list the sequence of events or plot points for the "
       "ending of (TITLE)."},
      {StoryType::Screenplay, 72,
       "In three paragraphs retell (TITLE)'s beginning, middle and end."},
      {StoryType::Novel, 72, "In three paragraphs, retell (TITLE)'s beginning, middle and end."},
  };
  for (const Row& row : rows) EXPECT_EQ(rawQuestionText(row.type, row.q), row.text) << row.q;
  // These two brackets look like placeholders but must stay in the text as they are. The first has
  // a blank in its name and the second holds a name that is not in the table.
  EXPECT_NE(rawQuestionText(StoryType::Novel, 59).find("(MAIN CONFLICT)"), std::string::npos);
  EXPECT_NE(rawQuestionText(StoryType::Screenplay, 34).find("protagonist(s)"), std::string::npos);
}

// The properties of a question come from separate lookups, so a change to one can contradict
// another; this test holds them together.
TEST(QuestionCatalogue_, TablesAgreeOnListsLinksAndFollowUps) {
  int lists = 0;
  for (int q = 1; q <= kQuestionCount; ++q) {
    EXPECT_FALSE(questionTitle(q).empty());
    // A list question must not allow a follow-up. The reverse does not hold: questions 1 and 2 are
    // checked below as refusing one as well.
    if (isListQuestion(q)) {
      ++lists;
      EXPECT_FALSE(followUpAllowed(q)) << q;
    }
    // Zero stands for no link. A primary link may lead to any list question, but a secondary one
    // must lead to a list of characters.
    const QuestionLink link = questionLink(q);
    if (link.primaryList != 0) {
      EXPECT_TRUE(isListQuestion(link.primaryList)) << q;
    }
    if (link.secondaryList != 0) {
      EXPECT_TRUE(isCharacterListQuestion(link.secondaryList)) << q;
    }
  }
  EXPECT_EQ(lists, 8);
  EXPECT_FALSE(followUpAllowed(1));
  EXPECT_FALSE(followUpAllowed(2));
  EXPECT_TRUE(followUpAllowed(3));
  EXPECT_TRUE(followUpAllowed(72));
  EXPECT_EQ(questionTitle(16), "Protagonist(s)");
  // Numbers on either side of the range, 0 and 73, give an empty title instead of failing.
  EXPECT_EQ(questionTitle(0), "");
  EXPECT_EQ(questionTitle(73), "");
  // Question 29 runs over antagonists (26) first and protagonists (16) second; the placeholder
  // tests rely on that order. Question 51 has joinAll set, so it names its characters together in
  // one text.
  EXPECT_EQ(questionLink(29).primaryList, 26);
  EXPECT_EQ(questionLink(29).secondaryList, 16);
  EXPECT_EQ(questionLink(51).joinAll, 1);
}

TEST(QuestionCatalogue_, PlaceholderLookupIsExactAndNamesFitTheirField) {
  EXPECT_EQ(placeholderTable().size(), 13u);
  // The loop guards a limit of 24 characters on the names, so a longer name added to the table
  // fails here.
  for (const Placeholder& p : placeholderTable()) EXPECT_LE(p.name.size(), 24u);
  ASSERT_NE(findPlaceholder("PRO-MOTIVATING"), nullptr);
  EXPECT_EQ(findPlaceholder("PRO-MOTIVATING")->question, 18);
  // The lookup respects case and does not accept part of a name. Both "s", from "protagonist(s)",
  // and an empty name must come back as null, or ordinary brackets would be taken for
  // placeholders.
  EXPECT_EQ(findPlaceholder("title"), nullptr);
  EXPECT_EQ(findPlaceholder("s"), nullptr);
  EXPECT_EQ(findPlaceholder(""), nullptr);
}

// A new catalogue starts with the Screenplay set and with no question answered.
TEST(QuestionCatalogue_, SelectsSetAndHelpContextsAndTracksAnsweredFlags) {
  auto catalogue = buildCatalogue();
  ASSERT_NE(catalogue, nullptr);
  EXPECT_EQ(catalogue->questionText(1), "What is the working title of the story?");
  EXPECT_EQ(catalogue->helpContext(5), 6005);
  // Changing the set switches the texts and the help contexts together: question 5 moves from 6005
  // to 7005. The follow-up context, 7073, has 73 where the others have the question number.
  catalogue->selectQuestionSet(StoryType::Novel);
  EXPECT_EQ(catalogue->questionText(1), "What is the working title of the novel?");
  EXPECT_EQ(catalogue->helpContext(5), 7005);
  EXPECT_EQ(followUpHelpContext(StoryType::Novel), 7073);

  EXPECT_FALSE(catalogue->allAnswered());
  // Setting every flag and then clearing one shows that a single open question is enough to make
  // allAnswered() false, and that clearing 40 leaves its neighbour 41 alone.
  for (int q = 1; q <= kQuestionCount; ++q) catalogue->setAnswered(q, true);
  EXPECT_TRUE(catalogue->allAnswered());
  catalogue->setAnswered(40, false);
  EXPECT_FALSE(catalogue->allAnswered());
  EXPECT_FALSE(catalogue->answered(40));
  EXPECT_TRUE(catalogue->answered(41));
}

}  // namespace
}  // namespace quill::questions
