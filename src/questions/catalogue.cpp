// Fixed tables of the question catalogue: titles, links, follow-up flags and placeholders.
#include "questions/catalogue.h"

#include "questions/question_texts.h"

namespace quill::questions {
namespace {

// Serves constant question data through lookups keyed by question number, where slot 0 is an empty
// filler so that a number indexes its table directly. Titles and raw texts are range-checked
// before indexing, and the link lookup falls back to zeros. The tables refer to each other only by
// number, so renumbering a question means changing titles, links, placeholders, the list
// predicates and the follow-up switch together. The only state that changes is in
// QuestionCatalogue: its story type, which picks the text set, and its answered flags.
constexpr std::array<std::string_view, kQuestionCount + 1> kTitles = {
    "",
    "Title",
    "Intended Audience",
    "Audience Response",
    "Beginning Middle And End",
    "Theme",
    "Premise",
    "Genre And Tone",
    "Time Story Takes Place",
    "Where Story Takes Place",
    "Locations (Specific)",
    "Main Conflict",
    "Plot",
    "What Is At Stake",
    "Point Of Attack",
    "Inciting Action",
    "Protagonist(s)",
    "Protag - Goal",
    "Protag - Motivating Characteristics",
    "Protag - Story",
    "Protag - Conflict Resolution",
    "Protag - Ticking Clock",
    "Protag - Positive Traits",
    "Protag - Crucial Actions",
    "Protag - Flaw",
    "Protag - Why Will Audience Identify",
    "Antagonist(s)",
    "Antag - Motivating Characteristics",
    "Antag - Strength Demonstrated",
    "Protag/Antag - Rivalry",
    "Protag/Antag - Opposite Motivations",
    "Antag - Dominance",
    "Protag/Antag - Unbreakable Bond",
    "Antag - Confidence",
    "Love Interest(s)",
    "What Love Interest Offers",
    "Additional Character(s)",
    "Additional Character(s) - Importance",
    "Plot Complications",
    "ACT I",
    "ACT I - Analysis",
    "ACT I - Conflict",
    "Subplots",
    "Audience Knowledge",
    "Protag - Action to Overcome Antag",
    "ACT IIA",
    "ACT IIA - Analysis",
    "ACT IIA - Hurdles",
    "Protag - Reality",
    "Antag - Reality",
    "Love Interest - Reality",
    "ACT IIB",
    "ACT IIB - Analysis",
    "Midpoint Relationships",
    "ACT III",
    "ACT III - Analysis",
    "Peripety",
    "Protag - Victory Worthwhile",
    "Protag/Antag - Talents",
    "Protag - Resolution of Conflict",
    "Protag - Solution",
    "Protag - GROWTH",
    "Antag - CHANGE",
    "Protag - Gone The Limit",
    "Victory Analysis",
    "Antag - Comeuppance",
    "Protag - Reward",
    "Credible Resolution",
    "Unity Review",
    "Predictability Avoidance",
    "Why This Story",
    "Landmark Sequences",
    "Synopsis",
};

// Questions not listed run over no list.
struct LinkRow {
  int question;
  QuestionLink link;
};
// Every nonzero list number here satisfies isListQuestion. Questions 29 and 31 both name lists 26
// and 16, but only 31 sets joinAll. The search is linear and takes the first match, so row order
// is free and a second row for the same question would be ignored.
constexpr LinkRow kLinks[] = {
    {17, {16, 0, 0}},  {18, {16, 0, 0}},  {19, {16, 0, 0}},  {20, {16, 0, 0}},  {21, {16, 0, 0}},
    {22, {16, 0, 0}},  {23, {16, 0, 0}},  {24, {16, 0, 0}},  {25, {16, 0, 0}},  {27, {26, 0, 0}},
    {28, {26, 0, 0}},  {29, {26, 16, 0}}, {30, {26, 16, 0}}, {31, {26, 16, 1}}, {32, {26, 16, 1}},
    {33, {26, 16, 1}}, {35, {34, 16, 1}}, {37, {36, 0, 0}},  {40, {39, 16, 0}}, {41, {16, 0, 0}},
    {42, {16, 0, 0}},  {43, {16, 0, 0}},  {44, {26, 16, 1}}, {46, {45, 16, 0}}, {47, {26, 16, 1}},
    {48, {16, 0, 0}},  {49, {26, 0, 0}},  {50, {34, 0, 0}},  {51, {16, 0, 1}},  {52, {51, 16, 0}},
    {53, {34, 0, 0}},  {55, {54, 0, 0}},  {57, {16, 0, 0}},  {58, {26, 16, 1}}, {59, {16, 0, 0}},
    {60, {16, 0, 0}},  {61, {16, 0, 0}},  {62, {26, 0, 0}},  {63, {26, 16, 1}}, {64, {16, 0, 0}},
    {65, {26, 0, 0}},  {66, {16, 0, 0}},
};

// The end entry must stay last and single: findPlaceholder stops at the first question number 0,
// and placeholderTable drops exactly one entry from the tail.
constexpr std::array<Placeholder, 14> kPlaceholders = {{
    {"TITLE", 1},
    {"AUDIENCE", 2},
    {"PROTAGONIST", 16},
    {"LOVE-INTEREST", 34},
    {"ADDITIONAL-CHARACTER", 36},
    {"ANTAGONIST", 26},
    {"CONFLICT", 11},
    {"PLOT-POINT-1", 39},
    {"PLOT-POINT-2", 45},
    {"PLOT-POINT-3", 51},
    {"ACT-3-EVENTS", 54},
    {"PRO-MOTIVATING", 18},
    {"ANT-MOTIVATING", 27},
    {"", 0},  // end of table
}};

}  // namespace

bool isCharacterListQuestion(int q) { return q == 16 || q == 26 || q == 34 || q == 36; }
bool isPlotPointListQuestion(int q) { return q == 39 || q == 45 || q == 51 || q == 54; }
// composeFollowUp relies on this to choose between joining a list's entries and inserting one
// answer, so a new list question must be added to one of the two predicates.
bool isListQuestion(int q) { return isCharacterListQuestion(q) || isPlotPointListQuestion(q); }

std::string_view questionTitle(int q) { return isQuestionNumber(q) ? kTitles[q] : ""; }

QuestionLink questionLink(int q) {
  for (const LinkRow& row : kLinks) {
    if (row.question == q) return row.link;
  }
  // Reached both by valid questions without a row, such as 1, and by numbers out of range, such as
  // 99; callers cannot tell the two apart.
  return {0, 0, 0};
}

// The refused numbers are 1, 2 and the eight list questions, so a new list question needs a case
// here too. Question 17 reaches the default and gives true; 0 and 73 reach it and give false.
bool followUpAllowed(int q) {
  switch (q) {
    case 1:
    case 2:
    case 16:
    case 26:
    case 34:
    case 36:
    case 39:
    case 45:
    case 51:
    case 54:
      return false;
    default:
      return isQuestionNumber(q);
  }
}

std::string_view rawQuestionText(StoryType type, int q) {
  if (!isQuestionNumber(q)) return "";
  // Any type value other than Novel selects the screenplay texts.
  return type == StoryType::Novel ? kNovelTexts[q] : kScreenplayTexts[q];
}

// The result points into the constant table, so it stays valid and must not be freed. The cap of
// 20 has no effect on 14 entries, but a table grown beyond it would be searched only in part.
const Placeholder* findPlaceholder(std::string_view name) {
  // The end entry has an empty name, which never equals a collected name worth looking up.
  for (std::size_t i = 0; i < kPlaceholders.size() && i < 20; ++i) {
    if (kPlaceholders[i].question == 0) break;
    if (kPlaceholders[i].name == name) return &kPlaceholders[i];
  }
  return nullptr;
}

std::span<const Placeholder> placeholderTable() {
  return std::span<const Placeholder>(kPlaceholders.data(), kPlaceholders.size() - 1);
}

// There is no range check: Novel question 17 gives 7017, and a number out of range still gives a
// sum.
int questionHelpContext(StoryType type, int q) {
  return (type == StoryType::Novel ? 7000 : 6000) + q;
}
// 73 is one past the last question, so this context never collides with a question's own; a 73rd
// question would break that.
int followUpHelpContext(StoryType type) { return questionHelpContext(type, 73); }

void QuestionCatalogue::setAnswered(int q, bool on) {
  if (isQuestionNumber(q)) answered_[q] = on;
}

// Starts at 1 because setAnswered never sets slot 0; including it would make the result false for
// every story.
bool QuestionCatalogue::allAnswered() const {
  for (int q = 1; q <= kQuestionCount; ++q) {
    if (!answered_[q]) return false;
  }
  return true;
}

// Leaves the story type alone; selectQuestionSet changes that separately.
void QuestionCatalogue::clearAnswered() { answered_.fill(false); }

std::unique_ptr<QuestionCatalogue> buildCatalogue() {
  return std::make_unique<QuestionCatalogue>();
}

}  // namespace quill::questions
