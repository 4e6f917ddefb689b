// The shared steps of writing a report.
#include "analysis/report_job.h"

#include "analysis/report_table.h"
#include "analysis/report_text.h"
#include "base/notice_numbers.h"
#include "db/story_records.h"

namespace quill::analysis {

// Carries a report from its file name to the finished file. ReportJob::begin takes the target from
// reportPath, creates the file and opens the progress window; the writer then fills out() and
// calls finish, which completes the file and closes both displays. Without finish, the destructor
// does the closing.
std::string storyName(db::DatabaseSet& set) { return set.slot(db::kStoryDb).baseName(); }

std::optional<std::string> reportPath(ReportContext& ctx, std::string_view ext) {
  db::StoryDatabase& story = ctx.databases.slot(db::kStoryDb);
  if (!story.isOpen()) return std::nullopt;
  std::string folder = ctx.reportDirectory.empty() ? story.directory() : ctx.reportDirectory;
  // Adds a slash only where one is lacking: "/data" becomes "/data/", while an empty folder stays
  // empty and gives a relative path.
  if (!folder.empty() && folder.back() != '/') folder += '/';
  db::FileSystem& fs = ctx.databases.fileSystem();
  return db::resolveCaseInsensitive(fs, folder + story.baseName() + "." + std::string(ext));
}

bool isRevealsStory(db::DatabaseSet& set) {
  constexpr std::uint16_t kRevealsKind = 2;
  db::SaveBlockRecord block(set);
  // A block that cannot be read counts as not Reveals, and its bytes are not looked at.
  return block.read() == db::kDone && block.u16At(db::SaveBlockRecord::kFileKindAt) == kRevealsKind;
}

std::unique_ptr<ReportJob> ReportJob::begin(ReportContext& ctx, int id, std::string_view ext,
                                            Announce announce) {
  // Goes out before the file is created, so a window showing the old report can close first; it is
  // sent even if begin then returns null.
  ctx.notices.notify(notice::ReportRewriting, rewriteNumber(id));
  const std::optional<std::string> path = reportPath(ctx, ext);
  if (!path) return nullptr;
  auto file = ReportFile::create(ctx.databases.fileSystem(), *path);
  if (!file) return nullptr;
  const std::string fileName = storyName(ctx.databases) + "." + std::string(ext);
  std::unique_ptr<ReportJob> job(new ReportJob(ctx, std::move(file), upperAscii(fileName)));
  ctx.progress.open(kInitializing);
  if (announce == Announce::kNow) job->announceFile(true);
  return job;
}

ReportJob::~ReportJob() { close(); }

void ReportJob::announceFile(bool inWindow) {
  const std::string text = "Generating file ~" + fileName_ + "~...";
  ctx_.messageLine.show(text);
  if (inWindow) ctx_.progress.show(text);
}

ReportPath ReportJob::finish() {
  const bool written = file_->finish();
  close();
  if (!written) return std::nullopt;
  return file_->path();
}

void ReportJob::close() {
  // After finish, the destructor calls close again; the flag makes that second call do nothing.
  if (closed_) return;
  closed_ = true;
  ctx_.messageLine.close();
  ctx_.progress.close();
}

}  // namespace quill::analysis
