// Copying a character's five profile parts onto another character, in the same database (the
// roster's copy profile) or between the story and a character bank.
#pragma once

#include <cstdint>

#include "db/record_store.h"
#include "story/outcome.h"

namespace quill::story {

// One character in one database (db::kStoryDb or db::kBankDb).
struct CharacterRef {
  int database = 0;
  std::uint32_t pointId = 0;
};

enum class MissingPart {
  kSkip,    // a part the target lacks is not created (the roster's copy profile)
  kCreate,  // the part is written whether or not the target has it (bank copies)
};

// Copies the data of parts 1 to 5 of `from` onto `to`, byte for byte. A source part that cannot
// be read is skipped (the target keeps its own). All five parts are read first; when a write
// fails, the parts already written get their old bytes back (or are removed when they did not
// exist), so the target is left as it was, and the outcome names the failure.
Outcome copyProfile(db::DatabaseSet& set, CharacterRef from, CharacterRef to, MissingPart missing);

// The roster's question before a copy: "Copy profile of '<from>' to profile of '<to>?'".
std::string copyProfileQuestion(std::string_view from, std::string_view to);
inline constexpr const char* kNoProfileTargetMessage = "No character to copy profile to.";

}  // namespace quill::story
