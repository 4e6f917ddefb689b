// The fixed texts of QuickCheck: the ten rating scales with their labels and questions, the
// five appraisals chosen by the score, and the messages the rating dialog shows.
#pragma once

#include <span>
#include <string_view>

namespace quill::analysis {

inline constexpr int kScaleCount = 10;
// Field sizes of a scale: a name of up to 39 characters, labels of up to 29, a question of up
// to 254 (the question keeps within its field once its placeholders are filled).
inline constexpr std::size_t kScaleQuestionLimit = 254;

// One rating scale. The question may hold (PROTAGONIST), (ANTAGONIST) and (TITLE).
struct QuickCheckScale {
  std::string_view name;
  std::string_view lowLabel;
  std::string_view highLabel;
  std::string_view question;
};

// The ten scales in rating order.
std::span<const QuickCheckScale> quickCheckScales();

// The appraisal for a score: the first for 25 or less, then 26-50, 51-75, 76-90 and above 90.
// Lines are separated by CR LF; (TITLE), (AUDIENCE), (PROTAGONIST) and (ANTAGONIST) are
// filled by the summary.
std::string_view appraisalText(int score);
// 1 to 5: which appraisal a score selects.
int appraisalNumber(int score);

inline constexpr std::string_view kDefaultProtagonistsNotSaved =
    "No protagonist defined, results will not be saved.";
inline constexpr std::string_view kDefaultAntagonistsNotSaved =
    "No antagonist defined, results will not be saved.";
inline constexpr std::string_view kSaveFailedQuitAnyway = "Error saving scores!  Quit anyway?";
inline constexpr std::string_view kNoTitle = "<No title>";
inline constexpr std::string_view kNoAudience = "<No audience>";
inline constexpr std::string_view kSubstituteProtagonist = "Protagonist";
inline constexpr std::string_view kSubstituteAntagonist = "Antagonist";
inline constexpr std::string_view kUnknownName = "??";
inline constexpr std::string_view kSummaryTitle = "QuickCheck Summary";

}  // namespace quill::analysis
