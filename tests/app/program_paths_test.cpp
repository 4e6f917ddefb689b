// Finding the home directory, the configuration and the shipped files.
#include "app/program_paths.h"

#include <gtest/gtest.h>

#include "temp_dir.h"

namespace quill {
namespace {

using testing::fakeEnvironment;
using testing::TempDir;

// Only a dot after the last slash starts an extension, so the one in q.d stays. Of several dots in
// the name the last one counts, and a name that ends in a dot does not get a second one.
TEST(ProgramPaths_ReplaceExtension, ChangesOnlyTheFileNamesExtension) {
  const struct {
    const char* path;
    const char* expected;
  } cases[] = {
      {"/opt/q/bin/quill3", "/opt/q/bin/quill3.rsc"},
      {"/opt/q/bin/quill3.exe", "/opt/q/bin/quill3.rsc"},
      {"/opt/q.d/bin/quill3", "/opt/q.d/bin/quill3.rsc"},
      {"/home/w/my.menus.txt", "/home/w/my.menus.rsc"},
      {"quill3.", "quill3.rsc"},
  };
  for (const auto& c : cases) EXPECT_EQ(replaceExtension(c.path, "rsc"), c.expected) << c.path;
}

TEST(ProgramPaths_Resolve, HomeComesFromQuill3HomeThenPortableIniThenXdgThenHome) {
  TempDir root;
  root.write("bin/quill3", "");
  const std::string exe = root.file("bin/quill3");

  // The named directory does not exist yet: resolving the paths creates it. The result ends in a
  // slash, so file names can be appended directly.
  ProgramPaths paths = resolveProgramPaths(
      exe, fakeEnvironment({{"QUILL3_HOME", root.file("h")}, {"HOME", root.file("user")}}));
  EXPECT_EQ(paths.homeDir, root.file("h/"));
  EXPECT_TRUE(root.exists("h"));
  EXPECT_EQ(paths.configPath, root.file("h/quill3.ini"));

  // An empty QUILL3_HOME counts as not set, and the choice moves on to XDG_DATA_HOME, which gets a
  // quill3 folder of its own.
  paths = resolveProgramPaths(exe, fakeEnvironment({{"QUILL3_HOME", ""},
                                                    {"XDG_DATA_HOME", root.file("xdg")},
                                                    {"HOME", root.file("user")}}));
  EXPECT_EQ(paths.homeDir, root.file("xdg/quill3/"));
  EXPECT_TRUE(root.exists("xdg/quill3"));

  // A relative XDG_DATA_HOME is ignored in favour of the default folder below HOME.
  paths = resolveProgramPaths(
      exe, fakeEnvironment({{"XDG_DATA_HOME", "relative/dir"}, {"HOME", root.file("user")}}));
  EXPECT_EQ(paths.homeDir, root.file("user/.local/share/quill3/"));

  // This step has to come last: once the ini file lies beside the program, it takes precedence
  // over the user's data folder and would change the results of the two steps above.
  root.write("bin/quill3.ini", "");
  paths = resolveProgramPaths(exe, fakeEnvironment({{"HOME", root.file("user")}}));
  EXPECT_EQ(paths.homeDir, root.file("bin/"));
  EXPECT_EQ(paths.configPath, root.file("bin/quill3.ini"));
}

TEST(ProgramPaths_Resolve, ResourceFileBesideTheProgramElseInTheSharedFolder) {
  TempDir root;
  root.write("bin/quill3", "");
  const std::string exe = root.file("bin/quill3");
  const EnvLookup env = fakeEnvironment({{"QUILL3_HOME", root.file("h")}});

  // The three calls build on each other: first no resource file exists, then only the shared one,
  // then both, where the one beside the program wins. The data directory follows the chosen file
  // each time. The shared folder is found relative to the program, as a sibling of bin.
  ProgramPaths paths = resolveProgramPaths(exe, env);
  EXPECT_EQ(paths.resourcePath, root.file("bin/quill3.rsc"));  // named although missing
  EXPECT_EQ(paths.dataDir, root.file("bin/"));

  root.write("share/quill3/quill3.rsc", "");
  paths = resolveProgramPaths(exe, env);
  EXPECT_EQ(paths.resourcePath, root.file("share/quill3/quill3.rsc"));
  EXPECT_EQ(paths.dataDir, root.file("share/quill3/"));

  root.write("bin/quill3.rsc", "");
  paths = resolveProgramPaths(exe, env);
  EXPECT_EQ(paths.resourcePath, root.file("bin/quill3.rsc"));
  EXPECT_EQ(paths.dataDir, root.file("bin/"));
}

TEST(ProgramPaths_Find, UsesTheRunningExecutable) {
  // The given name matches no program and the environment is empty, so the path can only come from
  // the running process. The check below therefore depends on the test program's path containing
  // test_app.
  const std::string path = findProgramPath("whatever", fakeEnvironment({}));
  EXPECT_TRUE(isAbsolutePath(path));
  EXPECT_NE(path.find("test_app"), std::string::npos) << path;
}

}  // namespace
}  // namespace quill
