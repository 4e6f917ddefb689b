// Whole-file reads and safe replacing writes of text files.
#include "widgets/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "widgets/memo_text.h"

namespace quill::text {

FileResult readWholeFile(const std::string& path, std::string& bytes) {
  bytes.clear();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? FileResult::NotFound : FileResult::ReadFailed;
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  if (ok) {
    bytes.resize(static_cast<std::size_t>(st.st_size));
    std::size_t got = 0;
    while (ok && got < bytes.size()) {
      const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        ok = false;  // a short read is a failure, never a shorter text
      } else {
        got += static_cast<std::size_t>(n);
      }
    }
  }
  ::close(fd);
  if (!ok) bytes.clear();
  return ok ? FileResult::Ok : FileResult::ReadFailed;
}

namespace {

// The file a write replaces: the target of a symbolic link, so that the link stays a link
// and the text reaches the file it names (a link whose target is missing is written as it
// names it).
std::string replacedFile(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  char* real = ::realpath(path.c_str(), nullptr);
  if (!real) return path;
  std::string target(real);
  std::free(real);
  return target;
}

}  // namespace

FileResult writeWholeFile(const std::string& requested, std::string_view bytes, bool sync) {
  const std::string path = replacedFile(requested);
  const std::string temp = path + ".~quill";
  struct stat st {};
  const mode_t mode = ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644;
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
  if (fd < 0) return FileResult::CreateFailed;
  bool ok = true;
  std::size_t put = 0;
  while (ok && put < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + put, bytes.size() - put);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = false;
    } else {
      put += static_cast<std::size_t>(n);
    }
  }
  if (ok && sync && ::fsync(fd) != 0) ok = false;
  if (::close(fd) != 0) ok = false;
  if (ok && ::rename(temp.c_str(), path.c_str()) != 0) ok = false;
  if (!ok) {
    ::unlink(temp.c_str());
    return FileResult::WriteFailed;
  }
  return FileResult::Ok;
}

EditableText fromFileBytes(std::string bytes) {
  bool any = false;
  bool all = true;
  for (std::size_t i = 0; i < bytes.size() && all; ++i) {
    if (bytes[i] != '\n') continue;
    any = true;
    all = i > 0 && bytes[i - 1] == '\r';
  }
  if (!any || !all) return {std::move(bytes), false};
  std::string text;
  text.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size(); ++i)
    if (!(bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')) text += bytes[i];
  return {std::move(text), true};
}

std::string toFileBytes(std::string_view text, bool crlf) {
  return crlf ? withCrLf(text) : std::string(text);
}

}  // namespace quill::text
