// The B+ tree index: block access through the shared cache, search, insert with split and
// root growth, remove with successor replacement and combine/borrow, traversal.
#include "db/bplus_index.h"

#include <algorithm>
#include <cstring>

namespace quill::db {

namespace {

std::int32_t get32(const unsigned char* p) {
  return static_cast<std::int32_t>(
      static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
      static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24);
}
void put32(unsigned char* p, std::int32_t v) {
  auto u = static_cast<std::uint32_t>(v);
  p[0] = static_cast<unsigned char>(u);
  p[1] = static_cast<unsigned char>(u >> 8);
  p[2] = static_cast<unsigned char>(u >> 16);
  p[3] = static_cast<unsigned char>(u >> 24);
}
int get16(const unsigned char* p) { return p[0] | p[1] << 8; }
void put16(unsigned char* p, int v) {
  p[0] = static_cast<unsigned char>(v);
  p[1] = static_cast<unsigned char>(v >> 8);
}

// Node block fields.
constexpr int kOwnAt = 0;
constexpr int kUsedAt = 4;
constexpr int kFirstChildAt = 6;
constexpr int kEntriesAt = 10;
constexpr int kFreeHeadAt = 512;
constexpr int kLevelCountAt = 516;

int used(const unsigned char* b) { return get16(b + kUsedAt); }
void setUsed(unsigned char* b, int v) { put16(b + kUsedAt, v); }
std::int32_t firstChild(const unsigned char* b) { return get32(b + kFirstChildAt); }
void setFirstChild(unsigned char* b, std::int32_t v) { put32(b + kFirstChildAt, v); }
unsigned char* entryAt(unsigned char* b, int off) { return b + kEntriesAt + off; }
const unsigned char* entryAt(const unsigned char* b, int off) { return b + kEntriesAt + off; }
std::int32_t childOf(const unsigned char* b, int off) {
  return off < 0 ? firstChild(b) : get32(entryAt(b, off));
}

// Opens a gap of one entry at off and copies e into it (the caller checked the room).
void insertEntry(unsigned char* b, int off, const IndexEntry& e) {
  int u = used(b);
  std::memmove(entryAt(b, off + kEntrySize), entryAt(b, off), static_cast<std::size_t>(u - off));
  e.encode(entryAt(b, off));
  setUsed(b, u + kEntrySize);
}

// Removes the entry at off; the freed tail is zeroed.
void deleteEntry(unsigned char* b, int off) {
  int u = used(b);
  std::memmove(entryAt(b, off), entryAt(b, off + kEntrySize),
               static_cast<std::size_t>(u - off - kEntrySize));
  std::memset(entryAt(b, u - kEntrySize), 0, kEntrySize);
  setUsed(b, u - kEntrySize);
}

void zeroTail(unsigned char* b) {
  int u = used(b);
  std::memset(entryAt(b, u), 0, static_cast<std::size_t>(kEntryArea - u));
}

}  // namespace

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
  key.fill(0);
  std::size_t n = text.size() < kKeyFieldSize - 1 ? text.size() : kKeyFieldSize - 1;
  std::memcpy(key.data(), text.data(), n);
}

std::string_view IndexEntry::keyText() const {
  const void* nul = std::memchr(key.data(), 0, key.size());
  std::size_t n = nul ? static_cast<const unsigned char*>(nul) - key.data() : key.size();
  return std::string_view(reinterpret_cast<const char*>(key.data()), n);
}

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
  if (file_) (void)close();
}

int IndexFile::levelCount() const { return get16(header_.data() + kLevelCountAt); }

std::int32_t IndexFile::freeListHead() const { return get32(header_.data() + kFreeHeadAt); }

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
  remember(pos, out);
  return true;
}

bool IndexFile::writeNodeBytes(std::int32_t pos, const unsigned char* in) {
  std::size_t k = nodeNumber(pos);
  if (k < mirrored_.size()) mirrored_[k] = false;
  if (!writeAt(*file_, pos, in, kNodeSize))
    return fail(kBlockWrite, "node at " + std::to_string(pos));
  if (pos + kNodeSize > fileLength_) fileLength_ = pos + kNodeSize;
  remember(pos, in);
  return true;
}

