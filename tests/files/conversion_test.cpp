// Conversion of older story files when they are opened: lists to point records, texts
// re-wrapped for the editor, missing texts marked, old profiles split, pairs rated.
#include <gtest/gtest.h>

#include <cstring>

#include "db/conversion_v2.h"
#include "db/conversion_v3.h"
#include "db/story_operations.h"
#include "story_fixture.h"

namespace quill {
namespace {

using testing::getAnswer;
using testing::putAnswer;
using testing::setVersion;
using testing::storedVersion;
using testing::StoryDesk;

// Stores an old character the way the conversion expects to find it: once in the record with type,
// name and id, and once in the one read by id. A failed ASSERT here leaves only this helper, and
// the calling test goes on.
void addCharacter(db::DatabaseSet& dbs, int type, const std::string& name, std::int16_t id) {
  db::CharacterNameRecord byName(dbs);
  byName.type = static_cast<std::int16_t>(type);
  byName.name = name;
  byName.characterId = id;
  ASSERT_EQ(byName.add(), db::kDone);
  db::CharacterIdRecord byId(dbs);
  byId.characterId = id;
  byId.type = static_cast<std::int16_t>(type);
  byId.name = name;
  ASSERT_EQ(byId.add(), db::kDone);
}

// Makes an old story "old.sto" of the given version with `fill` run on its database.
template <typename Fill>
void makeOldStory(StoryDesk& t, std::uint16_t version, Fill fill) {
  // Creating and closing a real story first gives a complete file on disk; `fill` then adds old
  // records to it through the database alone.
  ASSERT_EQ(t.story.newStory(t / "old.sto", 0), 0);
  ASSERT_EQ(t.story.closeStory(), 1);
  // The older program wrote these records; closing through the story would stamp version 30.
  ASSERT_EQ(t.dbs.open(db::kStoryDb, t / "old.sto", true, false), db::kDone);
  fill(t.dbs);
  // The version goes in last, before the close, because the next openStory chooses its conversions
  // by this number.
  setVersion(t.dbs, version);
  (void)t.dbs.close(db::kStoryDb, false);
  // Drops the progress lines of the set-up, so that shown() sees only what the later openStory
  // reports.
  t.progress.lines.clear();
}

// Compares whole lines, so an expected text must match the progress line exactly, including the
// tildes and dots.
bool shown(const StoryDesk& t, const std::string& line) {
  return std::find(t.progress.lines.begin(), t.progress.lines.end(), line) !=
         t.progress.lines.end();
}

TEST(Conversion, AnnaAndBenBecomeAPointListWithTheirOldIds) {
  StoryDesk t;
  makeOldStory(t, 21, [](db::DatabaseSet& dbs) {
    // The leading blanks and the blank line are deliberate: the paragraphs must still match the
    // stored names "Anna" and "Ben" to get ids 3 and 7.
    ASSERT_EQ(putAnswer(dbs, 16, "  Anna\r\n\r\n  Ben\r\n"), db::kDone);
    addCharacter(dbs, 16, "Anna", 3);
    addCharacter(dbs, 16, "Ben", 7);
  });
  ASSERT_EQ(t.story.openStory(t / "old.sto", FileKind::Story), 0);

  db::PointListRecord list(t.dbs);
  list.question = 16;
  ASSERT_EQ(list.read(), db::kDone);
  ASSERT_EQ(list.count, 2);
  EXPECT_EQ(list.ids[0], 3u);
  EXPECT_EQ(list.ids[1], 7u);
  EXPECT_EQ(db::pointText(t.dbs, 3), "Anna");
  EXPECT_EQ(db::pointText(t.dbs, 7), "Ben");
  // The list record replaces the answer text, so the text must be empty and neither kind of old
  // character record may be left.
  EXPECT_EQ(getAnswer(t.dbs, 16), "");
  db::CharacterNameRecord names(t.dbs);
  EXPECT_EQ(names.seek(0), 0);
  db::CharacterIdRecord ids(t.dbs);
  EXPECT_EQ(ids.seek(0), 0);
  // Old ids are kept, so the next free id must lie above the highest one: max(3, 7) + 1 = 8. The
  // save block must hold the same number, or a later session could hand out an id already in use.
  EXPECT_EQ(t.story.peekPointId(), 8u);
  EXPECT_EQ(storedVersion(t.dbs), 30);
  db::SaveBlockRecord save(t.dbs);
  ASSERT_EQ(save.read(), db::kDone);
  EXPECT_EQ(save.u32At(db::SaveBlockRecord::kNextPointIdAt), 8u);
}

TEST(Conversion, ParagraphWithoutItsOldRecordIsDroppedAndPlotPointsConvertToo) {
  StoryDesk t;
  makeOldStory(t, 21, [](db::DatabaseSet& dbs) {
    // "Ghost" gets no character record and so has no id to keep; only "Carl" with id 12 may reach
    // the list.
    ASSERT_EQ(putAnswer(dbs, 36, "Ghost\r\n\r\nCarl"), db::kDone);
    addCharacter(dbs, 36, "Carl", 12);
    ASSERT_EQ(putAnswer(dbs, 39, "The storm breaks"), db::kDone);
    // Plot points of question 39 take their old id from a part text record, matched by type and
    // text, instead of the character records.
    db::PartTextRecord part(dbs);
    part.type = 39;
    part.text = "The storm breaks";
    part.partId = 20;
    ASSERT_EQ(part.add(), db::kDone);
  });
  ASSERT_EQ(t.story.openStory(t / "old.sto", FileKind::Story), 0);
  db::PointListRecord list(t.dbs);
  list.question = 36;
  ASSERT_EQ(list.read(), db::kDone);
  ASSERT_EQ(list.count, 1);
  EXPECT_EQ(list.ids[0], 12u);
  list.question = 39;
  ASSERT_EQ(list.read(), db::kDone);
  ASSERT_EQ(list.count, 1);
  EXPECT_EQ(db::pointText(t.dbs, 20), "The storm breaks");
  db::PartTextRecord parts(t.dbs);
  EXPECT_EQ(parts.seek(0), 0);
  // The counter covers both lists: the highest id is 20 from the plot point, not 12 from Carl, so
  // 21 comes next.
  EXPECT_EQ(t.story.peekPointId(), 21u);
  EXPECT_TRUE(shown(t, "Converting ~Ghost~ to V2.2 file format..."));
}

TEST(Conversion, VersionDecidesWhichConversionsRun) {
  struct Case {
    std::uint16_t version;
    bool v22, v3;
  } cases[] = {{21, true, true}, {29, false, true}, {30, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    StoryDesk t;
    // Two 60-letter words joined by a blank make 121 characters. The re-wrap turns the blank at
    // column 60 into a line end, so the changed text shows that the V3 conversion ran.
    const std::string line(60, 'w');
    makeOldStory(t, c.version, [&](db::DatabaseSet& dbs) {
      ASSERT_EQ(putAnswer(dbs, 2, line + " " + line), db::kDone);
    });
    const std::string before = testing::readFile(t / "old.dat");
    ASSERT_EQ(t.story.openStory(t / "old.sto", FileKind::Story), 0);
    EXPECT_EQ(shown(t, "Converting ~old~ to V2.2 file format..."), c.v22);
    EXPECT_EQ(shown(t, "Converting ~old~ to V3.x file format..."), c.v3);
    EXPECT_EQ(getAnswer(t.dbs, 2) == line + "\r\n" + line, c.v3);
    EXPECT_EQ(storedVersion(t.dbs), c.version < 30 ? 30 : c.version);
    // A story already at version 30 must not be written to on opening, so its data file has to
    // stay the same byte for byte.
    if (!c.v3) {
      EXPECT_EQ(testing::readFile(t / "old.dat"), before);
    }
    // Once converted, opening again converts nothing.
    t.story.closeStory();
    t.progress.lines.clear();
    ASSERT_EQ(t.story.openStory(t / "old.sto", FileKind::Story), 0);
    EXPECT_FALSE(shown(t, "Converting ~old~ to V3.x file format..."));
  }
}

TEST(Conversion, MissingTextsAreMarkedAndListAnswersStayEmpty) {
  StoryDesk t;
  makeOldStory(t, 29, [](db::DatabaseSet& dbs) {
    ASSERT_EQ(putAnswer(dbs, 5, ""), db::kDone);
    ASSERT_EQ(putAnswer(dbs, 16, ""), db::kDone);
    db::FollowUpRecord followUp(dbs);
    // Only the reply is left empty; the question text must survive while the reply receives the
    // marker.
    followUp.question = 7;
    followUp.followUp = 1;
    followUp.questionText = "Why?";
    ASSERT_EQ(followUp.add(), db::kDone);
    ASSERT_EQ(db::writePointText(dbs, 9, ""), db::kDone);
  });
  ASSERT_EQ(t.story.openStory(t / "old.sto", FileKind::Story), 0);
  EXPECT_EQ(getAnswer(t.dbs, 5), "Question #5 - missing answer text.");
  EXPECT_EQ(getAnswer(t.dbs, 16), "");
  db::FollowUpRecord followUp(t.dbs);
  followUp.question = 7;
  followUp.followUp = 1;
  ASSERT_EQ(followUp.read(), db::kDone);
  EXPECT_EQ(followUp.questionText, "Why?");
  EXPECT_EQ(followUp.reply, "AI Question Answer #7 - missing answer text.");
  EXPECT_EQ(db::pointText(t.dbs, 9), "Char/Plot Point #9 - missing answer text.");
  EXPECT_TRUE(shown(t, "Question #5 - missing answer text."));
  ASSERT_EQ(t.prompter.infos.size(), 1u);
  // Three are counted: answer 5, the reply to question 7 and point 9. The empty answer 16 belongs
  // to a list question and is neither marked nor counted.
  EXPECT_EQ(t.prompter.infos[0],
            "3 missing texts were marked during the conversion of story 'OLD'.");
}

TEST(Conversion, OldProfileBecomesFivePartsWithTheNewWidths) {
  StoryDesk t;
  makeOldStory(t, 29, [](db::DatabaseSet& dbs) {
    db::ProfileRecord old(dbs);
    old.characterId = 3;
    old.block.assign(db::kOldProfileSize, 0);
    std::memcpy(old.block.data(), "Anna", 4);              // field 0
    std::memcpy(old.block.data() + 200, "tall", 4);        // field 10
    std::memcpy(old.block.data() + 670 + 100, "fear", 4);  // field 17
    // The first four old parts take 670 + 1565 + 1160 + 1210 = 4605 bytes; 100 more reach the
    // second field of the fifth part, at 4705.
    const std::size_t f48 = 670 + 1565 + 1160 + 1210 + 100;
    old.block[f48] = 5;
    std::memcpy(old.block.data() + f48 + 2, "a\rb\r\n", 5);
    ASSERT_EQ(old.add(), db::kDone);
  });
  ASSERT_EQ(t.story.openStory(t / "old.sto", FileKind::Story), 0);
  db::ProfilePartRecord part(t.dbs);
  part.pointId = 3;
  part.part = 1;
  ASSERT_EQ(part.read(), db::kDone);
  // Every new field is 256 bytes wide, so field 10 moves from byte 200 to 2560. The zero padding
  // ends the string read here.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(part.block.data())), "Anna");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(part.block.data() + 10 * 256)), "tall");
  part.part = 2;
  ASSERT_EQ(part.read(), db::kDone);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(part.block.data() + 256)), "fear");
  part.part = 5;
  ASSERT_EQ(part.read(), db::kDone);
  // The number before the text goes from 5 to 6, while in the text the lone \r becomes \n and the
  // \r\n pair stays as it is.
  EXPECT_EQ(part.block[256], 6);
  EXPECT_EQ(part.block[257], 0);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(part.block.data() + 258), 5), "a\nb\r\n");
  db::ProfileRecord old(t.dbs);
  EXPECT_EQ(old.seek(0), 0);
}

