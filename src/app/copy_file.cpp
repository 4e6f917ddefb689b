// The program's file copy routine.
#include "app/copy_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <new>

#include "app/message_text.h"

namespace quill {
namespace {

// Moves exactly `count` bytes; a call that moves nothing or fails is a failure.
bool readAll(int fd, char* buffer, std::size_t count) {
  while (count > 0) {
    const ssize_t n = ::read(fd, buffer, count);
    // A signal that interrupts the call before any byte has moved is no failure: buffer and count
    // are unchanged, so the same call is simply made again.
    if (n < 0 && errno == EINTR) continue;
    // Zero from read means the source ended before the expected size, for instance because it was
    // shortened during the copy. Without this test the loop would never end.
    if (n <= 0) return false;
    buffer += n;
    count -= static_cast<std::size_t>(n);
  }
  return true;
}
bool writeAll(int fd, const char* buffer, std::size_t count) {
  while (count > 0) {
    const ssize_t n = ::write(fd, buffer, count);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    buffer += n;
    count -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

std::string copyProgressText(const std::string& source, const std::string& destination) {
  const std::string text = "Copying ~" + source + "~ to ~" + destination + "~ ";
  // An unchanged size tells that nothing was cut, so a text that fits keeps its closing space.
  std::string cut = cutMessage(text);
  if (cut.size() == text.size()) return text;
  // The 79th character becomes "~": a character of several bytes goes whole.
  std::size_t last = cut.size() - 1;
  while (last > 0 && (static_cast<unsigned char>(cut[last]) & 0xC0) == 0x80) --last;
  // For a cut text ending in "é" (bytes C3 A9), the loop steps back over A9 to C3, and both bytes
  // go before "~" is added.
  cut.resize(last);
  cut += '~';
  return cut;
}

// Common exit for failures. A descriptor of -1 means not open or already closed, and the empty
// string it returns is what copyFile takes as failure.
std::string ProgramFileCopier::fail(const char* message, int in, int out,
                                    const std::string& temporary) {
  if (in >= 0) ::close(in);
  if (out >= 0) ::close(out);
  db::discardTemporary(temporary);
  prompter_.error(message);
  progress_.close();
  return {};
}

std::string ProgramFileCopier::copyToTemporary(const std::string& source,
                                               const std::string& destination) {
  std::unique_ptr<char[]> buffer;
  std::size_t size = 0;
  for (std::size_t candidate : kCopyBufferSizes) {
    buffer.reset(new (std::nothrow) char[candidate]);
    if (buffer) {
      size = candidate;
      break;
    }
  }
  if (!buffer) return fail("Not enough memory for file backup.", -1, -1, {});

  const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat info {};
  // Only regular files pass, because the copy loop relies on st_size for the number of bytes to
  // move.
  if (in < 0 || ::fstat(in, &info) != 0 || !S_ISREG(info.st_mode))
    return fail("Error opening source file", in, -1, {});
  std::string temporary = db::temporaryPattern(destination);
  // mkostemp replaces the pattern's last characters in place, so from here on `temporary` holds
  // the name of the real file.
  const int out = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (out < 0) return fail("Error creating destination file", in, -1, {});
  (void)::fchmod(out, info.st_mode & 07777);

  progress_.show(copyProgressText(source, destination));
  auto remaining = static_cast<std::size_t>(info.st_size);
  while (remaining > 0) {
    progress_.append("*");
    // With the 10240 buffer, a file of 25000 bytes moves as 10240, 10240 and 4520, showing three
    // stars. An empty file skips the loop.
    const std::size_t chunk = std::min(size, remaining);
    if (!readAll(in, buffer.get(), chunk)) return fail("Read file error", in, out, temporary);
    if (!writeAll(out, buffer.get(), chunk)) return fail("Write file error", in, out, temporary);
    remaining -= chunk;
  }
  if (::close(in) != 0) prompter_.error("Input file close error");
  // Unlike the input side, an output that cannot be flushed and closed may not be on disk:
  // such a copy is not taken as done.
  const bool flushed = ::fsync(out) == 0;
  // The close comes first in the condition so that it also runs after a failed flush. Both
  // descriptors are closed by now, hence the two -1.
  if (::close(out) != 0 || !flushed) return fail("Output file close error", -1, -1, temporary);
  progress_.close();
  return temporary;
}

bool copyFile(Prompter& prompter, ProgressLine& progress, const std::string& source,
              const std::string& destination) {
  ProgramFileCopier copier(prompter, progress);
  const std::string temporary = copier.copyToTemporary(source, destination);
  if (temporary.empty()) return false;
  if (!db::moveIntoPlace(temporary, destination)) {
    prompter.error("Error creating destination file");
    return false;
  }
  return true;
}

}  // namespace quill
