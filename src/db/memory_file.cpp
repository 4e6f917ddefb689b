// In-memory files for tests and fuzzing.
#include "db/memory_file.h"

#include <algorithm>
#include <cstring>

namespace quill::db {

namespace {

// Backs the File interface with byte vectors held in a map from path to shared vector. Opening a
// path hands the new handle a share of that vector, so handles on one path see each other's writes
// at once while each keeps its own position and mode. Because ownership is shared, a handle stays
// usable after its path is removed or renamed. Closing drops the handle's share, and from then on
// its operations report failure, apart from tell.
class MemoryFile final : public File {
 public:
  MemoryFile(std::shared_ptr<MemoryFileSystem::Bytes> bytes, OpenMode mode)
      : bytes_(std::move(bytes)), mode_(mode) {}
  bool seek(std::int64_t pos) override {
    // A position past the end is accepted. A read there returns 0, and a write fills the gap with
    // zero bytes: with 3 bytes stored, writing 2 at position 5 gives 7 bytes.
    if (!bytes_ || pos < 0) return false;
    pos_ = pos;
    return true;
  }
  std::int64_t tell() const override { return pos_; }
  std::int64_t read(void* buf, std::size_t n) override {
    if (!bytes_) return -1;
    auto size = static_cast<std::int64_t>(bytes_->size());
    if (pos_ >= size) return 0;
    auto got = std::min<std::int64_t>(static_cast<std::int64_t>(n), size - pos_);
    std::memcpy(buf, bytes_->data() + pos_, static_cast<std::size_t>(got));
    pos_ += got;
    return got;
  }
  std::int64_t write(const void* buf, std::size_t n) override {
    if (!bytes_ || mode_ == OpenMode::kReadOnly) return -1;
    // Append mode ignores earlier seeks: each write starts at the current end, which another
    // handle may have moved.
    if (mode_ == OpenMode::kAppend) pos_ = static_cast<std::int64_t>(bytes_->size());
    auto end = static_cast<std::size_t>(pos_) + n;
    if (end > bytes_->size()) bytes_->resize(end);
    if (n) std::memcpy(bytes_->data() + pos_, buf, n);
    pos_ = static_cast<std::int64_t>(end);
    return static_cast<std::int64_t>(n);
  }
  std::int64_t size() override { return bytes_ ? static_cast<std::int64_t>(bytes_->size()) : -1; }
  bool flush() override { return bytes_ != nullptr; }
  bool truncate(std::int64_t length) override {
    if (!bytes_ || length < 0 || mode_ == OpenMode::kReadOnly) return false;
    bytes_->resize(static_cast<std::size_t>(length));
    return true;
  }
  bool close() override {
    if (!bytes_) return false;
    bytes_.reset();
    return true;
  }

 private:
  std::shared_ptr<MemoryFileSystem::Bytes> bytes_;
  OpenMode mode_;
  std::int64_t pos_ = 0;
};

}  // namespace

std::unique_ptr<File> MemoryFileSystem::open(const std::string& path, OpenMode mode) {
  auto it = files_.find(path);
  if (it == files_.end()) {
    if (mode == OpenMode::kReadWrite || mode == OpenMode::kReadOnly) return nullptr;
    it = files_.emplace(path, std::make_shared<Bytes>()).first;
  } else if (mode == OpenMode::kCreate) {
    // The vector is emptied in place, not replaced, so handles already open on the path see the
    // file become empty too.
    it->second->clear();
  }
  return std::make_unique<MemoryFile>(it->second, mode);
}

bool MemoryFileSystem::exists(const std::string& path) { return files_.count(path) != 0; }

bool MemoryFileSystem::remove(const std::string& path) { return files_.erase(path) != 0; }

bool MemoryFileSystem::rename(const std::string& from, const std::string& to) {
  auto it = files_.find(from);
  if (it == files_.end()) return false;
  // The extra share keeps the bytes alive across the erase. A file already stored under the new
  // name loses its place in the map, but handles open on it keep the old bytes.
  auto bytes = it->second;
  files_.erase(it);
  files_[to] = std::move(bytes);
  return true;
}

std::vector<std::string> MemoryFileSystem::list(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& [path, bytes] : files_) {
    // The directory is matched as a plain prefix, so it needs its trailing slash: "a/" lists "a/b"
    // as "b" and skips "a/b/c".
    if (path.size() > dir.size() && path.compare(0, dir.size(), dir) == 0 &&
        path.find('/', dir.size()) == std::string::npos)
      names.push_back(path.substr(dir.size()));
  }
  return names;
}

MemoryFileSystem::Bytes& MemoryFileSystem::bytes(const std::string& path) {
  auto& slot = files_[path];
  if (!slot) slot = std::make_shared<Bytes>();
  return *slot;
}

void MemoryFileSystem::setBytes(const std::string& path, Bytes content) {
  bytes(path) = std::move(content);
}

}  // namespace quill::db
