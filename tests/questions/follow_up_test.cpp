// Tests of composing, storing and discarding follow-up questions.
#include "questions/follow_up.h"

#include <gtest/gtest.h>

#include "session_fixture.h"

namespace quill::questions {
namespace {

using testing::SessionFixture;

// Helpers that write and read follow-up records directly in the story's set, so that the tests can
// prepare a run of follow-ups and check what is left without going through the code under test.
class FollowUps : public SessionFixture {
 protected:
  // A record is found by its question, the id of the character or entry, and its number. The text
  // "Asked n" marks it as untouched. A failed ASSERT leaves this helper but not the test that
  // called it.
  void putFollowUp(int q, std::int16_t first, int number, const std::string& reply) {
    db::FollowUpRecord f(set);
    f.question = static_cast<std::int16_t>(q);
    f.firstId = first;
    f.followUp = static_cast<std::int16_t>(number);
    f.questionText = "Asked " + std::to_string(number);
    f.reply = reply;
    ASSERT_EQ(f.add(), db::kDone);
  }
  // Any result other than kDone counts as missing.
  bool hasFollowUp(int q, std::int16_t first, int number) {
    db::FollowUpRecord f(set);
    f.question = static_cast<std::int16_t>(q);
    f.firstId = first;
    f.followUp = static_cast<std::int16_t>(number);
    return f.read() == db::kDone;
  }
  // Goes the whole way from an answer to the composed question: the keyword search picks a
  // template with draw `r`, then the template is filled from the match and the story. Without a
  // match it reports a failure and returns an empty string.
  std::string composeFor(const char* answer, unsigned r) {
    FixedRandom draw({r});
    const auto match = findKeyword(answer, draw);
    EXPECT_TRUE(match.has_value()) << answer;
    return match ? composeFollowUp(set, followUpTemplate(match->templateNumber), *match) : "";
  }
};

TEST_F(FollowUps, ComposesFromTheAnswerAndTheStory) {
  EXPECT_EQ(composeFor("She thinks about her mother.", 0), "What is intriguing about her mother?");
  // With the keyword at the end of the answer the rest is empty, and the blank before the question
  // mark stays.
  EXPECT_EQ(composeFor("She worries about", 0), "What is intriguing about ?");
  // The story has no protagonists yet, so the placeholder is left as written; the same answer is
  // composed again below, once the list exists.
  EXPECT_EQ(composeFor("They drink WINE at dinner.", 2),
            "How does WINE propel (PROTAGONIST) into action?");
  EXPECT_EQ(composeFor("The plan is to beat-up the guard.", 0),
            "What would (PROTAGONIST) think about to beat-up the guard?");
  putList(16, {"Ann", "Ben"});
  // The paragraph marker \xFF and the trailing comma and stop must go before the answer is put
  // inside a sentence, leaving "Teenagers".
  putAnswer(2, 0, 0, "Teenagers,\xFF.");
  EXPECT_EQ(composeFor("They drink WINE at dinner.", 2),
            "How does WINE propel Ann and Ben into action?");
  EXPECT_EQ(composeFor("A drug deal.", 1),
            "How do you think Teenagers will respond to this use of drugs?");
  EXPECT_EQ(composeFor("A poison dart.", 1),
            "How does this violence propel Ann and Ben into action?");
}

TEST_F(FollowUps, BlankReplyToTheFirstRemovesAllLaterOnes) {
  for (int n = 1; n <= 3; ++n) putFollowUp(17, 4, n, "Reply " + std::to_string(n));
  // Same question and number but another character's id, 5 instead of 4: this record must survive
  // the removal.
  putFollowUp(17, 5, 1, "Another character's");
  SessionState state;
  state.question = 17;
  state.firstId = 4;
  state.inFollowUp = true;
  state.followUpNumber = 1;
  // Blanks and line breaks alone count as a blank reply.
  view.answer = " \r\n";
  EXPECT_EQ(saveFollowUpAnswer(ctx, state, view), db::kDone);
  for (int n = 1; n <= 3; ++n) EXPECT_FALSE(hasFollowUp(17, 4, n)) << n;
  EXPECT_TRUE(hasFollowUp(17, 5, 1));
  // A removal leaves no trace in the dialog log.
  EXPECT_EQ(dialogLog(), "");
}

TEST_F(FollowUps, BlankReplyRemovesItsOwnAndEveryLaterOneWhicheverItIs) {
  for (int blanked = 1; blanked <= 3; ++blanked) {
    for (int n = 1; n <= 3; ++n) putFollowUp(18, 4, n, "Reply");
    SessionState state;
    state.question = 18;
    state.firstId = 4;
    state.inFollowUp = true;
    state.followUpNumber = blanked;
    view.answer = "";
    EXPECT_EQ(saveFollowUpAnswer(ctx, state, view), db::kDone);
    // With 2 blanked, number 1 stays while 2 and 3 go; with 1 blanked, none is left.
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(hasFollowUp(18, 4, n), n < blanked) << blanked << n;
    discardFollowUps(set, 18, 4, 0, 1);  // the next round starts from three again
  }
}

// Changing a reply makes the later follow-ups go, just as a blank reply does, but the changed one
// and those before it stay.
TEST_F(FollowUps, SavedReplyIsLoggedAndLaterOnesGo) {
  for (int n = 1; n <= 3; ++n) putFollowUp(17, 4, n, "Reply");
  SessionState state;
  state.question = 17;
  state.firstId = 4;
  state.inFollowUp = true;
  state.followUpNumber = 2;
  state.questionText = "When?";
  view.answer = "At dawn.\r\n";
  EXPECT_EQ(saveFollowUpAnswer(ctx, state, view), db::kDone);
  EXPECT_TRUE(hasFollowUp(17, 4, 1));
  EXPECT_TRUE(hasFollowUp(17, 4, 2));
  EXPECT_FALSE(hasFollowUp(17, 4, 3));
  // The log takes the question from the state and the reply from the view. The doubled CR before
  // each LF is part of the expected bytes.
  EXPECT_EQ(dialogLog(), "Quillmate Followup: When?\r\r\nAt dawn.\r\r\n");
  db::FollowUpRecord f(set);
  f.question = 17;
  f.firstId = 4;
  f.followUp = 2;
  ASSERT_EQ(f.read(), db::kDone);
  // The saved text replaces the "Asked 2" that putFollowUp() wrote, and the reply is stored
  // without its closing line break.
  EXPECT_EQ(f.questionText, "When?");
  EXPECT_EQ(f.reply, "At dawn.");
}

// The numbers are followed upwards until one is missing: 2 and 3 go, 4 does not exist, and so 5 is
// never reached.
TEST_F(FollowUps, DiscardStopsAtTheFirstMissingNumber) {
  putFollowUp(20, 1, 2, "a");
  putFollowUp(20, 1, 3, "b");
  putFollowUp(20, 1, 5, "c");  // after a gap: not part of the run
  discardFollowUps(set, 20, 1, 0, 0);
  EXPECT_FALSE(hasFollowUp(20, 1, 2));
  EXPECT_FALSE(hasFollowUp(20, 1, 3));
  EXPECT_TRUE(hasFollowUp(20, 1, 5));
}

TEST_F(FollowUps, AskedFollowUpShowsInPlaceOfTheQuestion) {
  // The double stop makes an empty sentence, which ends the keyword search before "because"; with
  // no match there is nothing to ask.
  putAnswer(5, 0, 0, "Yes.. because I said so.");
  SessionState state;
  state.question = 5;
  EXPECT_FALSE(askFollowUp(ctx, state, view));
  putAnswer(5, 0, 0, "He always lies.");
  // Leaves old text in the view to show that asking clears it, so that the previous answer cannot
  // be taken for the reply.
  view.answer = "old";
  ASSERT_TRUE(askFollowUp(ctx, state, view));
  EXPECT_EQ(view.question, "Can your character think of another behavior?");
  EXPECT_EQ(view.answer, "");
  // The Screenplay counterpart of the 7073 that the catalogue test expects for the Novel set.
  EXPECT_EQ(view.help, 6073);
  EXPECT_TRUE(state.inFollowUp);
  // Filling the view with the new question must not count as an edit by the writer.
  EXPECT_FALSE(state.modified);
}

}  // namespace
}  // namespace quill::questions
