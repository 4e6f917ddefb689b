// A file system wrapper that makes chosen calls fail, for testing how the engine reacts to
// short reads, failed writes, failed seeks and failed flushes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "db/file_io.h"

namespace quill::db {

enum class FaultOp { kOpen, kSeek, kRead, kWrite, kFlush, kTruncate, kSize };

struct Fault {
  FaultOp op;
  std::string pathSuffix;  // the fault applies to files whose path ends with this ("" = all)
  int skip = 0;            // matching calls that still succeed before the first failure
  bool sticky = true;      // every later matching call fails too (a full disk stays full)
  bool partial = false;    // reads and writes transfer half of the bytes instead of failing
};

class FaultyFileSystem final : public FileSystem {
 public:
  // base must outlive this object and every file opened through it.
  explicit FaultyFileSystem(FileSystem& base) : base_(base) {}

  // Arms a fault; counting of its matching calls starts now.
  void inject(Fault fault);
  // Disarms every fault.
  void clear();
  // How many calls failed because of a fault so far.
  int failures() const { return failures_; }

  std::unique_ptr<File> open(const std::string& path, OpenMode mode) override;
  bool exists(const std::string& path) override { return base_.exists(path); }
  bool remove(const std::string& path) override { return base_.remove(path); }
  bool rename(const std::string& from, const std::string& to) override {
    return base_.rename(from, to);
  }
  std::vector<std::string> list(const std::string& dir) override { return base_.list(dir); }

  // Decides one call: 0 = pass, 1 = fail, 2 = transfer partially. Used by the files.
  int decide(FaultOp op, const std::string& path);

 private:
  struct Armed {
    Fault fault;
    int seen = 0;
    bool fired = false;
  };
  FileSystem& base_;
  std::vector<Armed> faults_;
  int failures_ = 0;
};

}  // namespace quill::db
