// The spell check the speller dialog drives: walking texts, its buttons and their messages,
// over a fake speller and texts held in strings.
#include "words/spell_check.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

#include "word_files.h"

namespace quill::words {
namespace {

using testing::FileSizeLimit;
using testing::TempDir;

// Answers from two tables that a test can read or alter. The check must work on this very object,
// since tests ask it afterwards whether a word became known.
class FakeSpeller final : public Speller {
 public:
  std::set<std::string> known{"the", "cat", "saw", "and", "a", "big", "mat", "on", "dog"};
  std::map<std::string, std::vector<std::string>> suggestions{{"teh", {"the", "tea"}},
                                                              {"dgo", {"dog", "ego"}}};

  bool check(std::string_view word) override { return known.count(std::string(word)) != 0; }
  std::vector<std::string> suggest(std::string_view word) override {
    auto it = suggestions.find(std::string(word));
    // A word without a row gives an empty list, which the check turns into its "No suggestions"
    // message.
    return it == suggestions.end() ? std::vector<std::string>{} : it->second;
  }
  // The "|| true" makes the result true for a word that was already known as well, where emplace
  // alone would report false.
  bool accept(std::string_view word) override { return known.emplace(word).second || true; }
  void forget(std::string_view word) override { known.erase(std::string(word)); }
};

// A text in memory with two switches for the cases a real window can bring: "gone" makes text()
// return nothing, and "readOnly" makes replace() refuse and leave the bytes as they were.
class FakeText final : public SpellText {
 public:
  explicit FakeText(std::string text) : text_(std::move(text)) {}
  std::optional<std::string> text() const override {
    if (gone) return std::nullopt;
    return text_;
  }
  bool replace(std::size_t position, std::size_t length, std::string_view with) override {
    if (readOnly) return false;
    text_.replace(position, length, with);
    return true;
  }
  // Hands out the string itself, so a test can read the result or edit the text without the check
  // being told.
  std::string& bytes() { return text_; }
  bool readOnly = false;
  bool gone = false;

 private:
  std::string text_;
};

// A check over a fake speller and a user dictionary in a fresh directory.
class SpellCheckTest : public ::testing::Test {
 protected:
  // Relies on the order of the members below: dir_ and openError_ are built before user_, whose
  // opening uses both. check_ comes last because it is given speller_ and user_.
  SpellCheckTest() : user_(UserDictionary::open(dir_.file("quill3.usr"), openError_)) {}

  // The unknown word the check stands at, with its text and byte position.
  std::string at() const {
    // The stop is read only while a check is running; the idle case has a text of its own, so
    // tests can compare it like a position.
    if (!check_.checking()) return "(idle)";
    const SpellStop& s = check_.stop();
    // For example, "teh@0:12" means the word "teh" in the first text, starting at byte 12.
    return s.word + "@" + std::to_string(s.text) + ":" + std::to_string(s.span.position);
  }

