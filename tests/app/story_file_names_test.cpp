// Names typed into the story file dialogs: directories, wildcards and files, relative or
// absolute, and directory parts that name no directory.
#include "app/story_file_names.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "temp_dir.h"

namespace quill {
namespace {

TEST(TypedNames, ResolveToListsFilesAndMissingDirectories) {
  testing::TempDir tmp;
  tmp.write("Stories/Draft.STO", "x");
  tmp.write("Stories/sub/notes.txt", "x");
  tmp.write("other/a.sto", "x");
  // The temporary directory may lie behind a symbolic link, so the expected paths are built from
  // the resolved form. It has no final slash, which is why the names are joined with one.
  const std::string root = std::filesystem::weakly_canonical(tmp.path()).string();
  const std::string stories = root + "/Stories";
  // Long enough to show that a name is passed on whole, without being cut.
  const std::string longName(200, 'n');
  using K = TypedNameKind;
  const struct {
    std::string typed;
    TypedNameKind kind;
    std::string directory;  // List: listed; NoDirectory: named
    std::string wildcard;
    std::string path;
  } cases[] = {
      {"", K::Nothing, "", "", ""},
      {"x", K::File, stories, "", stories + "/x"},
      {"Draft.v2.final", K::File, stories, "", stories + "/Draft.v2.final"},
      {"sub", K::List, stories + "/sub", "*.sto", ""},
      {"sub/", K::List, stories + "/sub", "*.sto", ""},
      {"..", K::List, root, "*.sto", ""},
      {"sub/*.txt", K::List, stories + "/sub", "*.txt", ""},
      {"../other/a?.sto", K::List, root + "/other", "a?.sto", ""},
      {"sub/x", K::File, stories + "/sub", "", stories + "/sub/x"},
      {"../other/x", K::File, root + "/other", "", root + "/other/x"},
      {"./sub/../sub/x", K::File, stories + "/sub", "", stories + "/sub/x"},
      {root + "/other/New Tale", K::File, root + "/other", "", root + "/other/New Tale"},
      {root + "/other", K::List, root + "/other", "*.sto", ""},
      {"/", K::List, "/", "*.sto", ""},
      {"sub/" + longName, K::File, stories + "/sub", "", stories + "/sub/" + longName},
      {"Stories/x", K::NoDirectory, stories + "/Stories", "", ""},
      {"../nowhere/x", K::NoDirectory, root + "/nowhere", "", ""},
      {root + "/nowhere/deeper/x", K::NoDirectory, root + "/nowhere/deeper", "", ""},
      {"nowhere/", K::NoDirectory, stories + "/nowhere", "", ""},
      {"nowhere/*.sto", K::NoDirectory, stories + "/nowhere", "", ""},
      {"Draft.STO/x", K::NoDirectory, stories + "/Draft.STO", "", ""},
  };
  // In "Draft.STO/x" the first part exists but is a file, so it counts as no directory.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const TypedName got = resolveTypedName(stories, c.typed, "*.sto");
    EXPECT_EQ(got.kind, c.kind);
    // Empty input promises nothing beyond its kind, so the other fields are not looked at.
    if (c.kind == K::Nothing) continue;
    EXPECT_EQ(got.directory, c.directory);
    EXPECT_EQ(got.wildcard, c.wildcard);
    EXPECT_EQ(got.path, c.path);
  }
}

}  // namespace
}  // namespace quill
