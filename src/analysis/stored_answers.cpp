// One walk over the answers and one over the follow-ups, joined by their keys.
#include "analysis/stored_answers.h"

#include <algorithm>
#include <tuple>

#include "db/memory_file.h"
#include "db/story_records.h"

namespace quill::analysis {
namespace {

auto keyOf(std::int16_t q, std::int16_t first, std::int16_t second) {
  return std::make_tuple(q, first, second);
}

// Reads the data of the record a seek or seekNext has just found, from the data-file offset
// and length its index entry holds, without searching the index for it again. 0 or the
// record's read code.
int readFound(db::DataRecord& record, db::File* data) {
  if (data == nullptr) return db::kDatabaseNotOpen;
  const db::IndexEntry& entry = record.entry();
  const auto offset = static_cast<std::int64_t>(static_cast<std::uint32_t>(entry.record));
  record.clearData();
  db::RecordReader in(*data, offset, db::entryLength(entry));
  return record.readData(in);
}

// Every answer of a story is most of its data file: one read of the whole file costs less
// than one system call per record. Larger files are read record by record.
constexpr std::int64_t kWholeReadLimit = 256 << 20;
constexpr const char* kCopyName = "data";

// A copy of the story's data file in fs, opened; null when it is too large or unreadable
// (the records are then read from the file itself).
std::unique_ptr<db::File> copyOfDataFile(db::DatabaseSet& set, db::MemoryFileSystem& fs) {
  db::File* data = set.slot(db::kStoryDb).data();
  if (data == nullptr) return nullptr;
  const std::int64_t size = data->size();
  if (size <= 0 || size > kWholeReadLimit) return nullptr;
  db::MemoryFileSystem::Bytes bytes(static_cast<std::size_t>(size));
  if (!db::readAt(*data, 0, bytes.data(), bytes.size())) return nullptr;
  fs.setBytes(kCopyName, std::move(bytes));
  return fs.open(kCopyName, db::OpenMode::kReadOnly);
}

}  // namespace

StoredAnswers StoredAnswers::readAll(db::DatabaseSet& set) {
  StoredAnswers out;
  db::MemoryFileSystem memory;
  const std::unique_ptr<db::File> copy = copyOfDataFile(set, memory);
  out.readLevel(set, 0, 0, copy ? copy.get() : set.slot(db::kStoryDb).data());
  return out;
}

StoredAnswers StoredAnswers::readQuestions(db::DatabaseSet& set, std::span<const int> questions) {
  StoredAnswers out;
  for (const int q : questions) out.readLevel(set, q, 1, set.slot(db::kStoryDb).data());
  return out;
}

void StoredAnswers::readLevel(db::DatabaseSet& set, int question, int level, db::File* data) {
  const std::size_t first = answers_.size();
  db::QuestionAnswerRecord answer(set);
  answer.question = static_cast<std::int16_t>(question);
  for (int found = answer.seek(level); found == 1; found = answer.seekNext(level)) {
    if (readFound(answer, data) != db::kDone) answer.text.clear();
    answers_.push_back({answer.question, answer.firstId, answer.secondId, answer.text, {}});
  }
  // Follow-ups come in the same key order as their answers: walk both together.
  std::size_t at = first;
  db::FollowUpRecord followUp(set);
  followUp.question = static_cast<std::int16_t>(question);
  for (int found = followUp.seek(level); found == 1 && at < answers_.size();
       found = followUp.seekNext(level)) {
    const auto key = keyOf(followUp.question, followUp.firstId, followUp.secondId);
    while (at < answers_.size() &&
           keyOf(answers_[at].question, answers_[at].firstId, answers_[at].secondId) < key) {
      ++at;
    }
    if (at == answers_.size() ||
        keyOf(answers_[at].question, answers_[at].firstId, answers_[at].secondId) != key) {
      continue;  // a follow-up whose answer is gone
    }
    if (readFound(followUp, data) != db::kDone) continue;
    answers_[at].followUps.push_back({followUp.questionText, followUp.reply});
  }
}

std::span<const StoredAnswer> StoredAnswers::of(int q) const {
  const auto byQuestion = [](const StoredAnswer& a, int question) { return a.question < question; };
  const auto begin = std::lower_bound(answers_.begin(), answers_.end(), q, byQuestion);
  auto end = begin;
  while (end != answers_.end() && end->question == q) ++end;
  return {begin, end};
}

}  // namespace quill::analysis
