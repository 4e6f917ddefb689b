// The scores of a QuickCheck and the text of its summary: one bar per rating, a score per
// pair, the averages over every pair, the overall score and the appraisal it selects. The
// summary window shows the text; the QuickCheck report writes it.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/quick_check.h"

namespace quill::analysis {

// Scores in whole numbers, fractions dropped.
struct QuickCheckScores {
  std::vector<int> pairScores;              // the sum of a pair's ten ratings / 10
  std::array<int, kScaleCount> averages{};  // a scale's ratings summed over the pairs / pairs
  int overall = 0;                          // every rating summed / (pairs x 10)
  // The score that selects the appraisal: the pair's when there is one pair, else overall.
  int appraisalScore() const { return pairScores.size() == 1 ? pairScores[0] : overall; }
};
QuickCheckScores scoreRatings(const QuickCheckRatings& ratings);

// Names joined for the appraisal: "A", "A and B", "A, B and C".
std::string joinNames(const std::vector<RatedCharacter>& characters);

struct QuickCheckSummary {
  std::vector<std::string> lines;      // the summary, one entry per line
  std::vector<std::string> appraisal;  // the appraisal's lines, names and title filled in
};

// The summary text of ratings. Each bar is drawn with one `shade` per 4 points of rating
// (the window passes the shade glyph, the report "=").
QuickCheckSummary buildSummary(const QuickCheckRatings& ratings, std::string_view shade);

}  // namespace quill::analysis
