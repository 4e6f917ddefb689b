// The working directory the story file commands run in: the story directory while they run,
// the writer's own directory again when they end.
#include "app/ui/story_file_dialogs.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <filesystem>

namespace quill::ui {
namespace {

namespace fs = std::filesystem;

TEST(WorkingDirectoryScope, RunsInTheStoryDirectoryAndGoesBackWhateverHappensInside) {
  const fs::path start = fs::current_path();
  const fs::path stories =
      fs::temp_directory_path() / ("quill3-scope-" + std::to_string(::getpid()));
  fs::create_directories(stories / "deeper");
  {
    WorkingDirectoryScope scope(stories.string());
    EXPECT_EQ(fs::current_path(), fs::canonical(stories));
    fs::current_path(stories / "deeper");  // the command moved on
  }
  EXPECT_EQ(fs::current_path(), start);
  {
    WorkingDirectoryScope scope((stories / "missing").string());
    EXPECT_EQ(fs::current_path(), start);  // a directory that is not there changes nothing
  }
  EXPECT_EQ(fs::current_path(), start);
  fs::remove_all(stories);
}

}  // namespace
}  // namespace quill::ui
