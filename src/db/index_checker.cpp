// The index integrity checker. Rules verified (numbered in the messages' order):
//  1. the header is whole: 518 bytes, level count 1..64, free list head -1 or a node position;
//  2. every node position lies on the 518 + k*512 grid inside the file, and no block is
//     reached twice (by the tree or the free list);
//  3. a node's own position is its offset, its used bytes are a multiple of 110 up to 440,
//     not 0 below the root, and it is not marked released;
//  4. keys are NUL-terminated and strictly ascending in key order across the whole tree;
//  5. every leaf lies at depth level count - 1; leaves have no children, inner nodes have all;
//  6. every free-list block is marked released (first child -2);
//  7. every record (offset, length) lies inside the data file, when its size is given.
#include "db/index_checker.h"

#include <cstring>
#include <set>

#include "db/bplus_index.h"
#include "db/index_node.h"

namespace quill::db {

namespace {

using namespace node;

class Checker {
 public:
  Checker(File& f, std::int64_t dataSize, std::size_t maxProblems)
      : f_(f), dataSize_(dataSize), maxProblems_(maxProblems) {}

  IndexCheck run() {
    length_ = f_.size();
    std::array<unsigned char, kHeaderSize> header{};
    if (length_ < kHeaderSize || !readAt(f_, 0, header.data(), kHeaderSize)) {
      problem("header: shorter than 518 bytes or unreadable");
      return std::move(out_);
    }
    levels_ = get16(header.data() + kLevelCountAt);
    std::int32_t head = get32(header.data() + kFreeHeadAt);
    if (levels_ < 1 || levels_ > kMaxLevels) {
      problem("header: level count " + std::to_string(levels_) + " outside 1.." +
              std::to_string(kMaxLevels));
      return std::move(out_);
    }
    if ((length_ - kHeaderSize) % kNodeSize != 0)
      problem("file length " + std::to_string(length_) + " is off the node grid");
    walk(header.data(), 0, 0, {}, false, {}, false);
    walkFreeList(head);
    return std::move(out_);
  }

 private:
  bool full() const { return out_.problems.size() >= maxProblems_; }
  void problem(std::string text) {
    if (!full()) out_.problems.push_back(std::move(text));
  }
  bool onGrid(std::int32_t p) const {
    return p >= kHeaderSize && (p - kHeaderSize) % kNodeSize == 0 && p + kNodeSize <= length_;
  }
  // Reads a block reached at p; false (with a problem) when p is bad or seen before.
  bool readBlock(std::int32_t p, unsigned char* out, const std::string& via) {
    if (!onGrid(p)) {
      problem(via + ": position " + std::to_string(p) + " is outside the file or off the grid");
      return false;
    }
    if (!seen_.insert(p).second) {
      problem(via + ": block at " + std::to_string(p) + " is reached twice");
      return false;
    }
    if (!readAt(f_, p, out, kNodeSize)) {
      problem(via + ": block at " + std::to_string(p) + " cannot be read");
      return false;
    }
    return true;
  }

