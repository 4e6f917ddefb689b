// Tests of the QuickCheck ratings: the ring over every pair, default and substitute
// characters, loading and saving the pairs' records.
#include "analysis/quick_check.h"

#include <gtest/gtest.h>

#include "analysis/quick_check_texts.h"
#include "report_fixture.h"

namespace quill::analysis {
namespace {

using testing::ReportFixture;

// Adds nothing: the story keeps no characters.
class NoCharacters final : public questions::CharacterMaker {
 public:
  // The id 0 tells build() that no character was made, which leads it to substitutes. The types
  // asked for are kept so a test can check them and their order.
  std::uint32_t addDefaultCharacter(int type) override {
    asked.push_back(type);
    return 0;
  }
  bool addCharacter(int, int, std::string_view, std::uint32_t) override { return false; }
  std::vector<int> asked;
};

class QuickCheck : public ReportFixture {
 protected:
  QuickCheckRatings build() { return QuickCheckRatings::build(set, characters, prompter); }
  // Counts the stored records by walking them from the first; the walk ends as soon as a seek
  // returns something other than 1. Zero shows that a save wrote nothing.
  int storedPairs() {
    db::QuickCheckRecord r(set);
    int n = 0;
    for (int found = r.seek(0); found == 1; found = r.seekNext(0)) ++n;
    return n;
  }
};

// Two protagonists against one antagonist make two pairs of ten scales, hence 20 entries. They lie
// pair by pair, so Vera's are 0 to 9 and Tom's 10 to 19.
TEST_F(QuickCheck, RingRunsOverEveryPairAndScaleAndNextWrapsAcrossPairs) {
  putAnswer(1, 0, 0, "The Long Night");
  const std::uint32_t vera = addCharacter("Vera", "Protagonist");
  const std::uint32_t tom = addCharacter("Tom", "Protagonist");
  const std::uint32_t marco = addCharacter("Marco", "Antagonist");
  QuickCheckRatings r = build();
  EXPECT_TRUE(prompter.infos.empty());
  EXPECT_TRUE(r.saves());
  ASSERT_EQ(r.entries().size(), 20u);
  ASSERT_EQ(r.pairCount(), 2u);
  EXPECT_EQ(r.pair(0)[0].protagonistId, vera);
  EXPECT_EQ(r.pair(1)[0].protagonistId, tom);
  EXPECT_EQ(r.pair(1)[9].antagonistId, marco);

  EXPECT_EQ(r.position(), 0u);
  EXPECT_EQ(r.dialogTitle(), "QuickCheck - Protagonist Desire");
  EXPECT_EQ(r.current().question, "How strong is Vera's desire to achieve his/her goal?");
  // Nine steps from 0 reach the last scale of the first pair, whose question names the story's
  // title. The step after it crosses to Tom's first scale at 10.
  for (int i = 0; i < 9; ++i) r.next();
  EXPECT_EQ(r.current().question,
            "How likely would you be to take your best friend to see The Long Night?");
  r.next();
  EXPECT_EQ(r.position(), 10u);
  EXPECT_EQ(r.current().protagonistId, tom);
  EXPECT_EQ(r.dialogTitle(), "QuickCheck - Protagonist Desire");
  EXPECT_EQ(r.pair(1)[4].question, "How strongly is the Tom/Marco conflict demonstrated?");
  for (int i = 0; i < 9; ++i) r.next();
  // The step past entry 19 returns to 0, and previous() from 0 goes back to 19, so the ring closes
  // in both directions.
  r.next();
  EXPECT_EQ(r.position(), 0u);
  r.previous();
  EXPECT_EQ(r.position(), 19u);
  EXPECT_EQ(r.dialogTitle(), "QuickCheck - Take a Friend");
}

// Default characters are real ones, stored in the story, so unlike the substitutes in the next
// test their ratings can be saved.
TEST_F(QuickCheck, StoryWithoutCharactersGetsDefaultsAndSavesThem) {
  QuickCheckRatings r = build();
  ASSERT_EQ(prompter.infos.size(), 2u);
  EXPECT_EQ(prompter.infos[0],
            "A default Protagonist has been added. Use the character menu or Protagonist question "
            "to change the name.");
  EXPECT_EQ(prompter.infos[1],
            "A default Antagonist has been added. Use the character menu or Antagonist question "
            "to change the name.");
  ASSERT_EQ(r.protagonists().size(), 1u);
  EXPECT_EQ(r.protagonists()[0].name, "Default Protagonist");
  EXPECT_EQ(r.antagonists()[0].name, "Default Antagonist");
  EXPECT_EQ(r.title(), "<No title>");
  EXPECT_EQ(r.audience(), "<No audience>");
  EXPECT_TRUE(r.saves());
  EXPECT_EQ(r.entries().size(), 10u);
  r.setCurrentRating(77);
  EXPECT_TRUE(r.save());
  // A second build reads the story again: it finds the saved 77, and also the default characters,
  // so no further messages appear.
  EXPECT_EQ(build().current().rating, 77);
  EXPECT_EQ(prompter.infos.size(), 2u) << "defaults are added once";
}

TEST_F(QuickCheck, SubstitutesStandInWhenNoCharacterCanBeAddedAndNothingIsSaved) {
  NoCharacters none;
  QuickCheckRatings r = QuickCheckRatings::build(set, none, prompter);
  // One request for each side, the protagonist's before the antagonist's, matching the order of
  // the messages.
  EXPECT_EQ(none.asked, (std::vector<int>{16, 26}));
  EXPECT_EQ(prompter.infos,
            (std::vector<std::string>{"No protagonist defined, results will not be saved.",
                                      "No antagonist defined, results will not be saved."}));
  EXPECT_FALSE(r.saves());
  // The substitute's id 999 belongs to no character in the story, which is why ratings for it must
  // not be stored.
  EXPECT_EQ(r.protagonists()[0].id, 999u);
  EXPECT_EQ(r.protagonists()[0].name, "Protagonist");
  EXPECT_EQ(r.antagonists()[0].name, "Antagonist");
  EXPECT_EQ(r.current().question, "How strong is Protagonist's desire to achieve his/her goal?");
  // Saving reports success although nothing is written: having nothing to save is not an error, so
  // false is left for a write that failed.
  EXPECT_TRUE(r.save());
  EXPECT_EQ(storedPairs(), 0);
}

TEST_F(QuickCheck, SavedRatingsComeBackAndStoredOnesAreClampedToTheScale) {
  const std::uint32_t vera = addCharacter("Vera", "Protagonist");
  const std::uint32_t marco = addCharacter("Marco", "Antagonist");
  // Stored directly as a record, past the limits of setCurrentRating, so that 300 and -5 reach the
  // loading code. They come back as 100 and 0; values already within 0 to 100 are unchanged.
  putRatings(vera, marco, {300, -5, 0, 100, 50, 51, 52, 53, 54, 55});
  QuickCheckRatings r = build();
  std::vector<int> loaded;
  for (const RatingEntry& e : r.entries()) loaded.push_back(e.rating);
  EXPECT_EQ(loaded, (std::vector<int>{100, 0, 0, 100, 50, 51, 52, 53, 54, 55}));

  // The setter keeps to the same scale, so 120 becomes 100.
  r.setCurrentRating(120);
  EXPECT_EQ(r.current().rating, 100);
  r.next();
  r.setCurrentRating(42);
  ASSERT_TRUE(r.save());
  // Reads the record by its two ids rather than through build(), whose clamping could hide a wrong
  // stored value. Rating 9 was not touched and must survive the save.
  db::QuickCheckRecord stored(set);
  stored.protagonistId = vera;
  stored.antagonistId = marco;
  ASSERT_EQ(stored.read(), db::kDone);
  EXPECT_EQ(stored.ratings[0], 100);
  EXPECT_EQ(stored.ratings[1], 42);
  EXPECT_EQ(stored.ratings[9], 55);
}

TEST_F(QuickCheck, SaveFailsWhenARecordCannotBeWritten) {
  addCharacter("Vera", "Protagonist");
  addCharacter("Marco", "Antagonist");
  QuickCheckRatings r = build();
  // Injected after build(), so that adding the characters and loading the pairs succeed and the
  // save alone meets the fault.
  fs.inject({db::FaultOp::kWrite, ".dat"});
  EXPECT_FALSE(r.save());
  EXPECT_EQ(kSaveFailedQuitAnyway, "Error saving scores!  Quit anyway?");
}

TEST_F(QuickCheck, NamesAreCutAndQuestionsKeepWithinTheirField) {
  const std::string longName(60, 'n');
  // A title of 300 bytes and names at their longest push the questions towards their limit, since
  // the scales' texts take in the title or the names.
  putAnswer(1, 0, 0, std::string(300, 't'));
  addCharacter(longName, "Protagonist");
  addCharacter(std::string(48, 'x') + "\xC3\xA9", "Antagonist");
  QuickCheckRatings r = build();
  EXPECT_EQ(r.protagonists()[0].name, std::string(49, 'n'));
  // The cut at 49 bytes falls inside the two-byte letter, which goes whole.
  EXPECT_EQ(r.antagonists()[0].name, std::string(48, 'x'));
  // Checked over all ten scales, because the texts differ in length and in which names they
  // insert.
  for (const RatingEntry& e : r.entries()) EXPECT_LE(e.question.size(), kScaleQuestionLimit);
}

TEST(QuickCheckBands, BarColourFollowsTheRating) {
  // A band includes its upper end: 25 is still band 0 and 26 starts band 1, and the same holds at
  // 50 and 75.
  const std::pair<int, int> cases[] = {{0, 0},  {25, 0}, {26, 1}, {50, 1},
                                       {51, 2}, {75, 2}, {76, 3}, {100, 3}};
  for (const auto& [rating, band] : cases) EXPECT_EQ(ratingBand(rating), band) << rating;
}

}  // namespace
}  // namespace quill::analysis
