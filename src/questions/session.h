// The question session behind one question window: which question and combination it shows,
// loading and saving answers and list entries, Next/Previous/Goto, follow-ups, and reloading
// when other windows change what the shown question depends on.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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
  // Save (command 140): stores the answer in hand, or the reply to the follow-up in hand, and
  // then logs it. A text too long for its record is refused before anything is written. False
  // when nothing could be stored (refused, or a failed write the writer was told of); the
  // text then stays in the window, still modified.
  bool saveAnswer();
  // The window's modified flag: set while the answer memo holds a text other than the answer
  // shown (a key typed and taken back clears it). Entry editors hand their changes over first.
  bool isModified();
  // The writer changed the answer memo.
  void markModified();
  // True while the answer memo (of a free-text question or a follow-up) holds a text other
  // than the stored one. Unlike isModified, it changes nothing and asks no editor.
  bool hasUnsavedAnswer() const;

  // Recovery. Shows the combination of question q whose answer carries the qualifiers
  // (firstId, secondId) with its stored answer; false when the story has no such combination
  // (its character or plot point is gone).
  bool showAnswerOf(int q, std::int16_t firstId, std::int16_t secondId);
  // Puts the follow-up numbered `number`, as it was asked, in place of the question shown,
  // with an empty reply; the next save stores what the memo then holds as its reply.
  void showFollowUpAsked(int number, std::string asked);

  // Notices 242, 361 and 363 carry a question number: reloads when the shown question depends
  // on it. A modified answer of the changed question itself is kept, not reloaded, and the
  // writer is told once; a modified answer that only depends on it is saved first.
  void reloadIfConcerned(int number);
  // Notice 241 from another window's session, which has just stored its answer: as
  // reloadIfConcerned with its question, the kept text being the one of the same answer.
  void reloadAfterSave(const QuestionSession& sender);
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
  // 241 ignores its own and calls reloadAfterSave with the sender.
  std::intptr_t noticeInfo() const { return reinterpret_cast<std::intptr_t>(this); }

 private:
  void expandCurrent();
  void loadAnswer();
  void advance();
  bool addDefaults();
  bool saveList();
  // Puts back into the entries what changed in the stored list since it was loaded: entries
  // added elsewhere are kept, entries deleted elsewhere go. `known` holds every ID this window
  // loaded or deleted. True when the entries changed.
  bool mergeStoredList(const std::vector<std::uint32_t>& known);
  bool storeAnswer(const std::string& text);
  void markSaved(std::string_view text);
  // Remove the answer being edited and its follow-ups; false, after its message, when the
  // answer could not be removed (the window keeps its change).
  [[nodiscard]] bool removeAnswerRecord();
  [[nodiscard]] bool removeAnswer();
  void reload(int number, bool sameAnswer);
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
