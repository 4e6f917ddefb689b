// The B+ tree index file: string keys mapped to 32-bit record positions in a disk-resident
// tree of 512-byte nodes, with the eight-buffer block cache shared by every open index.
//
// Index header (file offset 0, 518 bytes), little-endian:
//   0   512  root node (a node block; its own-position field has no meaning for the root)
//   512   4  free list head: position of the last released node, -1 if none
//   516   2  level count: levels of the tree, 1 for a new file
// Node block (512 bytes, at 518 + k*512):
//   0     4  own position; in a released block the next released block (-1 = end)
//   4     2  used bytes = 110 x entries (0..440)
//   6     4  first child: keys below the first entry; -1 in a leaf; -2 marks a released block
//   10  502  entry area: entries in ascending key order, zeros past the used part
// Entry (110 bytes):
//   0     4  child position (keys between this entry and the next), -1 if none
//   4     4  record position (the client's value)
//   8   102  key, NUL-terminated; bytes after the NUL are kept as given, never compared
// Keys compare as unsigned bytes; a prefix sorts before the longer key.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "db/file_io.h"

namespace quill::db {

inline constexpr int kNodeSize = 512;
inline constexpr int kHeaderSize = 518;
inline constexpr int kEntrySize = 110;
inline constexpr int kEntryArea = 502;  // also the split size
inline constexpr int kKeyFieldSize = 102;
inline constexpr int kMaxUsedBytes = 440;      // four entries
inline constexpr int kCombineThreshold = 251;  // half the entry area
inline constexpr int kMaxLevels = 64;          // deepest tree opened or grown
inline constexpr std::int32_t kNoPosition = -1;
inline constexpr std::int32_t kReleasedMark = -2;

// Results of the index operations (each operation documents which it returns).
inline constexpr int kIndexDone = 1;
inline constexpr int kIndexNotFound = 0;
inline constexpr int kIndexOpenFailed = 0;
inline constexpr int kIndexHeaderUnreadable = -1;
inline constexpr int kIndexCloseFailed = -1;
inline constexpr int kIndexEnd = -2;
// A block could not be read or written, or the file breaks a structural rule; see
// IndexFile::lastError(). No operation proceeds on a block that was not read whole.
inline constexpr int kIndexFailed = -9;

// Codes of the block I/O layer, kept with their messages in one table (blockErrorText).
inline constexpr int kBlockOpenClose = -1;  // "ERROR - CANNOT OPEN/CLOSE FILE"
inline constexpr int kBlockRead = -2;       // "ERROR WHILE READING FILE"
inline constexpr int kBlockWrite = -3;      // "ERROR WHILE WRITING FILE"
inline constexpr int kBlockDamaged = -4;    // "INDEX FILE IS DAMAGED"
const char* blockErrorText(int code);

// One 110-byte entry. key holds the NUL-terminated key followed by bytes the index keeps as
// given (the record store keeps the record length in the last two).
struct IndexEntry {
  std::int32_t child = kNoPosition;
  std::int32_t record = 0;
  std::array<unsigned char, kKeyFieldSize> key{};

  // Sets the key text (at most 101 bytes are kept) and zeroes the rest of the key field.
  void setKey(std::string_view text);
  // The key up to its NUL (at most the whole field).
  std::string_view keyText() const;
  void encode(unsigned char* out) const;
  static IndexEntry decode(const unsigned char* in);
};

// Unsigned byte-wise comparison of two key fields up to their NULs.
int compareKeys(const unsigned char* a, const unsigned char* b);

class IndexFile;

// The eight node buffers shared by every index of one database set, chosen round-robin.
// Buffers belong to an index by its owner number; after close they match nothing.
class BlockCache {
 public:
  static constexpr int kBuffers = 8;
  BlockCache();

 private:
  friend class IndexFile;
  struct Buffer {
    bool dirty = false;
    std::uint64_t owner = 0;     // 0 = no owner
    IndexFile* index = nullptr;  // the owner, through which a dirty buffer is written back
    std::int32_t pos = kNoPosition;
    std::array<unsigned char, kNodeSize> block{};
  };
  std::array<Buffer, kBuffers> buffers_;
  int last_ = kBuffers - 1;  // the most recently selected buffer
  std::uint64_t nextOwner_ = 1;
};

inline constexpr std::size_t kMirrorNodes = 1 << 16;  // nodes (32 MiB) kept beneath the cache

// One open index file. Not copyable; operations are single-threaded and must not interleave
// with operations on other indexes of the same cache.
class IndexFile {
 public:
  explicit IndexFile(BlockCache& cache);
  ~IndexFile();
  IndexFile(const IndexFile&) = delete;
  IndexFile& operator=(const IndexFile&) = delete;