// Each protagonist of question 16 is paired with each antagonist of question 26, here (3, 9) and
// (7, 9). The pairs need the point ids, so the lists must be converted first.
TEST(Conversion, ProtagonistAndAntagonistPairsGetNewRatings) {
  StoryDesk t;
  makeOldStory(t, 21, [](db::DatabaseSet& dbs) {
    ASSERT_EQ(putAnswer(dbs, 16, "Anna\r\n\r\nBen"), db::kDone);
    addCharacter(dbs, 16, "Anna", 3);
    addCharacter(dbs, 16, "Ben", 7);
    ASSERT_EQ(putAnswer(dbs, 26, "Vera"), db::kDone);
    addCharacter(dbs, 26, "Vera", 9);
  });
  ASSERT_EQ(t.story.openStory(t / "old.sto", FileKind::Story), 0);
  for (std::uint32_t protagonist : {3u, 7u}) {
    db::QuickCheckRecord pair(t.dbs);
    pair.protagonistId = protagonist;
    pair.antagonistId = 9;
    ASSERT_EQ(pair.read(), db::kDone) << protagonist;
    EXPECT_EQ(pair.ratings[0], 50);
    EXPECT_EQ(pair.ratings[9], 50);
  }
  EXPECT_EQ(t.story.peekPointId(), 10u);
}

