// Question headings of the reports.
#include "analysis/question_headings.h"

#include "analysis/report_text.h"
#include "db/story_operations.h"
#include "db/story_records.h"
#include "questions/placeholders.h"

namespace quill::analysis {
namespace {

// 65536 lies outside the std::int16_t range, so this key can't collide with a real firstId.
constexpr int kAnyAnswer = 1 << 16;  // answers_ key of "any answer of the question"

}  // namespace

// Questions without a primary list, or whose link joins all entries, go through the general
// expansion; the others are filled with the entries the two ids name.
std::string QuestionHeadings::heading(int q, std::int16_t firstId, std::int16_t secondId) {
  const std::string_view raw = questions::rawQuestionText(type_, q);
  const questions::QuestionLink link = questions::questionLink(q);
  if (link.primaryList == 0 || link.joinAll != 0) {
    std::string text(raw);
    questions::expandPlaceholders(set_, q, 1, text);
    return text;
  }
  return fillForEntries(q, raw, firstId, secondId);
}

// Matches on the low 16 bits of the point id: qualifier 5 finds id 0x00030005. The first match in
// list order wins. Lists and texts are kept after the first read, and an unreadable list is kept
// as empty.
std::optional<std::string> QuestionHeadings::entryNamed(int listQ, std::int16_t qualifier) {
  auto list = lists_.find(listQ);
  if (list == lists_.end()) {
    db::PointListRecord record(set_);
    record.question = static_cast<std::int16_t>(listQ);
    std::vector<std::uint32_t> ids;
    if (record.read() == db::kDone)
      ids.assign(record.ids.begin(), record.ids.begin() + record.count);
    list = lists_.emplace(listQ, std::move(ids)).first;
  }
  for (const std::uint32_t id : list->second) {
    if (static_cast<std::int16_t>(id & 0xFFFF) != qualifier) continue;
    auto point = points_.find(id);
    if (point == points_.end()) point = points_.emplace(id, db::pointText(set_, id)).first;
    return point->second;
  }
  return std::nullopt;
}

const std::optional<std::string>& QuestionHeadings::answer(int q,
                                                           std::optional<std::int16_t> firstId) {
  const std::pair<int, int> key(q, firstId ? *firstId : kAnyAnswer);
  auto found = answers_.find(key);
  if (found != answers_.end()) return found->second;
  std::optional<std::string> text;
  db::QuestionAnswerRecord record(set_);
  record.question = static_cast<std::int16_t>(q);
  record.firstId = firstId.value_or(0);
  // An answer that is not found is remembered as nullopt, which leaves its placeholder standing.
  // One found but unreadable counts as cleared text, so the placeholder is still replaced.
  if (record.seek(firstId ? 2 : 1) == 1) {
    if (record.read() != db::kDone) record.text.clear();
    text = db::shownText(record.text);
  }
  return answers_.emplace(key, std::move(text)).first->second;
}

std::string QuestionHeadings::fillForEntries(int q, std::string_view text, std::int16_t firstId,
                                             std::int16_t secondId) {
  const questions::QuestionLink link = questions::questionLink(q);
  std::string out;
  out.reserve(text.size() + 64);
  std::size_t i = 0;
  while (i < text.size() && out.size() < questions::kExpansionLimit) {
    // For "(NAME) x" with i at 0, close is 5, the name looked up is the 4 characters from 1, and
    // copying resumes at 6.
    const std::size_t close =
        text[i] == '(' ? questions::placeholderNameEnd(text, i) : std::string_view::npos;
    const questions::Placeholder* placeholder =
        close == std::string_view::npos
            ? nullptr
            : questions::findPlaceholder(text.substr(i + 1, close - i - 1));
    std::optional<std::string> value;
    if (placeholder != nullptr) {
      const int pq = placeholder->question;
      // The linked lists are tested before the general list case, because only they have an id to
      // pick one entry; other list placeholders stay as written.
      if (pq == link.primaryList) {
        value = entryNamed(pq, firstId);
      } else if (pq == link.secondaryList) {
        value = entryNamed(pq, secondId);
      } else if (questions::isListQuestion(pq)) {
        value = std::nullopt;
      } else if (pq == 18) {
        value = answer(18, secondId);
      } else if (pq == 27) {
        value = answer(27, firstId);
      } else {
        value = answer(pq, std::nullopt);
      }
    }
    // Only the current character is copied, so an unfilled placeholder comes out literally, one
    // character per round.
    if (!value) {
      if (text[i] != '\xFF') out += text[i];
      ++i;
      continue;
    }
    appendStoredText(out, *value);
    i = close + 1;
  }
  // The loop tests the length before each addition, so the last value can overshoot the limit.
  if (out.size() > questions::kExpansionLimit) out.resize(questions::kExpansionLimit);
  return out;
}

}  // namespace quill::analysis
