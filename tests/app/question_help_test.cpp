// The question help topics: the shipped file parses on its own and joined with the other help
// parts, carries one topic per question and story type, and every cross-reference leads somewhere.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/help_file.h"
#include "questions/catalogue.h"
#include "questions/placeholders.h"

namespace quill {
namespace {

constexpr int kScreenplayBase = 6000;
constexpr int kNovelBase = 7000;
constexpr int kFollowUpOffset = 73;

std::string readText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::filesystem::path resources() { return std::filesystem::path(QUILL_SOURCE_DIR) / "resources"; }

std::string lowered(std::string text) {
  for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

class QuestionHelp : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string text = readText(resources() / "question_help.hlp");
    ASSERT_FALSE(text.empty());
    std::string error;
    file_ = HelpFile::parse(text, &error);
    ASSERT_TRUE(file_) << error;
  }

  // The whole text of the topic of `context`, lower-cased, lines joined by blanks.
  std::string bodyOf(int context) const {
    const HelpTopic* topic = file_->find(context);
    std::string body;
    if (topic)
      for (const auto& line : topic->lines) body += lowered(line) + " ";
    return body;
  }

  std::unique_ptr<HelpFile> file_;
};

TEST_F(QuestionHelp, CarriesEveryQuestionAndFollowUpContextOfBothStoryTypesExactlyOnce) {
  std::map<int, int> seen;
  for (const auto& topic : file_->topics())
    for (int context : topic.contexts) ++seen[context];
  for (int base : {kScreenplayBase, kNovelBase}) {
    for (int q = 0; q <= kFollowUpOffset; ++q) {
      EXPECT_EQ(seen[base + q], 1) << "help context " << base + q;
      seen.erase(base + q);
    }
  }
  // Nothing else: the other help parts own every other context.
  for (const auto& [context, count] : seen) ADD_FAILURE() << "stray help context " << context;
}

TEST_F(QuestionHelp, EachQuestionTopicIsTitledAfterItsQuestionAndAnswersTheThreeThings) {
  for (int base : {kScreenplayBase, kNovelBase}) {
    for (int q = 1; q <= questions::kQuestionCount; ++q) {
      const HelpTopic* topic = file_->find(base + q);
      ASSERT_TRUE(topic) << base + q;
      EXPECT_EQ(topic->title,
                "Question " + std::to_string(q) + ": " + std::string(questions::questionTitle(q)));
      for (const std::string part : {"What it asks:", "Why it matters:", "Example:"}) {
        const bool found =
            std::any_of(topic->lines.begin(), topic->lines.end(),
                        [&](const std::string& line) { return line.rfind(part, 0) == 0; });
        EXPECT_TRUE(found) << base + q << " lacks a paragraph \"" << part << "\"";
      }
    }
  }
}

TEST_F(QuestionHelp, ListQuestionsExplainHowToEnterTheirEntries) {
  for (int base : {kScreenplayBase, kNovelBase})
    for (int q = 1; q <= questions::kQuestionCount; ++q)
      EXPECT_EQ(bodyOf(base + q).find("add (alt+a)") != std::string::npos,
                questions::isListQuestion(q))
          << base + q;
}

TEST_F(QuestionHelp, NovelTopicsSpeakOfTheNovelAndScreenplayTopicsOfTheFilm) {
  const std::vector<std::string> filmWords = {"film", "screenplay", "theater", "movie"};
  const std::vector<std::string> novelWords = {"novel", "chapter"};
  for (int q = 1; q <= kFollowUpOffset; ++q) {
    const std::string novel = bodyOf(kNovelBase + q);
    const std::string screenplay = bodyOf(kScreenplayBase + q);
    for (const auto& word : filmWords)
      EXPECT_EQ(novel.find(word), std::string::npos) << kNovelBase + q << " says " << word;
    for (const auto& word : novelWords)
      EXPECT_EQ(screenplay.find(word), std::string::npos)
          << kScreenplayBase + q << " says " << word;
    EXPECT_NE(novel, screenplay) << q;
  }
}

// The questions whose answers or entries the text of question q shows: its lists, and the
// answers its placeholders quote (the title, everywhere, aside). The Novel text of question
// 59 names the main conflict without filling it in.
std::set<int> questionsShownIn(questions::StoryType type, int q) {
  std::set<int> shown;
  const questions::QuestionLink link = questions::questionLink(q);
  for (int list : {int(link.primaryList), int(link.secondaryList)})
    if (list != 0) shown.insert(list);
  const std::string_view text = questions::rawQuestionText(type, q);
  for (std::size_t i = text.find('('); i != std::string_view::npos; i = text.find('(', i + 1)) {
    const std::size_t end = questions::placeholderNameEnd(text, i);
    if (end == std::string_view::npos) continue;
    const std::string name(text.substr(i + 1, end - i - 1));
    if (const questions::Placeholder* p = questions::findPlaceholder(name); p && p->question != 1)
      shown.insert(p->question);
  }
  if (text.find("(MAIN CONFLICT)") != std::string_view::npos) shown.insert(11);
  return shown;
}

// A question that quotes an earlier answer, or runs over a list, sends the writer to the
// topic of that question, where the answer is explained: the topic is where a writer looks
// when a name or a phrase in the question is not what they expected.
TEST_F(QuestionHelp, EachTopicLeadsToTheQuestionsWhoseAnswersItsQuestionShows) {
  for (const auto& [type, base] : {std::pair{questions::StoryType::Screenplay, kScreenplayBase},
                                   std::pair{questions::StoryType::Novel, kNovelBase}}) {
    for (int q = 1; q <= questions::kQuestionCount; ++q) {
      const HelpTopic* topic = file_->find(base + q);
      ASSERT_TRUE(topic) << base + q;
      std::set<int> linked;
      for (const auto& link : topic->links) linked.insert(link.target - base);
      for (int shown : questionsShownIn(type, q))
        EXPECT_TRUE(linked.count(shown)) << base + q << " does not lead to question " << shown;
    }
  }
}

TEST_F(QuestionHelp, EveryCrossReferenceLeadsToAQuestionTopicOrAMenuTopic) {
  std::set<int> own;
  for (const auto& topic : file_->topics())
    own.insert(topic.contexts.begin(), topic.contexts.end());
  for (const auto& topic : file_->topics()) {
    for (const auto& link : topic.links) {
      const bool menu = link.target >= 1000 && link.target <= 1120;
      EXPECT_TRUE(own.count(link.target) || menu)
          << topic.contexts.front() << " links to " << link.target;
      // A question topic leads only to its own story type's topics.
      const int base = topic.contexts.front() / 1000 * 1000;
      if (!menu) {
        EXPECT_EQ(link.target / 1000 * 1000, base) << topic.contexts.front();
      }
    }
  }
}

// The installed help file is every resources/*.hlp joined in name order; it must parse, with
// no context claimed twice, and the menu topics the questions point to must be in it.
TEST_F(QuestionHelp, JoinedHelpFileParsesAndResolvesTheQuestionTopicsLinks) {
  std::vector<std::filesystem::path> parts;
  for (const auto& entry : std::filesystem::directory_iterator(resources()))
    if (entry.path().extension() == ".hlp") parts.push_back(entry.path());
  std::sort(parts.begin(), parts.end());
  std::string joined;
  for (const auto& part : parts) {
    std::string text = readText(part);
    if (!text.empty() && text.back() != '\n') text += '\n';
    joined += text;
  }
  std::string error;
  const auto whole = HelpFile::parse(joined, &error);
  ASSERT_TRUE(whole) << error;
  for (const auto& topic : file_->topics())
    for (const auto& link : topic.links)
      EXPECT_TRUE(whole->find(link.target))
          << topic.contexts.front() << " links to " << link.target << ", which no part holds";
}

}  // namespace
}  // namespace quill
