// Tests of the top sheet's loading and saving rules.
#include "story/top_sheet.h"

#include <gtest/gtest.h>

#include <map>

#include "questions/placeholders.h"
#include "questions/session_fixture.h"

namespace quill::story {
namespace {

// The dialog as the sheet sees it: memos, selectors and the name display.
class FakeSheet final : public TopSheetView {
 public:
  // A question without an entry in the map reads as an empty text, so the tests need not fill
  // memos they do not care about.
  std::string memoText(int q) const override { return get(memo, q); }
  // The count test comes first because at() throws for a missing key; a memo not yet touched
  // counts as unmodified.
  bool memoModified(int q) const override { return modified.count(q) && modified.at(q); }
  // Text set through the view interface clears the modified flag, as opposed to type(), which sets
  // it. Loaded text is thus told apart from typed text.
  void setMemoText(int q, std::string_view text) override {
    memo[q] = std::string(text);
    modified[q] = false;
  }
  void clearMemoModified(int q) override { modified[q] = false; }
  void enableMemo(int q, bool on) override { enabled[q] = on; }
  void setSelectorNames(int type, const std::vector<std::string>& n) override { names[type] = n; }
  std::string selectorText(int type) const override { return get(selector, type); }
  void setSelectorText(int type, std::string_view text) override {
    selector[type] = std::string(text);
  }
  void showProtagonistName(std::string_view shown) override { protagonist = shown; }

  // Stands for the writer's typing: only the map and the flag change, and nothing reaches the
  // sheet until a test calls one of its save, reload or pick steps.
  void type(int q, const std::string& text) {
    memo[q] = text;
    modified[q] = true;
  }
  // The writer picks a name in a selector.
  void pick(TopSheet& sheet, int type, const std::string& name) {
    // saveField gets the selector's number but not the name, so the new text has to be in place
    // before the call. The outcome is kept in last, for tests that expect a failure.
    selector[type] = name;
    last = sheet.saveField(type);
  }

  std::map<int, std::string> memo, selector;
  std::map<int, bool> modified, enabled;
  std::map<int, std::vector<std::string>> names;
  std::string protagonist;
  Outcome last;

