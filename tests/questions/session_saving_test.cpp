// Tests of how sessions store what the writer typed: two windows on one answer or one list,
// answers that count as changed only when their text changed, saves that rewrite records in
// place, and saves that are refused or fail without losing the text.
#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <vector>

#include "db/story_operations.h"
#include "questions/follow_up.h"
#include "questions/session.h"
#include "questions/stored_text.h"
#include "session_fixture.h"
#include "story/character_operations.h"

namespace quill::questions {
namespace {

using testing::SessionFixture;
using testing::StoryFixture;

// Delivers notices to question sessions the way question windows pass them on, and records
// how deep saves nested inside one another.
class WindowNotices final : public Notices {
 public:
  bool notify(int number, std::intptr_t info) override {
    sent.push_back(number);
    // Deep enough for any honest chain of saves; a save that answers a save that answers a
    // save... is the fault under test, stopped here instead of overflowing the stack.
    if (depth >= 8) {
      runaway = true;
      return false;
    }
    ++depth;
    maxDepth = std::max(maxDepth, depth);
    for (QuestionSession* s : sessions) {
      if (number == 241 && info != s->noticeInfo()) {
        s->reloadAfterSave(*reinterpret_cast<const QuestionSession*>(info));
      } else if (number == 242 || number == 361 || number == 363) {
        s->reloadIfConcerned(int(info));
      }
    }
    --depth;
    return false;
  }
  std::vector<QuestionSession*> sessions;
  std::vector<int> sent;
  int depth = 0;
  int maxDepth = 0;
  bool runaway = false;
};

// Two question windows over one story.
class TwoWindows : public StoryFixture {
 protected:
  TwoWindows()
      : catalogue(buildCatalogue()),
        characters(set, *catalogue, story, notices, prompter),
        random({0}),
        ctx{set, *catalogue, story, characters, notices, prompter, progress, random, followUps},
        a(ctx, viewA),
        b(ctx, viewB) {
    notices.sessions = {&a, &b};
  }
  void type(QuestionSession& s, testing::FakeView& v, const std::string& text) {
    v.answer = text;
    s.markModified();
  }

