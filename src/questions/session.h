// The question session behind one question window: which question and combination it shows,
// loading and saving answers and list entries, Next/Previous/Goto, follow-ups, and reloading
// when other windows change what the shown question depends on.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "questions/question_view.h"
#include "questions/session_context.h"
#include "questions/session_state.h"

namespace quill::questions {

class QuestionSession {
 public:
  // ctx and view outlive the session. Nothing is shown until showQuestion.
  QuestionSession(QuestionContext& ctx, QuestionView& view) : ctx_(ctx), view_(view) {}

  const SessionState& state() const { return state_; }
  int question() const { return state_.question; }

  // Makes q the current question at the current combination and, when load, loads its
  // answer (or entries) from the story. Clears the modified and follow-up state.
  void showQuestion(int q, bool load);
  // Next (command 133): saves a modified answer, may ask or replay a follow-up, then moves to
  // the next combination or question; 72 wraps to 1. Stays put when the save was refused.
  void nextQuestion();
  // Previous (command 132): nothing on question 1; else saves a modified answer, leaves a
  // follow-up, or steps back one combination or question.
  void previousQuestion();
  // Goto (broadcasts 239, 366): saves a modified answer, then shows q at combination 1.
  void gotoQuestion(int q);
  // Save (command 140): stores the answer in hand, or the reply to the follow-up in hand.
  // False when nothing could be stored (refused, or a failed write the writer was told of).
  bool saveAnswer();
  // The window's modified flag; entry editors hand their changes over first.
  bool isModified();
  // The writer changed the answer memo.
  void markModified();

  // Notices 241, 242, 361 and 363 carry a question number: reloads when the shown question
  // depends on it. A modified answer is saved first so that the writer's text is kept.
  void reloadIfConcerned(int number);
  // Notice 383: shows the question again with its answer.
  void reloadEverything();

  // List questions. addEntry: a new entry after `focus` (or at the end), a character being
  // added to the story at once; its index, or -1 when the list is full or the story can take
  // no more points (the writer has been told).
  int addEntry(int focus);
  // Asks whether to delete entry index; true when it moved to the deleted entries.
  bool deleteEntry(int index);
  // Moves entry index one place down (down) or up; its new index, or -1 when it cannot move.
  int moveEntry(int index, bool down);
  // An entry editor stored a new text for entry index.
  void setEntryText(int index, std::string_view text);

  // The info of the 241 notices this session sends: the session itself. A window receiving
  // 241 ignores its own and calls reloadIfConcerned with the sender's question().
  std::intptr_t noticeInfo() const { return reinterpret_cast<std::intptr_t>(this); }

 private:
  void expandCurrent();
  void loadAnswer();
  void advance();
  bool addDefaults();
  bool saveList();
  bool storeAnswer(const std::string& text);
  void removeAnswer();
  int entryCount(int listQ) const;

  QuestionContext& ctx_;
  QuestionView& view_;
  SessionState state_;
};

// The Goto Question list: the row of question q for a list of the given width: the check mark
// (code 251) and a blank when q is answered, two blanks otherwise, then the title cut to the
// width less two.
std::string gotoQuestionRow(const QuestionCatalogue& catalogue, int q, int width);
// Help context of row (from 0) of the Goto Question list.
int gotoQuestionHelpContext(StoryType type, int row);

}  // namespace quill::questions
