// Question headings of the reports.
#include "analysis/question_headings.h"

#include <optional>

#include "analysis/report_text.h"
#include "db/story_operations.h"
#include "db/story_records.h"
#include "questions/placeholders.h"

namespace quill::analysis {
namespace {

// The text of the entry of list listQ whose identifier's low 16 bits are qualifier.
std::optional<std::string> entryNamed(db::DatabaseSet& set, int listQ, std::int16_t qualifier) {
  db::PointListRecord list(set);
  list.question = static_cast<std::int16_t>(listQ);
  if (list.read() != db::kDone) return std::nullopt;
  for (int i = 0; i < list.count; ++i) {
    if (static_cast<std::int16_t>(list.ids[i] & 0xFFFF) == qualifier) {
      return db::pointText(set, list.ids[i]);
    }
  }
  return std::nullopt;
}

// The answer to question q whose first qualifier is firstId.
std::optional<std::string> answerAbout(db::DatabaseSet& set, int q, std::int16_t firstId) {
  db::QuestionAnswerRecord answer(set);
  answer.question = static_cast<std::int16_t>(q);
  answer.firstId = firstId;
  if (answer.seek(2) != 1) return std::nullopt;
  if (answer.read() != db::kDone) answer.text.clear();
  return db::shownText(answer.text);
}

std::optional<std::string> anyAnswer(db::DatabaseSet& set, int q) {
  std::string text;
  if (!questions::firstAnswer(set, q, &text)) return std::nullopt;
  return db::shownText(text);
}

std::string fillForEntries(db::DatabaseSet& set, int q, std::string_view text, std::int16_t firstId,
                           std::int16_t secondId) {
  const questions::QuestionLink link = questions::questionLink(q);
  std::string out;
  out.reserve(text.size() + 64);
  std::size_t i = 0;
  while (i < text.size() && out.size() < questions::kExpansionLimit) {
    const std::size_t close =
        text[i] == '(' ? questions::placeholderNameEnd(text, i) : std::string_view::npos;
    const questions::Placeholder* placeholder =
        close == std::string_view::npos
            ? nullptr
            : questions::findPlaceholder(text.substr(i + 1, close - i - 1));
    std::optional<std::string> value;
    if (placeholder != nullptr) {
      const int pq = placeholder->question;
      if (pq == link.primaryList) {
        value = entryNamed(set, pq, firstId);
      } else if (pq == link.secondaryList) {
        value = entryNamed(set, pq, secondId);
      } else if (questions::isListQuestion(pq)) {
        value = std::nullopt;
      } else if (pq == 18) {
        value = answerAbout(set, 18, secondId);
      } else if (pq == 27) {
        value = answerAbout(set, 27, firstId);
      } else {
        value = anyAnswer(set, pq);
      }
    }
    if (!value) {
      if (text[i] != '\xFF') out += text[i];
      ++i;
      continue;
    }
    appendStoredText(out, *value);
    i = close + 1;
  }
  if (out.size() > questions::kExpansionLimit) out.resize(questions::kExpansionLimit);
  return out;
}

}  // namespace

std::string questionHeading(db::DatabaseSet& set, questions::StoryType type, int q,
                            std::int16_t firstId, std::int16_t secondId) {
  const std::string_view raw = questions::rawQuestionText(type, q);
  const questions::QuestionLink link = questions::questionLink(q);
  if (link.primaryList == 0 || link.joinAll != 0) {
    std::string text(raw);
    questions::expandPlaceholders(set, q, 1, text);
    return text;
  }
  return fillForEntries(set, q, raw, firstId, secondId);
}

}  // namespace quill::analysis
