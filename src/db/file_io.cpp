// POSIX files behind the small file interface, and the whole-transfer helpers.
#include "db/file_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>

namespace quill::db {

// Moves whole blocks at given positions, copies files, finds names regardless of letter case, and
// implements the file interface over POSIX descriptors. The helpers go through File and FileSystem
// alone, so they work over any implementation. A PosixFile keeps its own position: seek() only
// stores it, and reads and writes use and advance it, so outside append mode the kernel's file
// offset plays no part. The descriptor belongs to the PosixFile from open() until close() or the
// destructor.
bool readAt(File& f, std::int64_t pos, void* buf, std::size_t n) {
  if (!f.seek(pos) || f.tell() != pos) return false;
  return f.read(buf, n) == static_cast<std::int64_t>(n);
}

bool writeAt(File& f, std::int64_t pos, const void* buf, std::size_t n) {
  if (!f.seek(pos) || f.tell() != pos) return false;
  return f.write(buf, n) == static_cast<std::int64_t>(n);
}

bool copyFile(FileSystem& fs, const std::string& from, const std::string& to) {
  auto in = fs.open(from, OpenMode::kReadOnly);
  if (!in) return false;
  auto out = fs.open(to, OpenMode::kCreate);
  if (!out) return false;
  std::vector<unsigned char> buf(1 << 16);
  for (;;) {
    std::int64_t got = in->read(buf.data(), buf.size());
    if (got < 0) return false;
    if (got == 0) break;
    // A short write counts as a failure. Returning here leaves the target partly written, and the
    // two owning pointers close the files.
    if (out->write(buf.data(), static_cast<std::size_t>(got)) != got) return false;
  }
  bool ok = out->flush();
  // close() stands before "&& ok" so that it runs even when the flush failed.
  ok = out->close() && ok;
  return in->close() && ok;
}

std::string directoryOf(const std::string& path) {
  auto slash = path.rfind('/');
  // The slash is kept, so "a/b" gives "a/", and cutting dir.size() characters off the path leaves
  // the name "b".
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

static bool equalNoCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // tolower() is undefined for negative values other than EOF, so a char above 127 has to become
    // unsigned first.
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

std::string resolveCaseInsensitive(FileSystem& fs, const std::string& path) {
  if (fs.exists(path)) return path;
  std::string dir = directoryOf(path);
  std::string name = path.substr(dir.size());
  // When several entries differ only in letter case, the first one in list order wins.
  for (const std::string& entry : fs.list(dir)) {
    if (equalNoCase(entry, name)) return dir + entry;
  }
  return path;
}

namespace {

class PosixFile final : public File {
 public:
  PosixFile(int fd, bool append) : fd_(fd), append_(append) {}
  ~PosixFile() override {
    if (fd_ >= 0) ::close(fd_);
  }
  bool seek(std::int64_t pos) override {
    // The file's length is not consulted: at a position past the end a read returns 0.
    if (fd_ < 0 || pos < 0) return false;
    pos_ = pos;
    return true;
  }
  std::int64_t tell() const override { return pos_; }
  std::int64_t read(void* buf, std::size_t n) override {
    if (fd_ < 0) return -1;
    std::size_t done = 0;
    while (done < n) {
      ssize_t got = ::pread(fd_, static_cast<char*>(buf) + done, n - done, pos_);
      if (got < 0) {
        if (errno == EINTR) continue;
        return -1;
      }
      // pread() may deliver less than asked before the end, so only a count of 0 ends the loop
      // early.
      if (got == 0) break;
      done += static_cast<std::size_t>(got);
      pos_ += got;
    }
    return static_cast<std::int64_t>(done);
  }
  std::int64_t write(const void* buf, std::size_t n) override {
    if (fd_ < 0) return -1;
    std::size_t done = 0;
    while (done < n) {
      ssize_t put = append_ ? ::write(fd_, static_cast<const char*>(buf) + done, n - done)
                            : ::pwrite(fd_, static_cast<const char*>(buf) + done, n - done, pos_);
      if (put < 0) {
        if (errno == EINTR) continue;
        // Bytes already written are reported as a short count, which writeAt() and copyFile() take
        // for failure.
        return done ? static_cast<std::int64_t>(done) : -1;
      }
      if (put == 0) break;
      done += static_cast<std::size_t>(put);
      pos_ += put;
    }
    return static_cast<std::int64_t>(done);
  }
  std::int64_t size() override {
    struct stat st;
    if (fd_ < 0 || ::fstat(fd_, &st) != 0) return -1;
    return st.st_size;
  }
  bool flush() override { return fd_ >= 0; }
  bool truncate(std::int64_t length) override {
    return fd_ >= 0 && length >= 0 && ::ftruncate(fd_, length) == 0;
  }
  bool close() override {
    if (fd_ < 0) return false;
    int fd = fd_;
    // Cleared before the system call, so that neither a second close() nor the destructor can
    // close a descriptor number that has since been reused.
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
  bool append_;
  std::int64_t pos_ = 0;
};

}  // namespace

std::unique_ptr<File> PosixFileSystem::open(const std::string& path, OpenMode mode) {
  int flags = O_CLOEXEC;
  switch (mode) {
    case OpenMode::kReadWrite:
      flags |= O_RDWR;
      break;
    case OpenMode::kCreate:
      flags |= O_RDWR | O_CREAT | O_TRUNC;
      break;
    case OpenMode::kAppend:
      flags |= O_RDWR | O_CREAT | O_APPEND;
      break;
    case OpenMode::kReadOnly:
      flags |= O_RDONLY;
      break;
  }
  int fd = ::open(path.c_str(), flags, 0644);
  if (fd < 0) return nullptr;
  struct stat st;
  // A directory can be opened for reading on POSIX systems, so the type is checked on the open
  // descriptor and anything but a regular file is refused.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return nullptr;
  }
  return std::make_unique<PosixFile>(fd, mode == OpenMode::kAppend);
}

bool PosixFileSystem::exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

bool PosixFileSystem::remove(const std::string& path) { return ::unlink(path.c_str()) == 0; }

bool PosixFileSystem::rename(const std::string& from, const std::string& to) {
  return ::rename(from.c_str(), to.c_str()) == 0;
}

std::vector<std::string> PosixFileSystem::list(const std::string& dir) {
  std::vector<std::string> names;
  // directoryOf() returns "" for a bare name, which opendir() would not accept as the current
  // directory.
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return names;
  while (dirent* ent = ::readdir(d)) {
    std::string name = ent->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(d);
  return names;
}

}  // namespace quill::db
