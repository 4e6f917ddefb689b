// Field access to index node blocks and the header, shared by the index and its checker.
// The byte layout itself is documented in bplus_index.h.
#pragma once

#include <cstdint>
#include <cstring>

#include "db/bplus_index.h"

namespace quill::db::node {

inline std::int32_t get32(const unsigned char* p) {
  return static_cast<std::int32_t>(
      static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
      static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24);
}
inline void put32(unsigned char* p, std::int32_t v) {
  auto u = static_cast<std::uint32_t>(v);
  p[0] = static_cast<unsigned char>(u);
  p[1] = static_cast<unsigned char>(u >> 8);
  p[2] = static_cast<unsigned char>(u >> 16);
  p[3] = static_cast<unsigned char>(u >> 24);
}
inline int get16(const unsigned char* p) { return p[0] | p[1] << 8; }
inline void put16(unsigned char* p, int v) {
  p[0] = static_cast<unsigned char>(v);
  p[1] = static_cast<unsigned char>(v >> 8);
}

// Node block fields.
inline constexpr int kOwnAt = 0;
inline constexpr int kUsedAt = 4;
inline constexpr int kFirstChildAt = 6;
inline constexpr int kEntriesAt = 10;
inline constexpr int kFreeHeadAt = 512;
inline constexpr int kLevelCountAt = 516;

inline int used(const unsigned char* b) { return get16(b + kUsedAt); }
inline void setUsed(unsigned char* b, int v) { put16(b + kUsedAt, v); }
inline std::int32_t firstChild(const unsigned char* b) { return get32(b + kFirstChildAt); }
inline void setFirstChild(unsigned char* b, std::int32_t v) { put32(b + kFirstChildAt, v); }
inline unsigned char* entryAt(unsigned char* b, int off) { return b + kEntriesAt + off; }
inline const unsigned char* entryAt(const unsigned char* b, int off) {
  return b + kEntriesAt + off;
}
inline std::int32_t childOf(const unsigned char* b, int off) {
  return off < 0 ? firstChild(b) : get32(entryAt(b, off));
}

// Opens a gap of one entry at off and copies e into it (the caller checked the room).
inline void insertEntry(unsigned char* b, int off, const IndexEntry& e) {
  int u = used(b);
  std::memmove(entryAt(b, off + kEntrySize), entryAt(b, off), static_cast<std::size_t>(u - off));
  e.encode(entryAt(b, off));
  setUsed(b, u + kEntrySize);
}

// Removes the entry at off; the freed tail is zeroed.
inline void deleteEntry(unsigned char* b, int off) {
  int u = used(b);
  std::memmove(entryAt(b, off), entryAt(b, off + kEntrySize),
               static_cast<std::size_t>(u - off - kEntrySize));
  std::memset(entryAt(b, u - kEntrySize), 0, kEntrySize);
  setUsed(b, u - kEntrySize);
}

inline void zeroTail(unsigned char* b) {
  int u = used(b);
  std::memset(entryAt(b, u), 0, static_cast<std::size_t>(kEntryArea - u));
}

}  // namespace quill::db::node