// The blank at column 49 comes too early to break at; the one at column 60 is the first from
// column 50 on, and the line end replaces it.
TEST(Rewrap, LongLineBreaksAtTheFirstWhiteSpaceFromColumnFifty) {
  const std::string line =
      std::string(49, 'a') + " " + std::string(10, 'b') + " " + std::string(39, 'c');
  ASSERT_EQ(line.size(), 100u);
  EXPECT_EQ(db::rewrapForEditor(line),
            std::string(49, 'a') + " " + std::string(10, 'b') + "\r\n" + std::string(39, 'c'));
}

// With no blank to replace, the 150 letters split into 72, 72 and 6. The running alphabet would
// reveal a lost or repeated letter at a break.
TEST(Rewrap, WordWithoutWhiteSpaceBreaksAtColumnSeventyTwoKeepingEveryCharacter) {
  std::string word;
  for (int i = 0; i < 150; ++i) word += static_cast<char>('a' + i % 26);
  const std::string wrapped = db::rewrapForEditor(word);
  EXPECT_EQ(wrapped, word.substr(0, 72) + "\r\n" + word.substr(72, 72) + "\r\n" + word.substr(144));
}

// The \xFF byte tells a line end of the writer from one added by wrapping. The second line has its
// blank at column 45 and stays whole only because counting restarts there.
TEST(Rewrap, LineEndsBecomeParagraphMarkersAndRestartTheColumn) {
  const std::string text = std::string(45, 'a') + "\r\n" + std::string(45, 'b') + " end";
  EXPECT_EQ(db::rewrapForEditor(text),
            std::string(45, 'a') + "\xFF\r\n" + std::string(45, 'b') + " end");
  EXPECT_EQ(db::rewrapForEditor(""), "");
}

