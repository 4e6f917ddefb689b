// Opening a large story runs the index check first; prints how long opening 20,000 records
// takes (a figure to watch, not a timed assertion).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

#include "story_fixture.h"

namespace quill {
namespace {

using testing::putAnswer;
using testing::StoryDesk;

TEST(OpenTiming, TwentyThousandRecordStoryOpensCheckedAndWhole) {
  StoryDesk t;
  ASSERT_EQ(t.story.newStory(t / "big.sto", 0), 0);
  constexpr int kRecords = 20000;
  for (int i = 0; i < kRecords; ++i) {
    ASSERT_EQ(putAnswer(t.dbs, 1 + i % 72, "Answer number " + std::to_string(i), i / 72, 0),
              db::kDone);
  }
  ASSERT_EQ(t.story.closeStory(), 1);

  double best = 1e9;
  for (int round = 0; round < 3; ++round) {
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(t.story.openStory(t / "big.sto", FileKind::Story), 0);
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    best = std::min(best, took.count());
    EXPECT_EQ(testing::getAnswer(t.dbs, 1 + 19999 % 72, 19999 / 72), "Answer number 19999");
    ASSERT_EQ(t.story.closeStory(), 1);
  }
  std::printf("opening a story of %d records (index check included): %.1f ms\n", kRecords, best);
  RecordProperty("open_ms", std::to_string(best));
}

}  // namespace
}  // namespace quill
