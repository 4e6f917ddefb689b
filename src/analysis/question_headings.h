// The question shown above an answer in the reports: the question's text in the story's
// question set with its placeholders filled for the characters or plot point the answer is
// about.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "db/record_store.h"
#include "questions/catalogue.h"

namespace quill::analysis {

// Builds the headings of one report. It keeps the lists, names and answers it has read, so
// it must not outlive a report: the story must not change while it is in use.
class QuestionHeadings {
 public:
  QuestionHeadings(db::DatabaseSet& set, questions::StoryType type) : set_(set), type_(type) {}

  // The heading of answer (q, firstId, secondId), CR LF or LF between its lines. A question
  // that runs over no list, or joins all entries, is filled as the question window fills it.
  // A question asked per entry takes the entries the answer's qualifiers name: the primary
  // list's entry for its placeholder, the secondary list's for its own, the stored answers for
  // the others (cut at 2048 characters); a placeholder of another list, or one whose entry or
  // answer is missing, stays as written, and no trailing punctuation is removed. Byte 255
  // never appears in it.
  std::string heading(int q, std::int16_t firstId, std::int16_t secondId);

 private:
  std::string fillForEntries(int q, std::string_view text, std::int16_t firstId,
                             std::int16_t secondId);
  // The text of the entry of list listQ whose identifier's low 16 bits are qualifier.
  std::optional<std::string> entryNamed(int listQ, std::int16_t qualifier);
  // The answer to q (any, when firstId is unset), cut for insertion.
  const std::optional<std::string>& answer(int q, std::optional<std::int16_t> firstId);

  db::DatabaseSet& set_;
  questions::StoryType type_;
  std::map<int, std::vector<std::uint32_t>> lists_;
  std::unordered_map<std::uint32_t, std::string> points_;
  std::map<std::pair<int, int>, std::optional<std::string>> answers_;
};

}  // namespace quill::analysis
