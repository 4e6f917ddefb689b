// Conversion of story files older than version 22: character and plot point lists kept as one
// answer text with one entry per paragraph become point lists with a text record per point.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/ports.h"
#include "db/record_store.h"

namespace quill::db {

// "Converting ~TEXT~ to VERSION file format..." with the first 35 characters of text, and
// "..." after them when the text is longer.
std::string conversionProgressText(std::string_view text, std::string_view version);

// The paragraphs of an old list answer: separated by blank lines ("\r\n\r\n"), leading white
// space skipped, the last one without trailing white space; at most 100, empty ones dropped.
std::vector<std::string> splitParagraphs(std::string_view text);

// Converts the lists of database 0 in place. Every paragraph that names an older character
// or plot point record becomes a PointRecord under that record's ID, in list order; a
// paragraph without one is dropped. The old records and the old answer go; the answer
// (q, 0, 0) marks each converted question answered. Failed record operations skip their item.
// Returns the conversion ID counter: the largest ID kept (16-bit), 0 when none.
std::uint32_t convertToV22(DatabaseSet& dbs, ProgressLine& progress);

}  // namespace quill::db
