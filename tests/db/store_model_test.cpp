// Model-based test of the record store: random adds, updates, removes and reads against a
// std::map, with the files closed, checked and reopened between batches.
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "db/index_checker.h"
#include "db/story_records.h"
#include "db_test_util.h"

namespace quill::db {
namespace {

using testing::FixedClock;

// Plays random operations into two open stores and two std::maps and requires them to agree.
// storyKey draws keys in four shapes from small number ranges, so keys come up again and updates,
// removes and reads often hit existing records. The test applies 12 batches of 3000 operations;
// after each it closes both stores, runs the index checker on the files, reopens them and walks
// all keys beside the map.
std::string storyKey(std::mt19937& rng) {
  char buf[40];
  switch (rng() % 4) {
    case 0:
      std::snprintf(buf, sizeof buf, "Q%05u%05u%05u", static_cast<unsigned>(rng() % 72 + 1),
                    static_cast<unsigned>(rng() % 40), static_cast<unsigned>(rng() % 3));
      break;
    case 1:
      std::snprintf(buf, sizeof buf, "AI%05u%05u%05u%05u", static_cast<unsigned>(rng() % 72 + 1),
                    static_cast<unsigned>(rng() % 20), 0u, static_cast<unsigned>(rng() % 3 + 1));
      break;
    case 2:
      std::snprintf(buf, sizeof buf, "POINT_ID_%010u", static_cast<unsigned>(rng() % 1500));
      break;
    default:
      std::snprintf(buf, sizeof buf, "MMQC_%010u_%010u", static_cast<unsigned>(rng() % 30),
                    static_cast<unsigned>(rng() % 30));
      break;
  }
  return buf;
}

// A story and a bank share the block cache, so each also tests the other's evictions.
TEST(StoreModel, RecordStore_MatchesMapThroughRandomOperationsAndReopens) {
  MemoryFileSystem fs;
  FixedClock clock;
  DatabaseSet dbs(fs, clock);
  const char* paths[2] = {"m.STO", "b.cbk"};
  const char* dataPaths[2] = {"m.dat", "b.dat"};
  for (int d = 0; d < 2; ++d) ASSERT_EQ(dbs.create(d, paths[d], false), kDone);
  std::map<std::string, std::string> models[2];
  std::mt19937 rng(20261222);
  const int batches = 12, perBatch = 3000;
  for (int batch = 0; batch < batches; ++batch) {
    for (int i = 0; i < perBatch; ++i) {
      const int d = static_cast<int>(rng() % 2);
      auto& model = models[d];
      RawRecord r(dbs, d);
      r.key = storyKey(rng);
      // Lengths run from 0 to 299. The first byte becomes the low byte of i, so zero and other
      // non-text bytes are stored too; an empty value is left alone because it has no byte to
      // replace.
      std::string value(rng() % 300, static_cast<char>('a' + rng() % 26));
      if (!value.empty()) value[0] = static_cast<char>(i);
      r.bytes.assign(value.begin(), value.end());
      // Taken before the operation, since it decides the expected code and the branches below
      // change the model.
      bool present = model.count(r.key) != 0;
      unsigned op = rng() % 100;
      // Of 100 draws about 45 add, 15 update, 25 remove and 15 read, so the stores grow over the
      // run.
      if (op < 45) {
        ASSERT_EQ(r.add(), kDone);
        model[r.key] = value;
      } else if (op < 60) {
        ASSERT_EQ(r.update(), present ? kDone : kNoSuchRecord);
        if (present) model[r.key] = value;
      } else if (op < 85) {
        ASSERT_EQ(r.remove(), present ? kDone : kNoSuchRecord);
        model.erase(r.key);
      } else {
        ASSERT_EQ(r.read(), present ? kDone : kNoSuchRecord);
        if (present) {
          ASSERT_EQ(std::string(r.bytes.begin(), r.bytes.end()), model[r.key]);
        }
      }
    }
    for (int d = 0; d < 2; ++d) {
      auto& model = models[d];
      dbs.close(d, false);
      IndexCheck check = checkIndexFile(fs, paths[d], dataPaths[d]);
      ASSERT_TRUE(check.ok()) << "batch " << batch << ": " << check.problems.front();
      ASSERT_EQ(check.keys, model.size());
      ASSERT_EQ(dbs.open(d, paths[d], false, false), kDone);
      // Every key in order, with its bytes, through a level-0 walk.
      RawRecord walk(dbs, d);
      walk.key = "";
      auto it = model.begin();
      // Store and map move in step. The map sorts strings by unsigned bytes, so matching keys also
      // prove the index order, and the check against end comes before the iterator is used.
      for (int f = walk.seek(0); f; f = walk.seekNext(0), ++it) {
        ASSERT_NE(it, model.end());
        ASSERT_EQ(walk.key, it->first);
        ASSERT_EQ(walk.read(), kDone);
        ASSERT_EQ(std::string(walk.bytes.begin(), walk.bytes.end()), it->second);
      }
      // Catches a walk that stops before the last key.
      ASSERT_EQ(it, model.end());
    }
  }
  EXPECT_GT(models[0].size() + models[1].size(), 1000u);
}

}  // namespace
}  // namespace quill::db
