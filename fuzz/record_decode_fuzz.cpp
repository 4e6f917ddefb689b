// Fuzz target: arbitrary bytes as the data of every record kind, and arbitrary key tails
// decoded by every kind's key parser.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/ports.h"
#include "db/memory_file.h"
#include "db/story_records.h"

using namespace quill::db;

namespace {

class ZeroClock final : public quill::Clock {
 public:
  std::time_t now() const override { return 0; }
};

std::vector<std::unique_ptr<DataRecord>> everyKind(DatabaseSet& dbs) {
  std::vector<std::unique_ptr<DataRecord>> kinds;
  kinds.push_back(std::make_unique<QuestionAnswerRecord>(dbs));
  kinds.push_back(std::make_unique<FollowUpRecord>(dbs));
  kinds.push_back(std::make_unique<PointListRecord>(dbs));
  kinds.push_back(std::make_unique<PointRecord>(dbs));
  for (int part = 0; part <= 6; ++part) {
    auto p = std::make_unique<ProfilePartRecord>(dbs);
    p->part = part;
    kinds.push_back(std::move(p));
  }
  kinds.push_back(std::make_unique<QuickCheckRecord>(dbs));
  kinds.push_back(std::make_unique<NotepadRecord>(dbs));
  kinds.push_back(std::make_unique<SaveBlockRecord>(dbs));
  kinds.push_back(std::make_unique<CharacterNameRecord>(dbs));
  kinds.push_back(std::make_unique<CharacterIdRecord>(dbs));
  kinds.push_back(std::make_unique<PartTextRecord>(dbs));
  kinds.push_back(std::make_unique<PartIdRecord>(dbs));
  kinds.push_back(std::make_unique<ProfileRecord>(dbs));
  return kinds;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The input is a key tail (up to the first NUL, at most 60 bytes) and then record bytes.
  std::size_t tail = 0;
  while (tail < size && tail < 60 && data[tail] != 0) ++tail;
  std::string keyTail(reinterpret_cast<const char*>(data), tail);
  std::vector<unsigned char> bytes(data + (tail < size ? tail + 1 : size), data + size);

  MemoryFileSystem fs;
  ZeroClock clock;
  DatabaseSet dbs(fs, clock);
  if (dbs.create(kStoryDb, "z.STO", false) != kDone) __builtin_trap();
  auto kinds = everyKind(dbs);
  for (auto& kind : kinds) {
    kind->buildKey(0);
    RawRecord raw(dbs);
    raw.key = std::string(kind->keyText()) + keyTail;
    raw.bytes = bytes;
    if (raw.key.size() > static_cast<std::size_t>(kMaxKeyLength)) continue;
    if (raw.add() != kDone) __builtin_trap();
    if (kind->seek(0)) {
      // The decoded fields build some key; reading it must come back with a code, not harm.
      (void)kind->read();
      std::vector<unsigned char> out;
      (void)kind->writeData(out);
      if (out.size() != kind->dataSize()) __builtin_trap();
    }
    // The same bytes read directly by the kind's parser.
    auto file = fs.open("z.dat", OpenMode::kReadOnly);
    auto offset = static_cast<std::uint32_t>(raw.entry().record);
    RecordReader in(*file, offset, bytes.size());
    kind->clearData();
    int r = kind->readData(in);
    if (r != kDone && r != kShortTextRead && r != kNoMemoryForText) __builtin_trap();
    if (raw.remove() != kDone) __builtin_trap();
  }
  return 0;
}
