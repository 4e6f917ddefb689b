// The question texts as the writer reads them once the story's names are in: with one and with
// two characters in every list and an audience in the plural, each text of both sets must read
// as English, with every placeholder filled.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "questions/placeholders.h"
#include "story_fixture.h"

namespace quill::questions {
namespace {

using testing::StoryFixture;

const std::vector<std::string> kProtagonists = {"Maggie Ross", "Theo Ross"};
const std::vector<std::string> kAntagonists = {"Victor Hale", "Lyle Pike"};
const std::vector<std::string> kLoveInterests = {"Sam Okafor", "Nell Price"};
const std::vector<std::string> kAdditional = {"Walt Ross", "Ruth Kowalski"};
const std::vector<std::string> kPlotPoints = {"The buoy chain is found cut", "Pike steals the log"};
const std::string kAudience = "teenagers who love horror films";

// Faults of agreement, each a pattern around a plural subject (written @): joined names or an
// audience in the plural.
struct AgreementPattern {
  const char* fault;
  const char* pattern;
};
const AgreementPattern kPatterns[] = {
    {"a plural subject followed by a singular verb",
     "@ (is|was|has|does|wants|needs|knows|goes|takes|puts|finds|faces|feels|gets|grows|stands|"
     "offers|brings|receives|reaches)\\b"},
    {"a singular helper verb before a plural subject", "\\b([Ii]s|[Ww]as|[Hh]as|[Dd]oes) @"},
    {"\"neither\" for two groups of people", "@.*\\bneither (can|could|will|would)\\b"},
};

std::string escaped(std::string_view text) {
  static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
  return std::regex_replace(std::string(text), special, R"(\$&)");
}

// The faults of agreement that `text` shows around any of the plural subjects.
std::vector<std::string> agreementFaults(const std::string& text,
                                         const std::vector<std::string>& subjects) {
  std::vector<std::string> faults;
  for (const std::string& subject : subjects) {
    for (const AgreementPattern& p : kPatterns) {
      const std::regex re(
          std::regex_replace(std::string(p.pattern), std::regex("@"), escaped(subject)));
      if (std::regex_search(text, re))
        faults.push_back(std::string(p.fault) + " (" + subject + ")");
    }
  }
  return faults;
}

// The placeholder names of the table that a text still shows.
std::vector<std::string> unfilledPlaceholders(std::string_view text) {
  std::vector<std::string> names;
  for (std::size_t i = text.find('('); i != std::string_view::npos; i = text.find('(', i + 1)) {
    const std::size_t end = placeholderNameEnd(text, i);
    if (end == std::string_view::npos) continue;
    const std::string name(text.substr(i + 1, end - i - 1));
    if (findPlaceholder(name)) names.push_back(name);
  }
  return names;
}

TEST(QuestionWording_, PatternsCatchTheFaultsTheyName) {
  const std::vector<std::string> subjects = {"Victor Hale and Lyle Pike", kAudience};
  const struct {
    const char* text;
    bool faulty;
  } cases[] = {
      {"Why is Victor Hale and Lyle Pike confident of defeating Maggie Ross?", true},
      {"What hurdles does Victor Hale and Lyle Pike put in the path of Maggie Ross?", true},
      {"What does teenagers who love horror films know that Maggie Ross does not?", true},
      {"Maggie Ross is tied to Victor Hale and Lyle Pike, so that neither can walk away.", true},
      {"Victor Hale and Lyle Pike wants the harbour.", true},
      {"What makes Victor Hale and Lyle Pike confident of defeating Maggie Ross?", false},
      {"What do you let teenagers who love horror films know that Maggie Ross does not?", false},
      {"Maggie Ross is tied to Victor Hale and Lyle Pike, so that neither side can walk away.",
       false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(!agreementFaults(c.text, subjects).empty(), c.faulty) << c.text;
}

// Run with one and with two entries in every list.
class QuestionWording : public StoryFixture, public ::testing::WithParamInterface<std::size_t> {
 protected:
  // A story whose every list holds its first `perList` entries, with the answers that the
  // placeholders quote.
  void fillStory(std::size_t perList) {
    const auto first = [perList](const std::vector<std::string>& all) {
      return std::vector<std::string>(all.begin(), all.begin() + std::ptrdiff_t(perList));
    };
    putAnswer(1, 0, 0, "Low Tide");
    putAnswer(2, 0, 0, kAudience);
    putAnswer(11, 0, 0, "the town's fight over who owns the harbour");
    for (std::uint32_t id : putList(16, first(kProtagonists)))
      putAnswer(18, static_cast<std::int16_t>(id), 0, "Stubborn pride");
    for (std::uint32_t id : putList(26, first(kAntagonists)))
      putAnswer(27, static_cast<std::int16_t>(id), 0, "Greed dressed up as vision");
    putList(34, first(kLoveInterests));
    putList(36, first(kAdditional));
    for (int act : {39, 45, 51, 54}) putList(act, first(kPlotPoints));
  }

  // Every text of `type` as the writer sees it, one per combination of its lists.
  std::vector<std::pair<int, std::string>> shownTexts(StoryType type) {
    std::vector<std::pair<int, std::string>> shown;
    for (int q = 1; q <= kQuestionCount; ++q) {
      const QuestionLink link = questionLink(q);
      int combinations = 1;
      if (link.primaryList != 0 && link.joinAll == 0) {
        combinations = listEntryCount(set, link.primaryList);
        if (link.secondaryList != 0) combinations *= listEntryCount(set, link.secondaryList);
      }
      for (int c = 1; c <= combinations; ++c) {
        std::string text(rawQuestionText(type, q));
        expandPlaceholders(set, q, c, text);
        shown.emplace_back(q, text);
      }
    }
    return shown;
  }
};

TEST_P(QuestionWording, EveryTextReadsRightWithTheNamesInAndAPluralAudience) {
  const std::size_t perList = GetParam();
  fillStory(perList);
  std::vector<std::string> subjects = {kAudience};
  if (perList == 2)
    for (const auto* names : {&kProtagonists, &kAntagonists, &kLoveInterests, &kAdditional})
      subjects.push_back((*names)[0] + " and " + (*names)[1]);
  for (StoryType type : {StoryType::Screenplay, StoryType::Novel}) {
    for (const auto& [q, text] : shownTexts(type)) {
      const std::string where =
          (type == StoryType::Novel ? "Novel " : "Screenplay ") + std::to_string(q) + ": " + text;
      EXPECT_EQ(unfilledPlaceholders(text), std::vector<std::string>{}) << where;
      // Question 35 keeps its fixed wording, whatever the lists hold.
      if (q == 35) continue;
      EXPECT_EQ(agreementFaults(text, subjects), std::vector<std::string>{}) << where;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(OneAndTwoPerList, QuestionWording, ::testing::Values(1u, 2u));

TEST(QuestionWording_, LongAnswersAreQuotedWhereASentenceCanHoldThem) {
  // An audience or a conflict runs to a phrase or more: put after a colon, or just before the
  // question mark, it pushes the question itself out of sight.
  for (StoryType type : {StoryType::Screenplay, StoryType::Novel}) {
    for (int q = 1; q <= kQuestionCount; ++q) {
      const std::string_view text = rawQuestionText(type, q);
      for (std::string_view name : {"(AUDIENCE)", "(CONFLICT)"}) {
        const std::size_t at = text.find(name);
        if (at == std::string_view::npos) continue;
        EXPECT_FALSE(at >= 2 && text.substr(at - 2, 2) == ": ") << q << " " << name;
        EXPECT_FALSE(text.substr(at + name.size(), 1) == "?") << q << " " << name;
      }
    }
  }
}

}  // namespace
}  // namespace quill::questions
