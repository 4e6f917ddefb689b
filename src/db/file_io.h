// The small file interface the story database reads and writes through, so the engine runs
// over real files, an in-memory file system or a fault-injecting wrapper alike.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace quill::db {

enum class OpenMode {
  kReadWrite,  // an existing file, read and write ("r+b")
  kCreate,     // created or truncated, read and write ("w+b")
  kAppend,     // created when missing; every write goes to the end ("a+")
  kReadOnly,   // an existing file, reads only
};

// One open file with a position. Reads and writes transfer at the position and advance it;
// a count below the asked length means end of file (read) or failure (write).
class File {
 public:
  virtual ~File() = default;
  // Moves the position to pos (>= 0, may lie past the end). False when it cannot be set.
  [[nodiscard]] virtual bool seek(std::int64_t pos) = 0;
  virtual std::int64_t tell() const = 0;
  // Reads up to n bytes; the count read (0 at the end), or -1 on failure.
  [[nodiscard]] virtual std::int64_t read(void* buf, std::size_t n) = 0;
  // Writes n bytes; the count written, or -1 on failure. In append mode the bytes go to the end.
  [[nodiscard]] virtual std::int64_t write(const void* buf, std::size_t n) = 0;
  // The file's length, or -1 on failure.
  [[nodiscard]] virtual std::int64_t size() = 0;
  // Hands buffered bytes to the operating system (no fsync).
  [[nodiscard]] virtual bool flush() = 0;
  [[nodiscard]] virtual bool truncate(std::int64_t length) = 0;
  // Closes the file; later calls fail. The destructor closes a file that is still open.
  [[nodiscard]] virtual bool close() = 0;
};

// Whole transfers: true only when the seek lands and all n bytes move.
[[nodiscard]] bool readAt(File& f, std::int64_t pos, void* buf, std::size_t n);
[[nodiscard]] bool writeAt(File& f, std::int64_t pos, const void* buf, std::size_t n);

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // Opens path in mode; null when it cannot be opened (missing file for kReadWrite/kReadOnly).
  virtual std::unique_ptr<File> open(const std::string& path, OpenMode mode) = 0;
  virtual bool exists(const std::string& path) = 0;
  virtual bool remove(const std::string& path) = 0;
  // Replaces `to` when it exists.
  virtual bool rename(const std::string& from, const std::string& to) = 0;
  // The names (not paths) of the entries of directory dir ("" = the current directory).
  virtual std::vector<std::string> list(const std::string& dir) = 0;
};

// Copies the file from onto to (created or truncated); false on any failed transfer.
[[nodiscard]] bool copyFile(FileSystem& fs, const std::string& from, const std::string& to);

// The directory part of path including its final '/', or "" when it has none.
std::string directoryOf(const std::string& path);

// path when it exists; otherwise an existing entry of the same directory whose name equals
// path's name without regard to letter case; otherwise path itself. Existing files are used
// under the spelling they have on a case-sensitive file system.
std::string resolveCaseInsensitive(FileSystem& fs, const std::string& path);

// The operating system's files (POSIX read/write at a position: no user-space buffer, so
// every completed write has reached the operating system).
class PosixFileSystem final : public FileSystem {
 public:
  std::unique_ptr<File> open(const std::string& path, OpenMode mode) override;
  bool exists(const std::string& path) override;
  bool remove(const std::string& path) override;
  bool rename(const std::string& from, const std::string& to) override;
  std::vector<std::string> list(const std::string& dir) override;
};

}  // namespace quill::db
