// Compaction: copy every live record in key order into fresh files, check, then swap.
#include "db/compactor.h"

#include <vector>

#include "db/bplus_index.h"
#include "db/index_checker.h"
#include "db/record_store.h"
#include "db/story_files.h"

namespace quill::db {

namespace {

// Walks the old index in key order, appends each record to a new data file and inserts its key
// with the new position into a new index. Both indexes share one block cache. The old pair is
// checked before anything is created, and the new pair has to be closed and pass the same check
// before the renames.
CompactResult failed(std::string error) {
  CompactResult r;
  r.error = std::move(error);
  return r;
}

}  // namespace

CompactResult compactDatabase(FileSystem& fs, const std::string& indexPath) {
  const std::string dataPath = storySibling(fs, indexPath, "dat");
  IndexCheck before = checkIndexFile(fs, indexPath, dataPath);
  if (!before.ok()) return failed("the index is damaged: " + before.problems.front());
  const std::string newIndex = indexPath + ".compact";
  const std::string newData = dataPath + ".compact";
  auto cleanup = [&](std::string error) {
    fs.remove(newIndex);
    fs.remove(newData);
    return failed(std::move(error));
  };

  BlockCache cache;
  IndexFile source(cache), target(cache);
  if (source.open(fs, indexPath, false, true) != kIndexDone)
    return failed("cannot open " + indexPath);
  auto data = fs.open(dataPath, OpenMode::kReadOnly);
  if (!data) return failed("cannot open " + dataPath);
  if (target.create(fs, newIndex, false) != kIndexDone) return cleanup("cannot create " + newIndex);
  auto out = fs.open(newData, OpenMode::kCreate);
  if (!out) return cleanup("cannot create " + newData);

  CompactResult result;
  result.dataBefore = data->size();
  std::int64_t offset = 0;
  std::vector<unsigned char> bytes;
  IndexEntry e;
  int r = source.first(e);
  for (; r == kIndexDone; r = source.next(e)) {
    bytes.resize(entryLength(e));
    // The signed 32-bit position stands for an unsigned offset: a stored -2147483648 reads at
    // 2147483648, where plain widening would give a negative offset.
    if (!readAt(*data, static_cast<std::uint32_t>(e.record), bytes.data(), bytes.size()))
      return cleanup("cannot read the record of " + std::string(e.keyText()));
    if (!writeAt(*out, offset, bytes.data(), bytes.size()))
      return cleanup("cannot write " + newData);
    // The copy keeps the whole key field, including the record length after the NUL, so only the
    // position changes. Records of 40 and 25 bytes get positions 0 and 40, and offset ends at 65.
    IndexEntry fresh = e;
    fresh.record = static_cast<std::int32_t>(static_cast<std::uint32_t>(offset));
    if (target.insert(fresh) != kIndexDone)
      return cleanup("cannot index " + std::string(e.keyText()));
    offset += static_cast<std::int64_t>(bytes.size());
    ++result.records;
  }
  // A failed read also ends the loop, so only kIndexEnd proves that the walk was complete. An
  // empty index gives it at once.
  if (r != kIndexEnd) return cleanup("cannot walk " + indexPath + ": " + source.lastErrorText());
  (void)source.close();
  bool closed = out->flush() && out->close();
  // The target's dirty buffers and header must reach the disk before the check opens the new files
  // by path.
  if (target.close() != kIndexDone || !closed) return cleanup("cannot finish the new files");
  IndexCheck after = checkIndexFile(fs, newIndex, newData);
  if (!after.ok() || after.keys != result.records) return cleanup("the new index failed its check");
  if (!fs.rename(newData, dataPath)) return cleanup("cannot replace " + dataPath);
  if (!fs.rename(newIndex, indexPath)) return cleanup("cannot replace " + indexPath);
  result.dataAfter = offset;
  result.ok = true;
  return result;
}

}  // namespace quill::db
