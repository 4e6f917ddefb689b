// Helpers shared by the database tests: raw views of an index file's bytes and a rendering of
// its tree, so tests can state the exact structure they expect.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "db/bplus_index.h"
#include "db/memory_file.h"

namespace quill::db::testing {

inline std::int32_t i32(const std::vector<unsigned char>& b, std::size_t at) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(b.at(at)) | b.at(at + 1) << 8 |
                                   b.at(at + 2) << 16 |
                                   static_cast<std::uint32_t>(b.at(at + 3)) << 24);
}
inline int u16(const std::vector<unsigned char>& b, std::size_t at) {
  return b.at(at) | b.at(at + 1) << 8;
}

// The node at pos (0 = the root in the header) rendered as "(k1 k2)" for a leaf and
// "((k1 k2) k3 (k4 k5))" for an inner node.
inline std::string renderNode(const std::vector<unsigned char>& b, std::int32_t pos,
                              int depth = 0) {
  if (depth > kMaxLevels) return "<loop>";
  std::size_t at = static_cast<std::size_t>(pos);
  int used = u16(b, at + 4);
  std::int32_t first = i32(b, at + 6);
  std::string out = "(";
  if (first != -1) out += renderNode(b, first, depth + 1) + " ";
  for (int off = 0; off < used; off += kEntrySize) {
    std::size_t e = at + 10 + static_cast<std::size_t>(off);
    if (off) out += " ";
    out += reinterpret_cast<const char*>(&b.at(e + 8));
    std::int32_t child = i32(b, e);
    if (child != -1) out += " " + renderNode(b, child, depth + 1);
  }
  return out + ")";
}

inline std::string renderTree(MemoryFileSystem& fs, const std::string& path) {
  return renderNode(fs.bytes(path), 0);
}

inline std::int32_t freeHead(MemoryFileSystem& fs, const std::string& path) {
  return i32(fs.bytes(path), 512);
}
inline int levelCountOf(MemoryFileSystem& fs, const std::string& path) {
  return u16(fs.bytes(path), 516);
}

}  // namespace quill::db::testing

#include "base/ports.h"
#include "db/record_store.h"

namespace quill::db::testing {

class FixedClock final : public Clock {
 public:
  explicit FixedClock(std::time_t t = 1'000'000'000) : t_(t) {}
  std::time_t now() const override { return t_; }

 private:
  std::time_t t_;
};

inline std::string asText(const std::vector<unsigned char>& b) {
  return std::string(b.begin(), b.end());
}

}  // namespace quill::db::testing
