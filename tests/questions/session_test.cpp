// Tests of the question session: moving through questions and combinations, saving answers,
// default characters, list entries, follow-ups and reloading.
#include "questions/session.h"

#include <gtest/gtest.h>

#include "db/story_operations.h"
#include "questions/placeholders.h"
#include "session_fixture.h"

namespace quill::questions {
namespace {

using testing::SessionFixture;

// Gives these tests their own suite name. googletest builds a new fixture for each test, so story,
// catalogue marks, prompts and follow-up setting start afresh; within one test they carry over
// from step to step.
class Session : public SessionFixture {};

TEST_F(Session, NextOnLastQuestionSavesAndWrapsAndPreviousOnFirstStays) {
  session.showQuestion(72, true);
  type("It begins. It ends.");
  session.nextQuestion();
  EXPECT_EQ(session.question(), 1);
  EXPECT_EQ(view.title, "Title");
  EXPECT_TRUE(hasAnswer(72, 0, 0));
  // The follow-up setting starts at 1, so the zero here comes from the question being the last one
  // and not from follow-ups being switched off.
  EXPECT_EQ(followUpCount(72, 0, 0), 0);  // no follow-up after the last question
  session.previousQuestion();
  EXPECT_EQ(session.question(), 1);
}

// Three entries in list 16 and two in list 26 make 3 x 2 = 6 combinations, and the entry of list
// 16 changes fastest. Five of the six steps reach the remaining combinations; the sixth leaves
// question 29.
TEST_F(Session, PairQuestionShowsEveryCombinationBeforeMovingOn) {
  putList(16, {"A", "B", "C"});
  putList(26, {"X", "Y"});
  session.gotoQuestion(29);
  std::vector<std::string> shown{view.question};
  for (int i = 0; i < 6; ++i) {
    session.nextQuestion();
    // Once the question has changed, the title is recorded with a prefix, so the expected list
    // also pins down the exact step on which the session moves on.
    shown.push_back(session.question() == 29 ? view.question : "next:" + view.title);
  }
  const std::vector<std::string> expected = {"Why does X oppose A?",
                                             "Why does X oppose B?",
                                             "Why does X oppose C?",
                                             "Why does Y oppose A?",
                                             "Why does Y oppose B?",
                                             "Why does Y oppose C?",
                                             "next:Protag/Antag - Opposite Motivations"};
  EXPECT_EQ(shown, expected);

  // Coming back by number starts again at combination 1, so three steps lead to 4, which is Y with
  // A. One step back gives 3, X with C; of the next three, two reach combination 1 and the last
  // crosses into question 28.
  session.gotoQuestion(29);
  for (int i = 0; i < 3; ++i) session.nextQuestion();
  EXPECT_EQ(session.state().combination, 4);
  session.previousQuestion();
  EXPECT_EQ(session.state().combination, 3);
  EXPECT_EQ(view.question, "Why does X oppose C?");
  session.previousQuestion();
  session.previousQuestion();
  session.previousQuestion();
  EXPECT_EQ(session.question(), 28);
  EXPECT_EQ(session.state().combination, 1);
}

TEST_F(Session, SingleListQuestionStepsThroughEntries) {
  putList(16, {"Ann", "Ben"});
  session.gotoQuestion(17);
  EXPECT_EQ(view.question, "What is Ann's motivating goal?");
  session.nextQuestion();
  EXPECT_EQ(view.question, "What is Ben's motivating goal?");
  session.nextQuestion();
  EXPECT_EQ(session.question(), 18);
  // Help contexts for the questions are 6000 plus the question number, here 6000 + 18.
  EXPECT_EQ(view.help, 6018);
}

TEST_F(Session, AnswerWithoutProtagonistAddsDefaultOnce) {
  session.gotoQuestion(17);
  EXPECT_EQ(view.question, "What is (PROTAGONIST)'s motivating goal?");
  type("To win.");
  ASSERT_TRUE(session.saveAnswer());
  ASSERT_EQ(prompter.infos.size(), 1u);
  EXPECT_EQ(prompter.infos[0],
            "A default Protagonist has been added. Use the character menu or Protagonist "
            "question to change the name.");
  // The answer was typed while no protagonist existed. The save has to create one first and take
  // over its id, because the answer is stored under that id; the question is then shown again with
  // the new name.
  EXPECT_EQ(session.state().firstId, 1);
  std::string text;
  ASSERT_TRUE(hasAnswer(17, 1, 0, &text));
  EXPECT_EQ(text, "To win.");
  EXPECT_EQ(db::pointText(set, 1), "Default Protagonist");
  EXPECT_EQ(view.question, "What is Default Protagonist's motivating goal?");

  // The second answer finds the protagonist made by the first save, so it is stored under the same
  // id 1 and the count of messages stays at one.
  session.gotoQuestion(18);
  type("Stubborn");
  ASSERT_TRUE(session.saveAnswer());
  EXPECT_EQ(prompter.infos.size(), 1u);
  EXPECT_TRUE(hasAnswer(18, 1, 0));
  EXPECT_EQ(listEntryCount(set, 16), 1);
}

TEST_F(Session, AnalysisAnswerBeforeAnyPlotPointIsRefusedAndKept) {
  // With a protagonist present, a missing character cannot be what stops the save; only the
  // missing plot point is left as the reason.
  putList(16, {"Ann"});
  session.gotoQuestion(40);
  type("It moves.");
  // Next saves before it moves. When the save is refused the session stays where it is, which
  // keeps the typed text on screen.
  session.nextQuestion();
  ASSERT_EQ(prompter.errors.size(), 1u);
  EXPECT_EQ(prompter.errors[0], "A plot point cannot be analyzed until it is entered.");
  EXPECT_EQ(session.question(), 40);
  EXPECT_EQ(view.answer, "It moves.");
  EXPECT_FALSE(db::isAnswered(set, 40));
}

TEST_F(Session, AnswerOfEmptyLinesIsNoAnswerAndTrailingLineEndsAreNotStored) {
  // The memo's text for lines closed with Enter: a paragraph marker, CR, LF.
  session.gotoQuestion(2);
  // Paragraph markers, blanks and line ends alone count as empty, so neither an answer record, an
  // answered mark nor a log entry may result.
  type("\xFF\r\n  \xFF\r\n");
  ASSERT_TRUE(session.saveAnswer());
  EXPECT_FALSE(hasAnswer(2, 0, 0));
  EXPECT_FALSE(catalogue->answered(2));
  EXPECT_EQ(dialogLog().find("Describe the intended audience"), std::string::npos);

  type("Adults\xFF\r\nwho like heists.\xFF\r\n\xFF\r\n");
  ASSERT_TRUE(session.saveAnswer());
  std::string stored;
  ASSERT_TRUE(hasAnswer(2, 0, 0, &stored));
  // Only the tail is cut: the marker and line end between the two paragraphs stay, while those
  // after the last visible character go.
  EXPECT_EQ(stored, "Adults\xFF\r\nwho like heists.");
  EXPECT_TRUE(catalogue->answered(2));
}

TEST_F(Session, ClearingAnAnswerRemovesItsFollowUpsAndMark) {
  followUps.set(3);
  putList(16, {"Ann", "Ben"});
  session.gotoQuestion(17);
  type("He always lies.");
  session.nextQuestion();  // saves and asks follow-up 1
  ASSERT_TRUE(session.state().inFollowUp);
  type("Since birth.");
  session.nextQuestion();  // stores follow-up 1
  EXPECT_EQ(followUpCount(17, 1, 0), 1);
  session.gotoQuestion(18);
  session.gotoQuestion(17);  // Ben's answer is still missing: only Ann's counts
  EXPECT_EQ(view.answer, "He always lies.");
  EXPECT_TRUE(catalogue->answered(17));

  // Blanks over a stored answer act as a removal. The follow-ups hang on that answer and go with
  // it, and the mark goes because Ben has no answer yet.
  type("   \r\n");
  ASSERT_TRUE(session.saveAnswer());
  EXPECT_FALSE(hasAnswer(17, 1, 0));
  EXPECT_EQ(followUpCount(17, 1, 0), 0);
  EXPECT_FALSE(catalogue->answered(17));

  // With another combination answered the mark stays.
  putAnswer(17, 2, 0, "Gold");
  type("Again");
  // The session is still on Ann's combination. Her answer has to be stored again so that clearing
  // it is a real removal, this time with Ben's answer left to hold the mark.
  ASSERT_TRUE(session.saveAnswer());
  type("");
  ASSERT_TRUE(session.saveAnswer());
  EXPECT_TRUE(catalogue->answered(17));
}

TEST_F(Session, FollowUpCountLimitsQuestionsAsked) {
  struct Row {
    int count;
    int asked;
  };
  for (const Row row : {Row{0, 0}, Row{2, 2}}) {
    followUps.set(row.count);
    session.gotoQuestion(5);
    // A new answer each time: typing the stored one again is no change.
    type("He always lies. Row " + std::to_string(row.count) + ".");
    int asked = 0;
    session.nextQuestion();
    // Each Next inside a follow-up stores the reply and asks another until the setting is reached,
    // then moves to question 6. With a setting of 2 the loop body runs twice.
    while (session.state().inFollowUp) {
      ++asked;
      type("She thinks about love.");
      session.nextQuestion();
    }
    EXPECT_EQ(asked, row.asked) << row.count;
    EXPECT_EQ(session.question(), 6);
    EXPECT_EQ(followUpCount(5, 0, 0), row.asked);
  }
}

TEST_F(Session, UnchangedAnswerReplaysStoredFollowUps) {
  followUps.set(2);
  session.gotoQuestion(5);
  type("He always lies.");
  session.nextQuestion();
  const std::string first = view.question;
  EXPECT_EQ(first, "Can your character think of another behavior?");
  EXPECT_EQ(view.help, 6073);
  type("She thinks about love.");
  session.nextQuestion();
  const std::string second = view.question;
  // The word "love" occurs only in the reply to the first follow-up, so the second question is
  // built from that reply and not from the main answer.
  EXPECT_EQ(second, "What is intriguing about love?");
  type("Maybe.");
  session.nextQuestion();
  EXPECT_EQ(session.question(), 6);

  session.gotoQuestion(5);
  // Nothing is typed before Next, so the answer counts as unchanged and the stored follow-ups come
  // back in order with their replies, instead of new ones being asked.
  session.nextQuestion();
  EXPECT_EQ(view.question, first);
  EXPECT_EQ(view.answer, "She thinks about love.");
  session.nextQuestion();
  EXPECT_EQ(view.question, second);
  EXPECT_EQ(view.answer, "Maybe.");
  session.nextQuestion();
  EXPECT_EQ(session.question(), 6);
  // Previous from a follow-up returns to the question itself.
  session.gotoQuestion(5);
  session.nextQuestion();
  session.previousQuestion();
  EXPECT_EQ(session.question(), 5);
  EXPECT_FALSE(session.state().inFollowUp);
  EXPECT_EQ(view.question,
            "What is the theme of (TITLE): the idea about life that the film "
            "leaves with its audience?");
}

TEST_F(Session, ListEntriesAreSavedAndRemovingAllRemovesTheList) {
  session.gotoQuestion(16);
  EXPECT_TRUE(view.listMode);
  // The argument is the index to insert after, with -1 for an empty list, and the result is the
  // new entry's index. Moving works the same way: entry 1 moved up returns 0, and the top entry
  // cannot move, which gives -1.
  ASSERT_EQ(session.addEntry(-1), 0);
  ASSERT_EQ(session.addEntry(0), 1);
  session.setEntryText(0, "Ann");
  session.setEntryText(1, "Ben");
  ASSERT_EQ(session.moveEntry(1, false), 0);
  EXPECT_EQ(session.moveEntry(0, false), -1);
  session.nextQuestion();
  EXPECT_EQ(session.question(), 17);
  EXPECT_EQ(listEntryCount(set, 16), 2);
  std::string names;
  ASSERT_TRUE(joinListEntries(set, 16, names));
  EXPECT_EQ(names, "Ben and Ann");
  EXPECT_TRUE(catalogue->answered(16));
  // The log holds the name an entry starts with, although both entries have been renamed by now.
  EXPECT_NE(dialogLog().find("New Protagonist: New Protagonist(s)\r\r\n"), std::string::npos);

  type("Gold");
  ASSERT_TRUE(session.saveAnswer());
  // Ben was moved to the top, so question 17 opens on him. His id is kept here because the list
  // that leads to it is about to be removed.
  const std::int16_t ben = session.state().firstId;

  session.gotoQuestion(16);
  ASSERT_EQ(view.entries.size(), 2u);
  EXPECT_TRUE(session.deleteEntry(0));
  EXPECT_EQ(prompter.confirms.back(), "Are you sure you want to delete 'Ben'?");
  // After the first deletion Ann has moved up to index 0, so the same call removes her and empties
  // the list. Saving then also clears what was answered about the deleted characters.
  EXPECT_TRUE(session.deleteEntry(0));
  ASSERT_TRUE(session.saveAnswer());
  EXPECT_FALSE(hasAnswer(16, 0, 0));
  EXPECT_FALSE(hasAnswer(17, ben, 0));
  EXPECT_FALSE(catalogue->answered(16));
  EXPECT_FALSE(catalogue->answered(17));
  // A list without a record still counts as 1, so this value alone does not tell an empty list
  // from one with a single entry; the checks on the keys below do.
  EXPECT_EQ(listEntryCount(set, 16), 1);  // no list record any more
  for (const std::string& key : keys()) {
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix:
    // no point or profile record of a deleted character may remain.
    EXPECT_EQ(key.rfind("POINT", 0), std::string::npos) << key;
    EXPECT_EQ(key.rfind("PROFILE", 0), std::string::npos) << key;
  }
}

TEST_F(Session, FullListRefusesAnotherEntry) {
  std::vector<std::string> names;
  for (int i = 0; i < 100; ++i) names.push_back("P" + std::to_string(i));
  putList(39, names);
  session.gotoQuestion(39);
  ASSERT_EQ(view.entries.size(), 100u);
  EXPECT_EQ(session.addEntry(99), -1);
  EXPECT_EQ(prompter.errors.back(), "Maximum number of entries (100) reached for ACT I");
}

TEST_F(Session, ReloadsWhenADependencyChanges) {
  session.gotoQuestion(17);
  // The list is written straight to the story, and the session learns of it only through the
  // reload calls. Naming list 26 leaves the old text standing; naming 16, which the question
  // mentions, refreshes it.
  putList(16, {"Ann"});
  session.reloadIfConcerned(26);
  EXPECT_EQ(view.question, "What is (PROTAGONIST)'s motivating goal?");
  session.reloadIfConcerned(16);
  EXPECT_EQ(view.question, "What is Ann's motivating goal?");
  // Its own answer changed elsewhere: the unsaved text is neither saved over it nor thrown
  // away, and the writer hears of it once.
  type("Typed but unsaved");
  session.reloadIfConcerned(17);
  session.reloadIfConcerned(17);
  EXPECT_FALSE(hasAnswer(17, session.state().firstId, 0));
  EXPECT_EQ(view.answer, "Typed but unsaved");
  EXPECT_TRUE(session.isModified());
  ASSERT_EQ(prompter.infos.size(), 1u);
  EXPECT_EQ(prompter.infos[0],
            "'Protag - Goal' was just saved in another window. This window keeps "
            "your unsaved text; saving it replaces what was saved there.");
  // A list it only mentions changed: the answer is saved first, then shown again.
  session.reloadIfConcerned(16);
  EXPECT_TRUE(hasAnswer(17, session.state().firstId, 0));
  EXPECT_EQ(view.answer, "Typed but unsaved");
  EXPECT_FALSE(session.isModified());
}

TEST_F(Session, SavedAnswerIsLoggedAndAnnounced) {
  putAnswer(1, 0, 0, "Heat.");
  session.gotoQuestion(4);
  type("Start\r\nEnd  \r\n");
  ASSERT_TRUE(session.saveAnswer());
  // Each CR LF of the text appears as CR CR LF in the log, and the blanks and line end after "End"
  // are dropped. The stored title brings its own full stop, yet the question ends with just one.
  EXPECT_EQ(dialogLog(),
            "Quillmate: Briefly describe the beginning, middle and end of "
            "Heat.\r\r\nStart\r\r\nEnd\r\r\n");
  EXPECT_EQ(notices.count(241), 1);
  EXPECT_EQ(notices.count(301), 1);
  EXPECT_FALSE(view.modified);
}

TEST(GotoQuestionRows, MarkAnsweredAndCutTitles) {
  auto catalogue = buildCatalogue();
  catalogue->setAnswered(3, true);
  // The space after the mark also ends the hex escape, which would otherwise swallow the A of the
  // title.
  EXPECT_EQ(gotoQuestionRow(*catalogue, 3, 40), "\xFB Audience Response");
  EXPECT_EQ(gotoQuestionRow(*catalogue, 4, 40), "  Beginning Middle And End");
  // The width includes the two columns for the mark, so 11 leaves nine characters of the title.
  EXPECT_EQ(gotoQuestionRow(*catalogue, 4, 11), "  Beginning");
  // The row index counts from 0 while help contexts count from 1: index 0 gives 6001 for a
  // screenplay, and index 71 gives 7072 for a novel.
  EXPECT_EQ(gotoQuestionHelpContext(StoryType::Screenplay, 0), 6001);
  EXPECT_EQ(gotoQuestionHelpContext(StoryType::Novel, 71), 7072);
}

TEST(FollowUpCountSetting, StepsAndNamesItsMenuText) {
  FollowUpCount count;
  EXPECT_EQ(count.value(), 1);
  std::string seen;
  for (int i = 0; i < 4; ++i) {
    count.step();
    seen += std::string(FollowUpCount::menuText(count.value())) + "|";
  }
  // Stepping goes from 1 to 2 and 3, then wraps through 0 back to 1. Menu texts are padded to five
  // characters.
  EXPECT_EQ(seen, "Two  |Three|None |One  |");
  // The count runs from 0 to 3; a value outside that range leaves it at 1.
  count.set(7);
  EXPECT_EQ(count.value(), 1);
}

}  // namespace
}  // namespace quill::questions
