// Asking, replaying, saving and discarding follow-up questions about a session's answer.
#include "questions/follow_up.h"

#include "db/story_operations.h"
#include "db/story_records.h"
#include "questions/placeholders.h"
#include "questions/stored_text.h"

namespace quill::questions {
namespace {

// Runs the chain of follow-up questions behind one answer, each new one built from a keyword in
// the text stored before it. Asking and replaying both end in showFollowUp, which keeps the
// session state and the view in step; saving then stores the reply under the question, ids and
// follow-up number held in the state. Nothing here changes that number, so the caller must set it
// before asking from within a follow-up, replaying or saving.
constexpr std::size_t kComposedLimit = 20000;

// Fills only the key fields; callers add the texts or read them. The number is narrowed to 16
// bits, so it must fit.
db::FollowUpRecord followUpKey(db::DatabaseSet& set, const SessionState& state, int number) {
  db::FollowUpRecord record(set);
  record.question = state.question;
  record.firstId = state.firstId;
  record.secondId = state.secondId;
  record.followUp = static_cast<std::int16_t>(number);
  return record;
}

void showFollowUp(QuestionContext& ctx, SessionState& state, QuestionView& view,
                  std::string question, std::string_view reply) {
  state.questionText = std::move(question);
  view.setQuestionText(state.questionText);
  showAnswerText(view, state, reply);
  // Cleared after both texts are set, so that filling the view does not count as an edit.
  state.modified = false;
  state.inFollowUp = true;
  view.setModified(false);
  view.setHelpContext(followUpHelpContext(ctx.catalogue.storyType()));
  view.setListMode(false);
}

}  // namespace

void showAnswerText(QuestionView& view, SessionState& state, std::string_view text) {
  view.setAnswerText(text);
  // The baseline is read back from the view, not taken from the argument, so any change the view
  // makes to the text is not mistaken for the writer's edit.
  state.shownAnswer = view.answerText();
  trimTrailingSpace(state.shownAnswer);
}

bool answerDiffersFromShown(const QuestionView& view, const SessionState& state) {
  std::string now = view.answerText();
  trimTrailingSpace(now);
  return now != state.shownAnswer;
}

std::string composeFollowUp(db::DatabaseSet& set, std::string_view templ,
                            const KeywordMatch& match) {
  std::string out;
  std::size_t i = 0;
  while (i < templ.size() && out.size() < kComposedLimit) {
    if (templ[i] != '(') {
      out += templ[i++];
      continue;
    }
    const std::size_t close = placeholderNameEnd(templ, i);
    if (close == std::string_view::npos) {
      out += templ[i++];
      continue;
    }
    const std::string_view name = templ.substr(i + 1, close - i - 1);
    // Only the first character decides the two keyword forms: (*) inserts the matched word and (0)
    // the rest of the match.
    if (name.front() == '*') {
      out += match.word;
    } else if (name.front() == '0') {
      out += match.rest;
    } else {
      const Placeholder* placeholder = findPlaceholder(name);
      std::string answer;
      if (placeholder == nullptr || !firstAnswer(set, placeholder->question, &answer)) {
        // An unresolved name stays in the question as written: only the parenthesis is copied
        // here, and the following passes copy the name character by character.
        out += templ[i++];
        continue;
      }
      // For a list question the answer just read only proves that one exists; the inserted text
      // comes from joinListEntries.
      if (isListQuestion(placeholder->question)) {
        std::string names;
        if (!joinListEntries(set, placeholder->question, names)) {
          out += templ[i++];
          continue;
        }
        out += names;
      } else {
        appendInsertion(out, db::shownText(std::move(answer)));
      }
    }
    i = close + 1;
  }
  // The loop tests the size only between steps, so one insertion can overshoot: 19,990 characters
  // plus 50 gives 20,040, cut here to 20,000.
  if (out.size() > kComposedLimit) out.resize(kComposedLimit);
  removeParagraphMarkers(out);
  return out;
}

// Searches the stored text, not what the view holds, so unsaved edits play no part. Each false
// return comes before showFollowUp, leaving state and view as they were.
bool askFollowUp(QuestionContext& ctx, SessionState& state, QuestionView& view) {
  db::DatabaseSet& set = ctx.databases;
  std::string source;
  if (!state.inFollowUp) {
    db::QuestionAnswerRecord answer(set);
    answer.question = state.question;
    answer.firstId = state.firstId;
    answer.secondId = state.secondId;
    if (answer.read() != db::kDone) return false;
    source = std::move(answer.text);
  } else {
    // The state already carries the new number: follow-up 3 is built from the reply to follow-up
    // 2.
    db::FollowUpRecord previous = followUpKey(set, state, state.followUpNumber - 1);
    if (previous.read() != db::kDone) return false;
    source = std::move(previous.reply);
  }
  removeParagraphMarkers(source);
  const std::optional<KeywordMatch> match = findKeyword(source, ctx.random);
  if (!match) return false;
  showFollowUp(ctx, state, view,
               composeFollowUp(set, followUpTemplate(match->templateNumber), *match), "");
  return true;
}

bool showStoredFollowUp(QuestionContext& ctx, SessionState& state, QuestionView& view, int q) {
  db::FollowUpRecord stored = followUpKey(ctx.databases, state, state.followUpNumber);
  // The question comes from q, while the ids and follow-up number still come from the state.
  stored.question = static_cast<std::int16_t>(q);
  if (stored.read() != db::kDone) return false;
  showFollowUp(ctx, state, view, std::move(stored.questionText), stored.reply);
  return true;
}

int saveFollowUpAnswer(QuestionContext& ctx, SessionState& state, QuestionView& view) {
  db::DatabaseSet& set = ctx.databases;
  std::string reply = view.answerText();
  trimTrailingSpace(reply);
  db::FollowUpRecord record = followUpKey(set, state, state.followUpNumber);
  record.questionText = state.questionText;
  record.reply = reply;
  // Checked before anything is discarded, so a reply that is too long leaves the stored follow-ups
  // untouched. The message gets the room left for the reply once the rest of the record is
  // counted.
  if (record.dataSize() > kMaxRecordBytes) {
    ctx.prompter.error(tooLongToStoreMessage(kMaxRecordBytes - (record.dataSize() - reply.size())));
    return kTextTooLong;
  }
  ctx.progress.show("Saving ~AI~ answer...");
  int code = db::kDone;
  // The later ones go first: the discarding walk stops at the first number not stored, so
  // with this one removed before, those after it would stay behind.
  discardFollowUps(set, state.question, state.firstId, state.secondId, state.followUpNumber + 1);
  if (!reply.empty()) {
    code = writeRecord(record);
    if (code == db::kDone) logToDialog(set, {"Quillmate Followup: " + state.questionText, reply});
  } else if (record.seek(record.fullKeyLevel()) == 1) {
    code = record.remove();
  }
  // After a failed write or removal the modified flags and the baseline stay, so the reply still
  // counts as unsaved.
  if (code == db::kDone) {
    state.modified = false;
    state.shownAnswer = std::move(reply);
    view.setModified(false);
  }
  ctx.progress.close();
  return code;
}

void discardFollowUps(db::DatabaseSet& set, int q, std::int16_t firstId, std::int16_t secondId,
                      int from) {
  db::FollowUpRecord record(set);
  record.question = static_cast<std::int16_t>(q);
  record.firstId = firstId;
  record.secondId = secondId;
  if (record.seek(3) != 1) return;
  // Begins at the number the seek found and moves up by one. With 1, 2 and 3 stored and from = 2,
  // it passes over 1, removes 2 and 3, and stops at 4. The bound keeps the narrowing cast in
  // range.
  for (int number = record.followUp; number < 32767; ++number) {
    db::FollowUpRecord step(set);
    step.question = static_cast<std::int16_t>(q);
    step.firstId = firstId;
    step.secondId = secondId;
    step.followUp = static_cast<std::int16_t>(number);
    if (step.seek(step.fullKeyLevel()) != 1) break;
    // A follow-up reply that stays is the writer's own text, shown again, never lost.
    if (number >= from) (void)step.remove();
  }
}

}  // namespace quill::questions