 private:
  // Looks up with find, since operator[] cannot be used on a const map and would add entries.
  static std::string get(const std::map<int, std::string>& m, int k) {
    auto it = m.find(k);
    return it == m.end() ? std::string() : it->second;
  }
};

class Sheet : public quill::testing::SessionFixture {
 protected:
  // Narrows the new id to the 16 bits in which the follow-up record and the answer helpers are
  // given ids.
  std::int16_t add(const char* name, const char* type) {
    return static_cast<std::int16_t>(characters.newCharacter(name, type));
  }
  void addFollowUp(int q, std::int16_t first, std::int16_t second) {
    db::FollowUpRecord f(set);
    f.question = static_cast<std::int16_t>(q);
    f.firstId = first;
    f.secondId = second;
    f.followUp = 1;
    f.questionText = "Why?";
    ASSERT_EQ(f.add(), db::kDone);
  }
  // Counts by walking index 0 from its first key until a seek finds nothing; an empty database
  // gives 0.
  int followUps() {
    int n = 0;
    db::FollowUpRecord f(set);
    for (int found = f.seek(0); found; found = f.seekNext(0)) ++n;
    return n;
  }
  // Declared ahead of sheet because members are built in declaration order and sheet's constructor
  // takes the view.
  FakeSheet view;
  TopSheet sheet{{set, *catalogue, notices, progress}, view};
};

TEST_F(Sheet, WithoutCharactersTheCharacterFieldsAreDisabled) {
  putAnswer(13, 0, 0, "The farm");
  ASSERT_TRUE(sheet.open().ok);
  EXPECT_EQ(view.memo[13], "The farm");
  EXPECT_FALSE(view.enabled[17]);
  EXPECT_FALSE(view.enabled[29]);
  EXPECT_TRUE(view.names[16].empty());

  // Antagonists alone leave the rivalry without a pair.
  add("Xavier", "Antagonist");
  ASSERT_TRUE(sheet.reloadAll().ok);
  EXPECT_EQ(view.names[26], std::vector<std::string>{"Xavier"});
  EXPECT_FALSE(view.enabled[29]);
  // The memo is disabled but marked as modified, so this shows that saveAll succeeds and still
  // stores nothing when there is no pair to store under.
  view.type(29, "Typed into nothing");
  ASSERT_TRUE(sheet.saveAll().ok);
  EXPECT_FALSE(hasAnswer(29, 1, 0));
}

TEST_F(Sheet, ChoosingAnotherProtagonistSavesTheGoalUnderThePreviousOne) {
  // ben is added before Ann so that list order and sorted order disagree: the sheet must choose
  // ben although the selector offers Ann first.
  const auto ben = add("ben", "Protagonist");
  const auto ann = add("Ann", "Protagonist");
  const auto xav = add("Xavier", "Antagonist");
  putAnswer(17, ann, 0, "Gold");
  putAnswer(17, ben, 0, "Love");
  // A rivalry answer is keyed by the antagonist first and the protagonist second, so it changes
  // with the chosen protagonist just as the goal does.
  putAnswer(29, xav, ben, "Envy");
  ASSERT_TRUE(sheet.open().ok);
  // The first in list order is chosen; the names are offered sorted without regard to case.
  EXPECT_EQ(sheet.protagonistId(), static_cast<std::uint32_t>(ben));
  EXPECT_EQ(view.names[16], (std::vector<std::string>{"Ann", "ben"}));
  EXPECT_EQ(view.memo[17], "Love");
  EXPECT_EQ(view.memo[29], "Envy");
  EXPECT_TRUE(view.enabled[17]);
  EXPECT_TRUE(view.enabled[29]);

  // Both memos have unsaved text when the choice changes. It must be stored under ben before the
  // memos are filled for Ann, or it would be lost or land under the wrong character.
  view.type(17, "Love and peace");
  view.type(29, "Old envy");
  // Picked in capitals to show that the name is matched without regard to case; the display below
  // has the character's own spelling, "Ann".
  view.pick(sheet, 16, "ANN");
  ASSERT_TRUE(view.last.ok);
  std::string stored;
  ASSERT_TRUE(hasAnswer(17, ben, 0, &stored));
  EXPECT_EQ(stored, "Love and peace");
  ASSERT_TRUE(hasAnswer(29, xav, ben, &stored));
  EXPECT_EQ(stored, "Old envy");
  EXPECT_EQ(sheet.protagonistId(), static_cast<std::uint32_t>(ann));
  EXPECT_EQ(view.memo[17], "Gold");
  EXPECT_EQ(view.memo[29], "");
  EXPECT_EQ(view.protagonist, "Ann");
  // Xavier and Ann have no rivalry yet, and showing the empty memo must not create an answer for
  // them.
  EXPECT_FALSE(hasAnswer(29, xav, ann));
}

TEST_F(Sheet, ABlankedFieldRemovesItsAnswerAndFollowUps) {
  const auto ann = add("Ann", "Protagonist");
  const auto ben = add("Ben", "Protagonist");
  putAnswer(13, 0, 0, "The farm");
  putAnswer(17, ann, 0, "Gold");
  putAnswer(17, ben, 0, "Love");
  addFollowUp(13, 0, 0);
  addFollowUp(17, ann, 0);
  // The answers were put straight into the database, so the catalogue's flags are brought up to
  // date before the sheet opens.
  questions::refreshAnsweredFlags(set, *catalogue, notices);
  ASSERT_TRUE(sheet.open().ok);
  // Drops what was sent so far, leaving just the notices of the save for the comparison at the
  // end.
  notices.sent.clear();

  view.type(13, "  \t\r\n");
  // A 0xFF byte before the line break counts as blank too, like the spaces and tabs in the other
  // memo.
  view.type(17, "\xFF\r\n");
  ASSERT_TRUE(sheet.saveAll().ok);  // closing saves every field
  EXPECT_FALSE(hasAnswer(13, 0, 0));
  EXPECT_FALSE(hasAnswer(17, ann, 0));
  EXPECT_TRUE(hasAnswer(17, ben, 0));
  EXPECT_EQ(followUps(), 0);
  EXPECT_FALSE(catalogue->answered(13));
  EXPECT_TRUE(catalogue->answered(17));  // Ben's goal is still there
  EXPECT_FALSE(view.memoModified(13));
  // The order counts: question 17 is handled before 13, and for each of them 301 comes before the
  // 361 that carries the question number.
  const std::vector<std::pair<int, std::intptr_t>> expected = {
      {301, 0}, {361, 17}, {301, 0}, {361, 13}};
  EXPECT_EQ(notices.sent, expected);
}

TEST_F(Sheet, ATypedFieldIsStoredWithoutTrailingSpaceAndLosesItsFollowUps) {
  putAnswer(1, 0, 0, "Working title");
  addFollowUp(1, 0, 0);
  ASSERT_TRUE(sheet.open().ok);
  view.type(1, "The Long Road  \r\n");
  ASSERT_TRUE(sheet.saveField(1).ok);
  std::string stored;
  ASSERT_TRUE(hasAnswer(1, 0, 0, &stored));
  EXPECT_EQ(stored, "The Long Road");
  EXPECT_EQ(followUps(), 0);
  EXPECT_TRUE(catalogue->answered(1));
  // A field without changes is not written again.
  putAnswer(1, 0, 0, "Changed elsewhere");
  // The save above cleared the modified flag, so this call leaves the database alone and the text
  // put there meanwhile survives.
  ASSERT_TRUE(sheet.saveField(1).ok);
  ASSERT_TRUE(hasAnswer(1, 0, 0, &stored));
  EXPECT_EQ(stored, "Changed elsewhere");
  ASSERT_TRUE(sheet.reloadField(1).ok);
  EXPECT_EQ(view.memo[1], "Changed elsewhere");
}

TEST_F(Sheet, AFailedSaveKeepsTheTextAndTheChoice) {
  const auto ann = add("Ann", "Protagonist");
  add("Ben", "Protagonist");
  ASSERT_TRUE(sheet.open().ok);
  (void)set.close(db::kStoryDb, false);
  ASSERT_EQ(set.open(db::kStoryDb, "story.sto", true, true), db::kDone);  // read-only now

  // The goal typed for Ann has to be saved before the choice can move to Ben. That save fails, so
  // the whole change is called off.
  view.type(17, "Gold");
  view.pick(sheet, 16, "Ben");
  EXPECT_EQ(view.last.message, "Error (22) saving the answer.");
  EXPECT_EQ(sheet.protagonistId(), static_cast<std::uint32_t>(ann));
  // pick() had already put "Ben" in the selector, so the sheet itself must have set it back to
  // "Ann".
  EXPECT_EQ(view.selector[16], "Ann");
  EXPECT_EQ(view.memo[17], "Gold");
  EXPECT_TRUE(view.memoModified(17));
  // The flag is still set, so closing tries the same save again and fails again instead of
  // dropping the text.
  EXPECT_FALSE(sheet.saveAll().ok);
  EXPECT_TRUE(view.memoModified(17));
}

TEST_F(Sheet, AListReloadKeepsTheChoiceAndWhatWasTyped) {
  add("Ann", "Protagonist");
  const auto ben = add("Ben", "Protagonist");
  ASSERT_TRUE(sheet.open().ok);
  // Ben is not the first in the list, so a reload that fell back to the first character would show
  // up as Ann.
  view.pick(sheet, 16, "Ben");
  view.type(17, "Peace");
  add("Cleo", "Protagonist");
  ASSERT_TRUE(sheet.reloadField(16).ok);
  EXPECT_EQ(sheet.protagonistId(), static_cast<std::uint32_t>(ben));
  EXPECT_EQ(view.memo[17], "Peace");
  // No save was asked for: reloading the list stored the typed goal by itself.
  EXPECT_TRUE(hasAnswer(17, ben, 0));
  EXPECT_EQ(view.names[16], (std::vector<std::string>{"Ann", "Ben", "Cleo"}));
}

TEST(TopSheetNames, LongNamesAreCutTo18CharactersAndDots) {
  // The limit is 21 characters: this name has 20 and the next 21, and both stay whole. With 22,
  // the first 18 are kept and three dots added, which makes 21 again.
  EXPECT_EQ(topSheetNameDisplay("Twentyone characters"), "Twentyone characters");
  EXPECT_EQ(topSheetNameDisplay("Twenty-one characters"), "Twenty-one characters");
  EXPECT_EQ(topSheetNameDisplay("Twenty-two characters!"), "Twenty-two charact...");
  // Characters, not bytes: an accented name of 21 letters stays whole, one of 22 is cut
  // between letters.
  EXPECT_EQ(topSheetNameDisplay("Émilie-Zoé Dupré-Noël"), "Émilie-Zoé Dupré-Noël");
  EXPECT_EQ(topSheetNameDisplay("Émilie-Zoé Dupré-Noëla"), "Émilie-Zoé Dupré-N...");
  EXPECT_EQ(topSheetFields().size(), 8u);
  EXPECT_EQ(topSheetFields()[4].question, 29);
}

}  // namespace
}  // namespace quill::story
