// The program's file copy routine: progress line with one "*" per buffer, the copy messages,
// and a temporary file beside the destination so that a failed copy never leaves half a file.
#pragma once

#include <cstddef>
#include <string>

#include "base/ports.h"
#include "db/story_files.h"

namespace quill {

// Buffer sizes tried in turn; the copy moves one buffer per "*".
inline constexpr std::size_t kCopyBufferSizes[] = {10240, 5120, 2560, 1280};

// "Copying ~SOURCE~ to ~DESTINATION~ ", cut to 79 characters with "~" last when longer.
std::string copyProgressText(const std::string& source, const std::string& destination);

// The copy routine behind every story file copy (backups, restores, copies, Save As).
class ProgramFileCopier final : public db::FileCopier {
 public:
  // Both ports must outlive the copier.
  ProgramFileCopier(Prompter& prompter, ProgressLine& progress)
      : prompter_(prompter), progress_(progress) {}

  // Shows the progress text, copies one buffer per "*", closes the progress line on every
  // path; failures show their error box. The temporary file gets the source's permissions.
  std::string copyToTemporary(const std::string& source, const std::string& destination) override;

 private:
  std::string fail(const char* message, int in, int out, const std::string& temporary);

  Prompter& prompter_;
  ProgressLine& progress_;
};

// Copies `source` onto `destination` (temporary file, then rename). 1 done, 0 failed.
[[nodiscard]] bool copyFile(Prompter& prompter, ProgressLine& progress, const std::string& source,
                            const std::string& destination);

}  // namespace quill
