// Tests of copying a profile onto another character.
#include "story/profile_copy.h"

#include <gtest/gtest.h>

#include "db/faulty_file.h"
#include "db/memory_file.h"
#include "db/story_operations.h"
#include "profile_helpers.h"
#include "questions/story_fixture.h"

namespace quill::story {
namespace {

using quill::testing::fillProfile;
using quill::testing::profileBlocks;

// Copies the five parts of one character's profile onto another's and compares the raw blocks, so
// a single differing byte would show. The tests cover a full copy, parts missing on either side
// and a write that fails midway; the last uses a second fixture whose file system can be told to
// fail.
class ProfileCopy : public quill::testing::StoryFixture {
 protected:
  void SetUp() override {
    ASSERT_EQ(db::createProfile(set, ann), db::kDone);
    ASSERT_EQ(db::createProfile(set, ben), db::kDone);
    fillProfile(set, db::kStoryDb, ann, "Ann");
  }
  const std::uint32_t ann = 1, ben = 2;
};

TEST_F(ProfileCopy, CopiesAllFivePartsByteForByte) {
  const auto source = profileBlocks(set, db::kStoryDb, ann);
  ASSERT_TRUE(copyProfile(set, {db::kStoryDb, ann}, {db::kStoryDb, ben}, MissingPart::kSkip).ok);
  EXPECT_EQ(profileBlocks(set, db::kStoryDb, ben), source);
  EXPECT_EQ(profileBlocks(set, db::kStoryDb, ann), source);
  // Names are shortened to their first 15 bytes: "Benedict Cumber" is 8 + 1 + 6, while "Ann" stays
  // whole.
  EXPECT_EQ(copyProfileQuestion("Ann", "Benedict Cumberland"),
            "Copy profile of 'Ann' to profile of 'Benedict Cumber...?'");
}

TEST_F(ProfileCopy, MissingPartsAreSkippedOrCreatedAsAsked) {
  // Ben lacks part 4; Ann lacks part 2, so Ben keeps his own part 2.
  db::ProfilePartRecord part(set);
  // Part and point ID together pick the record, so both are set anew before each removal.
  part.part = 4;
  part.pointId = ben;
  ASSERT_EQ(part.remove(), db::kDone);
  part.part = 2;
  part.pointId = ann;
  ASSERT_EQ(part.remove(), db::kDone);
  const auto source = profileBlocks(set, db::kStoryDb, ann);
  const auto own = profileBlocks(set, db::kStoryDb, ben);

  ASSERT_TRUE(copyProfile(set, {db::kStoryDb, ann}, {db::kStoryDb, ben}, MissingPart::kSkip).ok);
  auto copied = profileBlocks(set, db::kStoryDb, ben);
  // The blocks count from 0, so index 3 is part 4, which kSkip leaves missing.
  EXPECT_TRUE(copied[3].empty());
  EXPECT_EQ(copied[1], own[1]);
  EXPECT_EQ(copied[0], source[0]);
  EXPECT_EQ(copied[4], source[4]);

  ASSERT_TRUE(copyProfile(set, {db::kStoryDb, ann}, {db::kStoryDb, ben}, MissingPart::kCreate).ok);
  copied = profileBlocks(set, db::kStoryDb, ben);
  EXPECT_EQ(copied[3], source[3]);
  // Even kCreate leaves Ben's part 2 alone, as Ann has none to copy.
  EXPECT_EQ(copied[1], own[1]);
}

// A story over a file system that fails chosen writes of its data file.
class ProfileCopyFaults : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(set.create(db::kStoryDb, "story.sto", false), db::kDone);
    ASSERT_EQ(db::createProfile(set, 1), db::kDone);
    ASSERT_EQ(db::createProfile(set, 2), db::kDone);
    fillProfile(set, db::kStoryDb, 1, "Ann");
  }
  // Declaration order matters: set is built on faulty and clock, and faulty on memory, so each
  // must exist first.
  db::MemoryFileSystem memory;
  db::FaultyFileSystem faulty{memory};
  quill::testing::FixedClock clock;
  db::DatabaseSet set{faulty, clock};
};

TEST_F(ProfileCopyFaults, AFailedWriteLeavesTheTargetAsItWas) {
  // The index counts the writes let through: with failing = 2, parts 1 and 2 are written before
  // part 3 fails, and both must then be back as they were.
  for (int failing = 0; failing < 5; ++failing) {
    SCOPED_TRACE("write " + std::to_string(failing + 1) + " fails");
    const auto before = profileBlocks(set, db::kStoryDb, 2);
    faulty.inject({db::FaultOp::kWrite, "story.dat", failing, false});
    const Outcome copied =
        copyProfile(set, {db::kStoryDb, 1}, {db::kStoryDb, 2}, MissingPart::kSkip);
    faulty.clear();
    EXPECT_FALSE(copied.ok);
    EXPECT_EQ(copied.message, "Error (6) copying the character's profile (part " +
                                  std::to_string(failing + 1) + ").");
    EXPECT_EQ(profileBlocks(set, db::kStoryDb, 2), before);
  }
  // The same set must still take a full copy after five failed ones.
  ASSERT_TRUE(copyProfile(set, {db::kStoryDb, 1}, {db::kStoryDb, 2}, MissingPart::kSkip).ok);
  EXPECT_EQ(profileBlocks(set, db::kStoryDb, 2), profileBlocks(set, db::kStoryDb, 1));
}

}  // namespace
}  // namespace quill::story
