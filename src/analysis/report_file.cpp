// Buffered, checked writing of a report file.
#include "analysis/report_file.h"

#include "analysis/report_text.h"

namespace quill::analysis {
namespace {

// Writes go out in pieces of about this size: few system calls, little memory.
constexpr std::size_t kWriteSize = 64 * 1024;

}  // namespace

std::unique_ptr<ReportFile> ReportFile::create(db::FileSystem& fs, std::string path) {
  auto file = fs.open(path + kTemporarySuffix, db::OpenMode::kCreate);
  if (!file) return nullptr;
  return std::unique_ptr<ReportFile>(new ReportFile(fs, std::move(path), std::move(file)));
}

ReportFile::~ReportFile() {
  if (!finished_) abandon();
}

void ReportFile::put(std::string_view text) {
  if (text.find('\xFF') == std::string_view::npos) {
    buffer_.append(text);
  } else {
    for (const char c : text) {
      if (c != '\xFF') buffer_ += c;
    }
  }
  flushFull();
}

void ReportFile::putStored(std::string_view stored) {
  appendStoredText(buffer_, stored);
  flushFull();
}

void ReportFile::putLines(std::string_view text) {
  appendTextLines(buffer_, text);
  flushFull();
}

void ReportFile::flushFull() {
  // The result can be ignored here because failed_ remembers a failure until finish().
  if (buffer_.size() >= kWriteSize) (void)writeBuffer();
}

// After one short or failed write, later text is dropped unwritten. The buffer is cleared either
// way, so it does not keep growing.
bool ReportFile::writeBuffer() {
  if (!failed_ && !buffer_.empty()) {
    const std::int64_t n = file_->write(buffer_.data(), buffer_.size());
    failed_ = n != static_cast<std::int64_t>(buffer_.size());
  }
  buffer_.clear();
  return !failed_;
}

bool ReportFile::finish() {
  if (finished_) return !failed_;
  // The order protects the earlier report: the rename happens only once the last write and the
  // close have succeeded.
  const bool written = writeBuffer() && file_->close() && fs_.rename(temporary_, path_);
  // Set on failure too, so the destructor does not abandon the file a second time and a repeated
  // call just returns the first outcome.
  finished_ = true;
  if (!written) {
    failed_ = true;
    abandon();
  }
  file_.reset();
  return written;
}

void ReportFile::abandon() {
  if (file_) (void)file_->close();
  file_.reset();
  (void)fs_.remove(temporary_);
}

}  // namespace quill::analysis
