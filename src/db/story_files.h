// The lifecycle of a story's files on disk: create and open (with the structural check and
// the conversion of older files), close with a one-generation backup, copies and restores.
#pragma once

#include <string>

namespace quill {

// How story files are copied. The shell passes the program's copy routine (app/copy_file.h),
// which shows the progress line and the copy messages; tests pass fakes that fail on demand.
class FileCopier {
 public:
  virtual ~FileCopier() = default;
  // Copies `source` whole into a new temporary file in the directory of `destination` and
  // returns the temporary file's path; empty when the copy failed (the writer has been told
  // why, and nothing is left behind). `destination` itself is not touched.
  virtual std::string copyToTemporary(const std::string& source,
                                      const std::string& destination) = 0;
};

// Renames a finished temporary copy onto `destination` and makes the rename durable, so that
// `destination` is always either its old whole self or the new whole copy. False when the
// rename failed; the temporary file is then removed.
[[nodiscard]] bool moveIntoPlace(const std::string& temporary, const std::string& destination);

// Removes a temporary copy that will not be used.
void discardTemporary(const std::string& temporary);

}  // namespace quill
