// Find in story over a story with a match in every kind of record: what is found in which
// order, where each match is said to be, the numbers that open its place, letter case and
// whole words, the cap on matches, and that searching changes no file.
#include "analysis/story_search.h"

#include <gtest/gtest.h>

#include "report_fixture.h"
#include "story/profile_fields.h"

namespace quill::analysis {
namespace {

using testing::ReportFixture;

class StorySearch : public ReportFixture {
 protected:
  // Builds a story in which "harbour" occurs 11 times, spread over answers, a follow-up, profile
  // fields, a character name, a plot point and the note pad. The expected lists and counts below
  // all depend on these texts, so a changed word here changes several tests.
  void SetUp() override {
    putAnswer(11, 0, 0, "Vera must reach the harbour");
    vera = addCharacter("Vera", "Protagonist");
    marco = addCharacter("Marco", "Antagonist");
    master = addCharacter("Harbour Master", "Additional Char");
    // Has no match, and is there to make the meeting the second point of its act: it must be
    // reported as "point 2" with list index 1.
    addPlotPoint(db::kActTwoA, "They argue");
    meeting = addPlotPoint(db::kActTwoA, "They meet at the harbour");
    // \xFF\r\n ends a paragraph, so both matches lie in paragraph 1, at columns 7 and 23, counted
    // from the start of that paragraph and not of the whole answer.
    putAnswer(17, vera, 0, "To win.\xFF\r\nAt the HARBOUR, twice: harbour.");
    putFollowUp(17, vera, 0, 1, "Why the harbour?", "Harbourside memories");
    putAnswer(29, marco, vera, "He harbours a grudge");
    putProfile(vera, 10, "A harbour tattoo");
    // The first break has no \xFF and is only a soft wrap, so "the" and "harbour" belong to one
    // line and the match is at column 15 of "Grew up at the harbour."
    putProfile(vera, 48, "Grew up at the \r\nharbour.\xFF\r\nHates boats.");
    db::NotepadRecord notepad(set);
    notepad.text = "Check the harbour hours\xFF\r\nlast line";
    ASSERT_EQ(notepad.add(), db::kDone);
  }

  // Sets one profile field of a character, given its index in profileFields(). The part that holds
  // the field must already exist: it is read first, so that the update keeps the other fields
  // stored in the same block.
  void putProfile(std::uint32_t id, int field, const std::string& text) {
    const story::ProfileField& f = story::profileFields()[static_cast<std::size_t>(field)];
    db::ProfilePartRecord record(set);
    record.part = f.part;
    record.pointId = id;
    ASSERT_EQ(record.read(), db::kDone);
    ASSERT_TRUE(story::setProfileFieldText(f, text, record.block));
    ASSERT_EQ(record.update(), db::kDone);
  }

  StorySearchResult find(std::string_view text, bool matchCase = false, bool wholeWords = false,
                         std::size_t maxMatches = 1000) {
    return searchStory(set, text, {matchCase, wholeWords, maxMatches});
  }

  // Each match as "where | line | paragraph:column".
  static std::vector<std::string> described(const StorySearchResult& result) {
    std::vector<std::string> out;
    for (const StoryMatch& m : result.matches) {
      out.push_back(m.where + " | " + m.line + " | " + std::to_string(m.lineIndex) + ":" +
                    std::to_string(m.column));
      // A match must lie wholly inside its line, as substr would return fewer characters if it ran
      // past the end. EXPECT is used because an ASSERT does not compile in a function that returns
      // a value.
      EXPECT_EQ(m.line.substr(m.column, m.length).size(), m.length);
    }
    return out;
  }

