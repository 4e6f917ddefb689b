// A report file being written: text gathered in a buffer and handed to a temporary file
// beside the report in large writes, every write checked, then renamed over the report. A
// report that could not be written whole never takes the report's name: the temporary file is
// removed and an earlier report stays as it was.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "db/file_io.h"

namespace quill::analysis {

class ReportFile {
 public:
  // Starts the report at path: its temporary file "<path>.~quill" is created (or truncated).
  // Null when it cannot be created. fs outlives the object.
  static std::unique_ptr<ReportFile> create(db::FileSystem& fs, std::string path);
  // A report that was not finished leaves no file behind.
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

  // Writes what is left, closes the file and gives it the report's name. True when every
  // byte reached the file; on false nothing of this report is left.
  [[nodiscard]] bool finish();

 private:
  ReportFile(db::FileSystem& fs, std::string path, std::unique_ptr<db::File> file)
      : fs_(fs),
        path_(std::move(path)),
        temporary_(path_ + kTemporarySuffix),
        file_(std::move(file)) {}
  static constexpr const char* kTemporarySuffix = ".~quill";
  void flushFull();
  bool writeBuffer();
  void abandon();

  db::FileSystem& fs_;
  std::string path_;
  std::string temporary_;
  std::unique_ptr<db::File> file_;
  std::string buffer_;
  bool failed_ = false;
  bool finished_ = false;
};

}  // namespace quill::analysis
