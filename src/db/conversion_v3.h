// Conversion of story files older than version 30: texts re-wrapped for the editor, missing
// texts marked, old one-block profiles split into five parts, QuickCheck pairs made.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/ports.h"
#include "db/record_store.h"

namespace quill::db {

// The editor's paragraph marker.
inline constexpr char kParagraphMarker = static_cast<char>(0xFF);

// Re-wraps an old text for the editor: each CR LF becomes the marker followed by CR LF; from
// column 50 on the next white-space character ends the line (replaced by CR LF); a line that
// reaches column 72 without white space is broken before its next character. No character
// other than the replaced white space is lost.
std::string rewrapForEditor(std::string_view text);

// Old profile block (8805 bytes) to the five new part blocks: field widths per part.
struct ProfileFieldWidths {
  int firstField;
  int fieldCount;
  int oldWidths[16];
};
extern const ProfileFieldWidths kProfileParts[5];

// Fills the new block of `part` (1..5, already zeroed, ProfilePartRecord::partSize bytes) from
// the old 8805-byte profile.
void convertProfilePart(const unsigned char* oldBlock, int part, unsigned char* newBlock);

struct V3Conversion {
  int missingTexts = 0;  // texts that were empty and now carry a "missing" notice
};

// Converts database 0 in place and sets the save block's version to 30. Missing texts get
// their notice (shown on the progress line). Failed record operations skip their item.
V3Conversion convertToV3(DatabaseSet& dbs, ProgressLine& progress);

}  // namespace quill::db
