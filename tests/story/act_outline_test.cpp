// Tests of the outline's act lists: editing, the deleted points, and copies and moves of points
// between acts and into the plot bank.
#include "story/act_outline.h"

#include <gtest/gtest.h>

#include "db/memory_file.h"
#include "plot_fixture.h"

namespace quill::story {
namespace {

using Texts = std::vector<std::string>;

// The texts a list holds in memory, in order. The tests set them against storedTexts, which shows
// what has reached the story.
Texts textsOf(const ActList& list) {
  Texts texts;
  for (const PlotPoint& p : list.points()) texts.push_back(p.text);
  return texts;
}

class Acts : public quill::testing::PlotFixture {};

// Positions count from 0 but are shown from 1. Point numbers are padded to two places and counts
// to three, and both still fit 100. The acts are known by their list questions, so actIndex gives
// -1 for 16, a character list.
TEST_F(Acts, ListTextsAndCounts) {
  EXPECT_EQ(actPointNumber(0), " 1. ");
  EXPECT_EQ(actPointNumber(99), "100. ");
  EXPECT_EQ(actCountText(0), "[  0]");
  EXPECT_EQ(actCountText(100), "[100]");
  EXPECT_EQ(newPlotPointText(39), "New ACT I plot point");
  EXPECT_EQ(newPlotPointText(51), "New ACT IIB plot point");
  EXPECT_EQ(actIndex(54), 3);
  EXPECT_EQ(actIndex(16), -1);
}

TEST_F(Acts, EditsReachTheStoryWhenTheListIsSaved) {
  ActList act(39);
  act.load(ctx);
  // addNew inserts after the given position, and -1 puts the point first, the only choice in an
  // empty list.
  const std::uint32_t first = act.addNew(-1, story).id;
  const std::uint32_t second = act.addNew(0, story).id;
  const std::uint32_t third = act.addNew(0, story).id;  // after the first, before the second
  // An identifier of 0 means that no point was added. The product is 0 if any of the three is.
  ASSERT_NE(first * second * third, 0u);
  EXPECT_EQ(act.indexOf(third), 1);
  ASSERT_TRUE(act.setText(first, "The hero leaves home"));
  ASSERT_TRUE(act.setText(third, "A storm"));
  // The first point can't go up nor the last one down. Both calls return -1 and leave the order
  // alone, while a successful move returns the point's new position.
  EXPECT_EQ(act.moveUp(0), -1);
  EXPECT_EQ(act.moveDown(2), -1);
  EXPECT_EQ(act.moveDown(0), 1);  // storm, hero, new
  EXPECT_EQ(act.moveUp(2), 1);    // storm, new, hero
  EXPECT_TRUE(act.modified());
  EXPECT_TRUE(storedIds(39).empty());  // nothing is written before the save

  ASSERT_TRUE(act.save(ctx).ok);
  EXPECT_FALSE(act.modified());
  EXPECT_EQ(storedIds(39), (std::vector<std::uint32_t>{third, second, first}));
  // The point no editor ever saved reaches the story with its made-up text.
  EXPECT_EQ(storedTexts(39), (Texts{"A storm", "New ACT I plot point", "The hero leaves home"}));
  EXPECT_TRUE(hasAnswer(39, 0, 0));
  EXPECT_TRUE(catalogue->answered(39));
  EXPECT_EQ(takeNotices(), (std::vector<int>{301, 363}));
  EXPECT_EQ(story.stores, 1);  // the counter is stored past the new IDs

  // A second list read from the story must match in identifiers, texts and order, which shows that
  // the save lost nothing.
  ActList again(39);
  again.load(ctx);
  EXPECT_EQ(again.points(), act.points());
}

TEST_F(Acts, DeletedPointsLeaveWithTheirAnswersOnlyWhenSaved) {
  const auto ids = putList(45, {"Meet", "Fight", "Flee"});
  const auto fight = static_cast<std::int16_t>(ids[1]);
  // The point is the first identifier of one answer and the second of the other, so the delete has
  // to look at both places. The third answer belongs to a neighbour and must survive.
  putAnswer(46, fight, 0, "Why they fight");
  putAnswer(47, 0, fight, "Who wins");
  putAnswer(46, static_cast<std::int16_t>(ids[0]), 0, "About meeting");
  db::FollowUpRecord f(set);
  f.question = 46;
  f.firstId = fight;
  f.followUp = 1;
  f.questionText = "Really?";
  ASSERT_EQ(f.add(), db::kDone);

  ActList act(45);
  act.load(ctx);
  ASSERT_TRUE(act.remove(1));
  // A removed point only moves to the deleted list. Its records stay until save, so a plain load
  // can bring it back.
  EXPECT_EQ(act.deleted(), (std::vector<PlotPoint>{{ids[1], "Fight"}}));
  // Left without keeping the changes: everything is still there.
  act.load(ctx);
  EXPECT_EQ(textsOf(act), (Texts{"Meet", "Fight", "Flee"}));
  EXPECT_TRUE(act.deleted().empty());
  EXPECT_TRUE(pointStored(ids[1]));
  EXPECT_TRUE(hasAnswer(46, fight, 0));

  // The load dropped the pending removal, so it is made again before the save.
  ASSERT_TRUE(act.remove(1));
  ASSERT_TRUE(act.save(ctx).ok);
  EXPECT_EQ(storedTexts(45), (Texts{"Meet", "Flee"}));
  EXPECT_FALSE(pointStored(ids[1]));
  EXPECT_FALSE(hasAnswer(46, fight, 0));
  EXPECT_FALSE(hasAnswer(47, 0, fight));
  // The record still holds its key fields, so reading it again looks for the same follow-up, which
  // must have gone with its point.
  EXPECT_EQ(f.read(), db::kNoSuchRecord);
  EXPECT_TRUE(hasAnswer(46, static_cast<std::int16_t>(ids[0]), 0));
  EXPECT_TRUE(act.deleted().empty());
}

TEST_F(Acts, AFailedSaveKeepsEveryChange) {
  const auto ids = putList(45, {"Meet", "Fight"});
  ActList act(45);
  act.load(ctx);
  ASSERT_TRUE(act.remove(0));
  ASSERT_TRUE(act.setText(ids[1], "Fight on"));
  (void)set.close(db::kStoryDb, false);
  ASSERT_EQ(set.open(db::kStoryDb, "story.sto", true, true), db::kDone);  // read-only now
  // The message names "Fight on", the point still in the list. The removal of "Meet" stays pending
  // in deleted(), so a later save can still carry it out.
  EXPECT_EQ(act.save(ctx).message, "Error (22) saving 'Fight on'.");
  EXPECT_TRUE(act.modified());
  EXPECT_EQ(act.deleted().size(), 1u);
  EXPECT_EQ(textsOf(act), (Texts{"Fight on"}));
  EXPECT_EQ(storedTexts(45), (Texts{"Meet", "Fight"}));
  EXPECT_FALSE(act.reload(ctx).ok);  // nothing is read over the unsaved changes
  EXPECT_EQ(textsOf(act), (Texts{"Fight on"}));
}

TEST_F(Acts, EmptyingAnActRemovesItsListAndAnsweredMark) {
  putList(51, {"Only point"});
  // putList writes records only, so the catalogue's mark is set by hand. Otherwise the check after
  // the save could pass on a mark that was never there.
  catalogue->setAnswered(51, true);
  ActList act(51);
  act.load(ctx);
  ASSERT_TRUE(act.remove(0));
  ASSERT_TRUE(act.save(ctx).ok);
  EXPECT_FALSE(hasAnswer(51, 0, 0));
  EXPECT_TRUE(storedIds(51).empty());
  EXPECT_FALSE(catalogue->answered(51));
  // An empty list record would also give no identifiers, so the keys are searched to show that the
  // record itself is gone.
  for (const std::string& key : keys()) EXPECT_NE(key, "POINTLIST_00051");
}

TEST_F(Acts, TheHundredthPointFitsTheNextIsRefused) {
  putList(39, Texts(99, "Point"));
  ActList act(39);
  act.load(ctx);
  // Position 98 is the last of the 99 points, so the new one is appended as number 100.
  ASSERT_TRUE(act.addNew(98, story).ok());
  EXPECT_EQ(act.size(), 100);
  const Added refused = act.addNew(0, story);
  EXPECT_FALSE(refused.ok());
  EXPECT_EQ(refused.message, "Maximum number of entries (100) reached for ACT I");
  EXPECT_EQ(act.size(), 100);
}

TEST_F(Acts, AReloadKeepsUnsavedChanges) {
  putList(54, {"End"});
  ActList act(54);
  act.load(ctx);
  ASSERT_TRUE(act.addNew(0, story).ok());
  // Unlike load, which drops pending changes, reload saves them before it reads, so the new point
  // comes back from the story.
  ASSERT_TRUE(act.reload(ctx).ok);
  EXPECT_EQ(textsOf(act), (Texts{"End", "New ACT III plot point"}));
}

class Outline : public quill::testing::PlotFixture {
 protected:
  void SetUp() override {
    meet = putList(39, {"Meet", "Fight"});
    putList(45, {"Chase"});
    // putList writes straight to the story, so the outline must load afterwards to see the points.
    // The notices are cleared so that each test sees only its own.
    outline.load();
    notices.sent.clear();
  }
  ActOutline outline{ctx};
  std::vector<std::uint32_t> meet;
};

TEST_F(Outline, MovingToTheSameActChangesNothing) {
  // The source is given as an act index and a point position, the target as a question number.
  // Index 0 is the act of question 39, so source and target are the same here.
  const Added same = outline.moveToAct(0, 0, 39);
  EXPECT_EQ(same.message, "Moving plot point to same ACT");
  EXPECT_EQ(storedTexts(39), (Texts{"Meet", "Fight"}));
  EXPECT_TRUE(notices.sent.empty());
}

TEST_F(Outline, CopiesAndMovesGetNewIdsAndSaveFirst) {
  // An unsaved edit of the source is saved before the copy takes its text.
  ASSERT_TRUE(outline.list(0).setText(meet[1], "Fight hard"));
  const Added copy = outline.copyToAct(0, 1, 54);
  ASSERT_TRUE(copy.ok()) << copy.message;
  EXPECT_EQ(storedTexts(39), (Texts{"Meet", "Fight hard"}));
  EXPECT_EQ(storedTexts(54), (Texts{"Fight hard"}));
  EXPECT_EQ(textsOf(outline.list(3)), (Texts{"Fight hard"}));
  EXPECT_NE(copy.id, meet[1]);
  EXPECT_TRUE(catalogue->answered(54));
  EXPECT_EQ(notices.sent.front().first, 246);
  EXPECT_EQ(notices.sent.back(), (std::pair<int, std::intptr_t>{242, 54}));

  // This answer hangs on the old identifier of "Meet". The move stores the point under a new one,
  // and the answer must not stay behind without its point.
  putAnswer(40, static_cast<std::int16_t>(meet[0]), 0, "First sight");
  const Added moved = outline.moveToAct(0, 0, 45);
  ASSERT_TRUE(moved.ok()) << moved.message;
  EXPECT_EQ(storedTexts(39), (Texts{"Fight hard"}));
  EXPECT_EQ(storedTexts(45), (Texts{"Chase", "Meet"}));
  EXPECT_EQ(textsOf(outline.list(0)), (Texts{"Fight hard"}));
  EXPECT_EQ(textsOf(outline.list(1)), (Texts{"Chase", "Meet"}));
  EXPECT_FALSE(outline.list(0).modified());
  // The old ID is gone with what was said about it.
  EXPECT_FALSE(pointStored(meet[0]));
  EXPECT_FALSE(hasAnswer(40, static_cast<std::int16_t>(meet[0]), 0));
  // One point in the first act, two in the second, none in the third and one in the fourth make 4.
  EXPECT_EQ(outline.totalText(), "[  4]");
  EXPECT_EQ(outline.countText(1), "[  2]");
}

TEST_F(Outline, AFullTargetRefusesCopiesAndMoves) {
  putList(51, Texts(100, "Busy"));
  // The outline was loaded before the 100 points were written, so it has to load again to see the
  // full act.
  outline.load();
  EXPECT_EQ(outline.copyToAct(0, 0, 51).message,
            "Can't copy plot point. Maximum number of entries (100) reached for ACT IIB.");
  EXPECT_EQ(outline.moveToAct(0, 0, 51).message,
            "Can't move plot point. Maximum number of entries (100) reached for ACT IIB.");
  EXPECT_EQ(storedTexts(39), (Texts{"Meet", "Fight"}));
  EXPECT_EQ(storedIds(51).size(), 100u);
}

TEST_F(Outline, PointsGoToThePlotBankOnlyWhenItTakesThem) {
  db::MemoryFileSystem files;
  PlotBankFile bank(files);
  // With no bank open the move is refused before the point is removed, so the story keeps it.
  EXPECT_EQ(outline.moveToBank(0, 0, bank).message, kNoPlotBankMessage);
  EXPECT_EQ(storedTexts(39), (Texts{"Meet", "Fight"}));

  ASSERT_TRUE(bank.openNew("ideas.pbk").ok);
  ASSERT_TRUE(outline.copyToBank(0, 1, bank).ok);
  ASSERT_TRUE(outline.moveToBank(0, 0, bank).ok);
  const auto& bytes = files.bytes("ideas.pbk");
  // Points are appended in the order they arrive, with a line feed between them and none at the
  // end.
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "Fight\nMeet");
  EXPECT_EQ(storedTexts(39), (Texts{"Fight"}));
  EXPECT_FALSE(pointStored(meet[0]));
  // The bank is not an act, so the last notice carries 39, the act that lost the point.
  EXPECT_EQ(notices.sent.back(), (std::pair<int, std::intptr_t>{242, 39}));
}

}  // namespace
}  // namespace quill::story
