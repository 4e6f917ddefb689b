// The scale and appraisal tables of QuickCheck, word for word.
#include "analysis/quick_check_texts.h"

#include <array>

namespace quill::analysis {
namespace {

// Holds the wording of the scales and appraisals and picks the appraisal for a score. The order of
// the scales carries meaning: a row's position is the scale index in the rating entries and the
// slot of its rating in a stored record, so moving a row would attach saved ratings to another
// question. Placeholders stay unfilled here; the ring fills those of the questions, the summary
// those of the appraisals. The tables are constant, so the views handed out stay valid.
constexpr std::array<QuickCheckScale, kScaleCount> kScales = {{
    {"Protagonist Desire", "Doesn't Care", "Cares Strongly",
     "How strong is (PROTAGONIST)'s desire to achieve his/her goal?"},
    {"Protagonist Risk", "A bit", "His/Her life", "How much is (PROTAGONIST) willing to risk?"},
    {"Protagonist Likability", "Not at all", "A great deal", "How well do you like (PROTAGONIST)?"},
    {"Antagonist Strength", "None", "Great strength",
     "How much strength does (ANTAGONIST) demonstrate?"},
    {"Pro/Ant Conflict", "Never Clash", "Total War",
     "How strongly is the (PROTAGONIST)/(ANTAGONIST) conflict demonstrated?"},
    {"Protagonist Reward", "Not rewarded", "Greatly rewarded",
     "How well is (PROTAGONIST) rewarded?"},
    {"Effective Action Line", "Paralyzing", "Galvanizing",
     "How effective is the action line of (TITLE)? Please remember, movement (i.e., car chase) "
     "is not action."},
    {"Story's Freshness", "Cliche", "Extremely innovative",
     "How fresh are the story elements in (TITLE)?"},
    {"Satisfaction", "Boring", "Engrossing",
     "How satisfying (i.e., thrilling, dramatic or humorous) is the presentation of (TITLE)?"},
    {"Take a Friend", "Not a chance", "Absolutely",
     "How likely would you be to take your best friend to see (TITLE)?"},
}};

// Ordered from the lowest scores to the highest, as appraisalText() indexes by number. The summary
// splits on the exact pair CR LF, so a lone LF would stay inside a line, and a CR LF at the end
// would add an empty one.
constexpr std::array<std::string_view, 5> kAppraisals = {
    "Your analysis indicates that there are story structure and character\r\n"
    "development problems with (TITLE).  If attention is paid to areas of\r\n"
    "weakness, (PROTAGONIST)'s story will develop.  Be mindful of your\r\n"
    "(AUDIENCE) audience.  Remember, you must present a continuing series\r\n"
    "of escalating conflicts.  (PROTAGONIST) desire something. (ANTAGONIST)\r\n"
    "must be willing to stop (PROTAGONIST) at all cost.  (PROTAGONIST)\r\n"
    "must obtain the goal.  In drama, conflict demands resolution.",

    "(TITLE) shows some strength.  Additional analysis will help improve\r\n"
    "(TITLE)'s structure and will aid in escalating (PROTAGONIST) and\r\n"
    "(ANTAGONIST)'s conflict.  Audience identification with (PROTAGONIST)\r\n"
    "will follow.  Crises are plot turning-points.  Try adding a few.  If\r\n"
    "(PROTAGONIST) must \"climb a higher mountain\", the story improves.",

    "(TITLE) is well on its way to becoming a strong story with\r\n"
    "well-crafted characters in conflict.  Continuing analysis should\r\n"
    "lead to excellent results.  Have you pushed (PROTAGONIST) as far as\r\n"
    "possible?  Can the \"heat be turned up?\"  What can (ANTAGONIST) do\r\n"
    "to make (PROTAGONIST)'s life miserable?",

    "(TITLE) is a strong story platform with compelling characters in\r\n"
    "conflict. Taking another look at (PROTAGONIST) and (ANTAGONIST)'s\r\n"
    "conflict may help you find new insights into your characters and\r\n"
    "their story.",

    "(TITLE) is a powerful story with compelling characters in conflict.\r\n"
    "(PROTAGONIST) is/are strong, active protagonist(s), well matched in\r\n"
    "conflict with (ANTAGONIST).  Your audience, (AUDIENCE), should relate\r\n"
    "well to your characters.",
};

}  // namespace

std::span<const QuickCheckScale> quickCheckScales() { return kScales; }

// Each bound belongs to the lower appraisal: 75 gives 3, 76 and 90 give 4, 91 gives 5. Scores
// outside 0 to 100 still land on 1 or 5, so the result can always be used as an index.
int appraisalNumber(int score) {
  if (score <= 25) return 1;
  if (score <= 50) return 2;
  if (score <= 75) return 3;
  if (score <= 90) return 4;
  return 5;
}

// Numbers start at 1 and the array at 0: a score of 60 is number 3, at index 2.
std::string_view appraisalText(int score) { return kAppraisals[appraisalNumber(score) - 1]; }

}  // namespace quill::analysis
