// Adding a plot point to one of the four acts, shared by the outline, the plot pad and the
// plot bank.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/ports.h"
#include "db/record_store.h"
#include "questions/story_state.h"

namespace quill::story {

// The dialog-file prefix of act question q ("ACT I: ", ...); empty for other questions.
std::string_view actLogPrefix(int q);

// AddPlotPoint: puts id into the list of act question act (39, 45, 51, 54) at position (-1
// appends), marks the act answered, writes the text, logs it to the dialog file and rewrites
// the save block. False (and the writer told why) when the act is full, id does not fit an
// answer key, or the list cannot be read or written.
bool addPlotPoint(db::DatabaseSet& set, questions::StoryState& story, Prompter& prompter,
                  int position, int act, std::string_view text, std::uint32_t id);

}  // namespace quill::story
