// Text files: the line-end form round trip and the failures that must leave files alone.
#include "widgets/text_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace quill::text {
namespace {

// The tests write real files and check both the result codes and what is left on disk. The fixture
// gives each test a directory named after the process id and the test, so that runs side by side
// do not share files, and removes it with its contents afterwards. Texts go through fromFileBytes
// and toFileBytes, which carry the line-end form in a flag, while writeWholeFile and readWholeFile
// move the bytes unchanged.
class TextFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("quill_text_file_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string path(const char* name) const { return (dir_ / name).string(); }
  std::filesystem::path dir_;
};

TEST_F(TextFileTest, UneditedTextsSaveToTheSameBytes) {
  const std::string samples[] = {"plain\nlines\n",
                                 "dos\r\nlines\r\n",
                                 "mixed\r\nends\n",
                                 "no break at all",
                                 "",
                                 "caf\xc3\xa9\r\n\xb0 old\r\n"};
  for (const std::string& bytes : samples) {
    const EditableText t = fromFileBytes(bytes);
    // One flag cannot describe mixed line ends. For "mixed\r\nends\n" the flag is false, so the
    // text itself has to keep its CR for the same bytes to come back.
    EXPECT_EQ(toFileBytes(t.text, t.crlf), bytes);
    ASSERT_EQ(writeWholeFile(path("f.txt"), toFileBytes(t.text, t.crlf)), FileResult::Ok);
    std::string back;
    ASSERT_EQ(readWholeFile(path("f.txt"), back), FileResult::Ok);
    EXPECT_EQ(back, bytes);
  }
  EXPECT_TRUE(fromFileBytes("a\r\nb\r\n").crlf);
  EXPECT_FALSE(fromFileBytes("a\r\nb\n").crlf);
}

TEST_F(TextFileTest, FailuresAreReportedAndLeaveTheOldFile) {
  std::string bytes = "stale";
  EXPECT_EQ(readWholeFile(path("missing.txt"), bytes), FileResult::NotFound);
  // A failed read empties the output string, so the caller cannot take old content for the file's.
  EXPECT_TRUE(bytes.empty());
  EXPECT_EQ(readWholeFile(dir_.string(), bytes), FileResult::ReadFailed);  // a directory
  EXPECT_EQ(writeWholeFile(path("no/such/dir.txt"), "x"), FileResult::CreateFailed);

  ASSERT_EQ(writeWholeFile(path("keep.txt"), "old"), FileResult::Ok);
  ::chmod(path("keep.txt").c_str(), 0600);
  // The second write replaces an existing file whose mode was narrowed to 0600, so a new file with
  // default permissions would show up in the check below.
  ASSERT_EQ(writeWholeFile(path("keep.txt"), "new"), FileResult::Ok);
  struct stat st {};
  ASSERT_EQ(::stat(path("keep.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);  // the permissions survive the replace
  // A target that cannot be replaced (a directory in its place) keeps everything as it was.
  std::filesystem::create_directories(dir_ / "blocked.txt" / "inside");
  // The directory is not empty, so a file cannot be renamed over it. The write must fail and also
  // remove its temporary file, which the last check looks for beside the target.
  EXPECT_EQ(writeWholeFile(path("blocked.txt"), "x"), FileResult::WriteFailed);
  EXPECT_TRUE(std::filesystem::is_directory(dir_ / "blocked.txt" / "inside"));
  EXPECT_FALSE(std::filesystem::exists(path("blocked.txt.~quill")));
}

TEST_F(TextFileTest, WritingThroughALinkReplacesItsTargetAndKeepsTheLink) {
  std::filesystem::create_directories(dir_ / "drafts");
  ASSERT_EQ(writeWholeFile(path("drafts/scene.txt"), "old"), FileResult::Ok);
  // A relative link target is resolved from the directory of the link, not from the working
  // directory of the test.
  std::filesystem::create_symlink("drafts/scene.txt", dir_ / "link.txt");
  ASSERT_EQ(writeWholeFile(path("link.txt"), "new"), FileResult::Ok);
  // Renaming a new file onto the link's own path would turn the link into a plain file and leave
  // the old text in drafts, so the link has to be resolved first.
  EXPECT_TRUE(std::filesystem::is_symlink(dir_ / "link.txt"));
  std::string back;
  ASSERT_EQ(readWholeFile(path("drafts/scene.txt"), back), FileResult::Ok);
  EXPECT_EQ(back, "new");
  EXPECT_FALSE(std::filesystem::exists(path("drafts/scene.txt.~quill")));
  EXPECT_FALSE(std::filesystem::exists(path("link.txt.~quill")));
}

}  // namespace
}  // namespace quill::text