  void walk(const unsigned char* b, std::int32_t pos, int depth, std::string lo, bool hasLo,
            std::string hi, bool hasHi) {
    if (full()) return;
    std::string where = depth == 0 ? std::string("root") : "node at " + std::to_string(pos);
    ++out_.nodes;
    int used = node::used(b);
    std::int32_t fc = firstChild(b);
    if (depth > 0 && get32(b + kOwnAt) != pos)
      problem(where + ": own position " + std::to_string(get32(b + kOwnAt)) + " is not its offset");
    if (used % kEntrySize != 0 || used > kMaxUsedBytes) {
      problem(where + ": used bytes " + std::to_string(used) + " not a multiple of 110 up to 440");
      return;
    }
    if (used == 0 && (depth > 0 || levels_ > 1)) problem(where + ": holds no entry");
    if (fc == kReleasedMark) {
      problem(where + ": marked released but part of the tree");
      return;
    }
    bool leaf = depth == levels_ - 1;
    std::vector<std::int32_t> children{fc};
    std::vector<std::string> keys;
    for (int off = 0; off < used; off += kEntrySize) {
      const unsigned char* e = entryAt(b, off);
      children.push_back(get32(e));
      const unsigned char* key = e + 8;
      const void* nul = std::memchr(key, 0, kKeyFieldSize);
      if (!nul) {
        problem(where + ": key at offset " + std::to_string(off) + " is not terminated");
        return;
      }
      std::string k(reinterpret_cast<const char*>(key),
                    static_cast<const unsigned char*>(nul) - key);
      auto less = [](const std::string& a, const std::string& c) {
        return compareKeys(reinterpret_cast<const unsigned char*>(a.c_str()),
                           reinterpret_cast<const unsigned char*>(c.c_str())) < 0;
      };
      if ((!keys.empty() && !less(keys.back(), k)) || (hasLo && !less(lo, k)) ||
          (hasHi && !less(k, hi)))
        problem(where + ": key \"" + k + "\" out of order");
      keys.push_back(k);
      ++out_.keys;
      if (dataSize_ >= 0) {
        std::uint64_t offset = static_cast<std::uint32_t>(get32(e + 4));
        std::uint64_t length = static_cast<std::uint64_t>(key[100] | key[101] << 8);
        if (offset + length > static_cast<std::uint64_t>(dataSize_))
          problem(where + ": record of \"" + k + "\" lies past the end of the data file");
      }
    }
    for (std::size_t i = 0; i < children.size(); ++i) {
      if (leaf != (children[i] == kNoPosition)) {
        problem(where + (leaf ? ": leaf at depth " : ": inner node at depth ") +
                std::to_string(depth) + (leaf ? " has a child" : " lacks a child") +
                " (level count " + std::to_string(levels_) + ")");
        return;
      }
    }
    if (leaf) return;
    for (std::size_t i = 0; i < children.size() && !full(); ++i) {
      std::array<unsigned char, kNodeSize> child{};
      if (!readBlock(children[i], child.data(), where)) continue;
      bool cLo = i > 0 ? true : hasLo;
      bool cHi = i < keys.size() ? true : hasHi;
      walk(child.data(), children[i], depth + 1, i > 0 ? keys[i - 1] : lo, cLo,
           i < keys.size() ? keys[i] : hi, cHi);
    }
  }

  void walkFreeList(std::int32_t p) {
    while (p != kNoPosition && !full()) {
      std::array<unsigned char, kNodeSize> b{};
      if (!readBlock(p, b.data(), "free list")) return;
      if (firstChild(b.data()) != kReleasedMark)
        problem("free list: block at " + std::to_string(p) + " is not marked released");
      ++out_.freeNodes;
      p = get32(b.data() + kOwnAt);
    }
  }

  File& f_;
  std::int64_t dataSize_;
  std::size_t maxProblems_;
  std::int64_t length_ = 0;
  int levels_ = 1;
  std::set<std::int32_t> seen_;
  IndexCheck out_;
};

}  // namespace

IndexCheck checkIndex(File& file, std::int64_t dataSize, std::size_t maxProblems) {
  return Checker(file, dataSize, maxProblems).run();
}

IndexCheck checkIndexFile(FileSystem& fs, const std::string& path, const std::string& dataPath) {
  auto f = fs.open(path, OpenMode::kReadOnly);
  if (!f) {
    IndexCheck c;
    c.problems.push_back(path + ": cannot be opened");
    return c;
  }
  std::int64_t dataSize = -1;
  if (!dataPath.empty()) {
    auto d = fs.open(dataPath, OpenMode::kReadOnly);
    if (!d) {
      IndexCheck c;
      c.problems.push_back(dataPath + ": cannot be opened");
      return c;
    }
    dataSize = d->size();
  }
  return checkIndex(*f, dataSize);
}

}  // namespace quill::db
