// The steps every report shares: announcing the rewrite, naming and creating the file,
// the "* Working *" window and the message line, and finishing the file whole or not at all.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "analysis/report_file.h"
#include "analysis/reports.h"

namespace quill::analysis {

// The story's name: its index file's name without the extension.
std::string storyName(db::DatabaseSet& set);
// Where report "<story>.<ext>" goes: the report folder (the story's own unless the context
// names one), an existing file of that name in another letter case kept. Nothing when no
// story is open.
std::optional<std::string> reportPath(ReportContext& ctx, std::string_view ext);
// The file kind in the story's stored save block is a Reveals file.
bool isRevealsStory(db::DatabaseSet& set);

class ReportJob {
 public:
  enum class Announce { kNow, kLater };

  // Broadcasts 380 with row id's rewrite number, then creates "<story>.<ext>" in the report
  // folder. Null, with nothing written, when no story is open or the file cannot be created.
  // Otherwise the "* Working *" window opens with "Initializing..." and, with kNow, the file
  // is announced at once (announceFile(true)).
  static std::unique_ptr<ReportJob> begin(ReportContext& ctx, int id, std::string_view ext,
                                          Announce announce = Announce::kNow);
  // Closes the message line and the window on every path; an unfinished file is removed.
  ~ReportJob();
  ReportJob(const ReportJob&) = delete;
  ReportJob& operator=(const ReportJob&) = delete;

  // "Generating file ~NAME~..." with the upper-cased file name on the message line and, when
  // asked, in the window.
  void announceFile(bool inWindow);
  ReportFile& out() { return *file_; }
  ReportContext& context() { return ctx_; }
  // After every record written: the spinner turns.
  void step() { ctx_.progress.step(); }
  // Finishes the file: its path when written whole, else nothing (and no file).
  ReportPath finish();

 private:
  ReportJob(ReportContext& ctx, std::unique_ptr<ReportFile> file, std::string fileName)
      : ctx_(ctx), file_(std::move(file)), fileName_(std::move(fileName)) {}
  void close();

  ReportContext& ctx_;
  std::unique_ptr<ReportFile> file_;
  std::string fileName_;
  bool closed_ = false;
};

}  // namespace quill::analysis
