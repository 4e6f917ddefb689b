// The B+ tree index: search within nodes and along the path, traversal, insert with node
// split and root growth, remove with successor replacement and combine/borrow.
#include "db/bplus_index.h"

#include <cstring>

#include "db/index_node.h"

namespace quill::db {

using namespace node;

// Scans the entries in key order. Returns the offset of the first equal entry, or else of the last
// entry below the key, whose child leads on to where the key belongs. -1 means that no entry is
// below the key and stands for the node's first child.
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

// Walks from the root at position 0 towards a leaf and records in path_ the node and offset taken
// at each level; this is the cursor that the walks and changes use. A missing key is not a
// failure: the result is kIndexDone with `found` false, and the cursor stands in a leaf just
// before the key's place.
int IndexFile::pathSearch(const IndexEntry& e, bool stopAtMatch, bool& found) {
  found = false;
  int matchLevel = -1;
  int matchOffset = -1;
  std::int32_t matchPos = 0;
  std::int32_t pos = 0;
  for (int level = 0;; ++level) {
    path_[level].pos = pos;
    const unsigned char* b = viewAt(level);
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
    if (!viewAt(matchLevel)) return kIndexFailed;
  }
  return kIndexDone;
}

int IndexFile::find(IndexEntry& e) {
  if (int g = guard(false); g != kIndexDone) return g;
  bool found = false;
  if (pathSearch(e, true, found) == kIndexFailed) return finish(kIndexFailed);
  if (!found) return finish(kIndexNotFound);
  const unsigned char* b = viewAt(level_);
  if (!b) return finish(kIndexFailed);
  e = IndexEntry::decode(entryAt(b, path_[level_].offset));
  return finish(kIndexDone);
}

int IndexFile::locate(IndexEntry& e) {
  if (int g = guard(false); g != kIndexDone) return g;
  bool found = false;
  if (pathSearch(e, true, found) == kIndexFailed) return finish(kIndexFailed);
  const unsigned char* b = viewAt(level_);
  if (!b) return finish(kIndexFailed);
  if (found) {
    e = IndexEntry::decode(entryAt(b, path_[level_].offset));
    return finish(kIndexDone);
  }
  // No such key, but the cursor stands just before its place, so one step forward gives the next
  // greater entry. That goes into `e` together with kIndexNotFound; when nothing is greater the
  // result is kIndexEnd and `e` is unchanged.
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
    // A unique index has no second entry to try. Otherwise the walk goes on through entries with
    // the same key until the record matches or the key changes.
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

// Moves the cursor to the in-order successor. Offset -1 means before the first entry, used(b) past
// the last. An entry's child holds the keys that follow it, so the successor is the first entry of
// that child's leftmost leaf; without a child it is the next entry of this node, or of the nearest
// ancestor with one left.
int IndexFile::nextStep(IndexEntry& e) {
  const unsigned char* b = viewAt(level_);
  if (!b) return kIndexFailed;
  int off = path_[level_].offset;
  std::int32_t child = off >= used(b) ? kNoPosition : childOf(b, off);
  while (child != kNoPosition) {
    if (level_ + 2 == levelCount()) {
      // The child is a leaf; a walk reaches its right sibling next, so fetch that early.
      int sibling = path_[level_].offset < 0 ? 0 : path_[level_].offset + kEntrySize;
      if (sibling < used(b)) prefetchNode(childOf(b, sibling));
    }
    ++level_;
    path_[level_] = PathStep{child, -1};
    b = viewAt(level_);
    if (!b) return kIndexFailed;
    child = firstChild(b);
  }
  for (;;) {
    int u = used(b);
    off = path_[level_].offset;
    // In an ancestor the offset names the entry whose child was just finished, so the entry after
    // it comes next, or entry 0 when that was the first child.
    if (off < u) off = off < 0 ? 0 : off + kEntrySize;
    if (off > u) off = u;
    path_[level_].offset = off;
    if (off < u) break;
    if (level_ == 0) return kIndexEnd;
    --level_;
    b = viewAt(level_);
    if (!b) return kIndexFailed;
  }
  e = IndexEntry::decode(entryAt(b, off));
  return kIndexDone;
}

// The mirror of nextStep: the predecessor is the last entry of the rightmost leaf under the child
// just left of the cursor's entry. In a leaf it is simply the entry before.
int IndexFile::previousStep(IndexEntry& e) {
  const unsigned char* b = viewAt(level_);
  if (!b) return kIndexFailed;
  int off = path_[level_].offset;
  if (off > used(b)) off = used(b);
  off = off <= 0 ? -1 : off - kEntrySize;
  path_[level_].offset = off;
  std::int32_t child = childOf(b, off);
  while (child != kNoPosition) {
    ++level_;
    path_[level_].pos = child;
    b = viewAt(level_);
    if (!b) return kIndexFailed;
    if (used(b) == 0) {
      fail(kBlockDamaged, "node at " + std::to_string(child) + " holds no entry");
      return kIndexFailed;
    }
    off = used(b) - kEntrySize;
    path_[level_].offset = off;
    child = childOf(b, off);
  }
  // Still -1 means that no child was entered and nothing stands before the cursor in this node, so
  // the predecessor must be an ancestor's entry.
  if (off == -1) {
    while (path_[level_].offset == -1) {
      if (level_ == 0) return kIndexEnd;
      --level_;
    }
    b = viewAt(level_);
    if (!b) return kIndexFailed;
  }
  e = IndexEntry::decode(entryAt(b, path_[level_].offset));
  return kIndexDone;
}

int IndexFile::first(IndexEntry& e) {
  if (int g = guard(false); g != kIndexDone) return g;
  level_ = 0;
  // Offset -1 on each level down to the leftmost leaf puts the cursor before the whole tree;
  // nextStep then reaches the first entry, or gives kIndexEnd for an empty tree.
  path_[0] = PathStep{0, -1};
  const unsigned char* b = header_.data();
  for (std::int32_t child = firstChild(b); child != kNoPosition; child = firstChild(b)) {
    ++level_;
    path_[level_] = PathStep{child, -1};
    b = viewAt(level_);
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
    b = viewAt(level_);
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

// Splits the full node at `level` for `pending`, which belongs at offset `at`. Entries before the
// middle stay, those after it go to a new right node, and `middle` comes back pointing to that
// node, for the caller to insert one level up. With A B C D and E pending at the end, C is the
// middle, A B stay and D E go right.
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
  // The middle's child holds the keys between the middle and the entry after it, so it becomes the
  // leftmost child of the new node.
  setFirstChild(right, middle.child);
  put32(right + kOwnAt, rightPos);
  cache_.buffers_[r].pos = rightPos;
  setUsed(b, half);
  zeroTail(b);
  middle.child = rightPos;
  if (at < half) {
    insertEntry(b, at, pending);
  } else if (at > half) {
    // The left half and the middle no longer stand in front: counted in entries, E moves from 4 to
    // 4 - 1 - 2 = 1, just after D.
    insertEntry(right, at - kEntrySize - half, pending);
    path_[level] = PathStep{rightPos, at - kEntrySize - half};
  }
  markChanged(level);
  return writeBuffer(r);
}

// The root stays at position 0 in header_. Its content therefore moves to a new node, which
// becomes the first child, and the root keeps `middle` as its single entry, pointing to the node
// that was split off.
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
  // In an index without duplicates a key already held is refused with kIndexNotFound, before any
  // node is changed.
  if (found && !duplicates_) return finish(kIndexNotFound);
  IndexEntry pending = e;
  bool split = false;
  for (int level = level_;;) {
    unsigned char* b = blockAt(level);
    if (!b) return finish(kIndexFailed);
    // The offset names the entry before the gap, so the new one goes after it, or to 0 after -1.
    // In a parent it names the slot that leads to the split node, so the middle lands directly to
    // its right.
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
  // Splits leave path_ out of step with the tree, so the key is searched again to set the cursor.
  if (split && pathSearch(e, true, found) == kIndexFailed) return finish(kIndexFailed);
  return finish(kIndexDone);
}

// Replaces the entry but keeps its child pointer: the subtree to the right of this place stays the
// same when a successor or a borrowed entry moves in.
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
    // The two do not fit into one node, and with the separator this node would be at least as full
    // as its neighbour, so borrowing is not worthwhile and both stay as they are.
    if (s + ru + kEntrySize >= kEntryArea && s + kEntrySize >= ru) return kIndexDone;
    // The separator comes down between the two nodes, so its child must now be the right node's
    // old first child.
    sep.child = firstChild(right);
    insertEntry(node, s, sep);
    markChanged(level);
    if (used(node) + ru < kEntryArea) {
      std::memcpy(entryAt(node, used(node)), entryAt(right, 0), static_cast<std::size_t>(ru));
      setUsed(node, used(node) + ru);
      path_[level].pos = rightPos;
      if (!release(level)) return kIndexFailed;
      path_[level].pos = nodePos;
      // Leaves the parent's cursor on the separator, whose child is now released, so that remove
      // deletes it one level up.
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
  // The left node's last entry goes up as the new separator. Its child holds the keys between it
  // and the old separator, so it becomes this node's first child.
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
  // Deletes at this level, then tops up a node that has become too small. A merge leaves a
  // separator to delete in the parent, so the loop climbs as long as nodes merge; borrowing ends
  // it.
  for (;;) {
    level_ = level;
    if (!deleteAtCursor(level)) return finish(kIndexFailed);
    unsigned char* nb = blockAt(level);
    if (!nb) return finish(kIndexFailed);
    if (level == 0) {
      std::int32_t only = firstChild(nb);
      // The root has no minimum, but when its last entry is gone its one child's content moves up
      // into header_ and the tree loses a level.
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
  // The path may name released nodes by now, so the key is searched again; when no copy of it is
  // left, next() gives the first greater entry.
  if (pathSearch(e, true, found) == kIndexFailed) return finish(kIndexFailed);
  return finish(kIndexDone);
}

}  // namespace quill::db
