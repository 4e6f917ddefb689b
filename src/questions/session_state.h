// The state a question window carries for its session: the question and combination in hand,
// the answer's qualifiers, follow-up progress and the entries of a list question.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "questions/question_view.h"

namespace quill::questions {

struct SessionState {
  std::int16_t question = 1;
  std::int16_t combination = 1;  // from 1
  std::int16_t firstId = 0;      // primary entry in hand (low 16 bits of its point ID)
  std::int16_t secondId = 0;     // secondary entry in hand
  std::int16_t firstPlaceholder = -1;
  std::int16_t secondPlaceholder = -1;
  bool modified = false;    // the answer shown differs from the stored one
  bool inFollowUp = false;  // a follow-up question is shown instead of the catalogue question
  std::int16_t followUpNumber = 1;
  bool listMode = false;              // the window shows an entry list
  std::string questionText;           // as shown: the expanded question or the follow-up question
  std::string shownAnswer;            // the answer as loaded or last saved, trailing space cut
  bool toldOfOtherSave = false;       // the writer knows another window saved this answer
  std::vector<ListEntry> entries;     // list questions: the entries in order
  std::vector<ListEntry> deleted;     // entries deleted since the last save
  std::vector<std::uint32_t> listed;  // list questions: the stored list as loaded or saved
};

}  // namespace quill::questions
