// The question shown above an answer in the reports: the question's text in the story's
// question set with its placeholders filled for the characters or plot point the answer is
// about.
#pragma once

#include <cstdint>
#include <string>

#include "db/record_store.h"
#include "questions/catalogue.h"

namespace quill::analysis {

// The heading of answer (q, firstId, secondId), CR LF between its lines. A question that runs
// over no list, or joins all entries, is filled as the question window fills it. A question
// asked per entry takes the entries the answer's qualifiers name: the primary list's entry for
// its placeholder, the secondary list's for its own, the stored answers for the others (cut at
// 2048 characters); a placeholder of another list, or one whose entry or answer is missing,
// stays as written, and no trailing punctuation is removed. Byte 255 never appears in it.
std::string questionHeading(db::DatabaseSet& set, questions::StoryType type, int q,
                            std::int16_t firstId, std::int16_t secondId);

}  // namespace quill::analysis