  WindowNotices notices;
  std::unique_ptr<QuestionCatalogue> catalogue;
  story::CharacterOperations characters;
  FixedRandom random;
  FollowUpCount followUps;
  QuestionContext ctx;
  testing::FakeView viewA, viewB;
  QuestionSession a, b;
};

TEST_F(TwoWindows, SaveOnOneAnswerKeepsTheOtherWindowsUnsavedTextWithoutALoop) {
  a.showQuestion(1, true);
  b.showQuestion(1, true);
  type(a, viewA, "Alpha");
  type(b, viewB, "Beta");
  ASSERT_TRUE(a.saveAnswer());
  EXPECT_FALSE(notices.runaway) << "saves answered each other " << notices.maxDepth << " deep";
  std::string stored;
  ASSERT_TRUE(hasAnswer(1, 0, 0, &stored));
  EXPECT_EQ(stored, "Alpha");
  // The other window keeps what was typed there, still unsaved, and says so once.
  EXPECT_EQ(viewB.answer, "Beta");
  EXPECT_TRUE(b.isModified());
  ASSERT_EQ(prompter.infos.size(), 1u);
  EXPECT_NE(prompter.infos[0].find("'Title' was just saved in another window."), std::string::npos);
  // Its save replaces the answer; the first window, unmodified, shows it.
  ASSERT_TRUE(b.saveAnswer());
  EXPECT_FALSE(notices.runaway);
  ASSERT_TRUE(hasAnswer(1, 0, 0, &stored));
  EXPECT_EQ(stored, "Beta");
  EXPECT_EQ(viewA.answer, "Beta");
  EXPECT_EQ(prompter.infos.size(), 1u);
  // Each text was logged once, as stored.
  EXPECT_EQ(dialogLog(),
            asStored("Quillmate: What is the working title of the story?\r\nAlpha\r\n"
                     "Quillmate: What is the working title of the story?\r\nBeta\r\n"));
}

TEST_F(TwoWindows, AnswersThatMentionEachOtherAreEachSavedOnce) {
  // Question 3 names the answers of 1 and 2: a save of question 1 saves the modified window
  // on 3 first, whose notice must not make the first save again.
  a.showQuestion(1, true);
  b.showQuestion(3, true);
  type(a, viewA, "Heat");
  type(b, viewB, "Thrilled");
  ASSERT_TRUE(a.saveAnswer());
  EXPECT_FALSE(notices.runaway);
  EXPECT_TRUE(hasAnswer(1, 0, 0));
  EXPECT_TRUE(hasAnswer(3, 0, 0));
  EXPECT_FALSE(a.isModified());
  EXPECT_FALSE(b.isModified());
  EXPECT_NE(viewB.question.find("Heat"), std::string::npos) << viewB.question;
  EXPECT_TRUE(prompter.infos.empty());
}

TEST_F(TwoWindows, EntriesAddedInBothWindowsOfOneListAreAllKept) {
  a.showQuestion(16, true);
  b.showQuestion(16, true);
  ASSERT_EQ(a.addEntry(-1), 0);
  a.setEntryText(0, "Ann");
  ASSERT_EQ(b.addEntry(-1), 0);
  b.setEntryText(0, "Ben");
  ASSERT_TRUE(a.saveAnswer());
  EXPECT_FALSE(notices.runaway);
  ASSERT_EQ(viewB.entries.size(), 1u);  // the other window keeps its own entry
  EXPECT_EQ(viewB.entries[0].text, "Ben");
  ASSERT_TRUE(b.saveAnswer());
  EXPECT_FALSE(notices.runaway);
  db::PointListRecord list(set);
  list.question = 16;
  ASSERT_EQ(list.read(), db::kDone);
  EXPECT_EQ(list.count, 2);
  std::vector<std::string> names;
  for (const auto& e : viewA.entries) names.push_back(e.text);
  EXPECT_EQ(names, (std::vector<std::string>{"Ben", "Ann"}));
  EXPECT_EQ(viewB.entries.size(), 2u);
}

TEST_F(TwoWindows, EntryDeletedElsewhereIsNotPutBackByAnUnsavedList) {
  const std::vector<std::uint32_t> ids = putList(16, {"Ann", "Ben"});
  b.showQuestion(16, true);
  ASSERT_EQ(b.addEntry(1), 2);  // modified: it keeps its entries on the next notice
  prompter.reply = Answer::Yes;
  ASSERT_TRUE(characters.deleteCharacter(ids[0], 16, "Ann"));
  ASSERT_TRUE(b.saveAnswer());
  db::PointListRecord list(set);
  list.question = 16;
  ASSERT_EQ(list.read(), db::kDone);
  ASSERT_EQ(list.count, 2);
  EXPECT_EQ(list.ids[0], ids[1]);
  db::PointRecord ann(set);
  ann.pointId = ids[0];
  EXPECT_EQ(ann.read(), db::kNoSuchRecord);
}

class Saving : public SessionFixture {};

TEST_F(Saving, AKeyTypedAndTakenBackKeepsTheStoredFollowUps) {
  followUps.set(1);
  session.gotoQuestion(5);
  type("He always lies.");
  session.nextQuestion();
  ASSERT_TRUE(session.state().inFollowUp);
  type("Every day.");
  session.nextQuestion();
  ASSERT_EQ(session.question(), 6);
  ASSERT_EQ(followUpCount(5, 0, 0), 1);
  const std::string logged = dialogLog();
  const std::size_t before = dataSize();

  session.gotoQuestion(5);
  type("He always lies.x");
  type("He always lies.");  // the x deleted again
  session.nextQuestion();
  // Unchanged: the stored follow-up is shown again with its reply, nothing is written.
  EXPECT_TRUE(session.state().inFollowUp);
  EXPECT_EQ(view.answer, "Every day.");
  EXPECT_EQ(followUpCount(5, 0, 0), 1);
  EXPECT_EQ(dialogLog(), logged);
  EXPECT_EQ(dataSize(), before);
  // Trailing blanks are no change either.
  session.gotoQuestion(5);
  type("He always lies.  \r\n");
  EXPECT_FALSE(session.isModified());
  EXPECT_FALSE(view.modified);
}

TEST_F(Saving, SavesRewriteRecordsInPlace) {
  session.gotoQuestion(1);
  type("Hello");
  ASSERT_TRUE(session.saveAnswer());
  const std::size_t afterFirst = dataSize();
  for (const char* text : {"Hallo", "Hi"}) {
    type(text);
    ASSERT_TRUE(session.saveAnswer());
    EXPECT_EQ(dataSize(), afterFirst) << text;
  }
  std::string stored;
  ASSERT_TRUE(hasAnswer(1, 0, 0, &stored));
  EXPECT_EQ(stored, "Hi");

  // A list saved again, and a follow-up reply changed, take no new room either.
  session.gotoQuestion(39);
  ASSERT_EQ(session.addEntry(-1), 0);
  ASSERT_TRUE(session.saveAnswer());
  ASSERT_EQ(session.addEntry(0), 1);
  ASSERT_TRUE(session.saveAnswer());
  const std::size_t listed = dataSize();
  ASSERT_EQ(session.moveEntry(1, false), 0);
  ASSERT_TRUE(session.saveAnswer());
  EXPECT_EQ(dataSize(), listed);

  followUps.set(1);
  session.gotoQuestion(5);
  type("He always lies.");
  session.nextQuestion();
  ASSERT_TRUE(session.state().inFollowUp);
  type("Every day of the week.");
  ASSERT_TRUE(session.saveAnswer());
  const std::size_t replied = dataSize();
  type("Every day.");
  ASSERT_TRUE(session.saveAnswer());
  EXPECT_EQ(dataSize(), replied);
}

TEST_F(Saving, DeletingACharacterRewritesItsListInPlace) {
  const std::vector<std::uint32_t> ids = putList(16, {"Ann", "Ben", "Cy"});
  const std::size_t before = dataSize();
  prompter.reply = Answer::Yes;
  ASSERT_TRUE(characters.deleteCharacter(ids[1], 16, "Ben"));
  EXPECT_EQ(dataSize(), before);
  db::PointListRecord list(set);
  list.question = 16;
  ASSERT_EQ(list.read(), db::kDone);
  EXPECT_EQ(list.count, 2);
}

TEST_F(Saving, AnswerTooLongForItsRecordIsRefusedBeforeAnythingIsWritten) {
  session.gotoQuestion(17);  // would add a default protagonist
  const std::string pasted(100000, 'x');
  type(pasted);
  EXPECT_FALSE(session.saveAnswer());
  ASSERT_EQ(prompter.errors.size(), 1u);
  EXPECT_EQ(prompter.errors[0], "Memo text is too long to store (at most 65533 characters).");
  EXPECT_TRUE(prompter.infos.empty());  // no default character
  EXPECT_EQ(keys(), std::vector<std::string>{});
  EXPECT_EQ(dialogLog(), "");
  EXPECT_EQ(view.answer, pasted);
  EXPECT_TRUE(session.isModified());
  // Next stays on the question with the text.
  session.nextQuestion();
  EXPECT_EQ(session.question(), 17);
  EXPECT_EQ(view.answer, pasted);

  // The longest text that fits is stored.
  type(std::string(65533, 'y'));
  EXPECT_TRUE(session.saveAnswer());
}

TEST_F(Saving, FollowUpReplyTooLongIsRefused) {
  followUps.set(1);
  session.gotoQuestion(5);
  type("He always lies.");
  session.nextQuestion();
  ASSERT_TRUE(session.state().inFollowUp);
  type(std::string(70000, 'x'));
  EXPECT_FALSE(session.saveAnswer());
  ASSERT_EQ(prompter.errors.size(), 1u);  // told once, not as a store error too
  EXPECT_EQ(prompter.errors[0].rfind("Memo text is too long to store (at most ", 0), 0u);
  EXPECT_EQ(followUpCount(5, 0, 0), 0);
  EXPECT_TRUE(session.state().inFollowUp);
}

TEST_F(Saving, FailedWriteKeepsTheTextAndLogsNothing) {
  session.gotoQuestion(1);
  faults.inject({db::FaultOp::kWrite, ".dat"});
  type("The Long Con");
  EXPECT_FALSE(session.saveAnswer());
  ASSERT_EQ(prompter.errors.size(), 1u);
  EXPECT_EQ(prompter.errors[0], "Error (6) saving the answer.");
  EXPECT_EQ(dialogLog(), "");
  EXPECT_EQ(view.answer, "The Long Con");
  EXPECT_TRUE(session.isModified());
  session.nextQuestion();
  EXPECT_EQ(session.question(), 1);
  // Once the disk has room again the same text is stored.
  faults.clear();
  EXPECT_TRUE(session.saveAnswer());
  EXPECT_TRUE(hasAnswer(1, 0, 0));
}

// A removal the index cannot write would let the removed answer, list or character come
// back on the next load: each is told, and nothing claims to be done.
TEST_F(Saving, RemovalsTheStoryCannotTakeAreToldAndUndone) {
  session.gotoQuestion(1);
  type("The Long Con");
  ASSERT_TRUE(session.saveAnswer());
  faults.inject({db::FaultOp::kWrite, ".sto"});
  type("");
  EXPECT_FALSE(session.saveAnswer());
  EXPECT_EQ(prompter.errors, std::vector<std::string>{"Error (17) saving the answer."});
  EXPECT_TRUE(session.isModified());
  faults.clear();
  EXPECT_TRUE(session.saveAnswer());
  EXPECT_FALSE(hasAnswer(1, 0, 0));

  prompter.errors.clear();
  putList(39, {"Storm"});
  session.gotoQuestion(39);
  prompter.reply = Answer::Yes;
  ASSERT_TRUE(session.deleteEntry(0));
  faults.inject({db::FaultOp::kWrite, ".sto"});
  EXPECT_FALSE(session.saveAnswer());
  EXPECT_EQ(prompter.errors, std::vector<std::string>{"Error (17) saving the list."});
  EXPECT_TRUE(session.isModified());
  faults.clear();
  EXPECT_TRUE(session.saveAnswer());
  db::PointListRecord act(set);
  act.question = 39;
  EXPECT_EQ(act.read(), db::kNoSuchRecord);

  prompter.errors.clear();
  const std::vector<std::uint32_t> ids = putList(16, {"Ann", "Ben"});
  faults.inject({db::FaultOp::kWrite, ".dat"});  // the list is rewritten in place
  EXPECT_FALSE(characters.deleteCharacter(ids[1], 16, "Ben"));
  faults.clear();
  EXPECT_EQ(prompter.errors, std::vector<std::string>{"Error (6) deleting 'Ben'."});
  db::PointListRecord list(set);
  list.question = 16;
  ASSERT_EQ(list.read(), db::kDone);
  EXPECT_EQ(list.count, 2);
  db::PointRecord ben(set);
  ben.pointId = ids[1];
  EXPECT_EQ(ben.read(), db::kDone);
}

TEST_F(Saving, DialogFileGetsTheWritersParagraphsOnly) {
  session.gotoQuestion(1);
  type("The Long\xFF\r\nCon\xFF\r\n");
  ASSERT_TRUE(session.saveAnswer());
  EXPECT_EQ(dialogLog(), asStored("Quillmate: What is the working title of the story?\r\n"
                                  "The Long\r\nCon\r\n"));
  std::string stored;
  ASSERT_TRUE(hasAnswer(1, 0, 0, &stored));
  EXPECT_EQ(stored, "The Long\xFF\r\nCon");  // the record keeps the memo's paragraph marker
}

TEST_F(Saving, EmptiedListTellsOfItsChangeBeforeTheAnswerGoes) {
  for (const int q : {39, 16}) {
    putList(q, {"Storm"});
    session.gotoQuestion(q);
    notices.sent.clear();
    prompter.reply = Answer::Yes;
    ASSERT_TRUE(session.deleteEntry(0));
    ASSERT_TRUE(session.saveAnswer());
    std::vector<std::pair<int, std::intptr_t>> order;
    for (const auto& n : notices.sent)
      if (n.first == 248 || n.first == 241) order.push_back(n);
    const std::vector<std::pair<int, std::intptr_t>> expected = {{248, q},
                                                                 {241, session.noticeInfo()}};
    EXPECT_EQ(order, expected) << q;
    EXPECT_FALSE(catalogue->answered(q));
  }
}

// The bytes of the data file that no index entry points at: replaced and removed records.
std::size_t deadBytes(db::DatabaseSet& set, std::size_t fileSize) {
  std::size_t live = 0;
  db::RawRecord r(set);
  for (int found = r.seek(0); found == 1; found = r.seekNext(0)) live += db::entryLength(r.entry());
  return fileSize - live;
}

TEST_F(Saving, AHundredProtagonistsAndFourAnswersLeaveNoDeadSpace) {
  // As a writer builds the list: Add, name the character in its editor, save the list; then
  // four short answers, each changed twice.
  session.gotoQuestion(16);
  for (int i = 0; i < 100; ++i) {
    const int at = session.addEntry(i - 1);
    ASSERT_EQ(at, i);
    const std::string name = "P" + std::to_string(i);
    ASSERT_EQ(db::writePointText(set, session.state().entries[std::size_t(at)].pointId, name),
              db::kDone);
    session.setEntryText(at, name);
    ASSERT_TRUE(session.saveAnswer());
  }
  for (int q = 1; q <= 4; ++q) {
    session.gotoQuestion(q);
    for (const char* text : {"Hello", "Hallo", "Hi"}) {
      type(text);
      ASSERT_TRUE(session.saveAnswer());
    }
  }
  const std::size_t size = dataSize();
  const std::size_t dead = deadBytes(set, size);
  std::cout << "data file: " << size << " bytes, of which no longer used: " << dead << "\n";
  // What is left unused comes from the points renamed from "New Protagonist(s)" to a longer
  // name, at most; every list, answer and counter was rewritten in place.
  EXPECT_LT(dead, 100u * 32u);
}

TEST(StoredText, NamesAreOneLineAndLoggedTextHasOnlyParagraphs) {
  const struct {
    const char* text;
    const char* line;
    const char* logged;
  } cases[] = {
      {"Mrs. Okafor,\xFF\r\nthe caller", "Mrs. Okafor, the caller", "Mrs. Okafor,\r\nthe caller"},
      {"Ann \xFF\r\n\xFF\r\nLee", "Ann Lee", "Ann \r\n\r\nLee"},
      {"One\rTwo\nThree\n\rFour", "One Two Three Four", "One\rTwo\nThree\n\rFour"},
      {"Plain", "Plain", "Plain"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(singleLine(c.text), c.line) << c.text;
    EXPECT_EQ(loggedText(c.text), c.logged) << c.text;
  }
}

}  // namespace
}  // namespace quill::questions
