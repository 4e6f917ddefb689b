// The copy of the story's dialog file as a text file of its own.
#include <array>

#include "analysis/report_job.h"
#include "analysis/report_table.h"
#include "base/notice_numbers.h"

namespace quill::analysis {
namespace {

// The dialog file ends its lines in CR CR LF (each logged line feed is stored as CR LF), older
// ones in CR LF. Any run of CRs before a LF, a lone CR and a lone LF each become one "\n";
// paragraph markers are dropped. CRs at the end of a piece wait for the next one.
class LogLines {
 public:
  void convert(std::string_view piece, std::string& out) {
    for (const char c : piece) {
      if (c == '\r') {
        pendingCr_ = true;
      } else if (c == '\n') {
        out += '\n';
        pendingCr_ = false;
      } else {
        flush(out);
        if (c != '\xFF') out += c;
      }
    }
  }
  void flush(std::string& out) {
    if (pendingCr_) out += '\n';
    pendingCr_ = false;
  }

 private:
  bool pendingCr_ = false;
};

}  // namespace

ReportPath copyDialogLog(ReportContext& ctx) {
  ctx.notices.notify(notice::ReportRewriting, rewriteNumber(kDialogCopyRow));
  db::StoryDatabase& story = ctx.databases.slot(db::kStoryDb);
  if (!story.isOpen() || !story.hasDialog() || isRevealsStory(ctx.databases)) {
    return std::nullopt;
  }
  const std::optional<std::string> path = reportPath(ctx, kDialogCopyExtension);
  db::FileSystem& fs = ctx.databases.fileSystem();
  auto in = fs.open(story.dialogPath(), db::OpenMode::kReadOnly);
  if (!path || !in) return std::nullopt;
  auto out = ReportFile::create(fs, *path);
  if (!out) return std::nullopt;
  std::array<char, 64 * 1024> buffer;
  LogLines lines;
  std::string text;
  for (;;) {
    const std::int64_t n = in->read(buffer.data(), buffer.size());
    if (n < 0) return std::nullopt;  // the unfinished copy is removed
    if (n == 0) break;
    text.clear();
    lines.convert(std::string_view(buffer.data(), static_cast<std::size_t>(n)), text);
    out->put(text);
  }
  text.clear();
  lines.flush(text);
  out->put(text);
  if (!out->finish()) return std::nullopt;
  return out->path();
}

}  // namespace quill::analysis