  TempDir dir_;
  std::string openError_;
  FakeSpeller speller_;
  UserDictionary user_;
  SpellCheck check_{speller_, user_};
};

TEST_F(SpellCheckTest, ChangeIgnoreAndIgnoreAllWalkATextWithTwoMistakes) {
  // The unknown words start at bytes 0 (teh), 12 (teh), 16 (dgo), 24 (teh), 28 (dgo) and 41 (dgo).
  // "the" is as long as "teh", so these places hold through the changes below.
  FakeText text("teh cat saw teh dgo and teh dgo on a mat dgo");
  SpellStep step = check_.start(CheckScope::Single, {&text});
  EXPECT_TRUE(step.moved);
  EXPECT_EQ(at(), "teh@0:0");
  EXPECT_TRUE(step.listChanged);
  EXPECT_EQ(step.alternatives, (std::vector<std::string>{"the", "tea"}));

  step = check_.change("the ");  // the line's trailing blank is not put in the text
  EXPECT_EQ(text.bytes(), "the cat saw teh dgo and teh dgo on a mat dgo");
  EXPECT_EQ(at(), "teh@0:12");

  // Ignore passes over this one place. The same word at byte 24 is still a stop later on.
  step = check_.ignore();
  EXPECT_EQ(at(), "dgo@0:16");
  EXPECT_EQ(step.alternatives, (std::vector<std::string>{"dog", "ego"}));

  step = check_.ignoreAll();  // the later "dgo"s are left alone
  EXPECT_EQ(at(), "teh@0:24");

  // After this change just the "dgo"s at 28 and 41 remain, both covered by Ignore All, so the
  // check runs to the end and goes idle. The step still counts as moved.
  step = check_.change("the");
  EXPECT_FALSE(check_.checking());
  EXPECT_TRUE(step.moved);
  EXPECT_EQ(step.message, "Spell check complete.");
  EXPECT_EQ(text.bytes(), "the cat saw teh dgo and the dgo on a mat dgo");

  // A new check forgets what Ignore All left alone.
  check_.start(CheckScope::Single, {&text});
  EXPECT_EQ(at(), "teh@0:12");
}

TEST_F(SpellCheckTest, CheckAllGoesThroughEveryTextAndPassesOneThatIsGone) {
  FakeText first("a teh cat");
  FakeText closed("dgo dgo");
  FakeText last("big dgo");
  // Set before the start, so the check meets a text it cannot read between two it can.
  closed.gone = true;
  check_.start(CheckScope::All, {&first, &closed, &last});
  EXPECT_EQ(at(), "teh@0:2");
  check_.change("the");
  // The closed text keeps its number: the next stop is in text 2, not 1. "dgo" follows "big " and
  // so starts at byte 4.
  EXPECT_EQ(at(), "dgo@2:4");
  EXPECT_EQ(check_.change("dog").message, "Spell check complete.");
  EXPECT_EQ(first.bytes(), "a the cat");
  EXPECT_EQ(last.bytes(), "big dog");
  EXPECT_EQ(closed.bytes(), "dgo dgo");
}

TEST_F(SpellCheckTest, ATextEditedDuringTheCheckIsNotChangedAtTheOldPlace) {
  FakeText text("big teh");
  check_.start(CheckScope::Single, {&text});
  EXPECT_EQ(at(), "teh@0:4");
  // The two bytes put in front move "teh" from 4 to 6, while the check still holds the old
  // position.
  text.bytes() = "a big teh";  // the writer typed in the window meanwhile
  // The bytes at the old place no longer spell the word, so nothing is written. The check finds
  // "teh" again at byte 6 and stops there, and a second press makes the change.
  const SpellStep step = check_.change("the");
  EXPECT_TRUE(step.moved);
  EXPECT_EQ(text.bytes(), "a big teh");
  EXPECT_EQ(at(), "teh@0:6");
  check_.change("the");
  EXPECT_EQ(text.bytes(), "a big the");
}

TEST_F(SpellCheckTest, AReadOnlyTextKeepsItsWordAndTheCheckStaysThere) {
  FakeText text("teh dgo");
  text.readOnly = true;
  check_.start(CheckScope::Single, {&text});
  // replace() returned false, so the check reports it and does not move on. Ignore below is still
  // able to pass the word.
  EXPECT_EQ(check_.change("the").message, "This text cannot be changed.");
  EXPECT_EQ(at(), "teh@0:0");
  check_.ignore();
  EXPECT_EQ(at(), "dgo@0:4");
  check_.stopCheck();
  // Ending the check by hand leaves it idle although "dgo" was still unsettled.
  EXPECT_EQ(at(), "(idle)");
  EXPECT_EQ(text.bytes(), "teh dgo");
}

TEST_F(SpellCheckTest, ButtonsWithoutWhatTheyNeedSaySo) {
  const std::string instructions(SpellCheck::instructions());
  EXPECT_EQ(instructions,
            "Use 'Check Single' to check the current window, or 'Check All' to check all text, "
            "and then use the 'Start' button to begin the spell check.");
  // The tokens here are numbers, a dash or digits with letters, so there is no word to check. That
  // gives "Nothing to spell.", while a text whose words are all known gives "Spell check
  // complete."
  FakeText numbers("42 -- 1990s!");
  FakeText right("the cat");
  // Each press is held as a function so that it runs inside the loop, under its own trace, and not
  // while the table is being built. The cases share one check and rely on each press leaving it
  // idle.
  const struct {
    const char* name;
    std::function<SpellStep()> press;
    std::string message;
  } cases[] = {
      {"ignore idle", [&] { return check_.ignore(); }, instructions},
      {"ignore all idle", [&] { return check_.ignoreAll(); }, instructions},
      {"change idle", [&] { return check_.change("the"); }, instructions},
      {"single, no window", [&] { return check_.start(CheckScope::Single, {}); },
       "No text selected."},
      {"all, no window", [&] { return check_.start(CheckScope::All, {}); }, "Nothing to spell."},
      {"no words", [&] { return check_.start(CheckScope::All, {&numbers}); }, "Nothing to spell."},
      {"all right", [&] { return check_.start(CheckScope::Single, {&right}); },
       "Spell check complete."},
      {"check empty", [&] { return check_.check("  "); }, "No word on 'Change To' line to check."},
      {"check right", [&] { return check_.check("the cat"); }, "'the cat' is spelled correctly."},
      {"check unknown", [&] { return check_.check("qqq"); }, "No suggestions for 'qqq'."},
      {"suggest empty", [&] { return check_.suggest(""); }, "No word on 'Change To' line."},
      {"add empty", [&] { return check_.add(" "); }, "No word to add."},
      {"add two", [&] { return check_.add("two words"); }, "Only one word can be added."},
      {"delete empty", [&] { return check_.remove(""); }, "No word to delete."},
      {"delete absent", [&] { return check_.remove("qqq"); },
       "'qqq' is not in the user dictionary."},
      {"display empty", [&] { return check_.display(); }, "The user dictionary is empty."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.press().message, c.message);
    EXPECT_FALSE(check_.checking());
  }
  // "cat" is known and "teh" is not, so the suggestions are those for "teh" and the message stays
  // empty.
  const SpellStep check = check_.check("cat teh");
  EXPECT_EQ(check.message, "");
  EXPECT_EQ(check.alternatives, (std::vector<std::string>{"the", "tea"}));
  FakeText text("dgo");
  check_.start(CheckScope::Single, {&text});
  // An empty line is refused even at a stop; the unknown word is not replaced by nothing.
  EXPECT_EQ(check_.change("").message, "No word on 'Change To' line.");
  // With an empty line, Suggest falls back on the word at the stop, "dgo". When idle there is no
  // such word, hence the message in the table above. A word on the line takes precedence, as the
  // next call shows.
  EXPECT_EQ(check_.suggest("").alternatives, (std::vector<std::string>{"dog", "ego"}));
  EXPECT_EQ(check_.suggest("teh").alternatives, (std::vector<std::string>{"the", "tea"}));
  // None of the three presses above moved the check or changed the text.
  EXPECT_EQ(at(), "dgo@0:0");
}

TEST_F(SpellCheckTest, AddPutsTheWordInTheUserDictionaryAndTheCheckGoesOn) {
  FakeText text("Zorblax saw Zorblax and dgo");
  check_.start(CheckScope::Single, {&text});
  EXPECT_EQ(at(), "Zorblax@0:0");
  // Adding the word at the stop also makes the speller accept it, so the check passes byte 12,
  // where it occurs again, and stops at "dgo" at byte 24.
  check_.add("Zorblax");
  EXPECT_EQ(at(), "dgo@0:24") << "the later Zorblax is known now";
  EXPECT_EQ(dir_.read("quill3.usr"), "Zorblax\n");
  EXPECT_TRUE(speller_.check("Zorblax"));

  // Once the user words are on display, later adds and removals return the fresh list with their
  // step.
  EXPECT_EQ(check_.display().alternatives, (std::vector<std::string>{"Zorblax"}));
  const SpellStep added = check_.add("alpha");
  EXPECT_TRUE(added.listChanged) << "the shown user words follow the change";
  // The order ignores case: by plain byte values "Zorblax" would come before "alpha".
  EXPECT_EQ(added.alternatives, (std::vector<std::string>{"alpha", "Zorblax"}));
  const SpellStep removed = check_.remove("Zorblax");
  EXPECT_EQ(removed.alternatives, (std::vector<std::string>{"alpha"}));
  // Removal takes the word from the running speller as well as from the stored list.
  EXPECT_FALSE(speller_.check("Zorblax"));
  EXPECT_EQ(dir_.read("quill3.usr"), "alpha\n");
  // Showing the list, adding a word other than the one at the stop and removing one all leave the
  // check where it stood.
  EXPECT_EQ(at(), "dgo@0:24");
}

TEST_F(SpellCheckTest, AFailedWriteKeepsTheWordUnknownAndTheListAsStored) {
  FakeText text("Zorblax cat");
  check_.start(CheckScope::Single, {&text});
  {
    // "Zorblax" and its line end take 8 bytes, twice the limit, so the write fails. The inner
    // block lifts the limit before the checks that follow.
    FileSizeLimit limit(4);
    EXPECT_EQ(check_.add("Zorblax").message, "Error writing user dictionary.");
  }
  EXPECT_EQ(at(), "Zorblax@0:0");
  // The speller must not learn a word that was not stored, or it would be accepted now and unknown
  // again after a restart.
  EXPECT_FALSE(speller_.check("Zorblax"));
  // The fixture's opening created the list empty, and it is still empty after the failed write.
  EXPECT_EQ(dir_.read("quill3.usr"), "");
}

TEST(SpellCheck_ClosedUserDictionary, AddDisplayAndDelSayTheDictionaryIsNotOpen) {
  FakeSpeller speller;
  // Default-constructed and not opened, so each of the three buttons has to report the closed
  // dictionary in its own words.
  UserDictionary closed;
  SpellCheck check(speller, closed);
  EXPECT_EQ(check.add("word").message, "User dictionary not open. Cannot ADD word");
  EXPECT_EQ(check.display().message, "User dictionary not open. Cannot display user words");
  EXPECT_EQ(check.remove("word").message, "User dictionary not open. Cannot delete word");
  // The refused add did not reach the speller either.
  EXPECT_FALSE(speller.check("word"));
}

}  // namespace
}  // namespace quill::words
