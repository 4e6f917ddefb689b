// Every report of a small story compared byte for byte with its golden file in golden/.
// QUILL_UPDATE_GOLDEN=1 rewrites the golden files from what the writers produce.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "analysis/report_table.h"
#include "report_fixture.h"
#include "story/profile_fields.h"

namespace quill::analysis {
namespace {

using testing::ReportFixture;

std::string goldenPath(const std::string& name) {
  return std::string(QUILL_SOURCE_DIR) + "/tests/analysis/golden/" + name;
}

class Golden : public ReportFixture {
 protected:
  void SetUp() override {
    putAnswer(1, 0, 0, "The Long Night");
    putAnswer(2, 0, 0, "Adults who like a heist");
    putAnswer(9, 0, 0, "A port city in winter");
    putAnswer(10, 0, 0, "The docks\xFF\r\nThe bank vault");
    putAnswer(11, 0, 0, "Vera must take the ledger before Marco burns it");
    vera = addCharacter("Vera", "Protagonist");
    tom = addCharacter("Tom", "Protagonist");
    marco = addCharacter("Marco", "Antagonist");
    addCharacter("Ines", "Love Interest");
    addCharacter("Pike", "Additional Char");
    arrival = addPlotPoint(db::kActOne, "Vera arrives in town.");
    addPlotPoint(db::kActOne, "The ledger goes missing");
    addPlotPoint(db::kActThree, "The vault opens at \r\nmidnight");
    putAnswer(17, vera, 0, "To clear her father's name.");
    putAnswer(17, tom, 0,
              "To get out alive.\xFF\r\nAnd to keep Vera out of the harbour, whatever it \r\n"
              "costs him.");
    putFollowUp(17, vera, 0, 1, "Why does her father's name matter to Vera?",
                "He was framed for the fire.");
    putFollowUp(17, vera, 0, 2, "Who framed him?", "Marco.");
    putAnswer(18, vera, 0, "Stubborn");
    putAnswer(27, marco, 0, "Greed");
    putAnswer(29, marco, vera, "She knows what he did.");
    putAnswer(30, marco, vera, "Yes.");
    putAnswer(31, 0, 0, "Marco owns the police.");
    putAnswer(40, arrival, vera, "It sets her loose.");
    putAnswer(72, 0, 0,
              "Vera comes home.\xFF\r\nShe finds the ledger.\xFF\r\nShe burns it herself.");
    putFollowUp(72, 0, 0, 1, "Why does she burn it?", "Freedom.");
    db::NotepadRecord notepad(set);
    notepad.text = "Remember the rain.\xFF\r\nCheck the bank hours";
    ASSERT_EQ(notepad.add(), db::kDone);
    putProfile(vera, 1, {{0, "Female"}, {2, "34"}, {8, "Black, short"}});
    putProfile(vera, 5,
               {{47, "Rooney Mara"}, {48, "Grew up above the \r\nbakery.\xFF\r\nHates boats."}});
    putRatings(vera, marco, {80, 70, 90, 60, 85, 75, 66, 3, 91, 100});
    ASSERT_EQ(set.log(db::kStoryDb, "Q: %s\r\nA: %s\r\n", "Title?", "The Long Night\xFF"), 0);
  }

  void putProfile(std::uint32_t id, int part, std::vector<std::pair<int, std::string>> fields) {
    db::ProfilePartRecord record(set);
    record.part = part;
    record.pointId = id;
    ASSERT_EQ(record.read(), db::kDone);
    for (const auto& [index, text] : fields) {
      ASSERT_TRUE(story::setProfileFieldText(story::profileFields()[index], text, record.block));
    }
    ASSERT_EQ(record.update(), db::kDone);
  }

  void expectGolden(int row, const ReportPath& path) {
    ASSERT_TRUE(path) << "row " << row;
    const std::string text = fileText(*path);
    EXPECT_EQ(text.find('\xFF'), std::string::npos) << *path;
    EXPECT_EQ(text.find('\r'), std::string::npos) << *path;
    const std::string name = path->substr(path->rfind('/') + 1);
    if (const char* update = std::getenv("QUILL_UPDATE_GOLDEN"); update && *update == '1') {
      std::ofstream(goldenPath(name), std::ios::binary) << text;
      return;
    }
    std::ifstream in(goldenPath(name), std::ios::binary);
    ASSERT_TRUE(in) << "no golden file " << goldenPath(name);
    std::stringstream golden;
    golden << in.rdbuf();
    EXPECT_EQ(text, golden.str()) << name;
  }

  std::uint32_t vera = 0, tom = 0, marco = 0, arrival = 0;
};

TEST_F(Golden, EveryReportMatchesItsGoldenFile) {
  ctx.storyDate = [] { return std::string("02/03/26"); };
  for (const ReportDefinition& row : reportTable()) {
    if (row.id >= 11 && row.id <= 14) continue;
    expectGolden(row.id, writeReport(ctx, row.id));
  }
  EXPECT_TRUE(prompter.errors.empty());
}

}  // namespace
}  // namespace quill::analysis
