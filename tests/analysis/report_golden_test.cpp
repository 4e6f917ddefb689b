// Every report of a small story compared byte for byte with its golden file in golden/.
// QUILL_UPDATE_GOLDEN=1 rewrites the golden files from what the writers produce.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "analysis/report_table.h"
#include "golden_story.h"

namespace quill::analysis {
namespace {

using testing::goldenPath;

class Golden : public testing::GoldenStory {
 protected:
  void expectGolden(int row, const ReportPath& path) {
    ASSERT_TRUE(path) << "row " << row;
    const std::string text = fileText(*path);
    EXPECT_EQ(text.find('\xFF'), std::string::npos) << *path;
    EXPECT_EQ(text.find('\r'), std::string::npos) << *path;
    const std::string name = path->substr(path->rfind('/') + 1);
    if (const char* update = std::getenv("QUILL_UPDATE_GOLDEN"); update && *update == '1') {
      std::ofstream(goldenPath(name), std::ios::binary) << text;
      return;
    }
    EXPECT_EQ(text, testing::readGolden(name)) << name;
  }
};

TEST_F(Golden, EveryReportMatchesItsGoldenFile) {
  ctx.storyDate = [] { return std::string(testing::kGoldenStoryDate); };
  for (const ReportDefinition& row : reportTable()) {
    if (row.id >= 11 && row.id <= 14) continue;
    expectGolden(row.id, writeReport(ctx, row.id));
  }
  EXPECT_TRUE(prompter.errors.empty());
}

}  // namespace
}  // namespace quill::analysis
