// quill3-db: the story database from the command line — key list, structural check, one
// record's bytes, compaction, and replaying scripts of raw record operations.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "base/ports.h"
#include "db/bplus_index.h"
#include "db/compactor.h"
#include "db/index_checker.h"
#include "db/record_script.h"
#include "db/record_store.h"
#include "db/story_files.h"
#include "db/story_records.h"

using namespace quill;
using namespace quill::db;

namespace {

// Returns 2 for a wrong command line, so a script can tell it from the 1 that failure() gives for
// a command that ran and failed.
int usage() {
  std::fprintf(stderr,
               "usage: quill3-db keys FILE | check FILE | get FILE KEY | compact FILE |"
               " apply FILE SCRIPT\n");
  return 2;
}

// Writes to stderr, which keeps the reason out of listings sent to a file, and returns the exit
// code so callers can report and leave in one statement.
int failure(const std::string& reason) {
  std::fprintf(stderr, "quill3-db: %s\n", reason.c_str());
  return 1;
}

int keys(FileSystem& fs, const std::string& path) {
  BlockCache cache;
  IndexFile index(cache);
  if (index.open(fs, path, false, true) != kIndexDone)
    return failure("cannot open index " + path + ": " + index.lastErrorText());
  IndexEntry e;
  int r = index.first(e);
  // Stops at the first result that is not kIndexDone. Reaching the end is one such result and an
  // error is another, so the test after the loop tells them apart; lines printed before an error
  // stay printed.
  for (; r == kIndexDone; r = index.next(e)) {
    // The location goes through a 32-bit unsigned type first, so a negative value prints as eight
    // hex digits and is not widened by the sign.
    std::printf("%s:\tsize = %04X;\tloc: %08lX\n", std::string(e.keyText()).c_str(),
                static_cast<unsigned>(entryLength(e)),
                static_cast<unsigned long>(static_cast<std::uint32_t>(e.record)));
  }
  if (r != kIndexEnd) return failure("walk stopped: " + index.lastErrorText());
  return 0;
}

int check(FileSystem& fs, const std::string& path) {
  if (!fs.exists(path)) return failure("no such file " + path);
  std::string data = storySibling(fs, path, "dat");
  // An empty data path stands for a missing data file. The index is then still checked, and the
  // line printed below says that the records were not.
  IndexCheck c = checkIndexFile(fs, path, fs.exists(data) ? data : "");
  for (const std::string& p : c.problems) std::printf("%s\n", p.c_str());
  if (!fs.exists(data)) {
    std::printf("data file %s is missing; records not checked\n", data.c_str());
  }
  // The problems themselves went to stdout above; this adds the totals on stderr and makes the
  // exit code 1.
  if (!c.ok())
    return failure(std::to_string(c.problems.size()) + " problems, " + std::to_string(c.keys) +
                   " keys reached");
  std::printf("ok: %llu keys\n", static_cast<unsigned long long>(c.keys));
  return 0;
}

int get(DatabaseSet& dbs, const std::string& path, const std::string& keyText) {
  int r = dbs.open(kStoryDb, path, false, true);
  if (r != kDone) return failure("cannot open " + path + " (code " + std::to_string(r) + ")");
  RawRecord record(dbs);
  // The key is decoded after the database is open, so a bad path is reported ahead of a bad key.
  if (!decodeScriptKey(keyText, record.key)) return failure("bad key " + keyText);
  r = record.read();
  // Kept apart from the other codes: a key that is absent is a plain answer, while the rest mean
  // that the read itself failed.
  if (r == kNoSuchRecord) return failure("no record with key " + keyText);
  if (r != kDone) return failure("cannot read the record (code " + std::to_string(r) + ")");
  std::printf("%s\n", toHex(record.bytes).c_str());
  return 0;
}

int compact(FileSystem& fs, const std::string& path) {
  CompactResult r = compactDatabase(fs, path);
  // The sizes and the count are printed for a successful run only; otherwise the compactor's own
  // reason is shown.
  if (!r.ok) return failure(r.error);
  std::printf("compacted %llu records: data %lld -> %lld bytes\n",
              static_cast<unsigned long long>(r.records), static_cast<long long>(r.dataBefore),
              static_cast<long long>(r.dataAfter));
  return 0;
}

int apply(DatabaseSet& dbs, FileSystem& fs, const std::string& path, const std::string& script) {
  // Read whole before the database is touched, so an unreadable script does not leave a newly
  // created database behind. Binary mode passes its bytes on unchanged.
  std::ifstream in(script, std::ios::binary);
  if (!in) return failure("cannot read script " + script);
  std::ostringstream text;
  text << in.rdbuf();
  // A missing database is created, so a script can build one from nothing. This is the one command
  // here that does so.
  int r =
      fs.exists(path) ? dbs.open(kStoryDb, path, false, false) : dbs.create(kStoryDb, path, false);
  if (r != kDone) return failure("cannot open " + path + " (code " + std::to_string(r) + ")");
  ScriptResult result = applyScript(dbs, kStoryDb, text.str());
  // Closed before the results are printed; the result holds its own failure messages and does not
  // need the open database.
  dbs.close(kStoryDb, false);
  for (const ScriptFailure& f : result.failures) std::printf("%s\n", f.message.c_str());
  std::printf("applied %d operations, %d failed\n", result.applied, result.failed);
  // One failed operation is enough for exit code 1, even if others were applied.
  return result.failed == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  // Must come first, since the next line reads argv[2].
  if (argc < 3) return usage();
  std::string command = argv[1], path = argv[2];
  PosixFileSystem fs;
  SystemClock clock;
  // Built after the file system and the clock it is given, and so destroyed before them.
  DatabaseSet dbs(fs, clock);
  // The argument count is tested together with the name, so a known command with too few or too
  // many arguments ends at the usage text like an unknown one.
  if (command == "keys" && argc == 3) return keys(fs, path);
  if (command == "check" && argc == 3) return check(fs, path);
  if (command == "get" && argc == 4) return get(dbs, path, argv[3]);
  if (command == "compact" && argc == 3) return compact(fs, path);
  if (command == "apply" && argc == 4) return apply(dbs, fs, path, argv[3]);
  return usage();
}
