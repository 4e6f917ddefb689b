// A writer's walk through all 72 questions of a Screenplay and of a Novel story: every list
// filled in its window, every combination answered; then the stored keys and the dialog file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>

#include "session_fixture.h"

namespace quill::questions {
namespace {

using testing::SessionFixture;

// Builds the key of an answer record: Q, then the question and two identifiers as five digits each
// with leading zeros. Question 29 with identifiers 2 and 4 gives "Q000290000200004".
std::string answerKey(int q, std::int16_t first, std::int16_t second) {
  char key[32];
  std::snprintf(key, sizeof key, "Q%05d%05d%05d", q, first, second);
  return key;
}

// Ten digits hold the largest 32-bit identifier, 4294967295, so the number always has the same
// width after its prefix and identifier 7 becomes "0000000007".
std::string idKey(const char* prefix, std::uint32_t id) {
  char key[40];
  std::snprintf(key, sizeof key, "%s%010u", prefix, id);
  return key;
}

class Walk : public SessionFixture, public ::testing::WithParamInterface<StoryType> {};

TEST_P(Walk, AnswersEveryCombinationAndStoresExactlyTheseKeysAndLines) {
  const StoryType storyType = GetParam();
  catalogue->selectQuestionSet(storyType);
  // The names typed into each list question. The lists with two names make later questions repeat,
  // once for each name or pair. A list question without an entry here ends the test, because at()
  // throws.
  const std::map<int, std::vector<std::string>> lists = {{16, {"Ann", "Ben"}},
                                                         {26, {"Xavier", "Yolanda"}},
                                                         {34, {"Lou"}},
                                                         {36, {"Cab driver"}},
                                                         {39, {"The heist.", "The chase."}},
                                                         {45, {"The betrayal."}},
                                                         {51, {"The trap."}},
                                                         {54, {"The showdown."}}};
  const std::map<int, std::string_view> characterLine = {{16, "New Protagonist: "},
                                                         {26, "New Antagonist: "},
                                                         {34, "New Love Interest: "},
                                                         {36, "New Additional Character: "}};

  // Point identifiers by list question, collected during the walk. The PROFILE and MMQC keys are
  // built from them afterwards.
  std::map<int, std::vector<std::uint32_t>> ids;
  std::vector<std::string> expectedKeys = {"SAVE"};
  std::string expectedLog;
  int showings = 0;
  session.showQuestion(1, true);
  // The walk normally ends at question 72, after 107 showings. The limit of 400 only stops a
  // session that keeps repeating questions, and the checks after the loop then fail.
  for (int guard = 0; guard < 400; ++guard) {
    const int q = session.question();
    const int c = session.state().combination;
    ++showings;
    if (isListQuestion(q)) {
      EXPECT_TRUE(view.listMode) << q;
      for (const std::string& text : lists.at(q)) {
        // addEntry inserts after the given position, so the last index, or -1 for an empty list,
        // keeps the names in the order of the table.
        const int at = session.addEntry(static_cast<int>(view.entries.size()) - 1);
        ASSERT_GE(at, 0) << q;
        if (isCharacterListQuestion(q)) {
          // The line is expected with the made-up name, not "Ann" or "Ben", because the entry is
          // logged as it is added and gets its real text only afterwards. Plot point lists log no
          // such line.
          expectedLog +=
              std::string(characterLine.at(q)) + "New " + std::string(questionTitle(q)) + "\r\r\n";
        }
        session.setEntryText(at, text);
      }
      for (const ListEntry& entry : session.state().entries) {
        ids[q].push_back(entry.pointId);
        expectedKeys.push_back(idKey("POINT_ID_", entry.pointId));
      }
      // A list question leaves two records: an answer with both identifiers 0, and the point list
      // itself.
      expectedKeys.push_back(answerKey(q, 0, 0));
      char listKey[24];
      std::snprintf(listKey, sizeof listKey, "POINTLIST_%05d", q);
      expectedKeys.push_back(listKey);
      expectedLog += asStored("Quillmate: " + view.question) + "\r\r\n";
    } else {
      // Every placeholder refers to an earlier question, so none may be left.
      for (const Placeholder& p : placeholderTable()) {
        EXPECT_EQ(view.question.find("(" + std::string(p.name) + ")"), std::string::npos)
            << q << ": " << view.question;
      }
      // The question and combination numbers make each answer unique, so an answer logged under
      // the wrong combination shows up in the comparison.
      const std::string answer = "Answer " + std::to_string(q) + "-" + std::to_string(c);
      type(answer);
      // The identifiers must be read before nextQuestion, which moves the session on to another
      // combination.
      expectedKeys.push_back(answerKey(q, session.state().firstId, session.state().secondId));
      // Only the question goes through asStored, since its text can hold line breaks of its own.
      // The answer is a single line.
      expectedLog += asStored("Quillmate: " + view.question) + "\r\r\n" + answer + "\r\r\n";
    }
    EXPECT_EQ(view.help, (storyType == StoryType::Novel ? 7000 : 6000) + q);
    session.nextQuestion();
    EXPECT_FALSE(session.state().inFollowUp) << q;
    if (q == 72) break;
  }
  // Going on from question 72 leads back to question 1, which is why the loop tests q, taken
  // before the step.
  EXPECT_EQ(session.question(), 1);
  EXPECT_TRUE(prompter.errors.empty()) << prompter.errors.front();
  EXPECT_TRUE(prompter.infos.empty());
  EXPECT_TRUE(catalogue->allAnswered());

  // 64 questions of one showing each, plus the extra combinations:
  // 2 protagonists for 17-25, 41-43, 48, 57, 59-61, 64, 66 (19 questions), 2 antagonists for
  // 27, 28, 49, 62, 65 (5), 4 pairs for 29, 30 and 40, 2 pairs for 46 and 52.
  EXPECT_EQ(showings, 72 + 19 + 5 + 3 * 3 + 1 + 1);

  // Each character of the four character lists has five profile records, so the six characters
  // here add 30 keys.
  for (int q : {16, 26, 34, 36}) {
    for (std::uint32_t id : ids[q]) {
      for (int part = 1; part <= 5; ++part) {
        expectedKeys.push_back(idKey(("PROFILE" + std::to_string(part) + "_").c_str(), id));
      }
    }
  }
  // One key for each protagonist and antagonist pair, protagonist first: two of each give four
  // keys.
  for (std::uint32_t p : ids[16]) {
    for (std::uint32_t a : ids[26]) {
      char key[40];
      std::snprintf(key, sizeof key, "MMQC_%010u_%010u", p, a);
      expectedKeys.push_back(key);
    }
  }
  std::vector<std::string> stored = keys();
  // The expected keys were gathered in walk order, so both sides are sorted. Comparing whole
  // vectors also catches surplus and repeated keys.
  std::sort(expectedKeys.begin(), expectedKeys.end());
  std::sort(stored.begin(), stored.end());
  EXPECT_EQ(stored, expectedKeys);

  // A few shown texts as the writer reads them.
  const std::string log = dialogLog();
  // The fourth combination pairs the second name of each list, Ben and Yolanda.
  const std::string opposition = "Quillmate: Why does Yolanda oppose Ben?\r\r\nAnswer 29-4\r\r\n";
  EXPECT_NE(log.find(opposition), std::string::npos);
  const std::string analysis =
      storyType == StoryType::Novel
          ? "Quillmate: The chase.\r\r\nDoes this event introduce a character, move the novel "
            "forward or propel Ben into action?\r\r\nAnswer 40-4\r\r\n"
          : "Quillmate: The chase.\r\r\nDoes this event introduce a character, move the story "
            "forward or propel Ben into action?\r\r\nAnswer 40-4\r\r\n";
  EXPECT_NE(log.find(analysis), std::string::npos);
  EXPECT_NE(log.find("        Answer 18-2       \r\r\n"), std::string::npos);

  // The dialog file, line by line: every line ends in CR CR LF.
  auto lines = [](const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find("\r\r\n", start)) != std::string::npos; start = at + 3) {
      out.push_back(text.substr(start, at - start));
    }
    // The text after the last line end is kept even when empty, so an unterminated last line can't
    // go unnoticed.
    out.push_back(text.substr(start));
    return out;
  };
  const std::vector<std::string> got = lines(log), want = lines(expectedLog);
  // Equal sizes are asserted first, because the loop indexes both vectors with the same i.
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], want[i]) << "line " << i + 1;
}

INSTANTIATE_TEST_SUITE_P(BothStoryTypes, Walk,
                         ::testing::Values(StoryType::Screenplay, StoryType::Novel),
                         [](const auto& info) {
                           return info.param == StoryType::Novel ? std::string("Novel")
                                                                 : std::string("Screenplay");
                         });

}  // namespace
}  // namespace quill::questions
