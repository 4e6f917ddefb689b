// The story's answers with their follow-ups, read from the store in one walk, so that the
// reports that show answers do not look each one up again. A snapshot: it must not outlive a
// change of the story.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "db/record_store.h"

namespace quill::analysis {

struct StoredFollowUp {
  std::string question;
  std::string reply;
};

struct StoredAnswer {
  std::int16_t question = 0;
  std::int16_t firstId = 0;
  std::int16_t secondId = 0;
  std::string text;
  std::vector<StoredFollowUp> followUps;  // in number order
};

class StoredAnswers {
 public:
  // Every answer of the story, in key order (question, then qualifiers), each with its
  // follow-ups. A record that cannot be read counts as an empty text.
  static StoredAnswers readAll(db::DatabaseSet& set);
  // The answers of the given questions only (ascending), in key order.
  static StoredAnswers readQuestions(db::DatabaseSet& set, std::span<const int> questions);

  std::span<const StoredAnswer> all() const { return answers_; }
  // The answers of question q, in key order.
  std::span<const StoredAnswer> of(int q) const;

 private:
  // Appends the answers of question (level 1), or of every question (level 0), with their
  // follow-ups, reading their data from data (the story's data file or a copy of it).
  void readLevel(db::DatabaseSet& set, int question, int level, db::File* data);
  std::vector<StoredAnswer> answers_;
};

}  // namespace quill::analysis
