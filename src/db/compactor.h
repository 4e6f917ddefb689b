// Compaction of a closed database: every record is rewritten into fresh index and data files,
// so the dead space of replaced and removed records goes.
#pragma once

#include <cstdint>
#include <string>

#include "db/file_io.h"

namespace quill::db {

struct CompactResult {
  bool ok = false;
  std::string error;  // one line, when not ok
  std::uint64_t records = 0;
  std::int64_t dataBefore = 0;  // bytes
  std::int64_t dataAfter = 0;
};

// Rewrites the closed database at indexPath (and its data file) in key order into new files
// beside it, checks them, and only then renames them over the old ones (data file first).
// On any failure the old files stay as they were and the new ones are removed.
CompactResult compactDatabase(FileSystem& fs, const std::string& indexPath);

}  // namespace quill::db
