// The follow-up engine's work on a session: asking a follow-up about the answer in hand,
// replaying stored ones, saving the writer's reply and discarding stored follow-ups.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "questions/follow_up_rules.h"
#include "questions/question_view.h"
#include "questions/session_context.h"
#include "questions/session_state.h"

namespace quill::questions {

// Puts text into the answer memo and remembers what the memo then holds as the answer shown:
// the answer counts as changed only while the memo holds something else.
void showAnswerText(QuestionView& view, SessionState& state, std::string_view text);
// True when the answer memo holds a text other than the answer shown (trailing space aside).
bool answerDiffersFromShown(const QuestionView& view, const SessionState& state);

// Fills a template: (*) the matched word, (0) the rest of its sentence, placeholder names from
// the story ((PROTAGONIST) as all names joined, (AUDIENCE) as its answer); any other name, or
// one without a stored answer, stays as written.
std::string composeFollowUp(db::DatabaseSet& set, std::string_view templ,
                            const KeywordMatch& match);

// Looks for a keyword in the source text (the answer in hand, or the reply to the previous
// follow-up while one is shown) and, on a match, shows the follow-up numbered
// state.followUpNumber with an empty answer. True when a follow-up is now shown.
bool askFollowUp(QuestionContext& ctx, SessionState& state, QuestionView& view);

// Shows stored follow-up (q, firstId, secondId, followUpNumber) with its reply; false when it
// is not stored.
bool showStoredFollowUp(QuestionContext& ctx, SessionState& state, QuestionView& view, int q);

// Stores the reply to the follow-up in hand (a blank reply removes it); later follow-ups of
// the answer are discarded either way, and the reply is logged once it is stored. 0, the store
// code of a failed write, or kTextTooLong for a reply too long for its record (the writer is
// told, nothing is written).
int saveFollowUpAnswer(QuestionContext& ctx, SessionState& state, QuestionView& view);

// Removes the stored follow-ups of answer (q, firstId, secondId) numbered from and higher,
// stepping through consecutive numbers from the first stored one.
void discardFollowUps(db::DatabaseSet& set, int q, std::int16_t firstId, std::int16_t secondId,
                      int from);

}  // namespace quill::questions