  std::uint32_t vera = 0, marco = 0, master = 0, meeting = 0;
};

TEST_F(StorySearch, FindsEveryKindOfRecordInStoryOrderAndSaysWhere) {
  const StorySearchResult result = find("harbour");
  EXPECT_FALSE(result.truncated);
  EXPECT_EQ(
      described(result),
      (std::vector<std::string>{
          "Main Conflict | Vera must reach the harbour | 0:20",
          "Protag - Goal: Vera | At the HARBOUR, twice: harbour. | 1:7",
          "Protag - Goal: Vera | At the HARBOUR, twice: harbour. | 1:23",
          "Protag - Goal: Vera (follow-up 1) | Why the harbour? | 0:8",
          "Protag - Goal: Vera (follow-up 1) | Harbourside memories | 0:0",
          "Protag/Antag - Rivalry: Marco / Vera | He harbours a grudge | 0:3",
          "Vera - profile page 1: Distinguishing marks or scars | A harbour tattoo | 0:2",
          "Vera - profile page 5: Additional Character Notes | Grew up at the harbour. | 0:15",
          "Additional Character(s) | Harbour Master | 0:0",
          "ACT IIA, point 2 | They meet at the harbour | 0:17",
          "Note Pad | Check the harbour hours | 0:10",
      }));
  // The length is that of the searched text, also where the word goes on, as in "Harbourside" and
  // "harbours".
  for (const StoryMatch& m : result.matches) EXPECT_EQ(m.length, 7u);
}

TEST_F(StorySearch, MatchesCarryWhatOpensTheirPlace) {
  const StorySearchResult result = find("harbour");
  ASSERT_EQ(result.matches.size(), 11u);
  const auto at = [&](std::size_t i) { return result.matches[i].place; };
  // A place keeps the two ids of an answer as 16-bit numbers, while pointId takes the character's
  // id unconverted.
  const auto v = static_cast<std::int16_t>(vera), m = static_cast<std::int16_t>(marco);
  EXPECT_EQ(at(0), (StoryPlace{.kind = FoundIn::kAnswer, .question = 11}));
  EXPECT_EQ(at(1), (StoryPlace{.kind = FoundIn::kAnswer, .question = 17, .firstId = v}));
  EXPECT_EQ(at(3),
            (StoryPlace{
                .kind = FoundIn::kFollowUpQuestion, .question = 17, .firstId = v, .followUp = 1}));
  EXPECT_EQ(at(4).kind, FoundIn::kFollowUpReply);
  EXPECT_EQ(at(5),
            (StoryPlace{.kind = FoundIn::kAnswer, .question = 29, .firstId = m, .secondId = v}));
  // For a profile match the question is the one the character is listed under, 16 for a
  // Protagonist and 36 for an Additional Char; pointId and listIndex then tell which character it
  // is.
  EXPECT_EQ(at(7), (StoryPlace{.kind = FoundIn::kProfileField,
                               .question = 16,
                               .pointId = vera,
                               .listIndex = 0,
                               .profilePage = 5,
                               .profileField = 48}));
  EXPECT_EQ(
      at(8),
      (StoryPlace{
          .kind = FoundIn::kCharacterName, .question = 36, .pointId = master, .listIndex = 0}));
  EXPECT_EQ(at(9), (StoryPlace{.kind = FoundIn::kPlotPoint,
                               .question = db::kActTwoA,
                               .pointId = meeting,
                               .listIndex = 1}));
  EXPECT_EQ(at(10), (StoryPlace{.kind = FoundIn::kNotepad}));
}

TEST_F(StorySearch, LetterCaseAndWholeWords) {
  struct Case {
    std::string_view text;
    bool matchCase, wholeWords;
    std::size_t matches;
  };
  // The counts follow from the 11 matches. Matching case drops "HARBOUR", "Harbourside" and
  // "Harbour Master", which leaves 8; whole words drop "Harbourside" and "harbours", which leaves
  // 9; both together drop those four and leave 7. Punctuation ends a word, so "HATES BOATS"
  // matches before the full stop.
  const Case cases[] =
      {
          {"HARBOUR", false, false, 11},  // case folded both ways
          {"harbour", true, false, 8},    // not "HARBOUR", "Harbourside", "Harbour Master"
          {"Harbour", true, false, 2},
          {"harbour", false, true, 9},  // not "Harbourside", "harbours"
          {"harbour", true, true, 7},
          {"the harbour", false, false, 6},  // one across a soft wrap of the profile note
          {"HATES BOATS", false, true, 1},
          {"arbou", false, true, 0},
          {"zebra", false, false, 0},
      };
  for (const Case& c : cases) {
    EXPECT_EQ(find(c.text, c.matchCase, c.wholeWords).matches.size(), c.matches)
        << c.text << " case " << c.matchCase << " whole " << c.wholeWords;
  }
}

TEST_F(StorySearch, StopsAtTheCapAndLeavesTheStoryUntouched) {
  const auto files = [&] {
    std::vector<std::vector<unsigned char>> bytes;
    for (const char* ext : {".sto", ".dat", ".dlg"}) {
      bytes.push_back(memory.bytes("stories/heist" + std::string(ext)));
    }
    return bytes;
  };
  // The story is closed and opened again before the first snapshot, and closed again before the
  // second, so that a write held back until closing would also show up as a difference.
  set.close(db::kStoryDb, false);
  ASSERT_EQ(set.open(db::kStoryDb, kStoryPath, true, false), db::kDone);
  const auto before = files();

  const StorySearchResult capped = find("harbour", false, false, 3);
  EXPECT_EQ(capped.matches.size(), 3u);
  EXPECT_TRUE(capped.truncated);
  // Exactly 11 matches under a cap of 11 is a complete result: truncated means that a match was
  // left out, not that the cap was reached.
  EXPECT_FALSE(find("harbour", false, false, 11).truncated);
  EXPECT_TRUE(find("").matches.empty());
  // Matching goes line by line, so a text containing a break finds nothing, although "harbour
  // hours" stands in the note pad.
  EXPECT_TRUE(find("harbour\nhours").matches.empty());

  set.close(db::kStoryDb, false);
  EXPECT_EQ(files(), before);
  EXPECT_TRUE(reportFiles().empty());
}

}  // namespace
}  // namespace quill::analysis