// A single line end stays inside its paragraph. White space before a paragraph is skipped, but a
// blank after its last word is kept, as in "Anna ".
TEST(Paragraphs, SplitAtBlankLinesSkippingWhiteSpace) {
  struct Case {
    const char* text;
    std::vector<std::string> paragraphs;
  } cases[] = {
      {"", {}},
      {"   \r\n ", {}},
      {"Anna", {"Anna"}},
      {"\r\n Anna \r\n\r\n\r\n  Ben  \r\n", {"Anna ", "Ben"}},
      {"Anna\r\nstill Anna\r\n\r\nBen", {"Anna\r\nstill Anna", "Ben"}},
  };
  for (const Case& c : cases) EXPECT_EQ(db::splitParagraphs(c.text), c.paragraphs) << c.text;
  // At most 100 paragraphs are returned; the last 20 of these 120 are left out.
  std::string many;
  for (int i = 0; i < 120; ++i) many += "p" + std::to_string(i) + "\r\n\r\n";
  EXPECT_EQ(db::splitParagraphs(many).size(), 100u);
}

// A 40-character name is cut to 35 and gets three dots inside the tildes; a short name appears
// unchanged.
TEST(Conversion, ProgressTextShowsThirtyFiveCharactersThenDots) {
  EXPECT_EQ(db::conversionProgressText("Anna", "V2.2"), "Converting ~Anna~ to V2.2 file format...");
  EXPECT_EQ(db::conversionProgressText(std::string(40, 'x'), "V3.x"),
            "Converting ~" + std::string(35, 'x') + "...~ to V3.x file format...");
}

}  // namespace
}  // namespace quill
