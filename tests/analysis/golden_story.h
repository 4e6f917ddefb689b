// The small story every report has a golden file of (golden/heist.*): answers, follow-ups, a
// character of every type with a profile, plot points in two acts, the notepad, QuickCheck
// ratings and a line of the dialog log. The program's report writers and quill3-report are
// both checked against those files.
#pragma once

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "report_fixture.h"
#include "story/profile_fields.h"

namespace quill::testing {

// The story date the calendar golden file was made for.
inline constexpr const char* kGoldenStoryDate = "02/03/26";

inline std::string goldenPath(const std::string& name) {
  return std::string(QUILL_SOURCE_DIR) + "/tests/analysis/golden/" + name;
}

// The bytes of golden file name; "" and a failure when it is missing.
inline std::string readGolden(const std::string& name) {
  std::ifstream in(goldenPath(name), std::ios::binary);
  EXPECT_TRUE(in) << "no golden file " << goldenPath(name);
  std::stringstream golden;
  golden << in.rdbuf();
  return golden.str();
}

class GoldenStory : public ReportFixture {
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

  std::uint32_t vera = 0, tom = 0, marco = 0, arrival = 0;
};

}  // namespace quill::testing
