// The status line hints by help context.
#include "app/hints.h"

#include <gtest/gtest.h>

namespace quill {
namespace {

// The cases sit on both sides of the table's edges: 1120 has a hint and 1121 none, 1999 none and
// 2000 one. Negative and far larger contexts must give an empty hint too.
TEST(Hints, MapContextsToTheirTableEntriesAndEverythingElseToNothing) {
  const struct {
    int context;
    const char* hint;
  } cases[] = {
      {1, "Drag the title bar to move window"},
      {0, ""},
      {2, ""},
      {1000, ""},
      {1001, ""},
      {1002, "Various tools"},
      {1015, "Restore a story file from it's backup files"},
      {1039, "Click/press Enter to toggle number of followup questions"},
      {1107, "Open an existing Character Bank"},
      {1120, "Change printer setup"},
      {1121, ""},
      {1999, ""},
      {2000, "Open a story file"},
      {2030, "Print to DOS 'PRN' text file - includes printer control codes"},
      {2063, "Enter name for copy story"},
      {2064, ""},
      {2065, "Enter destination story file name for copy"},
      {2093, "Replace the desired word"},
      {2094, ""},
      {2095, ""},
      {-1, ""},
      {6001, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(hintFor(c.context), c.hint) << c.context;
}

TEST(Hints, EveryMenuAndDialogContextHasAHintExceptTheKnownGaps) {
  int empty = 0;
  // Each empty hint adds 1. The two ranges hold 120 and 95 contexts, so exactly 212 of 215 must
  // carry a hint. The table test above checks the three gaps one by one, so the count rules out a
  // fourth.
  for (int context = 1001; context <= 1120; ++context) empty += hintFor(context).empty();
  for (int context = 2000; context <= 2094; ++context) empty += hintFor(context).empty();
  EXPECT_EQ(empty, 3);  // 1001, 2064 and 2094 carry no hint
}

}  // namespace
}  // namespace quill