  // Creates or truncates path and writes an empty header. 1 = done, 0 = not created.
  int create(FileSystem& fs, const std::string& path, bool duplicates);
  // Opens an existing index and reads its header. 1 = done, 0 = not opened, -1 = the header
  // is short or invalid (the file is closed again). readOnly opens the file for reading only
  // when it cannot be opened for writing.
  int open(FileSystem& fs, const std::string& path, bool duplicates, bool readOnly = false);
  // Writes the header if changed, then this index's dirty buffers. 1, or kIndexFailed.
  int flush();
  // flush, forget this index's buffers, close the file. 1 = done, -1 = close or flush failed.
  int close();
  bool isOpen() const { return file_ != nullptr; }

  // Traversal: 1 with the entry copied out, kIndexEnd past either end (-2 on an empty index).
  int first(IndexEntry& e);
  int last(IndexEntry& e);
  int next(IndexEntry& e);
  int previous(IndexEntry& e);
  // Exact search by e.key: 1 = found (e filled, cursor on it), 0 = not found (e unchanged).
  int find(IndexEntry& e);
  // As find; when not found, e = the first greater key and 0, or kIndexEnd when none.
  int locate(IndexEntry& e);
  // The entry with e's key and record position: 1 = found (e filled), 0 = not found.
  int findExact(IndexEntry& e);
  // 1 = inserted (e.child set to -1 first); 0 = key exists and duplicates are not allowed.
  int insert(IndexEntry& e);
  // Removes the entry with e's key and record position: 1 = removed, 0 = no such entry.
  int remove(const IndexEntry& e);

  // True when the cursor rests on an entry with e's key (a walk may then go on with next
  // without searching again). False after any failure or change of the tree.
  bool cursorOn(const IndexEntry& e);

  int levelCount() const;
  std::int32_t freeListHead() const;
  // The last failure: a block code (kBlockRead, ...) and a text naming the block.
  int lastError() const { return lastError_; }
  const std::string& lastErrorText() const { return lastErrorText_; }
  // True after a failure in the middle of a change: the tree in memory may be half-changed,
  // so every later operation except close refuses with kIndexFailed.
  bool damaged() const { return damaged_; }

 private:
  struct PathStep {
    std::int32_t pos = 0;
    int offset = -1;
  };

  unsigned char* blockAt(int level);
  const unsigned char* viewAt(int level);
  int selectBuffer();
  bool writeBuffer(int buffer);
  void markChanged(int level);
  bool allocate(std::int32_t& pos);
  bool release(int level);
  bool readNodeBytes(std::int32_t pos, unsigned char* out);
  bool writeNodeBytes(std::int32_t pos, const unsigned char* in);
  void remember(std::int32_t pos, const unsigned char* block);
  void prefetchNode(std::int32_t pos) const;
  bool fail(int code, std::string text);
  bool checkNode(const unsigned char* block, std::int32_t pos);
  int guard(bool modifying);
  int finish(int result);

  int pathSearch(const IndexEntry& e, bool stopAtMatch, bool& found);
  int searchNode(const unsigned char* block, const unsigned char* key, bool& equal) const;
  int insertAtCursor(IndexEntry e);
  bool splitNode(int level, IndexEntry& pending, int at, IndexEntry& middle);
  bool growRoot(const IndexEntry& middle);
  int nextStep(IndexEntry& e);
  int previousStep(IndexEntry& e);
  bool replaceAtCursor(int level, IndexEntry replacement);
  bool deleteAtCursor(int level);
  int combine(int level, bool& merged);

  BlockCache& cache_;
  std::unique_ptr<File> file_;
  std::uint64_t owner_ = 0;
  bool duplicates_ = false;
  bool headerChanged_ = false;
  bool damaged_ = false;
  bool changing_ = false;     // the current operation has changed something
  bool cursorValid_ = false;  // the cursor path describes a position of the current tree
  std::array<unsigned char, kHeaderSize> header_{};
  int level_ = 0;
  std::array<PathStep, kMaxLevels> path_{};
  int current_ = -1;  // buffer of the block read last (level > 0)
  std::int64_t fileLength_ = 0;
  // A copy of the node blocks as they are on disk, beneath the eight-buffer cache: a block
  // leaving the cache is read back from here instead of the file. Written through on every
  // block write, so it never changes what reaches the disk.
  std::vector<unsigned char> mirror_;  // node k at k * 512
  std::vector<bool> mirrored_;
  int lastError_ = 0;
  std::string lastErrorText_;
};

}  // namespace quill::db
