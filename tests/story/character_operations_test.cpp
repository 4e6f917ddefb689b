// Tests of adding, renaming and deleting characters and of adding plot points.
#include "story/character_operations.h"

#include <gtest/gtest.h>

#include "db/story_operations.h"
#include "questions/placeholders.h"
#include "questions/session_fixture.h"
#include "story/plot_point_operations.h"

namespace quill::story {
namespace {

// Adds, renames and deletes characters and adds plot points in a test story, then reads the
// outcome back from keys, records, the dialog log, the notices and the prompter's messages. State
// builds up within a test, so the order of calls matters: IDs are handed out from 1 upwards, and
// later expectations spell them out in keys such as MMQC_0000000001_0000000002. A refused call
// shows as 0 or false, with its reason last in prompter.errors where the test looks for it.
class Characters : public quill::testing::SessionFixture {
 protected:
  // rfind with start 0 can match at position 0 alone, so this tests for a prefix without searching
  // the rest of the key. An empty result means that no such record is left.
  std::vector<std::string> keysStartingWith(const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& k : keys()) {
      if (k.rfind(prefix, 0) == 0) out.push_back(k);
    }
    return out;
  }
};

TEST_F(Characters, AddCharacterKeepsEveryRelation) {
  const std::uint32_t ann = characters.newCharacter("Ann  \t", "Protagonist");
  ASSERT_EQ(ann, 1u);
  EXPECT_EQ(keysStartingWith("MMQC_").size(), 0u);  // no antagonists yet
  const std::uint32_t xav = characters.newCharacter("Xavier", "Antagonist");
  const std::uint32_t ben = characters.newCharacter("Ben", "Protagonist");
  // An unknown type name gives 0 and uses up nothing: further down there are three stores, not
  // four, and the next ID is 4.
  EXPECT_EQ(characters.newCharacter("Nobody", "Villain"), 0u);

  // A pair key holds the protagonist's ID, then the antagonist's. Xavier (2) was paired with Ann
  // (1) when he was added, and Ben (3) with Xavier when Ben came later, so pairs arise whichever
  // side is added last.
  EXPECT_EQ(keysStartingWith("MMQC_"),
            (std::vector<std::string>{"MMQC_0000000001_0000000002", "MMQC_0000000003_0000000002"}));
  // Five profile parts for each of three characters: 3 * 5 = 15.
  EXPECT_EQ(keysStartingWith("PROFILE").size(), 15u);
  EXPECT_EQ(keysStartingWith("POINTLIST_"),
            (std::vector<std::string>{"POINTLIST_00016", "POINTLIST_00026"}));
  EXPECT_TRUE(hasAnswer(16, 0, 0));
  EXPECT_TRUE(hasAnswer(26, 0, 0));
  EXPECT_TRUE(catalogue->answered(16));
  EXPECT_EQ(dialogLog(),
            "New Protagonist: Ann\r\r\nNew Antagonist: Xavier\r\r\nNew Protagonist: Ben\r\r\n");
  EXPECT_EQ(story.stores, 3);
  db::SaveBlockRecord block(set);
  ASSERT_EQ(block.read(), db::kDone);
  EXPECT_EQ(block.u32At(db::SaveBlockRecord::kNextPointIdAt), 4u);
  EXPECT_EQ(notices.count(248), 3);
  EXPECT_EQ(notices.count(242), 3);

  // Characters are grouped by type, not by age: Ben has ID 3 but stands before Xavier, who has ID
  // 2.
  const std::vector<Character> expected = {{16, ann, "Ann"}, {16, ben, "Ben"}, {26, xav, "Xavier"}};
  EXPECT_EQ(characters.characters(), expected);

  // Inserting at a place moves the later ones back.
  ASSERT_TRUE(characters.addCharacter(1, 16, "Cleo", story.takePointId()));
  std::string names;
  ASSERT_TRUE(questions::joinListEntries(set, 16, names));
  // Places count from 0: Ann stays at 0, Cleo takes 1 and Ben moves to 2.
  EXPECT_EQ(names, "Ann and Cleo and Ben");
}

TEST_F(Characters, NamesAreCheckedWithoutRegardToCase) {
  ASSERT_NE(characters.newCharacter("Bob", "Protagonist"), 0u);
  // The duplicate check reaches across types: a Love Interest may not share a Protagonist's name.
  EXPECT_EQ(characters.newCharacter("bob", "Love Interest"), 0u);
  EXPECT_EQ(prompter.errors.back(), "Duplicate name 'bob' not allowed.");
  EXPECT_EQ(characters.newCharacter("   ", "Protagonist"), 0u);
  EXPECT_EQ(prompter.errors.back(), "Blank character name ignored.");
  // The name being replaced counts as taken too, so a rename that changes nothing but the case is
  // refused.
  EXPECT_FALSE(characters.renameCharacter(1, 16, "Bob", "BOB"));
  EXPECT_EQ(prompter.errors.back(), "Duplicate name 'BOB' not allowed.");
  EXPECT_FALSE(characters.renameCharacter(1, 16, "Bob", ""));
  EXPECT_EQ(prompter.errors.back(), "Blank character name ignored.");
  // No character has ID 99. The message shows the first 15 bytes of the old name, here including
  // the blank after "a", and then three dots.
  EXPECT_FALSE(characters.renameCharacter(99, 16, "Someone with a long name", "Zed"));
  EXPECT_EQ(prompter.errors.back(), "Error renaming character name: 'Someone with a ...'");
  ASSERT_TRUE(characters.renameCharacter(1, 16, "Bob", "Robert"));
  EXPECT_EQ(db::pointText(set, 1), "Robert");
  // The dots start at a length of 15, not above it: a 15-letter name gets them although nothing is
  // cut off, while one of 14 stays bare.
  EXPECT_EQ(questions::messageName("Fifteen letters"), "Fifteen letters...");
  EXPECT_EQ(questions::messageName("Fourteen lette"), "Fourteen lette");
}

TEST_F(Characters, HundredAndFirstIsRefusedAndIdsStopAt32767) {
  for (int i = 0; i < 100; ++i) {
    ASSERT_TRUE(characters.addCharacter(-1, 16, "P" + std::to_string(i), story.takePointId()));
  }
  EXPECT_FALSE(characters.addCharacter(-1, 16, "One more", story.takePointId()));
  EXPECT_EQ(prompter.errors.back(), "Maximum number of entries (100) reached for Protagonist(s)");
  EXPECT_EQ(questions::listEntryCount(set, 16), 100);

  // 32767 is the largest value of the std::int16_t that answers use for character IDs; 32768 would
  // not fit, so adding has to stop before it.
  story.next = 32768;
  EXPECT_EQ(characters.newCharacter("Late", "Antagonist"), 0u);
  EXPECT_EQ(characters.addDefaultCharacter(26), 0u);
  EXPECT_EQ(prompter.errors.back(), db::kPointIdLimitMessage);
  // A refused addition must not leave question 26 marked as answered with no character behind it.
  EXPECT_FALSE(db::isAnswered(set, 26));
}

TEST_F(Characters, DefaultCharactersComeWithTheirMessage) {
  struct Row {
    int type;
    const char* name;
    const char* message;
  };
  const Row rows[] = {
      {26, "Default Antagonist",
       "A default Antagonist has been added. Use the character menu or Antagonist question to "
       "change the name."},
      {34, "Default Love Interest",
       "A default Love Interest has been added. Use the character menu or Love Interest question "
       "to change the name."},
      {36, "Default Additional Character",
       "A default Additional Character has been added. Use the character menu or Additional "
       "Character question to change the name."},
  };
  for (const Row& row : rows) {
    // The ID is checked before it is used for the lookup, because 0 stands for a refusal and not
    // for a stored point.
    const std::uint32_t id = characters.addDefaultCharacter(row.type);
    ASSERT_NE(id, 0u);
    EXPECT_EQ(db::pointText(set, id), row.name);
    EXPECT_EQ(prompter.infos.back(), row.message);
  }
}

TEST_F(Characters, DeletingAProtagonistRemovesWhatIsAboutIt) {
  const auto ann = static_cast<std::int16_t>(characters.newCharacter("Ann", "Protagonist"));
  const auto ben = static_cast<std::int16_t>(characters.newCharacter("Ben", "Protagonist"));
  const auto xav = static_cast<std::int16_t>(characters.newCharacter("Xavier", "Antagonist"));
  // Ann appears once as the first ID and once as the second, so deletion has to look at both
  // places. Ben's answer to the same question 17 is the control that must survive.
  putAnswer(17, ann, 0, "Gold");
  putAnswer(29, xav, ann, "Envy");
  putAnswer(17, ben, 0, "Love");
  db::FollowUpRecord f(set);
  f.question = 17;
  f.firstId = ann;
  f.followUp = 1;
  f.questionText = "When?";
  ASSERT_EQ(f.add(), db::kDone);

  // Answering No must return false and leave the answers in place.
  prompter.reply = Answer::No;
  EXPECT_FALSE(characters.deleteCharacter(ann, 16, "Ann"));
  EXPECT_TRUE(hasAnswer(17, ann, 0));
  prompter.reply = Answer::Yes;
  ASSERT_TRUE(characters.deleteCharacter(ann, 16, "Ann"));
  EXPECT_EQ(prompter.confirms.back(), "Are you sure you want to delete character 'Ann'?");
  EXPECT_FALSE(hasAnswer(17, ann, 0));
  EXPECT_FALSE(hasAnswer(29, xav, ann));
  EXPECT_TRUE(hasAnswer(17, ben, 0));
  EXPECT_TRUE(keysStartingWith("AI").empty());
  // Ann's five parts go: 15 - 5 = 10.
  EXPECT_EQ(keysStartingWith("PROFILE").size(), 10u);
  // Of the pairs 1-3 and 2-3, the one with Ann is removed and Ben's with Xavier stays.
  EXPECT_EQ(keysStartingWith("MMQC_"), std::vector<std::string>{"MMQC_0000000002_0000000003"});
  EXPECT_EQ(db::pointText(set, static_cast<std::uint32_t>(ann)), "");
  EXPECT_EQ(questions::listEntryCount(set, 16), 1);
  // Question 16 stays answered while Ben is still in its list.
  EXPECT_TRUE(catalogue->answered(16));

  // The reply is still Yes, so this failure comes from the point record that the first deletion
  // removed.
  EXPECT_FALSE(characters.deleteCharacter(ann, 16, "Ann"));
  EXPECT_EQ(prompter.errors.back(), "Error deleting 'Ann'. PointRecord ID 1 not found");

  // The last antagonist takes its list and marker answer with it.
  ASSERT_TRUE(characters.deleteCharacter(xav, 26, "Xavier"));
  EXPECT_FALSE(hasAnswer(26, 0, 0));
  EXPECT_TRUE(keysStartingWith("POINTLIST_00026").empty());
  EXPECT_FALSE(catalogue->answered(26));
  EXPECT_TRUE(keysStartingWith("MMQC_").empty());
}

TEST_F(Characters, PlotPointsGoIntoTheirActAndTheLog) {
  ASSERT_TRUE(addPlotPoint(set, story, prompter, -1, 39, "The heist.", story.takePointId()));
  ASSERT_TRUE(addPlotPoint(set, story, prompter, 0, 39, "The briefing.", story.takePointId()));
  ASSERT_TRUE(addPlotPoint(set, story, prompter, -1, 54, "The end.", story.takePointId()));
  std::string points;
  ASSERT_TRUE(questions::joinListEntries(set, 39, points));
  EXPECT_EQ(points, "The briefing. and The heist.");
  EXPECT_TRUE(hasAnswer(39, 0, 0));
  EXPECT_TRUE(hasAnswer(54, 0, 0));
  // The log keeps the order of adding, while the list above has the briefing first because it was
  // inserted at place 0.
  EXPECT_EQ(dialogLog(),
            "ACT I: Plot point: The heist.\r\r\nACT I: Plot point: The briefing.\r\r\n"
            "ACT III: Plot point: The end.\r\r\n");
  EXPECT_EQ(story.stores, 3);

  for (int i = 0; i < 99; ++i) {
    ASSERT_TRUE(addPlotPoint(set, story, prompter, -1, 51, "P", story.takePointId()));
  }
  EXPECT_TRUE(addPlotPoint(set, story, prompter, -1, 51, "100th", story.takePointId()));
  EXPECT_FALSE(addPlotPoint(set, story, prompter, -1, 51, "101st", story.takePointId()));
  EXPECT_EQ(prompter.errors.back(), "Maximum number of entries (100) reached for ACT IIB");
  // The list of act 45 is empty, so it is the ID above 32767 that is refused, and the act stays
  // unanswered.
  EXPECT_FALSE(addPlotPoint(set, story, prompter, -1, 45, "Too late", 40000));
  EXPECT_FALSE(db::isAnswered(set, 45));
}

}  // namespace
}  // namespace quill::story
