// Reading and writing the text files the edit windows show: whole-file reads that treat a
// short read as a failure, writes through a temporary file renamed over the old one, and
// the line-end form (a file whose every line ends in CR LF is edited with plain breaks and
// written back with CR LF, so an unedited file saves to the same bytes).
#pragma once

#include <string>
#include <string_view>

namespace quill::text {

enum class FileResult { Ok, NotFound, ReadFailed, CreateFailed, WriteFailed };

// Reads the whole regular file at path into bytes (cleared on failure).
[[nodiscard]] FileResult readWholeFile(const std::string& path, std::string& bytes);

// Writes bytes to path: into "<path>.~quill" first, flushed to disk, then renamed over
// path (which keeps its permission bits). A symbolic link is followed: its target is
// replaced and the link stays. On failure path is untouched and the temporary
// file removed. sync = false skips the flush (benchmarks of the copy alone).
[[nodiscard]] FileResult writeWholeFile(const std::string& path, std::string_view bytes,
                                        bool sync = true);

struct EditableText {
  std::string text;   // '\n' line ends
  bool crlf = false;  // write back with CR LF
};

// The editor text of a file's bytes, and the bytes of an editor text.
EditableText fromFileBytes(std::string bytes);
std::string toFileBytes(std::string_view text, bool crlf);

}  // namespace quill::text
