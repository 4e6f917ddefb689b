// The start-up sequence: exit codes and reports, the resource file retry, the ready context.
#include "app/startup.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "temp_dir.h"

namespace quill {
namespace {

using testing::fakeEnvironment;
using testing::TempDir;

// Runs the start-up sequence in a temporary directory, with a faked environment and a catalogue
// build whose result the test chooses. start() calls runStartupAt and captures its output, and
// each test then looks at the exit code or the context, and often at the printed text. Parameters
// are judged before the home directory is made, and a run becomes ready after its resource file
// has loaded. The two bare resources here are enough for that.
constexpr const char* kMinimalResources = "MenuBar MenuBar\nStatusLine StatusLine\n";

class StartupTest : public ::testing::Test {
 protected:
  // exe_ is built from root_, so root_ has to stay declared first. The empty file makes the
  // program's path exist, and its missing extension puts the default resource file at exe_ +
  // ".rsc".
  StartupTest() : exe_(root_.file("bin/quill3")) { root_.write("bin/quill3", ""); }

  StartupOutcome start(std::vector<const char*> args, bool catalogueBuilds = true) {
    // The program name takes the place of argv[0], so tests list only real parameters.
    args.insert(args.begin(), "quill3");
    // Drops the output of an earlier start() in the same test, so each comparison sees one run.
    out_.str("");
    return runStartupAt(exe_, static_cast<int>(args.size()), args.data(),
                        fakeEnvironment({{"QUILL3_HOME", root_.file("home")}}), out_,
                        [catalogueBuilds] { return catalogueBuilds; });
  }
  std::string usage() const {
    // Compared as a whole with the printed text, so spaces and line breaks count.
    return "Command line syntax:\n" + exe_ +
           "\n [/MC | /MB | /MC | /MA] [/Rrsc_file.ext] [/Ccfg_file.ext]\n"
           " [/VE | /VX | /VM | /VS | /VD] [dr:\\path\\filespec(s)...]\n";
  }

  TempDir root_;
  std::string exe_;
  std::ostringstream out_;
};

TEST_F(StartupTest, UsageAndBadParameterEndBeforeAnyFileIsTouched) {
  StartupOutcome outcome = start({"/?"});
  EXPECT_EQ(outcome.exitCode, 2);
  EXPECT_EQ(out_.str(), usage());

  outcome = start({"story.sto", "/VE"});
  EXPECT_EQ(outcome.exitCode, 3);
  EXPECT_EQ(out_.str(), "Bad parameter: /VE\n\n" + usage());
  EXPECT_FALSE(outcome.context);
  // A refused command line must not have created the home directory.
  EXPECT_FALSE(root_.exists("home"));
}

TEST_F(StartupTest, MissingEmptyOrBrokenResourceFileEndsWithCode5) {
  StartupOutcome outcome = start({});
  EXPECT_EQ(outcome.exitCode, 5);
  EXPECT_EQ(out_.str(), "Could not locate or open resource file: " + exe_ + ".rsc\n");

  // A file that exists but defines no resource ends with the same code as a missing one.
  root_.write("bin/quill3.rsc", "# only a comment\n");
  outcome = start({});
  EXPECT_EQ(outcome.exitCode, 5);

  root_.write("bin/quill3.rsc", "MenuBar MenuBar {\n  Bogus ~\n}\n");
  outcome = start({});
  EXPECT_EQ(outcome.exitCode, 5);
  // The parser's message, with its line number, has to reach the user through the report.
  EXPECT_NE(out_.str().find("line 2:"), std::string::npos) << out_.str();
}

TEST_F(StartupTest, ResourcePathFromTheCommandLineRetriesOnlyForTheProgramsOwnName) {
  root_.write("bin/quill3.rsc", kMinimalResources);

  // The program's own path with another extension falls back to ".rsc".
  StartupOutcome outcome = start({("/R" + exe_ + ".old").c_str()});
  ASSERT_TRUE(outcome.context) << out_.str();
  EXPECT_EQ(outcome.context->paths.resourcePath, exe_ + ".rsc");

  // So does a relative path to it.
  const auto cwd = std::filesystem::current_path();
  // The working directory belongs to the whole process. It is restored before the assertions,
  // because a fatal one would leave the test with the directory still changed.
  std::filesystem::current_path(root_.path());
  outcome = start({"/Rbin/quill3.old"});
  std::filesystem::current_path(cwd);
  ASSERT_TRUE(outcome.context) << out_.str();
  // The retry swaps the extension but keeps the path relative, as it was typed.
  EXPECT_EQ(outcome.context->paths.resourcePath, "bin/quill3.rsc");

  // Another base name is not retried, and the report names that file.
  const std::string other = root_.file("bin/menus.old");
  // The temporary string lives until the end of this statement, long enough for start() to read
  // the pointer. This also covers '-' and a lower-case letter for the switch.
  outcome = start({("-r" + other).c_str()});
  EXPECT_EQ(outcome.exitCode, 5);
  EXPECT_EQ(out_.str(), "Could not locate or open resource file: " + other + "\n");

  // An existing file of any name is used as it is.
  root_.write("elsewhere/custom.txt", kMinimalResources);
  outcome = start({("/R" + root_.file("elsewhere/custom.txt")).c_str()});
  ASSERT_TRUE(outcome.context);
  EXPECT_EQ(outcome.context->paths.resourcePath, root_.file("elsewhere/custom.txt"));
}

TEST_F(StartupTest, FailedCatalogueEndsWithCode1) {
  root_.write("bin/quill3.rsc", kMinimalResources);
  // The resource file is in place, so the false catalogue result is what ends this run.
  const StartupOutcome outcome = start({}, false);
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_EQ(out_.str(), "Initialization failed - program aborted\n");
}

TEST_F(StartupTest, ReadyContextHoldsPathsSettingsAndResources) {
  root_.write("bin/quill3.rsc", kMinimalResources);
  const StartupOutcome outcome = start({"/MA", "/Cignored.ini"});
  ASSERT_FALSE(outcome.exitCode);
  ASSERT_TRUE(outcome.context);
  const StartupContext& context = *outcome.context;
  EXPECT_EQ(out_.str(), "");
  // The variable was set without a final slash; the context adds one.
  EXPECT_EQ(context.paths.homeDir, root_.file("home/"));
  EXPECT_NE(context.resources->find("MenuBar"), nullptr);
  // /MA selects palette 3, and the same number must turn up in the written settings below.
  EXPECT_EQ(context.settings.paletteIndex, 3);
  EXPECT_EQ(context.settings.version, "30");
  // The home directory did not exist before, so the configuration counts as newly created.
  EXPECT_TRUE(context.configuration.created);
  EXPECT_EQ(context.settings.autoSaveTime, 0);
  EXPECT_EQ(context.settings.storyDir, root_.file("home/Stories"));
  for (const char* folder : {"home/Stories", "home/Reveals", "home/CharBank", "home/PlotBank"}) {
    EXPECT_TRUE(std::filesystem::is_directory(root_.file(folder))) << folder;
  }
  const std::string ini = root_.read("home/quill3.ini");
  EXPECT_NE(ini.find("Version=30\n"), std::string::npos) << ini;
  EXPECT_NE(ini.find("PaletteIndex=3\n"), std::string::npos) << ini;
}

}  // namespace
}  // namespace quill
