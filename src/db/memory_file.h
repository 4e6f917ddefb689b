// An in-memory file system for tests and fuzzing: files are byte vectors shared between the
// handles opened on them, so a test can reopen a "file" and inspect its bytes.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "db/file_io.h"

namespace quill::db {

class MemoryFileSystem final : public FileSystem {
 public:
  using Bytes = std::vector<unsigned char>;

  std::unique_ptr<File> open(const std::string& path, OpenMode mode) override;
  bool exists(const std::string& path) override;
  bool remove(const std::string& path) override;
  bool rename(const std::string& from, const std::string& to) override;
  std::vector<std::string> list(const std::string& dir) override;

  // The bytes of path (created empty when missing); handles see changes made here.
  Bytes& bytes(const std::string& path);
  // Replaces the content of path (creating it).
  void setBytes(const std::string& path, Bytes content);

 private:
  std::map<std::string, std::shared_ptr<Bytes>> files_;
};

}  // namespace quill::db
