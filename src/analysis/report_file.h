// A report file being written: text gathered in a buffer and handed to the file in large
// writes, every write checked. A report that could not be written whole is removed, so no
// half-written report is ever left looking complete.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "db/file_io.h"

namespace quill::analysis {

class ReportFile {
 public:
  // Creates (or truncates) the file at path. Null when it cannot be created. fs outlives
  // the object.
  static std::unique_ptr<ReportFile> create(db::FileSystem& fs, std::string path);
  // A file that was not finished is closed and removed.
  ~ReportFile();
  ReportFile(const ReportFile&) = delete;
  ReportFile& operator=(const ReportFile&) = delete;

  const std::string& path() const { return path_; }

  // Text the reports compose themselves ("\n" line ends); byte 255 is dropped all the same.
  void put(std::string_view text);
  // A stored memo text (answers, notes, plot points): see appendStoredText.
  void putStored(std::string_view stored);
  // Text whose every CR or LF is a line end (question texts, the dialog log).
  void putLines(std::string_view text);

  // Writes what is left and closes the file. True when every byte reached the file; on
  // false the file has been removed.
  [[nodiscard]] bool finish();

 private:
  ReportFile(db::FileSystem& fs, std::string path, std::unique_ptr<db::File> file)
      : fs_(fs), path_(std::move(path)), file_(std::move(file)) {}
  void flushFull();
  bool writeBuffer();
  void abandon();

  db::FileSystem& fs_;
  std::string path_;
  std::unique_ptr<db::File> file_;
  std::string buffer_;
  bool failed_ = false;
  bool finished_ = false;
};

}  // namespace quill::analysis
