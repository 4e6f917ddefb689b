// Scores and the summary text of QuickCheck.
#include "analysis/quick_check_summary.h"

#include <cstddef>

#include "analysis/quick_check_texts.h"
#include "analysis/report_text.h"

namespace quill::analysis {
namespace {

// Turns a set of ratings into whole-number scores and lines of text. buildSummary() takes the
// scores from scoreRatings() once, lays out a block per pair, adds the averages unless there is
// exactly one pair, and fills in the appraisal the score selects. The ratings are only read, so
// the window and the report differ in nothing but the shade they pass.
constexpr std::size_t kRuleWidth = 76;
constexpr std::size_t kScreenWidth = 80;
constexpr std::size_t kScaleNameWidth = 30;
constexpr std::size_t kOverallIndent = 30;

// "%-30s %s" with the scale's name and the bar followed by " N%".
std::string scaleLine(int scale, int rating, std::string_view shade) {
  std::string line(quickCheckScales()[static_cast<std::size_t>(scale)].name);
  // A name longer than the column is not cut; it pushes its bar to the right.
  if (line.size() < kScaleNameWidth) line.append(kScaleNameWidth - line.size(), ' ');
  line += ' ';
  // Whole division drops the remainder: 50 draws 12 marks, 100 draws 25 and 3 draws none.
  for (int i = 0; i < rating / 4; ++i) line += shade;
  line += ' ' + std::to_string(rating) + '%';
  return line;
}

std::vector<std::string> splitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end = text.find("\r\n"); end != std::string_view::npos;
       end = text.find("\r\n", start)) {
    lines.emplace_back(text.substr(start, end - start));
    start = end + 2;
  }
  // What follows the last CR LF is added even when empty, so a text ending in CR LF yields a final
  // empty line and an empty text yields one line.
  lines.emplace_back(text.substr(start));
  return lines;
}

}  // namespace

// Each figure is divided from its own full sum, never from rounded scores. Two pairs summing to
// 509 and 519 score 50 and 51, whose average would drop to 50, but overall is 1028 / 20 = 51.
QuickCheckScores scoreRatings(const QuickCheckRatings& ratings) {
  QuickCheckScores scores;
  const std::size_t pairs = ratings.pairCount();
  std::array<int, kScaleCount> sums{};
  int total = 0;
  for (std::size_t k = 0; k < pairs; ++k) {
    int sum = 0;
    for (const RatingEntry& e : ratings.pair(k)) {
      sum += e.rating;
      sums[static_cast<std::size_t>(e.scale)] += e.rating;
    }
    scores.pairScores.push_back(sum / kScaleCount);
    total += sum;
  }
  // Avoids dividing by zero; averages and overall stay 0.
  if (pairs == 0) return scores;
  const int n = static_cast<int>(pairs);
  for (std::size_t s = 0; s < sums.size(); ++s) scores.averages[s] = sums[s] / n;
  scores.overall = total / (n * kScaleCount);
  return scores;
}

std::string joinNames(const std::vector<RatedCharacter>& characters) {
  std::string out;
  for (std::size_t i = 0; i < characters.size(); ++i) {
    if (i > 0) out += i + 1 == characters.size() ? " and " : ", ";
    out += characters[i].name;
  }
  return out;
}

QuickCheckSummary buildSummary(const QuickCheckRatings& ratings, std::string_view shade) {
  const QuickCheckScores scores = scoreRatings(ratings);
  const std::string rule(kRuleWidth, '-');
  QuickCheckSummary summary;
  auto& lines = summary.lines;

  const std::string heading = std::string(kSummaryTitle) + " - " + ratings.title();
  const std::size_t width = characterCount(heading);
  // Width is counted in characters, since a title may hold multi-byte letters. A heading of 40
  // gets 20 spaces; one of 80 or more gets none, and the test keeps the unsigned subtraction from
  // wrapping.
  const std::size_t indent = width < kScreenWidth ? (kScreenWidth - width) / 2 : 0;
  lines.insert(lines.end(),
               {rule, rule, "", std::string(indent, ' ') + heading, "", rule, rule, ""});

  for (std::size_t k = 0; k < ratings.pairCount(); ++k) {
    const auto pair = ratings.pair(k);
    lines.push_back("Protagonist: " + std::string(ratings.protagonistName(pair[0].protagonistId)));
    lines.push_back(" Antagonist: " + std::string(ratings.antagonistName(pair[0].antagonistId)));
    lines.emplace_back();
    for (const RatingEntry& e : pair) lines.push_back(scaleLine(e.scale, e.rating, shade));
    lines.insert(lines.end(),
                 {"", "Score: " + std::to_string(scores.pairScores[k]) + "%", "", rule, ""});
  }

  // With a single pair the averages would only repeat that pair's own ratings.
  if (ratings.pairCount() != 1) {
    const std::string indentation(kOverallIndent, ' ');
    lines.push_back(indentation + "Overall Summary");
    lines.push_back(indentation + std::string(15, '_'));
    lines.emplace_back();
    for (int s = 0; s < kScaleCount; ++s) {
      lines.push_back(scaleLine(s, scores.averages[static_cast<std::size_t>(s)], shade));
    }
    lines.insert(lines.end(),
                 {"", "Overall Score: " + std::to_string(scores.overall) + "%", " ", " ", rule});
  }

  const std::string protagonists = joinNames(ratings.protagonists());
  const std::string antagonists = joinNames(ratings.antagonists());
  // The template is split before names go in, so long names lengthen a line and nothing is wrapped
  // again.
  for (const std::string& line : splitLines(appraisalText(scores.appraisalScore()))) {
    summary.appraisal.push_back(fillPlaceholders(line, {{"(TITLE)", ratings.title()},
                                                        {"(AUDIENCE)", ratings.audience()},
                                                        {"(PROTAGONIST)", protagonists},
                                                        {"(ANTAGONIST)", antagonists}}));
  }
  return summary;
}

}  // namespace quill::analysis
