// The index file: node split and root growth, combine and borrow, the free list, collapse,
// traversal and search, and trees far deeper than eight levels.
#include "db/bplus_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>

#include "db/index_checker.h"
#include "db_test_util.h"

namespace quill::db {
namespace {

using testing::freeHead;
using testing::i32;
using testing::levelCountOf;
using testing::renderTree;

// Drives IndexFile on a file system held in memory and checks the shape of its tree, the raw bytes
// of the file and the order of its keys. Changed nodes can wait in the block cache, so a test has
// to flush or close the index before it looks at the file; tree() and expectSound() flush for it.
// A node holds at most four entries, and the expected shapes follow from that. In them, brackets
// enclose a node and an entry between two brackets separates its children.
constexpr const char* kPath = "t.STO";

// Equal width makes text order agree with number order. This holds up to 999; "1000" would sort
// before "101".
std::string key3(int n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%03d", n);
  return buf;
}

// Members are built in the order of their declaration, so cache has to stay above index, which is
// constructed from it.
class IndexTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(index.create(fs, kPath, false), kIndexDone); }

  // The record position defaults to the same 7 as in remove(), because a removal must match both
  // the key and the record.
  int insert(const std::string& key, std::int32_t record = 7) {
    IndexEntry e;
    e.setKey(key);
    e.record = record;
    return index.insert(e);
  }
  int remove(const std::string& key, std::int32_t record = 7) {
    IndexEntry e;
    e.setKey(key);
    e.record = record;
    return index.remove(e);
  }
  std::string tree() {
    // This function returns a string, so it cannot use a fatal assertion, which needs a void
    // function.
    EXPECT_EQ(index.flush(), kIndexDone);
    return renderTree(fs, kPath);
  }
  std::vector<std::string> walkForward() {
    std::vector<std::string> keys;
    IndexEntry e;
    // The walk ends at the first code other than kIndexDone, so a read error would show up as a
    // list that is too short.
    for (int r = index.first(e); r == kIndexDone; r = index.next(e)) keys.emplace_back(e.keyText());
    return keys;
  }
  void expectSound() {
    // A fatal failure here leaves only this helper; the calling test goes on.
    ASSERT_EQ(index.flush(), kIndexDone);
    auto f = fs.open(kPath, OpenMode::kReadOnly);
    IndexCheck c = checkIndex(*f);
    EXPECT_TRUE(c.ok()) << (c.problems.empty() ? "" : c.problems.front());
  }

  MemoryFileSystem fs;
  BlockCache cache;
  IndexFile index{cache};
};

TEST_F(IndexTest, BplusIndex_NewIndexIsBareHeaderAndEmpty) {
  EXPECT_EQ(fs.bytes(kPath).size(), 518u);
  IndexEntry e;
  EXPECT_EQ(index.first(e), kIndexEnd);
  EXPECT_EQ(index.last(e), kIndexEnd);
  EXPECT_EQ(levelCountOf(fs, kPath), 1);
  EXPECT_EQ(freeHead(fs, kPath), -1);
  // Bytes 6 to 9 of a node hold its leftmost child, and -1 means it has none, so the root is still
  // a leaf.
  EXPECT_EQ(i32(fs.bytes(kPath), 6), -1);
}

TEST_F(IndexTest, BplusIndex_SplitsFifthEntryIntoTwoChildren) {
  for (const char* k : {"k1", "k2", "k3", "k4"}) ASSERT_EQ(insert(k), kIndexDone);
  EXPECT_EQ(tree(), "(k1 k2 k3 k4)");
  ASSERT_EQ(insert("k5"), kIndexDone);
  // The fifth entry does not fit. The middle one stays in the root and two go to each side.
  EXPECT_EQ(tree(), "((k1 k2) k3 (k4 k5))");
  const auto& b = fs.bytes(kPath);
  EXPECT_EQ(levelCountOf(fs, kPath), 2);
  // The root keeps its place at the start of the file, so its split adds two blocks of 512 bytes,
  // one for each half. They lie at 518 and 1030.
  EXPECT_EQ(b.size(), 518u + 2 * 512);
  EXPECT_EQ(i32(b, 6), 1030) << "new left child";
  EXPECT_EQ(i32(b, 10), 518) << "right child, written first";
  EXPECT_EQ(i32(b, 518), 518) << "own position";
  EXPECT_EQ(i32(b, 1030), 1030);
  // Bytes past the used part are zeros.
  EXPECT_TRUE(
      std::all_of(b.begin() + 10 + 110, b.begin() + 512, [](unsigned char c) { return c == 0; }));
  // Each child uses 10 bytes of header and two entries of 110 bytes, so the rest of its block,
  // from offset 230 on, must be zero.
  EXPECT_TRUE(std::all_of(b.begin() + 518 + 10 + 220, b.begin() + 1030,
                          [](unsigned char c) { return c == 0; }));
  expectSound();
}