// Keeps a block that passed its read checks or was written whole. Blocks whose used bytes
// break the layout stay out, so they are read (and refused) from the file each time.
void IndexFile::remember(std::int32_t pos, const unsigned char* block) {
  std::size_t k = nodeNumber(pos);
  int u = used(block);
  if (k >= kMirrorNodes || u % kEntrySize != 0 || u > kMaxUsedBytes) return;
  if (k >= mirrored_.size()) {
    std::size_t grown = std::max<std::size_t>(k + 1, mirrored_.size() * 2);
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
  int i = (cache_.last_ + 1) % BlockCache::kBuffers;
  auto& buf = cache_.buffers_[i];
  if (buf.dirty && buf.owner != 0) {
    // A dirty buffer goes back to its owner's file, which may be another index of the set.
    if (!buf.index->writeNodeBytes(buf.pos, buf.block.data())) {
      if (buf.index != this) fail(kBlockWrite, buf.index->lastErrorText_);
      return -1;
    }
  }
  buf.owner = owner_;
  buf.index = this;
  buf.dirty = false;
  buf.pos = kNoPosition;
  cache_.last_ = i;
  return i;
}

bool IndexFile::checkNode(const unsigned char* b, std::int32_t pos) {
  int u = used(b);
  std::int32_t fc = firstChild(b);
  auto where = [pos] { return "node at " + std::to_string(pos); };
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
  if (level >= levelCount() || level >= kMaxLevels) {
    fail(kBlockDamaged, "node at " + std::to_string(pos) + " lies deeper than the level count");
    return nullptr;
  }
  for (int i = 0; i < BlockCache::kBuffers; ++i) {
    auto& buf = cache_.buffers_[i];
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

void IndexFile::markChanged(int level) {
  changing_ = true;
  if (level == 0) {
    headerChanged_ = true;
    return;
  }
  for (auto& buf : cache_.buffers_) {
    if (buf.owner == owner_ && buf.pos == path_[level].pos) buf.dirty = true;
  }
}

bool IndexFile::allocate(std::int32_t& pos) {
  changing_ = true;
  std::int32_t head = freeListHead();
  if (head != kNoPosition) {
    unsigned char link[4];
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
  if (fileLength_ > INT32_MAX - kNodeSize) return fail(kBlockWrite, "index file full");
  pos = static_cast<std::int32_t>(fileLength_);
  return true;
}

// Releases the node at path_[level].pos: marked -2, linked into the free list, written.
bool IndexFile::release(int level) {
  unsigned char* b = blockAt(level);
  if (!b) return false;
  changing_ = true;
  std::int32_t pos = path_[level].pos;
  setFirstChild(b, kReleasedMark);
  put32(b + kOwnAt, freeListHead());
  if (!writeNodeBytes(pos, b)) return false;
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
  if (modifying && levelCount() >= kMaxLevels) {
    fail(kBlockDamaged, "tree too deep");
    return kIndexFailed;
  }
  return kIndexDone;
}

int IndexFile::finish(int result) {
  if (result == kIndexFailed && changing_) damaged_ = true;
  cursorValid_ = result != kIndexFailed;
  return result;
}

bool IndexFile::cursorOn(const IndexEntry& e) {
  if (!file_ || damaged_ || !cursorValid_) return false;
  const unsigned char* b = blockAt(level_);
  int off = path_[level_].offset;
  if (!b || off < 0 || off >= used(b)) return false;
  return compareKeys(entryAt(b, off) + 8, e.key.data()) == 0;
}

int IndexFile::searchNode(const unsigned char* b, const unsigned char* key, bool& equal) const {
  equal = false;
  int u = used(b);
  int off = 0;
  for (; off < u; off += kEntrySize) {
    int c = compareKeys(entryAt(b, off) + 8, key);
    if (c >= 0) {
      if (c == 0) {
        equal = true;
        return off;
      }
      break;
    }
  }
  return off == 0 ? -1 : off - kEntrySize;
}

int IndexFile::pathSearch(const IndexEntry& e, bool stopAtMatch, bool& found) {
  found = false;
  int matchLevel = -1;
  int matchOffset = -1;
  std::int32_t matchPos = 0;
  std::int32_t pos = 0;
  for (int level = 0;; ++level) {
    path_[level].pos = pos;
    const unsigned char* b = blockAt(level);
    if (!b) return kIndexFailed;
    bool equal = false;
    int off = searchNode(b, e.key.data(), equal);
    path_[level].offset = off;
    level_ = level;
    if (equal) {
      found = true;
      if (!duplicates_) {
        if (stopAtMatch) return kIndexDone;
      } else {
        // The leftmost copy lies left of this one: descend through the predecessor's child.
        matchLevel = level;
        matchOffset = off;
        matchPos = pos;
        path_[level].offset = off - kEntrySize;
      }
    }
    std::int32_t child = childOf(b, path_[level].offset);
    if (child == kNoPosition) break;
    pos = child;
  }
  if (found && duplicates_ && stopAtMatch) {
    level_ = matchLevel;
    path_[matchLevel] = PathStep{matchPos, matchOffset};
    if (!blockAt(matchLevel)) return kIndexFailed;
  }
  return kIndexDone;
}

int IndexFile::find(IndexEntry& e) {
  if (int g = guard(false); g != kIndexDone) return g;
  bool found = false;
  if (pathSearch(e, true, found) == kIndexFailed) return finish(kIndexFailed);
  if (!found) return finish(kIndexNotFound);
  const unsigned char* b = blockAt(level_);
  if (!b) return finish(kIndexFailed);
  e = IndexEntry::decode(entryAt(b, path_[level_].offset));
  return finish(kIndexDone);
}

int IndexFile::locate(IndexEntry& e) {
  if (int g = guard(false); g != kIndexDone) return g;
  bool found = false;
  if (pathSearch(e, true, found) == kIndexFailed) return finish(kIndexFailed);
  const unsigned char* b = blockAt(level_);
  if (!b) return finish(kIndexFailed);
  if (found) {
    e = IndexEntry::decode(entryAt(b, path_[level_].offset));
    return finish(kIndexDone);
  }
  IndexEntry greater;
  int r = nextStep(greater);
  if (r == kIndexDone) {
    e = greater;
    return finish(kIndexNotFound);
  }
  return finish(r);
}

int IndexFile::findExact(IndexEntry& e) {
  IndexEntry copy = e;
  int r = find(copy);
  if (r != kIndexDone) return r;
  while (copy.record != e.record) {
    if (!duplicates_) return kIndexNotFound;
    IndexEntry step;
    r = next(step);
    if (r == kIndexFailed) return r;
    if (r != kIndexDone || compareKeys(step.key.data(), e.key.data()) != 0) return kIndexNotFound;
    copy = step;
  }
  e = copy;
  return kIndexDone;
}

int IndexFile::nextStep(IndexEntry& e) {
  unsigned char* b = blockAt(level_);
  if (!b) return kIndexFailed;
  int off = path_[level_].offset;
  std::int32_t child = off >= used(b) ? kNoPosition : childOf(b, off);
  while (child != kNoPosition) {
    ++level_;
    path_[level_] = PathStep{child, -1};
    b = blockAt(level_);
    if (!b) return kIndexFailed;
    child = firstChild(b);
  }
  for (;;) {
    int u = used(b);
    off = path_[level_].offset;
    if (off < u) off = off < 0 ? 0 : off + kEntrySize;
    if (off > u) off = u;
    path_[level_].offset = off;
    if (off < u) break;
    if (level_ == 0) return kIndexEnd;
    --level_;
    b = blockAt(level_);
    if (!b) return kIndexFailed;
  }
  e = IndexEntry::decode(entryAt(b, off));
  return kIndexDone;
}

int IndexFile::previousStep(IndexEntry& e) {
  unsigned char* b = blockAt(level_);
  if (!b) return kIndexFailed;
  int off = path_[level_].offset;
  if (off > used(b)) off = used(b);
  off = off <= 0 ? -1 : off - kEntrySize;
  path_[level_].offset = off;
  std::int32_t child = childOf(b, off);
  while (child != kNoPosition) {
    ++level_;
    path_[level_].pos = child;
    b = blockAt(level_);
    if (!b) return kIndexFailed;
    if (used(b) == 0) {
      fail(kBlockDamaged, "node at " + std::to_string(child) + " holds no entry");
      return kIndexFailed;
    }
    off = used(b) - kEntrySize;
    path_[level_].offset = off;
    child = childOf(b, off);
  }
  if (off == -1) {
    while (path_[level_].offset == -1) {
      if (level_ == 0) return kIndexEnd;
      --level_;
    }
    b = blockAt(level_);
    if (!b) return kIndexFailed;
  }
  e = IndexEntry::decode(entryAt(b, path_[level_].offset));
  return kIndexDone;
}

int IndexFile::first(IndexEntry& e) {
  if (int g = guard(false); g != kIndexDone) return g;
  level_ = 0;
  path_[0] = PathStep{0, -1};
  const unsigned char* b = header_.data();
  for (std::int32_t child = firstChild(b); child != kNoPosition; child = firstChild(b)) {
    ++level_;
    path_[level_] = PathStep{child, -1};
    b = blockAt(level_);
    if (!b) return finish(kIndexFailed);
  }
  return finish(nextStep(e));
}

int IndexFile::last(IndexEntry& e) {
  if (int g = guard(false); g != kIndexDone) return g;
  level_ = 0;
  path_[0].pos = 0;
  const unsigned char* b = header_.data();
  for (;;) {
    int u = used(b);
    std::int32_t child = u > 0 ? childOf(b, u - kEntrySize) : kNoPosition;
    if (child == kNoPosition) break;
    path_[level_].offset = u - kEntrySize;
    ++level_;
    path_[level_].pos = child;
    b = blockAt(level_);
    if (!b) return finish(kIndexFailed);
  }
  path_[level_].offset = used(b);
  return finish(previousStep(e));
}

int IndexFile::next(IndexEntry& e) {
  if (int g = guard(false); g != kIndexDone) return g;
  return finish(nextStep(e));
}

int IndexFile::previous(IndexEntry& e) {
  if (int g = guard(false); g != kIndexDone) return g;
  return finish(previousStep(e));
}

bool IndexFile::splitNode(int level, IndexEntry& pending, int at, IndexEntry& middle) {
  std::int32_t rightPos = 0;
  if (!allocate(rightPos)) return false;
  unsigned char* b = blockAt(level);
  if (!b) return false;
  int u = used(b);
  int half = ((u / 2 + 4 - 1) / kEntrySize) * kEntrySize;
  if (at == half) {
    middle = pending;
  } else {
    middle = IndexEntry::decode(entryAt(b, half));
    deleteEntry(b, half);
  }
  int r = selectBuffer();
  if (r < 0) return false;
  unsigned char* right = cache_.buffers_[r].block.data();
  std::memset(right, 0, kNodeSize);
  int rest = used(b) - half;
  std::memcpy(entryAt(right, 0), entryAt(b, half), static_cast<std::size_t>(rest));
  setUsed(right, rest);
  setFirstChild(right, middle.child);
  put32(right + kOwnAt, rightPos);
  cache_.buffers_[r].pos = rightPos;
  setUsed(b, half);
  zeroTail(b);
  middle.child = rightPos;
  if (at < half) {
    insertEntry(b, at, pending);
  } else if (at > half) {
    insertEntry(right, at - kEntrySize - half, pending);
    path_[level] = PathStep{rightPos, at - kEntrySize - half};
  }
  markChanged(level);
  return writeBuffer(r);
}

bool IndexFile::growRoot(const IndexEntry& middle) {
  int levels = levelCount();
  for (int i = levels; i >= 1; --i) path_[i] = path_[i - 1];
  std::int32_t leftPos = 0;
  if (!allocate(leftPos)) return false;
  std::array<unsigned char, kNodeSize> left;
  std::memcpy(left.data(), header_.data(), kNodeSize);
  put32(left.data() + kOwnAt, leftPos);
  if (!writeNodeBytes(leftPos, left.data())) return false;
  path_[1].pos = leftPos;
  unsigned char* root = header_.data();
  setFirstChild(root, leftPos);
  std::memset(entryAt(root, 0), 0, kEntryArea);
  middle.encode(entryAt(root, 0));
  setUsed(root, kEntrySize);
  level_ = 0;
  path_[0] = PathStep{0, 0};
  put16(header_.data() + kLevelCountAt, levels + 1);
  headerChanged_ = true;
  return true;
}

int IndexFile::insert(IndexEntry& e) {
  if (int g = guard(true); g != kIndexDone) return g;
  e.child = kNoPosition;
  bool found = false;
  if (pathSearch(e, false, found) == kIndexFailed) return finish(kIndexFailed);
  if (found && !duplicates_) return finish(kIndexNotFound);
  IndexEntry pending = e;
  bool split = false;
  for (int level = level_;;) {
    unsigned char* b = blockAt(level);
    if (!b) return finish(kIndexFailed);
    int at = path_[level].offset < 0 ? 0 : path_[level].offset + kEntrySize;
    path_[level].offset = at;
    level_ = level;
    markChanged(level);
    if (used(b) + kEntrySize <= kEntryArea) {
      insertEntry(b, at, pending);
      break;
    }
    IndexEntry middle;
    if (!splitNode(level, pending, at, middle)) return finish(kIndexFailed);
    split = true;
    if (--level < 0) {
      if (!growRoot(middle)) return finish(kIndexFailed);
      break;
    }
    pending = middle;
  }
  if (split && pathSearch(e, true, found) == kIndexFailed) return finish(kIndexFailed);
  return finish(kIndexDone);
}

bool IndexFile::replaceAtCursor(int level, IndexEntry replacement) {
  unsigned char* b = blockAt(level);
  if (!b) return false;
  int off = path_[level].offset;
  replacement.child = childOf(b, off);
  replacement.encode(entryAt(b, off));
  markChanged(level);
  return true;
}

bool IndexFile::deleteAtCursor(int level) {
  unsigned char* b = blockAt(level);
  if (!b) return false;
  deleteEntry(b, path_[level].offset);
  markChanged(level);
  return true;
}

// Combines the node at level (fewer than 251 used bytes) with a neighbour: merges the two
// when they fit together with the separator, otherwise borrows one entry through the parent.
int IndexFile::combine(int level, bool& merged) {
  merged = false;
  const int up = level - 1;
  const std::int32_t nodePos = path_[level].pos;
  unsigned char* parent = blockAt(up);
  if (!parent) return kIndexFailed;
  const int o = path_[up].offset;
  const int o2 = o < 0 ? 0 : o + kEntrySize;
  if (o2 < used(parent)) {
    IndexEntry sep = IndexEntry::decode(entryAt(parent, o2));
    const std::int32_t rightPos = sep.child;
    path_[level].pos = rightPos;
    unsigned char* right = blockAt(level);
    if (!right) return kIndexFailed;
    const int rightBuffer = current_;
    path_[level].pos = nodePos;
    unsigned char* node = blockAt(level);
    if (!node) return kIndexFailed;
    const int s = used(node), ru = used(right);
    if (s + ru + kEntrySize >= kEntryArea && s + kEntrySize >= ru) return kIndexDone;
    sep.child = firstChild(right);
    insertEntry(node, s, sep);
    markChanged(level);
    if (used(node) + ru < kEntryArea) {
      std::memcpy(entryAt(node, used(node)), entryAt(right, 0), static_cast<std::size_t>(ru));
      setUsed(node, used(node) + ru);
      path_[level].pos = rightPos;
      if (!release(level)) return kIndexFailed;
      path_[level].pos = nodePos;
      path_[up].offset = o2;
      merged = true;
      return kIndexDone;
    }
    IndexEntry moved = IndexEntry::decode(entryAt(right, 0));
    setFirstChild(right, moved.child);
    deleteEntry(right, 0);
    cache_.buffers_[rightBuffer].dirty = true;
    path_[up].offset = o2;
    if (!replaceAtCursor(up, moved)) return kIndexFailed;
    path_[up].offset = o;
    return kIndexDone;
  }
  if (o < 0) {
    fail(kBlockDamaged, "node at " + std::to_string(nodePos) + " has no neighbour");
    return kIndexFailed;
  }
  IndexEntry sep = IndexEntry::decode(entryAt(parent, o));
  const int before = o - kEntrySize;  // -1 when o is the first entry
  const std::int32_t leftPos = childOf(parent, before < 0 ? -1 : before);
  path_[level].pos = leftPos;
  unsigned char* left = blockAt(level);
  if (!left) return kIndexFailed;
  const int leftBuffer = current_;
  path_[level].pos = nodePos;
  unsigned char* node = blockAt(level);
  if (!node) return kIndexFailed;
  const int s = used(node), lu = used(left);
  if (s + lu + kEntrySize >= kEntryArea && s + kEntrySize >= lu) return kIndexDone;
  cache_.buffers_[leftBuffer].dirty = true;
  changing_ = true;
  sep.child = firstChild(node);
  insertEntry(node, 0, sep);
  if (used(node) + lu < kEntryArea) {
    std::memcpy(entryAt(left, lu), entryAt(node, 0), static_cast<std::size_t>(used(node)));
    setUsed(left, lu + used(node));
    if (!release(level)) return kIndexFailed;
    path_[up].offset = o;
    merged = true;
    return kIndexDone;
  }
  IndexEntry moved = IndexEntry::decode(entryAt(left, lu - kEntrySize));
  setFirstChild(node, moved.child);
  setUsed(left, lu - kEntrySize);
  zeroTail(left);
  markChanged(level);
  path_[up].offset = o;
  if (!replaceAtCursor(up, moved)) return kIndexFailed;
  return kIndexDone;
}

int IndexFile::remove(const IndexEntry& e) {
  IndexEntry target = e;
  int r = findExact(target);
  if (r != kIndexDone) return r;
  if (int g = guard(true); g != kIndexDone) return g;
  int level = level_;
  unsigned char* b = blockAt(level);
  if (!b) return finish(kIndexFailed);
  std::int32_t child = childOf(b, path_[level].offset);
  if (child != kNoPosition) {
    // An inner entry gives way to its in-order successor, the first key of the leftmost
    // leaf of its right subtree; the successor then leaves that leaf.
    int down = level;
    while (child != kNoPosition) {
      ++down;
      path_[down] = PathStep{child, -1};
      const unsigned char* nb = blockAt(down);
      if (!nb) return finish(kIndexFailed);
      child = firstChild(nb);
    }
    const unsigned char* leaf = blockAt(down);
    if (!leaf) return finish(kIndexFailed);
    IndexEntry successor = IndexEntry::decode(entryAt(leaf, 0));
    if (!replaceAtCursor(level, successor)) return finish(kIndexFailed);
    level = down;
    path_[level].offset = 0;
  }
  for (;;) {
    level_ = level;
    if (!deleteAtCursor(level)) return finish(kIndexFailed);
    unsigned char* nb = blockAt(level);
    if (!nb) return finish(kIndexFailed);
    if (level == 0) {
      std::int32_t only = firstChild(nb);
      if (used(nb) == 0 && only != kNoPosition) {
        path_[1].pos = only;
        const unsigned char* c = blockAt(1);
        if (!c) return finish(kIndexFailed);
        std::memcpy(header_.data(), c, kNodeSize);
        if (!release(1)) return finish(kIndexFailed);
        put16(header_.data() + kLevelCountAt, levelCount() - 1);
        headerChanged_ = true;
      }
      break;
    }
    if (used(nb) >= kCombineThreshold) break;
    bool merged = false;
    if (combine(level, merged) == kIndexFailed) return finish(kIndexFailed);
    if (!merged) break;
    --level;
  }
  bool found = false;
  if (pathSearch(e, true, found) == kIndexFailed) return finish(kIndexFailed);
  return finish(kIndexDone);
}

}  // namespace quill::db
