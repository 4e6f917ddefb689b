// Fixtures of the words tests: the shared temporary directory, a limit on file sizes that
// makes writes fail part-way, and the system dictionary's place.
#pragma once

#include <sys/resource.h>

#include <csignal>

#include "app/temp_dir.h"

namespace quill::words::testing {

using quill::testing::TempDir;

// Files may grow to no more than `bytes` while alive (the limit holds for root too), so a
// rewrite of the list fails part-way as on a full disk.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, oldHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  void (*oldHandler_)(int);
};

// The system's American English Hunspell dictionary, as the program uses it.
inline const char* kSystemStem = "/usr/share/hunspell/en_US";

}  // namespace quill::words::testing
