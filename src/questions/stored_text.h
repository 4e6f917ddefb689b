// How the question engine and the story operations write the writer's texts: rewriting a
// record in place when its key is stored, the longest text a record can hold, names kept to
// one line, and the form a text takes in the dialog file.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "db/record_store.h"

namespace quill::questions {

// The most bytes one record can hold: the index keeps a record's length in 16 bits.
inline constexpr std::size_t kMaxRecordBytes = 0xFFFF;

// Not a store code: a text was refused as too long for its record, and the writer was told.
inline constexpr int kTextTooLong = 1000;

// "Memo text is too long to store" with the limit, for a text that would not fit its record.
std::string tooLongToStoreMessage(std::size_t limitCharacters);

// Writes `record` under its complete key: rewritten (in place when it is not longer) when the
// key is stored, added otherwise. Saving the same answer again therefore does not grow the
// data file. The store's result code.
template <typename Record>
int writeRecord(Record& record) {
  const int code = record.update();
  return code == db::kNoSuchRecord ? record.add() : code;
}

// A name is one line: every run of line breaks and paragraph markers becomes one blank (none
// where a blank is there already).
std::string singleLine(std::string_view text);

// The writer's text as the dialog file logs it: the editor's paragraph markers left out, so a
// memo's paragraphs end in CR LF like the log's own lines (and no soft wrap is there: stored
// texts have none).
std::string loggedText(std::string_view text);

}  // namespace quill::questions
