// The block I/O layer of the index: opening and closing the file, the shared eight-buffer
// cache with the node copy beneath it, node allocation and release, structural checks of
// every block read, and the table of block error codes.
#include <algorithm>
#include <cstring>

#include "db/bplus_index.h"
#include "db/index_node.h"

namespace quill::db {

using namespace node;

// Keeps an index's header in memory and its fixed-size nodes in buffers shared with other indexes,
// above a memory copy of nodes that each index has for itself. A node is looked for in the
// buffers, then in the copy, then in the file, and is checked when it enters a buffer or is viewed
// in the copy. Changes wait in dirty buffers until eviction or flush(), header changes until
// flush(). guard() refuses a closed or damaged index and clears the change flag; finish() turns a
// failure after a change began into the damaged state, which lasts until the index is reopened.
const char* blockErrorText(int code) {
  struct Row {
    int code;
    const char* text;
  };
  static constexpr Row kRows[] = {
      {kBlockOpenClose, "ERROR - CANNOT OPEN/CLOSE FILE"},
      {kBlockRead, "ERROR WHILE READING FILE"},
      {kBlockWrite, "ERROR WHILE WRITING FILE"},
      {kBlockDamaged, "INDEX FILE IS DAMAGED"},
  };
  for (const Row& r : kRows) {
    if (r.code == code) return r.text;
  }
  return "";
}

void IndexEntry::setKey(std::string_view text) {
  // Zeroing the field first, and copying at most kKeyFieldSize - 1 bytes, leaves a terminating
  // zero even when a longer text is cut.
  key.fill(0);
  std::size_t n = text.size() < kKeyFieldSize - 1 ? text.size() : kKeyFieldSize - 1;
  std::memcpy(key.data(), text.data(), n);
}

std::string_view IndexEntry::keyText() const {
  const void* nul = std::memchr(key.data(), 0, key.size());
  // A key decoded from a block may fill the field without a zero, so the whole field is then the
  // text. The view points into this entry and must not outlive it.
  std::size_t n = nul ? static_cast<const unsigned char*>(nul) - key.data() : key.size();
  return std::string_view(reinterpret_cast<const char*>(key.data()), n);
}

// The layout is child at 0, record at 4 and key from 8; decode() and the "+ 8" in cursorOn()
// depend on it.
void IndexEntry::encode(unsigned char* out) const {
  put32(out, child);
  put32(out + 4, record);
  std::memcpy(out + 8, key.data(), key.size());
}

IndexEntry IndexEntry::decode(const unsigned char* in) {
  IndexEntry e;
  e.child = get32(in);
  e.record = get32(in + 4);
  std::memcpy(e.key.data(), in + 8, e.key.size());
  return e;
}

// Bytes are compared unsigned, and a zero in both keys ends the comparison, so what follows it has
// no effect. "ab" sorts before "abc" because its zero is less than 'c'.
int compareKeys(const unsigned char* a, const unsigned char* b) {
  for (int i = 0; i < kKeyFieldSize; ++i) {
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    if (a[i] == 0) return 0;
  }
  return 0;
}

BlockCache::BlockCache() = default;

IndexFile::IndexFile(BlockCache& cache) : cache_(cache) {}

IndexFile::~IndexFile() {
  // Closing writes this index's dirty buffers and gives them up, so the shared cache has none left
  // to write through a destroyed object. The cache must therefore still exist here.
  if (file_) (void)close();
}

int IndexFile::levelCount() const { return get16(header_.data() + kLevelCountAt); }

std::int32_t IndexFile::freeListHead() const { return get32(header_.data() + kFreeHeadAt); }

// Returns false so that a bool function can record the error and leave in one statement.
bool IndexFile::fail(int code, std::string text) {
  lastError_ = code;
  lastErrorText_ = std::string(blockErrorText(code)) + ": " + text;
  return false;
}

int IndexFile::create(FileSystem& fs, const std::string& path, bool duplicates) {
  if (file_) (void)close();
  auto f = fs.open(path, OpenMode::kCreate);
  if (!f) {
    fail(kBlockOpenClose, path);
    return kIndexOpenFailed;
  }
  header_.fill(0);
  put32(header_.data() + kOwnAt, 0);
  // An empty tree is a level count of 1, the header alone, with no first child. open() insists
  // that these two go together.
  setFirstChild(header_.data(), kNoPosition);
  put32(header_.data() + kFreeHeadAt, kNoPosition);
  put16(header_.data() + kLevelCountAt, 1);
  if (!writeAt(*f, 0, header_.data(), kHeaderSize) || !f->flush()) {
    fail(kBlockWrite, "header of " + path);
    (void)f->close();
    return kIndexOpenFailed;
  }
  file_ = std::move(f);
  mirror_.clear();
  mirrored_.clear();
  fileLength_ = kHeaderSize;
  // Buffers are matched by owner number and position, so a new number for each opening keeps
  // blocks of an earlier opening from matching.
  owner_ = cache_.nextOwner_++;
  duplicates_ = duplicates;
  headerChanged_ = false;
  damaged_ = false;
  level_ = 0;
  path_[0] = PathStep{0, -1};
  return kIndexDone;
}

int IndexFile::open(FileSystem& fs, const std::string& path, bool duplicates, bool readOnly) {
  if (file_) (void)close();
  auto f = fs.open(path, OpenMode::kReadWrite);
  // readOnly only permits this fallback; a file that can be opened for reading and writing is
  // opened that way.
  if (!f && readOnly) f = fs.open(path, OpenMode::kReadOnly);
  if (!f) {
    fail(kBlockOpenClose, path);
    return kIndexOpenFailed;
  }
  std::int64_t length = f->size();
  if (length < kHeaderSize || !readAt(*f, 0, header_.data(), kHeaderSize)) {
    fail(kBlockRead, "header of " + path);
    (void)f->close();
    return kIndexHeaderUnreadable;
  }
  fileLength_ = length;
  int levels = levelCount();
  std::int32_t head = freeListHead();
  std::int32_t root = firstChild(header_.data());
  // A node position must lie on the grid that starts right after the header, and the whole node
  // must fit in the file.
  auto validPos = [&](std::int32_t p) {
    return p >= kHeaderSize && (p - kHeaderSize) % kNodeSize == 0 && p + kNodeSize <= length;
  };
  int u = used(header_.data());
  if (levels < 1 || levels > kMaxLevels || u % kEntrySize != 0 || u > kMaxUsedBytes ||
      (head != kNoPosition && !validPos(head)) || (root != kNoPosition && !validPos(root)) ||
      (levels == 1) != (root == kNoPosition)) {
    fail(kBlockDamaged, "header of " + path);
    (void)f->close();
    return kIndexHeaderUnreadable;
  }
  file_ = std::move(f);
  mirror_.clear();
  mirrored_.clear();
  owner_ = cache_.nextOwner_++;
  duplicates_ = duplicates;
  headerChanged_ = false;
  damaged_ = false;
  level_ = 0;
  path_[0] = PathStep{0, -1};
  return kIndexDone;
}

int IndexFile::flush() {
  if (!file_) return kIndexFailed;
  if (headerChanged_) {
    if (!writeAt(*file_, 0, header_.data(), kHeaderSize)) {
      fail(kBlockWrite, "header");
      return kIndexFailed;
    }
    // Cleared only after the write succeeded, so a repeated flush() tries the header again.
    // Buffers keep their dirty flag in the same way.
    headerChanged_ = false;
  }
  for (int i = 0; i < BlockCache::kBuffers; ++i) {
    auto& buf = cache_.buffers_[i];
    if (buf.owner == owner_ && buf.dirty && !writeBuffer(i)) return kIndexFailed;
  }
  if (!file_->flush()) {
    fail(kBlockWrite, "flush");
    return kIndexFailed;
  }
  return kIndexDone;
}

int IndexFile::close() {
  if (!file_) return kIndexCloseFailed;
  // A damaged index is not flushed: its header and buffers are dropped, which keeps half-made
  // changes still in memory out of the file. The result is then kIndexCloseFailed even if the file
  // closes well.
  bool ok = damaged_ || flush() == kIndexDone;
  for (auto& buf : cache_.buffers_) {
    if (buf.owner == owner_) {
      buf.owner = 0;
      buf.pos = kNoPosition;
      buf.dirty = false;
    }
  }
  ok = file_->close() && ok;
  file_.reset();
  mirror_.clear();
  mirrored_.clear();
  if (!ok) fail(kBlockOpenClose, "close");
  return ok && !damaged_ ? kIndexDone : kIndexCloseFailed;
}

namespace {
// The node right after the header is number 0. A pos below kHeaderSize must be ruled out first,
// since a negative result would turn into a huge unsigned number.
std::size_t nodeNumber(std::int32_t pos) {
  return static_cast<std::size_t>((pos - kHeaderSize) / kNodeSize);
}
}  // namespace

bool IndexFile::readNodeBytes(std::int32_t pos, unsigned char* out) {
  std::size_t k = nodeNumber(pos);
  if (k < mirrored_.size() && mirrored_[k]) {
    // Only the used part carries meaning; the rest of a block is zeros when written.
    const unsigned char* m = mirror_.data() + k * kNodeSize;
    std::size_t n = kEntriesAt + static_cast<std::size_t>(used(m));
    std::memcpy(out, m, n);
    std::memset(out + n, 0, kNodeSize - n);
    return true;
  }
  if (!readAt(*file_, pos, out, kNodeSize))
    return fail(kBlockRead, "node at " + std::to_string(pos));
  // The copy is made before checkNode() has run, so viewAt() checks a node again when it takes it
  // from there.
  remember(pos, out);
  return true;
}

bool IndexFile::writeNodeBytes(std::int32_t pos, const unsigned char* in) {
  std::size_t k = nodeNumber(pos);
  // The copy is dropped before the write. If the write fails, the next read goes to the file and
  // not to an outdated copy.
  if (k < mirrored_.size()) mirrored_[k] = false;
  if (!writeAt(*file_, pos, in, kNodeSize))
    return fail(kBlockWrite, "node at " + std::to_string(pos));
  if (pos + kNodeSize > fileLength_) fileLength_ = pos + kNodeSize;
  remember(pos, in);
  return true;
}

void IndexFile::prefetchNode(std::int32_t pos) const {
  // This is only a hint: without a copy of the node nothing happens, and the file is not read.
  if (pos < kHeaderSize) return;
  std::size_t k = nodeNumber(pos);
  if (k >= mirrored_.size() || !mirrored_[k]) return;
  const unsigned char* m = mirror_.data() + k * kNodeSize;
  for (int line = 0; line < kNodeSize; line += 64) __builtin_prefetch(m + line);
}

// Keeps a block that passed its read checks or was written whole. Blocks whose used bytes
// break the layout stay out, so they are read (and refused) from the file each time.
void IndexFile::remember(std::int32_t pos, const unsigned char* block) {
  std::size_t k = nodeNumber(pos);
  int u = used(block);
  if (k >= kMirrorNodes || u % kEntrySize != 0 || u > kMaxUsedBytes) return;
  if (k >= mirrored_.size()) {
    // The tables at least double up to the limit, so filling nodes in order does not resize for
    // each one: the sizes run 1, 2, 4, 8. Resizing may move mirror_, which ends the life of
    // pointers into it.
    std::size_t grown = std::min(kMirrorNodes, std::max<std::size_t>(k + 1, mirrored_.size() * 2));
    mirrored_.resize(grown, false);
    mirror_.resize(grown * kNodeSize);
  }
  std::memcpy(mirror_.data() + k * kNodeSize, block, kNodeSize);
  mirrored_[k] = true;
}

bool IndexFile::writeBuffer(int i) {
  auto& buf = cache_.buffers_[i];
  if (!writeNodeBytes(buf.pos, buf.block.data())) return false;
  buf.dirty = false;
  return true;
}

int IndexFile::selectBuffer() {
  // Buffers are reused in a circle starting after the last one used; with eight buffers, 7 is
  // followed by 0. Since a hit also sets last_, the buffer just used is the last in line.
  int i = (cache_.last_ + 1) % BlockCache::kBuffers;
  auto& buf = cache_.buffers_[i];
  if (buf.dirty && buf.owner != 0) {
    // A dirty buffer goes back to its owner's file, which may be another index of the set.
    if (!buf.index->writeNodeBytes(buf.pos, buf.block.data())) {
      // The other index has recorded the error for itself; its text is copied so that this index's
      // caller sees it too. The buffer keeps its owner and its dirty flag.
      if (buf.index != this) fail(kBlockWrite, buf.index->lastErrorText_);
      return -1;
    }
  }
  buf.owner = owner_;
  buf.index = this;
  buf.dirty = false;
  // The position stays unset until blockAt() has read and checked the node, so a failed read
  // leaves no buffer that could match.
  buf.pos = kNoPosition;
  cache_.last_ = i;
  return i;
}

bool IndexFile::checkNode(const unsigned char* b, std::int32_t pos) {
  int u = used(b);
  std::int32_t fc = firstChild(b);
  auto where = [pos] { return "node at " + std::to_string(pos); };
  // release() overwrites this field with the free list link, so a released node still reached
  // through the tree usually stops here.
  if (get32(b + kOwnAt) != pos) return fail(kBlockDamaged, where() + ": wrong own position");
  // An empty node is legal only in the middle of a remove (it may be evicted and read back
  // before it is combined); walks that need an entry check for it.
  if (u % kEntrySize != 0 || u > kMaxUsedBytes)
    return fail(kBlockDamaged, where() + ": used bytes " + std::to_string(u));
  if (fc == kReleasedMark) return fail(kBlockDamaged, where() + ": released block in the tree");
  return true;
}

// The block at path_[level].pos, read through the cache; null when it cannot be read or
// breaks a structural rule. Valid until the next buffer selection.
unsigned char* IndexFile::blockAt(int level) {
  if (level == 0) return header_.data();
  std::int32_t pos = path_[level].pos;
  // Nodes live on levels 1 to levelCount() - 1, so with a count of 3 a descent ends at level 2.
  // This also stops child links that run in a circle.
  if (level >= levelCount() || level >= kMaxLevels) {
    fail(kBlockDamaged, "node at " + std::to_string(pos) + " lies deeper than the level count");
    return nullptr;
  }
  for (int i = 0; i < BlockCache::kBuffers; ++i) {
    auto& buf = cache_.buffers_[i];
    // A claimed buffer without a node holds kNoPosition, which must not count as a hit.
    if (buf.owner == owner_ && buf.pos == pos && pos != kNoPosition) {
      cache_.last_ = i;
      current_ = i;
      return buf.block.data();
    }
  }
  if (pos < kHeaderSize || (pos - kHeaderSize) % kNodeSize != 0 || pos + kNodeSize > fileLength_) {
    fail(kBlockDamaged, "child position " + std::to_string(pos) + " outside the node grid");
    return nullptr;
  }
  int i = selectBuffer();
  if (i < 0) return nullptr;
  auto& buf = cache_.buffers_[i];
  if (!readNodeBytes(pos, buf.block.data())) {
    buf.owner = 0;
    return nullptr;
  }
  if (!checkNode(buf.block.data(), pos)) {
    buf.owner = 0;
    return nullptr;
  }
  buf.pos = pos;
  current_ = i;
  return buf.block.data();
}

// A read-only view of the block at path_[level].pos: its cache buffer when it has one, else
// the node copy beneath the cache (searches and walks take no buffer), else the block read
// into the cache. Valid until the next block access.
const unsigned char* IndexFile::viewAt(int level) {
  if (level == 0) return header_.data();
  std::int32_t pos = path_[level].pos;
  if (level < levelCount() && pos >= kHeaderSize && (pos - kHeaderSize) % kNodeSize == 0 &&
      pos + kNodeSize <= fileLength_) {
    // The buffers come before the copy because a dirty buffer is newer: the copy is renewed only
    // when the node is written or read from the file.
    for (int i = 0; i < BlockCache::kBuffers; ++i) {
      auto& buf = cache_.buffers_[i];
      if (buf.owner == owner_ && buf.pos == pos) {
        cache_.last_ = i;
        current_ = i;
        return buf.block.data();
      }
    }
    std::size_t k = nodeNumber(pos);
    if (k < mirrored_.size() && mirrored_[k]) {
      const unsigned char* m = mirror_.data() + k * kNodeSize;
      return checkNode(m, pos) ? m : nullptr;
    }
  }
  // Bad levels and positions end up here as well, so that blockAt() records the error.
  return blockAt(level);
}

void IndexFile::markChanged(int level) {
  changing_ = true;
  if (level == 0) {
    headerChanged_ = true;
    return;
  }
  // Only a node held in a buffer can be marked. A change must therefore start from blockAt(), as
  // viewAt() may return the copy, which has no buffer.
  for (auto& buf : cache_.buffers_) {
    if (buf.owner == owner_ && buf.pos == path_[level].pos) buf.dirty = true;
  }
}

bool IndexFile::allocate(std::int32_t& pos) {
  changing_ = true;
  std::int32_t head = freeListHead();
  if (head != kNoPosition) {
    unsigned char link[4];
    // The link lies where release() put it, in the own-position field; reading it at head relies
    // on that field being the node's first. blockAt() would refuse the node for its released mark.
    if (!readAt(*file_, head, link, 4))
      return fail(kBlockRead, "free list at " + std::to_string(head));
    std::int32_t next = get32(link);
    if (next != kNoPosition && (next < kHeaderSize || (next - kHeaderSize) % kNodeSize != 0 ||
                                next + kNodeSize > fileLength_))
      return fail(kBlockDamaged, "free list link at " + std::to_string(head));
    put32(header_.data() + kFreeHeadAt, next);
    headerChanged_ = true;
    pos = head;
    return true;
  }
  if ((fileLength_ - kHeaderSize) % kNodeSize != 0)
    return fail(kBlockDamaged, "file length " + std::to_string(fileLength_) + " off the node grid");
  // Positions are stored in 32 bits, so the end of the new node must still fit.
  if (fileLength_ > INT32_MAX - kNodeSize) return fail(kBlockWrite, "index file full");
  // fileLength_ does not move here; it grows when writeNodeBytes() writes the node. Until then
  // another call would return the same position, and blockAt() would refuse it as outside the
  // file.
  pos = static_cast<std::int32_t>(fileLength_);
  return true;
}

// Releases the node at path_[level].pos: marked -2, linked into the free list, written.
bool IndexFile::release(int level) {
  // The level must be at least 1, as level 0 is the header. The call also sets current_, which is
  // used below to give up the buffer.
  unsigned char* b = blockAt(level);
  if (!b) return false;
  changing_ = true;
  std::int32_t pos = path_[level].pos;
  setFirstChild(b, kReleasedMark);
  put32(b + kOwnAt, freeListHead());
  if (!writeNodeBytes(pos, b)) return false;
  // The head moves only after the node and its link are written. Releasing A and then B makes the
  // list B, A, so allocate() hands out B first.
  put32(header_.data() + kFreeHeadAt, pos);
  headerChanged_ = true;
  auto& buf = cache_.buffers_[current_];
  buf.owner = 0;
  buf.pos = kNoPosition;
  buf.dirty = false;
  return true;
}

int IndexFile::guard(bool modifying) {
  changing_ = false;
  cursorValid_ = false;
  lastError_ = 0;
  if (!file_) {
    fail(kBlockOpenClose, "index not open");
    return kIndexFailed;
  }
  if (damaged_) {
    fail(kBlockDamaged, "a change failed half-way; reopen the index");
    return kIndexFailed;
  }
  // open() accepts a tree of exactly kMaxLevels, but only calls that do not modify it pass here.
  if (modifying && levelCount() >= kMaxLevels) {
    fail(kBlockDamaged, "tree too deep");
    return kIndexFailed;
  }
  return kIndexDone;
}

int IndexFile::finish(int result) {
  // A failure before the first change leaves the index usable; after it, guard() refuses further
  // calls.
  if (result == kIndexFailed && changing_) damaged_ = true;
  cursorValid_ = result != kIndexFailed;
  return result;
}

bool IndexFile::cursorOn(const IndexEntry& e) {
  if (!file_ || damaged_ || !cursorValid_) return false;
  const unsigned char* b = viewAt(level_);
  int off = path_[level_].offset;
  if (!b || off < 0 || off >= used(b)) return false;
  // Only the key is compared, so an entry with the same key but another record also counts as a
  // match.
  return compareKeys(entryAt(b, off) + 8, e.key.data()) == 0;
}
}  // namespace quill::db
