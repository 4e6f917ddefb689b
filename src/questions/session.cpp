// The question session: showing, stepping through and saving questions and their answers.
#include "questions/session.h"

#include <algorithm>

#include "base/notice_numbers.h"
#include "db/story_operations.h"
#include "db/story_records.h"
#include "questions/follow_up.h"
#include "questions/placeholders.h"
#include "questions/stored_text.h"

namespace quill::questions {
namespace {

constexpr const char* kCannotAnalyze = "A plot point cannot be analyzed until it is entered.";
// Code 251 does not fit a signed char, hence the cast. It is a single byte of an 8-bit character
// set, so text holding it is not valid UTF-8.
constexpr char kCheckMark = static_cast<char>(251);

// Answer records are keyed by 16-bit ids while point ids have 32 bits, so only the low half is
// compared. An id of 40000 becomes -25536, and that same signed value has to be used wherever an
// answer about the point is looked up.
std::int16_t low16(std::uint32_t id) { return static_cast<std::int16_t>(id & 0xFFFF); }

// Looks for the point by its complete key without reading its text. The result of seek is compared
// with 1 for a hit, unlike read, which reports success as kDone.
bool pointStored(db::DatabaseSet& set, std::uint32_t id) {
  db::PointRecord point(set);
  point.pointId = id;
  return point.seek(point.fullKeyLevel()) == 1;
}

bool holds(const std::vector<ListEntry>& entries, std::uint32_t id) {
  return std::any_of(entries.begin(), entries.end(),
                     [id](const ListEntry& e) { return e.pointId == id; });
}

bool holds(const std::vector<std::uint32_t>& ids, std::uint32_t id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

// The texts are padded to five characters, so the menu column keeps its width. A number outside 0
// to 3 gives an empty text instead of reading past the table.
std::string_view FollowUpCount::menuText(int n) {
  static constexpr std::string_view kTexts[] = {"None ", "One  ", "Two  ", "Three"};
  return n >= 0 && n <= 3 ? kTexts[n] : "";
}

// Counts what the story holds, not the entries in this window, which may be unsaved. A list that
// cannot be read counts as 0, which makes advance go on to the next question.
int QuestionSession::entryCount(int listQ) const {
  db::PointListRecord list(ctx_.databases);
  list.question = static_cast<std::int16_t>(listQ);
  return list.read() == db::kDone ? list.count : 0;
}

// Expansion does more than fill in the text: it yields firstId and secondId, which key the answer
// record, and the placeholder numbers that reload checks. It must therefore run before an answer
// is loaded or stored, and again whenever the combination or its entries change.
void QuestionSession::expandCurrent() {
  std::string text(ctx_.catalogue.questionText(state_.question));
  const Expansion found =
      expandPlaceholders(ctx_.databases, state_.question, state_.combination, text);
  state_.firstId = found.firstId;
  state_.secondId = found.secondId;
  state_.firstPlaceholder = found.firstPlaceholder;
  state_.secondPlaceholder = found.secondPlaceholder;
  state_.questionText = std::move(text);
  view_.setQuestionText(state_.questionText);
}

void QuestionSession::showQuestion(int q, bool load) {
  if (!isQuestionNumber(q)) return;
  if (load) {
    // This tests the question being left, so it has to come before state_.question is overwritten
    // below. Open editors refer to entries that are about to be cleared.
    if (isListQuestion(state_.question)) view_.closeEntryEditors();
    state_.entries.clear();
    state_.deleted.clear();
    state_.listed.clear();
  }
  state_.question = static_cast<std::int16_t>(q);
  view_.setTitle(questionTitle(q));
  expandCurrent();
  view_.setHelpContext(ctx_.catalogue.helpContext(q));
  // loadAnswer builds its key from the ids that expandCurrent has just found. The modified flag is
  // cleared only afterwards, so filling the memo does not count as a change by the writer.
  if (load) loadAnswer();
  state_.modified = false;
  state_.toldOfOtherSave = false;
  state_.inFollowUp = false;
  state_.followUpNumber = 1;
  state_.listMode = isListQuestion(q);
  view_.setModified(false);
  view_.setListMode(state_.listMode);
  if (state_.listMode) view_.showEntries(state_.entries, 0);
}

// For a list question the answer record carries no text for the memo but still decides whether
// anything is loaded: without it the stored list is not read. saveList keeps the two together by
// ending with storeAnswer("").
void QuestionSession::loadAnswer() {
  state_.listed.clear();
  db::QuestionAnswerRecord answer(ctx_.databases);
  answer.question = state_.question;
  answer.firstId = state_.firstId;
  answer.secondId = state_.secondId;
  const bool stored = answer.read() == db::kDone;
  showAnswerText(view_, state_, stored && !isListQuestion(state_.question) ? answer.text : "");
  if (!stored || !isListQuestion(state_.question)) return;
  db::PointListRecord list(ctx_.databases);
  list.question = state_.question;
  if (list.read() != db::kDone) return;
  for (int i = 0; i < list.count; ++i) {
    // The id is noted before its point is read, so one whose point cannot be read is still known
    // to have been in the list. mergeStoredList then does not mistake it for an entry added
    // elsewhere.
    state_.listed.push_back(list.ids[i]);
    db::PointRecord point(ctx_.databases);
    point.pointId = list.ids[i];
    if (point.read() != db::kDone) continue;
    state_.entries.push_back({list.ids[i], std::move(point.text)});
  }
}

// For a list, the editors must hand over their texts before the flag is read, because setEntryText
// is what sets it. Callers test this before saveAnswer, so an edit still sitting in an editor
// would otherwise be lost on a move.
bool QuestionSession::isModified() {
  if (isListQuestion(state_.question)) {
    view_.commitEntryEditors();
    return state_.modified;
  }
  // A key typed and taken back leaves the answer as it was: nothing to save, and its stored
  // follow-ups stay.
  if (state_.modified && !answerDiffersFromShown(view_, state_)) {
    state_.modified = false;
    view_.setModified(false);
  }
  return state_.modified;
}

void QuestionSession::markModified() {
  state_.modified = true;
  view_.setModified(true);
}

bool QuestionSession::hasUnsavedAnswer() const {
  return !isListQuestion(state_.question) && state_.modified &&
         answerDiffersFromShown(view_, state_);
}

// The ids of a combination are known only after expansion, so each combination is shown in turn
// until its ids match. With 3 primary and 2 secondary entries that is up to 6 attempts; with an
// empty list there are none and the result is false. When nothing matches, the last combination
// tried stays on screen. Each attempt reloads the answer, so unsaved text must be dealt with
// before the call.
bool QuestionSession::showAnswerOf(int q, std::int16_t firstId, std::int16_t secondId) {
  if (!isQuestionNumber(q)) return false;
  const QuestionLink link = questionLink(q);
  int combinations = 1;
  if (link.primaryList != 0 && link.joinAll == 0) {
    combinations = listEntryCount(ctx_.databases, link.primaryList);
    if (link.secondaryList != 0) combinations *= listEntryCount(ctx_.databases, link.secondaryList);
  }
  for (int c = 1; c <= combinations; ++c) {
    state_.combination = static_cast<std::int16_t>(c);
    showQuestion(q, true);
    if (state_.firstId == firstId && state_.secondId == secondId) return true;
  }
  return false;
}

// The question number and its ids are left alone, because the reply belongs to the answer they
// identify; that question has to be current already. From here on inFollowUp sends saveAnswer to
// the follow-up instead of the main answer.
void QuestionSession::showFollowUpAsked(int number, std::string asked) {
  state_.questionText = std::move(asked);
  view_.setQuestionText(state_.questionText);
  showAnswerText(view_, state_, "");
  state_.inFollowUp = true;
  state_.followUpNumber = static_cast<std::int16_t>(number);
  state_.modified = false;
  view_.setModified(false);
  view_.setHelpContext(followUpHelpContext(ctx_.catalogue.storyType()));
  view_.setListMode(false);
}

void QuestionSession::nextQuestion() {
  // The last question goes straight back to question 1, without looking for follow-ups or further
  // combinations. This also keeps advance from showing a number beyond the last one.
  if (state_.question == kQuestionCount) {
    if (isModified() && !saveAnswer()) return;
    state_.combination = 1;
    showQuestion(1, true);
    return;
  }
  // A changed answer may lead to a new follow-up, while an unchanged one replays those already
  // stored. Storing a main answer discards its old follow-ups, so replaying after a save would
  // find none.
  if (isModified()) {
    if (!saveAnswer()) return;
    if (state_.inFollowUp) ++state_.followUpNumber;
    const int count = ctx_.followUps.value();
    // With a setting of 2, follow-up numbers 1 and 2 pass this test; after the second reply the
    // number is 3 and control falls through to advance.
    if (followUpAllowed(state_.question) && count > 0 && count >= state_.followUpNumber &&
        askFollowUp(ctx_, state_, view_)) {
      return;
    }
  } else {
    if (state_.inFollowUp) ++state_.followUpNumber;
    if (showStoredFollowUp(ctx_, state_, view_, state_.question)) return;
  }
  advance();
}

// Goes through the entry combinations of a question before leaving it. With 3 primary and 2
// secondary entries, combinations 1 to 6 are shown; the seventh fails the test and the next
// question starts at 1. The counts are read from the story on each call, so entries saved in the
// meantime are included. A question with joinAll set has a single combination.
void QuestionSession::advance() {
  const QuestionLink link = questionLink(state_.question);
  if (link.primaryList != 0 && link.joinAll == 0) {
    if (link.secondaryList != 0) {
      ++state_.combination;
      const int combinations = listEntryCount(ctx_.databases, link.primaryList) *
                               listEntryCount(ctx_.databases, link.secondaryList);
      if (state_.combination <= combinations) {
        showQuestion(state_.question, true);
        return;
      }
    } else if (state_.combination + 1 <= entryCount(link.primaryList)) {
      ++state_.combination;
      showQuestion(state_.question, true);
      return;
    }
  }
  state_.combination = 1;
  showQuestion(state_.question + 1, true);
}

void QuestionSession::previousQuestion() {
  if (state_.question == 1) return;
  if (isModified() && !saveAnswer()) return;
  // Going back from a follow-up returns to the main answer of the same question and combination.
  // Otherwise, stepping back past combination 1 opens the previous question at its own first
  // combination, not its last.
  if (state_.inFollowUp) {
    showQuestion(state_.question, true);
  } else if (state_.combination < 2) {
    state_.combination = 1;
    showQuestion(state_.question - 1, true);
  } else {
    --state_.combination;
    showQuestion(state_.question, true);
  }
}

void QuestionSession::gotoQuestion(int q) {
  if (!isQuestionNumber(q)) return;
  if (isModified() && !saveAnswer()) return;
  state_.combination = 1;
  showQuestion(q, true);
}

// An id of 0 with a list behind it means that the placeholder has no entry yet, so the answer
// would have nobody to belong to. A character list gets a default character, but a plot point must
// be entered by the writer, so there the save is refused. Questions with joinAll set need no
// single entry and pass at once.
bool QuestionSession::addDefaults() {
  const QuestionLink link = questionLink(state_.question);
  if (link.joinAll != 0) return true;
  bool added = false;
  const struct {
    std::int16_t id;
    std::int16_t list;
  } sides[] = {{state_.firstId, link.primaryList}, {state_.secondId, link.secondaryList}};
  for (const auto& side : sides) {
    if (side.id != 0 || side.list == 0) continue;
    if (isPlotPointListQuestion(side.list)) {
      ctx_.prompter.error(kCannotAnalyze);
      return false;
    }
    if (ctx_.characters.addDefaultCharacter(side.list) == 0) return false;
    added = true;
  }
  // The new characters are the entries of this combination now: show and key the answer
  // by them.
  if (added) expandCurrent();
  return true;
}

// Three kinds of save share this entry point: a follow-up reply, a list, and a free-text answer.
// The editors are asked first, so that saveList works on their latest texts. On false the state
// remains modified, and the navigation methods stay where they are.
bool QuestionSession::saveAnswer() {
  if (isListQuestion(state_.question)) view_.commitEntryEditors();
  if (state_.inFollowUp) {
    const int code = saveFollowUpAnswer(ctx_, state_, view_);
    // A reply that is too long gets no message here but still returns false, so the caller does
    // not move on.
    if (code != db::kDone && code != kTextTooLong) {
      ctx_.prompter.error("Error (" + std::to_string(code) + ") saving the follow-up answer.");
    }
    return code == db::kDone;
  }
  bool ok = true;
  if (isListQuestion(state_.question)) {
    ctx_.progress.show("Saving answer ");
    ok = saveList();
    ctx_.progress.close();
    return ok;
  }
  std::string text = view_.answerText();
  // Trimming comes before both tests below: what it takes off does not count towards the limit,
  // and a text it leaves empty removes the stored answer instead of storing a blank one.
  trimTrailingSpace(text);
  // Refused before anything is written, default characters included: the text stays in the
  // window for the writer to shorten.
  db::QuestionAnswerRecord empty(ctx_.databases);
  // The limit is what remains of a record once the fields of an empty answer are subtracted. A
  // text of exactly that length is still accepted.
  const std::size_t limit = kMaxRecordBytes - empty.dataSize();
  if (text.size() > limit) {
    ctx_.prompter.error(tooLongToStoreMessage(limit));
    return false;
  }
  ctx_.progress.show("Saving answer ");
  if (text.empty()) {
    ok = removeAnswer();
  } else {
    // The order matters: addDefaults may replace ids of 0 with those of new characters, and
    // storeAnswer uses the ids as its key. If a default cannot be made, nothing is stored.
    ok = addDefaults() && storeAnswer(text);
  }
  ctx_.progress.close();
  return ok;
}

// Works in a fixed order: deleted points go first, then changes made elsewhere are merged in, then
// point texts are written, then the list naming them, and last the answer record that marks the
// question as answered. A failure on the way returns false with the earlier steps already in the
// story, so a later save has to be able to run over them again.
bool QuestionSession::saveList() {
  db::DatabaseSet& set = ctx_.databases;
  const int q = state_.question;
  // Deleted ids are added to the loaded ones because the stored list may still name them. If it
  // holds 5 and 6 and the writer deleted 6, the merge would otherwise take 6 for an addition from
  // elsewhere.
  std::vector<std::uint32_t> known = state_.listed;
  for (const ListEntry& gone : state_.deleted) {
    known.push_back(gone.pointId);
    db::PointRecord point(set);
    point.pointId = gone.pointId;
    // What a removal leaves behind belongs to a point no list names any more, whose
    // identifier is never given again: it is never shown, and the list below decides.
    if (point.seek(point.fullKeyLevel()) == 1) (void)point.remove();
    if (isCharacterListQuestion(q)) {
      (void)db::removeProfile(set, gone.pointId);
      (void)db::removePairRatings(set, q, gone.pointId);
    }
    (void)db::discardAnswersAbout(set, low16(gone.pointId), 0);
  }
  state_.deleted.clear();
  // Discarding answers about the removed points can leave other questions without an answer, so
  // their flags are worked out again.
  refreshAnsweredFlags(set, ctx_.catalogue, ctx_.notices);
  if (mergeStoredList(known)) view_.showEntries(state_.entries, 0);

  db::PointListRecord list(set);
  list.question = static_cast<std::int16_t>(q);
  if (state_.entries.empty()) {
    // A list that stays in the story would bring its points back on the next load.
    if (list.seek(list.fullKeyLevel()) == 1) {
      if (const int code = list.remove(); code != db::kDone) {
        ctx_.prompter.error("Error (" + std::to_string(code) + ") saving the list.");
        return false;
      }
    }
    if (!removeAnswerRecord()) return false;
    state_.listed.clear();
    ctx_.notices.notify(notice::CharacterListChanged, q);
    ctx_.catalogue.setAnswered(q, db::isAnswered(set, q));
    ctx_.notices.notify(notice::AnsweredFlagsChanged);
    ctx_.notices.notify(notice::AnswerChanged, noticeInfo());
    return true;
  }
  // Checked after the merge, since entries added elsewhere can push the total over the limit. The
  // loop that fills list.ids has no bounds check of its own and relies on this one.
  if (state_.entries.size() > static_cast<std::size_t>(db::kMaxListEntries)) {
    ctx_.prompter.error(db::maximumEntriesMessage(std::string(questionTitle(q))));
    return false;
  }
  // Entries made in this window reach the story here even when their editor never stored a
  // text, so the list never names a point without one.
  for (const ListEntry& entry : state_.entries) {
    db::PointRecord point(set);
    point.pointId = entry.pointId;
    if (point.read() == db::kDone && point.text == entry.text) continue;
    const int code = db::writePointText(set, entry.pointId, entry.text);
    if (code != db::kDone) {
      ctx_.prompter.error("Error (" + std::to_string(code) + ") saving '" +
                          messageName(entry.text) + "'.");
      return false;
    }
  }
  list.clearData();
  for (const ListEntry& entry : state_.entries) {
    list.ids[list.count++] = entry.pointId;
  }
  const int code = writeRecord(list);
  if (code != db::kDone) {
    ctx_.prompter.error("Error (" + std::to_string(code) + ") saving the list.");
    return false;
  }
  // What was just written becomes the baseline for the next merge, so entries made in this window
  // count as loaded from now on.
  state_.listed.assign(list.ids.begin(), list.ids.begin() + list.count);
  return storeAnswer("");
}

// Suppose 5, 6 and 7 were loaded, 6 was deleted here, 9 was made here, and another window stored
// 5, 7 and 8. The entries 5, 7, 9 become 5, 7, 9, 8: 9 stays because it was never in the loaded
// list, 6 stays out because it is known, and 8 is appended at the end. The writer's own order is
// not disturbed.
bool QuestionSession::mergeStoredList(const std::vector<std::uint32_t>& known) {
  db::DatabaseSet& set = ctx_.databases;
  const std::size_t before = state_.entries.size();
  // An entry this window loaded whose point is gone was deleted elsewhere: it is not put back.
  std::erase_if(state_.entries, [&](const ListEntry& e) {
    return holds(state_.listed, e.pointId) && !pointStored(set, e.pointId);
  });
  bool changed = state_.entries.size() != before;
  // Entries another window or tool added since this one loaded the list stay in it.
  db::PointListRecord stored(set);
  stored.question = state_.question;
  if (stored.read() != db::kDone) return changed;
  for (int i = 0; i < stored.count; ++i) {
    const std::uint32_t id = stored.ids[i];
    if (holds(known, id) || holds(state_.entries, id)) continue;
    db::PointRecord point(set);
    point.pointId = id;
    if (point.read() != db::kDone) continue;
    state_.entries.push_back({id, std::move(point.text)});
    changed = true;
  }
  return changed;
}

// Serves free-text answers and, with an empty text, lists. The record is keyed by question,
// firstId and secondId, so each combination has its own answer. Nothing after the write runs if it
// fails, which leaves the follow-ups and the modified flag as they were.
bool QuestionSession::storeAnswer(const std::string& text) {
  db::DatabaseSet& set = ctx_.databases;
  const int q = state_.question;
  db::QuestionAnswerRecord answer(set);
  answer.question = state_.question;
  answer.firstId = state_.firstId;
  answer.secondId = state_.secondId;
  answer.text = text;
  const int code = writeRecord(answer);
  if (code != db::kDone) {
    ctx_.prompter.error("Error (" + std::to_string(code) + ") saving the answer.");
    return false;
  }
  // Logged once it is stored: the dialog file never holds an answer the story lost.
  const std::string asked = "Quillmate: " + state_.questionText;
  if (isListQuestion(q)) {
    logToDialog(set, {asked});
  } else {
    logToDialog(set, {asked, text});
  }
  // The stored follow-ups were replies to questions about the previous text, so they go with it.
  discardFollowUps(set, q, state_.firstId, state_.secondId, 0);
  // Saved before anyone hears of it: a window that reloads on the notices below and saves
  // first never finds this one still modified, so saves cannot answer each other forever.
  markSaved(text);
  ctx_.catalogue.setAnswered(q, true);
  ctx_.notices.notify(notice::AnsweredFlagsChanged);
  if (isCharacterListQuestion(q)) ctx_.notices.notify(notice::CharacterListChanged, q);
  ctx_.notices.notify(notice::AnswerChanged, noticeInfo());
  return true;
}

void QuestionSession::markSaved(std::string_view text) {
  state_.modified = false;
  state_.shownAnswer = text;
  // Cleared so that a later save in another window is announced again if the writer has made new
  // changes by then.
  state_.toldOfOtherSave = false;
  view_.setModified(false);
}

// Having no stored record counts as success. No notices are sent from here, because the list and
// free-text callers announce different things.
bool QuestionSession::removeAnswerRecord() {
  db::DatabaseSet& set = ctx_.databases;
  db::QuestionAnswerRecord answer(set);
  answer.question = state_.question;
  answer.firstId = state_.firstId;
  answer.secondId = state_.secondId;
  // An answer that stays in the story would come back on the next load: the window keeps
  // its empty text as a change still to save.
  if (answer.seek(answer.fullKeyLevel()) == 1) {
    if (const int code = answer.remove(); code != db::kDone) {
      ctx_.prompter.error("Error (" + std::to_string(code) + ") saving the answer.");
      return false;
    }
  }
  discardFollowUps(set, state_.question, state_.firstId, state_.secondId, 0);
  markSaved("");
  return true;
}

bool QuestionSession::removeAnswer() {
  if (!removeAnswerRecord()) return false;
  ctx_.notices.notify(notice::AnswerChanged, noticeInfo());
  // Answers for the question's other characters may remain: the flag follows the store.
  ctx_.catalogue.setAnswered(state_.question, db::isAnswered(ctx_.databases, state_.question));
  ctx_.notices.notify(notice::AnsweredFlagsChanged);
  return true;
}

void QuestionSession::reloadIfConcerned(int number) { reload(number, state_.question == number); }

// The same question number is not enough: two windows can show one question for different
// characters. Only when both ids match too is it the same answer, whose unsaved text must not
// overwrite the other silently.
void QuestionSession::reloadAfterSave(const QuestionSession& sender) {
  const SessionState& other = sender.state();
  reload(other.question, other.question == state_.question && other.firstId == state_.firstId &&
                             other.secondId == state_.secondId);
}

void QuestionSession::reload(int number, bool sameAnswer) {
  const bool placeholder = state_.firstPlaceholder == number || state_.secondPlaceholder == number;
  const bool own =
      state_.question == number || state_.firstId == number || state_.secondId == number;
  if (!placeholder && !own) return;
  if (isModified()) {
    // The writer's unsaved text is neither thrown away by a reload nor saved over the answer
    // just stored: it stays here, and the writer decides.
    if (sameAnswer) {
      if (!state_.toldOfOtherSave) {
        state_.toldOfOtherSave = true;
        ctx_.prompter.info("'" + std::string(questionTitle(state_.question)) +
                           "' was just saved in another window. This window keeps your unsaved "
                           "text; saving it replaces what was saved there.");
      }
      return;
    }
    // An answer of its own that only mentions the changed one is saved first, then shown
    // with the new text around it.
    if (!saveAnswer()) return;
  }
  // When a list behind a placeholder has changed, the old combination number may mean another
  // entry or lie past the end, so counting starts again at 1. A change to the question itself
  // keeps the combination.
  if (placeholder) state_.combination = 1;
  showQuestion(state_.question, true);
}

// Does not look at the modified flag: unsaved text is replaced by what the story holds.
void QuestionSession::reloadEverything() { showQuestion(state_.question, true); }

int QuestionSession::addEntry(int focus) {
  const int q = state_.question;
  if (!isListQuestion(q)) return -1;
  if (state_.entries.size() >= static_cast<std::size_t>(db::kMaxListEntries)) {
    ctx_.prompter.error(db::maximumEntriesMessage(std::string(questionTitle(q))));
    return -1;
  }
  // The next id is only peeked at here, so a refused entry does not use one up. It is taken once
  // both limits have been passed.
  if (!db::storyPointIdAvailable(ctx_.story.peekPointId())) {
    ctx_.prompter.error(db::kPointIdLimitMessage);
    return -1;
  }
  // The entry goes just behind the focused one: with 5 entries, focus 2 gives position 3 and focus
  // 4 appends at 5. A focus of -1 gives 0, and anything too large is clamped to the end.
  const int at = state_.entries.empty()
                     ? 0
                     : std::clamp(focus + 1, 0, static_cast<int>(state_.entries.size()));
  const std::uint32_t id = ctx_.story.takePointId();
  std::string text = "New " + std::string(questionTitle(q));
  if (isCharacterListQuestion(q)) {
    if (!ctx_.characters.addCharacter(at, q, text, id)) return -1;
  } else {
    text += " plot point";
  }
  state_.entries.insert(state_.entries.begin() + at, ListEntry{id, std::move(text)});
  markModified();
  view_.showEntries(state_.entries, at);
  return at;
}

// Nothing is removed from the story yet. The entry waits in state_.deleted until saveList runs, so
// leaving the list unsaved keeps the point.
bool QuestionSession::deleteEntry(int index) {
  if (index < 0 || index >= static_cast<int>(state_.entries.size())) return false;
  const std::string question =
      "Are you sure you want to delete '" + messageName(state_.entries[index].text) + "'?";
  if (ctx_.prompter.confirm(question) != Answer::Yes) return false;
  state_.deleted.push_back(std::move(state_.entries[index]));
  state_.entries.erase(state_.entries.begin() + index);
  markModified();
  // The focus stays at the same position, or moves to the new last entry when the last one went:
  // deleting index 2 of 3 focuses 1. An emptied list gives -1.
  view_.showEntries(state_.entries, std::min(index, static_cast<int>(state_.entries.size()) - 1));
  return true;
}

// Only the order in the session changes; saveList writes the ids in this order. Moving the first
// entry up or the last one down is refused rather than wrapped round.
int QuestionSession::moveEntry(int index, bool down) {
  const int size = static_cast<int>(state_.entries.size());
  const int to = down ? index + 1 : index - 1;
  if (size < 2 || index < 0 || index >= size || to < 0 || to >= size) return -1;
  std::swap(state_.entries[index], state_.entries[to]);
  markModified();
  view_.showEntries(state_.entries, to);
  return to;
}

// Marks the list as changed even if the text is the same, but saveList compares each text with the
// stored one and skips rewriting those that match.
void QuestionSession::setEntryText(int index, std::string_view text) {
  if (index < 0 || index >= static_cast<int>(state_.entries.size())) return;
  state_.entries[index].text = std::string(text);
  markModified();
  view_.showEntries(state_.entries, index);
}

std::string gotoQuestionRow(const QuestionCatalogue& catalogue, int q, int width) {
  // The braces matter: they build a string of two characters, whereas parentheses would select the
  // constructor taking a repeat count.
  std::string row = catalogue.answered(q) ? std::string{kCheckMark, ' '} : std::string("  ");
  const std::string_view title = questionTitle(q);
  // A width of 20 leaves 18 characters for the title. Below 2 the difference would turn negative
  // and become a huge length once unsigned, so it is held at 0 and only the two leading characters
  // remain.
  row += title.substr(0, static_cast<std::size_t>(std::max(0, width - 2)));
  return row;
}

// Rows count from 0 and questions from 1, so the row of question 72 is 71, giving 7072 for a novel
// and 6072 otherwise.
int gotoQuestionHelpContext(StoryType type, int row) {
  return (type == StoryType::Novel ? 7001 : 6001) + row;
}

}  // namespace quill::questions
