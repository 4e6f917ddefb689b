// The integrity checker of an index file: verifies every structural rule of the tree and
// reports each broken one, naming the block. Used on open, by quill3-db check and by tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "db/file_io.h"

namespace quill::db {

struct IndexCheck {
  std::vector<std::string> problems;  // one line each; empty = the index is sound
  std::uint64_t keys = 0;             // keys reached
  std::uint64_t nodes = 0;            // tree nodes reached, the root included
  std::uint64_t freeNodes = 0;        // nodes on the free list
  bool ok() const { return problems.empty(); }
};

// Checks the index in file. dataSize >= 0 also checks that every record (offset, and the
// length the record store keeps in the key field) lies inside a data file of that size.
// Stops listing after maxProblems problems. Reads only.
IndexCheck checkIndex(File& file, std::int64_t dataSize = -1, std::size_t maxProblems = 100);

// Opens path for reading and checks it (dataPath "" = no data check).
IndexCheck checkIndexFile(FileSystem& fs, const std::string& path,
                          const std::string& dataPath = "");

}  // namespace quill::db
