// The lifecycle of a story's files on disk.
#include "db/story_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace quill {
namespace {

std::string directoryOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// A rename is only durable once the directory that holds the name is on disk.
void syncDirectory(const std::string& path) {
  const int fd = ::open(directoryOf(path).c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  (void)::fsync(fd);
  ::close(fd);
}

}  // namespace

bool moveIntoPlace(const std::string& temporary, const std::string& destination) {
  if (std::rename(temporary.c_str(), destination.c_str()) != 0) {
    discardTemporary(temporary);
    return false;
  }
  syncDirectory(destination);
  return true;
}

void discardTemporary(const std::string& temporary) {
  if (!temporary.empty()) std::remove(temporary.c_str());
}

}  // namespace quill