TEST_F(IndexTest, BplusIndex_SplitPlacesPendingEntryByInsertionOffset) {
  // The node is divided around the existing entries, not around the sorted five. 030 moves up for
  // 005, 035 and 045, so 005 leaves three entries on the left and one on the right. Only an entry
  // falling between 020 and 030 moves up itself.
  struct Case {
    const char* extra;
    const char* expected;
  } cases[] = {
      {"005", "((005 010 020) 030 (040))"},
      {"025", "((010 020) 025 (030 040))"},  // the pending entry is the middle one
      {"035", "((010 020) 030 (035 040))"},
      {"045", "((010 020) 030 (040 045))"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.extra);
    // Creating the index again replaces the file, so each case starts with an empty tree.
    ASSERT_EQ(index.create(fs, kPath, false), kIndexDone);
    for (const char* k : {"010", "020", "030", "040"}) ASSERT_EQ(insert(k), kIndexDone);
    ASSERT_EQ(insert(c.extra), kIndexDone);
    EXPECT_EQ(tree(), c.expected);
    expectSound();
  }
}

TEST_F(IndexTest, BplusIndex_ExistingKeyIsRefusedAndNothingChanges) {
  for (const char* k : {"a", "b", "c", "d", "e"}) ASSERT_EQ(insert(k), kIndexDone);
  ASSERT_EQ(index.flush(), kIndexDone);
  // A copy of the bytes, not a reference, so the later comparison really is with the earlier
  // state.
  auto before = fs.bytes(kPath);
  // After five inserts "c" stands in the root and "e" in a leaf, so the refusal is tested on both
  // levels.
  EXPECT_EQ(insert("c", 99), kIndexNotFound);
  EXPECT_EQ(insert("e", 99), kIndexNotFound);
  ASSERT_EQ(index.flush(), kIndexDone);
  EXPECT_EQ(fs.bytes(kPath), before);
  IndexEntry e;
  e.setKey("c");
  ASSERT_EQ(index.find(e), kIndexDone);
  EXPECT_EQ(e.record, 7);
}

TEST_F(IndexTest, BplusIndex_KeysOrderByUnsignedBytes) {
  // Signed characters would put the key starting with \xE9 first instead of last. Digits and
  // capitals come before '_', so PROFILE5_1 precedes PROFILE_00001, and a key precedes longer ones
  // that begin with it.
  std::vector<std::string> keys = {"SAVE",        "Q00002",     "Q00001",     "PROFILE_00001",
                                   "PROFILE5_1",  "PROFILE1_1", "POINT_ID_1", "POINTLIST_00016",
                                   "PART_TEXT_1", "NOTEPAD",    "MMQC_1",     "CHAR_001_x",
                                   "AI00001",     "Q",          "\xE9t\xE9",  "Q000010"};
  for (const auto& k : keys) ASSERT_EQ(insert(k), kIndexDone);
  std::vector<std::string> expected = {"AI00001",     "CHAR_001_x",      "MMQC_1",     "NOTEPAD",
                                       "PART_TEXT_1", "POINTLIST_00016", "POINT_ID_1", "PROFILE1_1",
                                       "PROFILE5_1",  "PROFILE_00001",   "Q",          "Q00001",
                                       "Q000010",     "Q00002",          "SAVE",       "\xE9t\xE9"};
  EXPECT_EQ(walkForward(), expected);
  std::vector<std::string> backward;
  IndexEntry e;
  for (int r = index.last(e); r == kIndexDone; r = index.previous(e))
    backward.emplace_back(e.keyText());
  std::reverse(backward.begin(), backward.end());
  EXPECT_EQ(backward, expected);
  EXPECT_EQ(index.next(e), kIndexDone) << "after -2 at the start, next gives the first key again";
  EXPECT_EQ(e.keyText(), "AI00001");
}

