// Tests of the QuickCheck scores, the appraisal they choose and the summary text.
#include "analysis/quick_check_summary.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "analysis/quick_check_texts.h"
#include "report_fixture.h"

namespace quill::analysis {
namespace {

using testing::ReportFixture;
using Ratings = std::array<std::int16_t, 10>;

class Summary : public ReportFixture {
 protected:
  // A story with the given protagonists against one antagonist, pair k rated ratings[k].
  QuickCheckRatings rated(const std::vector<Ratings>& ratings) {
    // Title and audience go in as answers 1 and 2. The ratings are stored as records before
    // build() runs, so the scores pass through the same loading as a real story's. The name list
    // allows three pairs at most.
    putAnswer(1, 0, 0, "Heat");
    putAnswer(2, 0, 0, "Crime fans");
    const std::uint32_t marco = addCharacter("Marco", "Antagonist");
    const char* names[] = {"Vera", "Tom", "Ann"};
    for (std::size_t k = 0; k < ratings.size(); ++k) {
      putRatings(addCharacter(names[k], "Protagonist"), marco, ratings[k]);
    }
    return QuickCheckRatings::build(set, characters, prompter);
  }
  // Compares whole lines, blanks included, so "Score: 50%" is not found in "Overall Score: 50%".
  static bool has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
};

// Checks the score, the appraisal it picks and the lines that show it. The cases sit at the edges:
// ratings adding up to 991 average 99.1 and count as 99, and 759 gives 75.9, which stays 75 and so
// in appraisal 3 where rounding up would make 76. The two-pair case averages 40 and 60 to 50.
TEST_F(Summary, ScoresChooseTheAppraisalWithFractionsDropped) {
  struct Case {
    std::vector<Ratings> pairs;
    int overall;
    int appraisal;
    bool overallBlock;
  };
  const Case cases[] = {
      {{Ratings{50, 50, 50, 50, 50, 50, 50, 50, 50, 50}}, 50, 2, false},
      {{Ratings{100, 100, 100, 100, 100, 100, 100, 100, 100, 91}}, 99, 5, false},
      {{Ratings{40, 40, 40, 40, 40, 40, 40, 40, 40, 40},
        Ratings{60, 60, 60, 60, 60, 60, 60, 60, 60, 60}},
       50,
       2,
       true},
      {{Ratings{25, 25, 25, 25, 25, 25, 25, 25, 25, 26}}, 25, 1, false},
      {{Ratings{75, 75, 75, 75, 75, 75, 75, 75, 75, 84}}, 75, 3, false},
      {{Ratings{90, 90, 90, 90, 90, 90, 90, 90, 90, 99}}, 90, 4, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.overall);
    // Each case needs a new story, or the characters of the case before would add pairs of their
    // own to the average.
    set.close(db::kStoryDb, false);
    ASSERT_EQ(set.create(db::kStoryDb, kStoryPath, true), db::kDone);
    const QuickCheckRatings r = rated(c.pairs);
    const QuickCheckScores scores = scoreRatings(r);
    EXPECT_EQ(scores.appraisalScore(), c.overall);
    EXPECT_EQ(appraisalNumber(scores.appraisalScore()), c.appraisal);
    const QuickCheckSummary summary = buildSummary(r, "#");
    // The overall block, its heading indented by 30 blanks, belongs to stories with more than one
    // pair; a single pair has just its own "Score:" line.
    EXPECT_EQ(has(summary.lines, std::string(30, ' ') + "Overall Summary"), c.overallBlock);
    if (c.overallBlock) {
      EXPECT_TRUE(has(summary.lines, "Overall Score: " + std::to_string(c.overall) + "%"));
    } else {
      EXPECT_TRUE(has(summary.lines, "Score: " + std::to_string(c.overall) + "%"));
    }
  }
}

TEST_F(Summary, BarsDrawOneShadePerFourPointsAndARatingOfThreeDrawsNone) {
  // The ratings sit around the steps of four: 3 / 4 gives no shade, 4 / 4 and 7 / 4 give one, and
  // 100 / 4 gives the full 25.
  const QuickCheckRatings r = rated({Ratings{3, 4, 100, 0, 50, 50, 50, 50, 50, 7}});
  const QuickCheckSummary summary = buildSummary(r, "#");
  // The name in 30 columns, a blank, the bar, a blank and the rating.
  auto line = [](std::string name, int shades, int rating) {
    name.resize(30, ' ');
    return name + " " + std::string(static_cast<std::size_t>(shades), '#') + " " +
           std::to_string(rating) + "%";
  };
  EXPECT_TRUE(has(summary.lines, line("Protagonist Desire", 0, 3)));
  // The same line as above spelled out, independent of the helper: the 18 letters of the name
  // padded to 30, then the two blanks that surround an empty bar.
  EXPECT_TRUE(has(summary.lines, "Protagonist Desire" + std::string(12, ' ') + "  3%"));
  EXPECT_TRUE(has(summary.lines, line("Protagonist Risk", 1, 4)));
  EXPECT_TRUE(has(summary.lines, line("Protagonist Likability", 25, 100)));
  EXPECT_TRUE(has(summary.lines, line("Antagonist Strength", 0, 0)));
  EXPECT_TRUE(has(summary.lines, line("Take a Friend", 1, 7)));
}

TEST_F(Summary, TextOpensWithTheCentredTitleAndNamesEachPair) {
  const QuickCheckRatings r = rated({Ratings{50, 50, 50, 50, 50, 50, 50, 50, 50, 50},
                                     Ratings{50, 50, 50, 50, 50, 50, 50, 50, 50, 50}});
  const QuickCheckSummary s = buildSummary(r, "#");
  const std::string rule(76, '-');
  const std::string heading = "QuickCheck Summary - Heat";
  // The heading is centred in 80 columns although the rules are 76 wide: its 25 characters leave
  // 55, so 27 blanks go before it.
  const std::vector<std::string> opening = {rule,
                                            rule,
                                            "",
                                            std::string((80 - heading.size()) / 2, ' ') + heading,
                                            "",
                                            rule,
                                            rule,
                                            "",
                                            "Protagonist: Vera",
                                            " Antagonist: Marco",
                                            ""};
  // The next check takes the first 11 lines, so the summary must be at least that long.
  ASSERT_GE(s.lines.size(), opening.size());
  EXPECT_EQ(std::vector<std::string>(s.lines.begin(), s.lines.begin() + 11), opening);
  EXPECT_TRUE(has(s.lines, "Protagonist: Tom"));
  // Both pairs score 50, so the overall score is 50 too. The two lines before the last rule hold a
  // single blank and are not empty.
  const std::vector<std::string> closing = {"", "Overall Score: 50%", " ", " ", rule};
  EXPECT_EQ(std::vector<std::string>(s.lines.end() - 5, s.lines.end()), closing);
  // A score of 50 picks the second appraisal, here already filled in and broken into lines. The
  // protagonists' names are joined into "Vera and Tom" wherever the text speaks of them.
  ASSERT_EQ(s.appraisal.size(), 5u);
  EXPECT_EQ(s.appraisal[0], "Heat shows some strength.  Additional analysis will help improve");
  EXPECT_EQ(s.appraisal[1], "Heat's structure and will aid in escalating Vera and Tom and");
  EXPECT_EQ(s.appraisal[4], "Vera and Tom must \"climb a higher mountain\", the story improves.");
}

TEST(SummaryNames, JoinedWithCommasAndAndBeforeTheLast) {
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{}, ""},
      {{"Vera"}, "Vera"},
      {{"Vera", "Tom"}, "Vera and Tom"},
      {{"Vera", "Tom", "Ann"}, "Vera, Tom and Ann"},
      {{"Vera", "Tom", "Ann", "Bo"}, "Vera, Tom, Ann and Bo"},
  };
  for (const auto& [names, joined] : cases) {
    std::vector<RatedCharacter> characters;
    // The ids are all 1, since the joined text depends on the names and their order alone.
    for (const std::string& n : names) characters.push_back({1, n});
    EXPECT_EQ(joinNames(characters), joined);
  }
}

// appraisalText takes the score, not the appraisal's number, and returns the text with its marks,
// such as (TITLE), not yet replaced. 91 is the first score above the 90 that still gave appraisal
// 4, and 26 the first above the 25 that gave appraisal 1.
TEST(SummaryAppraisal, FifthNamesTheAudience) {
  EXPECT_NE(appraisalText(91).find("Your audience, (AUDIENCE), should relate"), std::string::npos);
  EXPECT_EQ(appraisalText(26).substr(0, 7), "(TITLE)");
  EXPECT_EQ(appraisalText(0).substr(0, 13), "Your analysis");
}

}  // namespace
}  // namespace quill::analysis
