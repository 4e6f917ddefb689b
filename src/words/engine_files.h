// Checks on the files an engine is about to open. The engines' libraries report a file they
// cannot open on standard error or not at all, so we look first and name the file ourselves.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

namespace quill::words {

// True when `path` is a regular file this process can open for reading.
inline bool isReadableFile(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  std::ifstream in(path, std::ios::binary);
  return in.good();
}

}  // namespace quill::words
