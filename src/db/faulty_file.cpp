// Files that fail on command, wrapped around the files of another file system.
#include "db/faulty_file.h"

namespace quill::db {

namespace {

// Puts a decision in front of file operations so that chosen ones fail. Before an open, seek,
// read, write, size, flush or truncate reaches the base, decide() walks the armed faults in order
// of injection; its answer becomes a pass, the operation's own failure value or a halved transfer.
// Faults and their counters live in the file system, not in the opened file, so one fault counts
// matching calls across several files and reopenings.
bool endsWith(const std::string& s, const std::string& suffix) {
  return s.size() >= suffix.size() &&
         s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

class FaultyFile final : public File {
 public:
  FaultyFile(FaultyFileSystem& fs, std::unique_ptr<File> base, std::string path)
      : fs_(fs), base_(std::move(base)), path_(std::move(path)) {}
  bool seek(std::int64_t pos) override {
    if (fs_.decide(FaultOp::kSeek, path_)) return false;
    return base_->seek(pos);
  }
  std::int64_t tell() const override { return base_->tell(); }
  std::int64_t read(void* buf, std::size_t n) override {
    int d = fs_.decide(FaultOp::kRead, path_);
    if (d == 1) return -1;
    // With d == 2 a read of 5 bytes asks the base for 2, so the caller sees a short count and not
    // -1.
    return base_->read(buf, d == 2 ? n / 2 : n);
  }
  std::int64_t write(const void* buf, std::size_t n) override {
    int d = fs_.decide(FaultOp::kWrite, path_);
    if (d == 1) return -1;
    return base_->write(buf, d == 2 ? n / 2 : n);
  }
  std::int64_t size() override {
    if (fs_.decide(FaultOp::kSize, path_)) return -1;
    return base_->size();
  }
  bool flush() override {
    if (fs_.decide(FaultOp::kFlush, path_)) return false;
    return base_->flush();
  }
  bool truncate(std::int64_t length) override {
    if (fs_.decide(FaultOp::kTruncate, path_)) return false;
    return base_->truncate(length);
  }
  bool close() override { return base_->close(); }

 private:
  FaultyFileSystem& fs_;
  std::unique_ptr<File> base_;
  std::string path_;
};

}  // namespace

void FaultyFileSystem::inject(Fault fault) { faults_.push_back(Armed{std::move(fault)}); }

void FaultyFileSystem::clear() { faults_.clear(); }

int FaultyFileSystem::decide(FaultOp op, const std::string& path) {
  for (Armed& a : faults_) {
    if (a.fault.op != op || !endsWith(path, a.fault.pathSuffix)) continue;
    // Skipped calls are counted too: with skip 2, seen is 0 and 1 for the calls that pass, and the
    // third one fails.
    if (a.seen++ < a.fault.skip) continue;
    // A one-time fault that has fired stays in the list but leaves the call to the faults after
    // it.
    if (a.fired && !a.fault.sticky) continue;
    a.fired = true;
    ++failures_;
    bool partialOk = op == FaultOp::kRead || op == FaultOp::kWrite;
    return a.fault.partial && partialOk ? 2 : 1;
  }
  return 0;
}

std::unique_ptr<File> FaultyFileSystem::open(const std::string& path, OpenMode mode) {
  if (decide(FaultOp::kOpen, path)) return nullptr;
  auto base = base_.open(path, mode);
  if (!base) return nullptr;
  return std::make_unique<FaultyFile>(*this, std::move(base), path);
}

}  // namespace quill::db
