// Fuzz target: open an arbitrary index file and walk it both ways, search it, check it; when
// the checker passes, an insert and a remove must keep it passing.
#include <cstddef>
#include <cstdint>
#include <string>

#include "db/bplus_index.h"
#include "db/index_checker.h"
#include "db/memory_file.h"

using namespace quill::db;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  MemoryFileSystem fs;
  fs.setBytes("f.STO", MemoryFileSystem::Bytes(data, data + size));
  auto file = fs.open("f.STO", OpenMode::kReadOnly);
  IndexCheck check = checkIndex(*file);
  (void)file->close();

  BlockCache cache;
  IndexFile index(cache);
  if (index.open(fs, "f.STO", false) != kIndexDone) return 0;
  // A damaged file may share blocks between subtrees; the walks are capped, not endless.
  IndexEntry e;
  int steps = 0;
  for (int r = index.first(e); r == kIndexDone && steps < 20000; r = index.next(e)) ++steps;
  if (check.ok() && steps != static_cast<int>(check.keys)) __builtin_trap();
  steps = 0;
  for (int r = index.last(e); r == kIndexDone && steps < 20000; r = index.previous(e)) ++steps;
  for (const char* key : {"", "Q", "Q00012", "SAVE", "\xff"}) {
    IndexEntry probe;
    probe.setKey(key);
    (void)index.find(probe);
    probe.setKey(key);
    (void)index.locate(probe);
  }
  if (check.ok()) {
    IndexEntry fresh;
    fresh.setKey("Q000170000300000");
    fresh.record = 12;
    int inserted = index.insert(fresh);
    if (inserted == kIndexDone && index.remove(fresh) != kIndexDone) __builtin_trap();
    if (index.close() != kIndexDone) __builtin_trap();
    auto again = fs.open("f.STO", OpenMode::kReadOnly);
    IndexCheck after = checkIndex(*again);
    if (!after.ok() || after.keys != check.keys) __builtin_trap();
  }
  return 0;
}