TEST_F(IndexTest, BplusIndex_CombinesOrBorrowsUnderfullNodes) {
  // A node below the root needs two entries. Removing 50 from ((10 20) 30 (40 50)) leaves 40
  // alone; with 10, 20 and the separator 30 that makes four, which fit into one node, and the root
  // collapses. Removing 10 from ((10 20) 30 (40 50 60 70)) would leave six, too many for one node,
  // so they are shared out again around 40.
  struct Case {
    const char* name;
    std::vector<int> inserts;
    std::vector<int> removes;
    const char* expected;
  } cases[] = {
      {"merge with the left neighbour collapses the root",
       {10, 20, 30, 40, 50},
       {50},
       "(010 020 030 040)"},
      {"merge with the right neighbour collapses the root",
       {10, 20, 30, 40, 50},
       {10},
       "(020 030 040 050)"},
      {"borrow from a full right neighbour",
       {10, 20, 30, 40, 50, 60, 70},
       {10},
       "((020 030) 040 (050 060 070))"},
      {"borrow from a full left neighbour",
       {30, 40, 50, 60, 70, 10, 20},
       {70},
       "((010 020 030) 040 (050 060))"},
      {"two entries beside three: left as it is",
       {10, 20, 30, 40, 50, 15, 45},
       {15},
       "((010 020) 030 (040 045 050))"},
      {"inner entry replaced by its successor",
       {10, 20, 30, 40, 50, 60, 70},
       {40},
       "((010 020) 030 (050 060 070))"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(index.create(fs, kPath, false), kIndexDone);
    for (int k : c.inserts) ASSERT_EQ(insert(key3(k)), kIndexDone);
    for (int k : c.removes) ASSERT_EQ(remove(key3(k)), kIndexDone);
    EXPECT_EQ(tree(), c.expected);
    expectSound();
  }
}

TEST_F(IndexTest, BplusIndex_CollapseReleasesChildrenAndReusesLastReleasedFirst) {
  for (int k : {10, 20, 30, 40, 50}) ASSERT_EQ(insert(key3(k)), kIndexDone);
  // Leaves four entries in all, so both children are given up and the tree is a single root again.
  ASSERT_EQ(remove(key3(50)), kIndexDone);
  ASSERT_EQ(index.flush(), kIndexDone);
  const auto& b = fs.bytes(kPath);
  EXPECT_EQ(levelCountOf(fs, kPath), 1);
  // The right node (518) was released by the merge, then the left child (1030) by the collapse.
  EXPECT_EQ(freeHead(fs, kPath), 1030);
  EXPECT_EQ(i32(b, 1030), 518) << "link to the next released block";
  // Where a live node keeps its leftmost child, a released block has -2. Its first four bytes link
  // to the next released block, and -1 ends the list.
  EXPECT_EQ(i32(b, 1030 + 6), -2);
  EXPECT_EQ(i32(b, 518), -1);
  EXPECT_EQ(i32(b, 518 + 6), -2);
  // The next split takes 1030 for its right node and 518 for the new left child; no growth.
  ASSERT_EQ(insert(key3(50)), kIndexDone);
  ASSERT_EQ(index.flush(), kIndexDone);
  // Still 518 + 2 * 512 bytes: both released blocks were used again.
  EXPECT_EQ(fs.bytes(kPath).size(), 1542u);
  EXPECT_EQ(freeHead(fs, kPath), -1);
  EXPECT_EQ(i32(fs.bytes(kPath), 6), 518);
  EXPECT_EQ(i32(fs.bytes(kPath), 10), 1030);
  expectSound();
}

TEST_F(IndexTest, BplusIndex_RemoveNeedsKeyAndRecordPosition) {
  // Record 1 is given on purpose, so the removal with record 2 fails on the position alone.
  ASSERT_EQ(insert("a", 1), kIndexDone);
  EXPECT_EQ(remove("a", 2), kIndexNotFound);
  EXPECT_EQ(remove("b", 1), kIndexNotFound);
  EXPECT_EQ(remove("a", 1), kIndexDone);
  EXPECT_EQ(remove("a", 1), kIndexNotFound);
  IndexEntry e;
  EXPECT_EQ(index.first(e), kIndexEnd);
}

TEST_F(IndexTest, BplusIndex_LocateByPrefixWalksOnToTheEnd) {
  std::vector<std::string> keys = {"Q000110000000000", "Q000120000000000", "Q000120000300000",
                                   "Q000130000000000", "SAVE"};
  // These keys sort before the ones starting with Q, so they must not appear in the walk. They
  // also spread the index over several nodes.
  for (int i = 0; i < 40; ++i) keys.push_back("AI" + key3(i));
  for (const auto& k : keys) ASSERT_EQ(insert(k), kIndexDone);
  IndexEntry e;
  e.setKey("Q00012");
  // No key equals the prefix, so locate says not found, but it still moves to the next greater key
  // and puts it into the entry.
  EXPECT_EQ(index.locate(e), kIndexNotFound);
  EXPECT_EQ(e.keyText(), "Q000120000000000");
  std::vector<std::string> rest;
  // locate has already delivered the first key, so it is recorded before next is called.
  do rest.emplace_back(e.keyText());
  while (index.next(e) == kIndexDone);
  EXPECT_EQ(rest, (std::vector<std::string>{"Q000120000000000", "Q000120000300000",
                                            "Q000130000000000", "SAVE"}));
  EXPECT_EQ(index.next(e), kIndexEnd);
  e.setKey("SAVE");
  EXPECT_EQ(index.locate(e), kIndexDone);
  e.setKey("ZZZ");
  // Nothing is equal or greater, so locate reports the end instead of not found.
  EXPECT_EQ(index.locate(e), kIndexEnd);
  e.setKey("Q00013");
  EXPECT_EQ(index.find(e), kIndexNotFound);
  EXPECT_EQ(e.keyText(), "Q00013") << "find leaves the entry as given";
}

TEST_F(IndexTest, BplusIndex_GrowsFarBeyondEightLevelsAndShrinksBack) {
  // Ascending keys leave the nodes behind the right edge with two entries. Even with that edge
  // full, eight levels hold at most 2 * (3^8 - 1) = 13120 keys, so 15000 need a ninth.
  const int n = 15000;
  for (int i = 0; i < n; ++i) {
    char k[16];
    std::snprintf(k, sizeof k, "K%06d", i);
    ASSERT_EQ(insert(k, i), kIndexDone) << i;
  }
  EXPECT_GT(index.levelCount(), 8);
  expectSound();
  // Closing and reopening makes the walk depend on what was written to the file.
  ASSERT_EQ(index.close(), kIndexDone);
  ASSERT_EQ(index.open(fs, kPath, false), kIndexDone);
  auto keys = walkForward();
  ASSERT_EQ(keys.size(), static_cast<std::size_t>(n));
  EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
  std::vector<int> order(n);
  for (int i = 0; i < n; ++i) order[i] = i;
  // The shuffled order spreads merges and borrowing over the whole tree, and the fixed seed lets a
  // failure be repeated.
  std::shuffle(order.begin(), order.end(), std::mt19937(4));
  for (int i : order) {
    char k[16];
    // The key must be formatted as it was for insertion, and i is the record stored with it.
    std::snprintf(k, sizeof k, "K%06d", i);
    ASSERT_EQ(remove(k, i), kIndexDone) << i;
  }
  EXPECT_EQ(index.levelCount(), 1);
  IndexEntry e;
  EXPECT_EQ(index.first(e), kIndexEnd);
  expectSound();
}

TEST(BplusIndexCache, TwoIndexesShareTheEightBuffers) {
  MemoryFileSystem fs;
  BlockCache cache;
  IndexFile a(cache), b(cache);
  ASSERT_EQ(a.create(fs, "a.STO", false), kIndexDone);
  ASSERT_EQ(b.create(fs, "b.cbk", false), kIndexDone);
  // Inserting in turn makes both files compete for the same buffers. Their blocks lie at equal
  // positions, so the cache has to tell them apart by file as well.
  for (int i = 0; i < 300; ++i) {
    IndexEntry e;
    e.setKey("A" + key3(i));
    e.record = i;
    ASSERT_EQ(a.insert(e), kIndexDone);
    // Only the key is replaced; the record stays i in both indexes.
    e.setKey("B" + key3(i));
    ASSERT_EQ(b.insert(e), kIndexDone);
  }
  // Closing first brings the files up to date for the checker, which opens them on its own.
  ASSERT_EQ(a.close(), kIndexDone);
  ASSERT_EQ(b.close(), kIndexDone);
  for (const char* p : {"a.STO", "b.cbk"}) {
    auto f = fs.open(p, OpenMode::kReadOnly);
    IndexCheck c = checkIndex(*f);
    EXPECT_TRUE(c.ok()) << p;
    EXPECT_EQ(c.keys, 300u);
  }
  ASSERT_EQ(a.open(fs, "a.STO", false), kIndexDone);
  IndexEntry e;
  e.setKey("B001");
  // Had blocks of the two files been mixed up, a key of the other index could be found here.
  EXPECT_EQ(a.find(e), kIndexNotFound);
  e.setKey("A299");
  EXPECT_EQ(a.find(e), kIndexDone);
  EXPECT_EQ(e.record, 299);
}

}  // namespace
}  // namespace quill::db
