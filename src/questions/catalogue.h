// The fixed body of 72 questions: titles, the two text sets, the lists each question runs over,
// follow-up permission, the placeholder table, and the per-story answered flags.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

namespace quill::questions {

inline constexpr int kQuestionCount = 72;

enum class StoryType : std::uint16_t { Screenplay = 0, Novel = 1 };

// Which answer lists a question runs over. primaryList and secondaryList are list question
// numbers or 0; joinAll 1 means the question is asked once with every entry joined.
struct QuestionLink {
  std::int16_t primaryList;
  std::int16_t secondaryList;
  std::int16_t joinAll;
};

// A placeholder name and the question whose answer (or list) it stands for.
struct Placeholder {
  std::string_view name;
  std::int16_t question;
};

// True when q is 1..72.
constexpr bool isQuestionNumber(int q) { return q >= 1 && q <= kQuestionCount; }
// 16, 26, 34, 36: protagonists, antagonists, love interests, additional characters.
bool isCharacterListQuestion(int q);
// 39, 45, 51, 54: the plot points of ACT I, ACT IIA, ACT IIB and ACT III.
bool isPlotPointListQuestion(int q);
bool isListQuestion(int q);

// The title shared by both story types; empty outside 1..72.
std::string_view questionTitle(int q);
// The lists question q runs over; all zero outside 1..72.
QuestionLink questionLink(int q);
// False for the questions that never get follow-up questions (and outside 1..72).
bool followUpAllowed(int q);
// The raw text of question q in the given set (CR LF between lines); empty outside 1..72.
std::string_view rawQuestionText(StoryType type, int q);
// Looks a name up in the placeholder table (exact, case matters); null when unknown.
const Placeholder* findPlaceholder(std::string_view name);
// The placeholder table in its fixed order.
std::span<const Placeholder> placeholderTable();

// Help contexts of question q: 6000 + q (Screenplay) or 7000 + q (Novel).
int questionHelpContext(StoryType type, int q);
// The help context shared by follow-up questions: 6073 or 7073.
int followUpHelpContext(StoryType type);

// The catalogue as the running program holds it: the current question set and the answered
// flags of the open story. Built once at start-up by buildCatalogue.
class QuestionCatalogue {
 public:
  // Makes the Screenplay or Novel texts current; called when a story is created or opened.
  void selectQuestionSet(StoryType type) { type_ = type; }
  StoryType storyType() const { return type_; }
  // The raw text of q in the current set.
  std::string_view questionText(int q) const { return rawQuestionText(type_, q); }
  int helpContext(int q) const { return questionHelpContext(type_, q); }

  // Answered flags (per story): set when the story holds any answer of the question.
  bool answered(int q) const { return isQuestionNumber(q) && answered_[q]; }
  void setAnswered(int q, bool on);
  // True when all 72 questions are answered.
  bool allAnswered() const;
  void clearAnswered();

 private:
  StoryType type_ = StoryType::Screenplay;
  std::array<bool, kQuestionCount + 1> answered_{};
};

// Builds the catalogue in its start-up state (Screenplay set, nothing answered). Never fails;
// the caller still checks for null as start-up aborts on a failed build.
std::unique_ptr<QuestionCatalogue> buildCatalogue();

}  // namespace quill::questions
