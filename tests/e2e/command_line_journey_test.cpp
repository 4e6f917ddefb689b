// Command-line journeys: quill3 run the way a shell runs it, for the options that end the
// program with a report on standard output before any screen is drawn.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "terminal.h"

namespace quill::e2e {
namespace {

using ::testing::IsEmpty;

std::string usage() {
  return "Command line syntax:\n" + std::filesystem::canonical(quill3Path()).string() +
         "\n"
         " [/MC | /MB | /MC | /MA] [/Rrsc_file.ext] [/Ccfg_file.ext]\n"
         " [/VE | /VX | /VM | /VS | /VD] [dr:\\path\\filespec(s)...]\n";
}

TEST(CommandLineJourney, UsageIsPrintedWithExitCodeTwo) {
  // The parse stops at the first argument that ends the program.
  const std::vector<std::vector<std::string>> cases = {
      {"/?"}, {"-?"}, {"story.sto", "/?"}, {"/?", "/VE"}, {"/MB", "/Cother.ini", "/?"}};
  for (const auto& args : cases) {
    TempDir home;
    ProgramRun run = runProgram(quill3Path(), args, home.path());
    EXPECT_EQ(run.exitCode, 2) << args.back();
    EXPECT_EQ(run.out, usage()) << args.back();
    EXPECT_THAT(run.err, IsEmpty());
    // It ends before the configuration is read, so it leaves nothing behind.
    EXPECT_FALSE(std::filesystem::exists(home.path() / "quill3.ini"));
  }
}

TEST(CommandLineJourney, BadParameterIsNamedBeforeTheUsageWithExitCodeThree) {
  struct Case {
    std::vector<std::string> args;
    std::string offending;
  };
  const Case cases[] = {
      {{"/VE"}, "/VE"}, {{"-vx"}, "-vx"},     {{"/X"}, "/X"},
      {{"/"}, "/"},     {{"-"}, "-"},         {{"/MZ"}, "/MZ"},
      {{"/M"}, "/M"},   {{"/Q", "/?"}, "/Q"}, {{"notes.txt", "/Q"}, "/Q"},
  };
  for (const auto& [args, offending] : cases) {
    TempDir home;
    ProgramRun run = runProgram(quill3Path(), args, home.path());
    EXPECT_EQ(run.exitCode, 3) << offending;
    EXPECT_EQ(run.out, "Bad parameter: " + offending + "\n\n" + usage()) << offending;
  }
}

TEST(CommandLineJourney, MissingOrEmptyResourceFileIsNamedWithExitCodeFive) {
  TempDir home;
  const std::string missing = (home.path() / "other.rsc").string();
  // A name that is not the program's own gets no second try with the extension "rsc".
  const std::string notOurs = (home.path() / "quill3.res").string();
  for (const std::string& path : {missing, notOurs}) {
    ProgramRun run = runProgram(quill3Path(), {"/R" + path}, home.path());
    EXPECT_EQ(run.exitCode, 5) << path;
    EXPECT_EQ(run.out, "Could not locate or open resource file: " + path + "\n") << path;
  }
  // A file that is there but holds nothing counts as missing; a line saying why may follow.
  const std::string empty = (home.path() / "empty.rsc").string();
  std::ofstream(empty).close();
  ProgramRun run = runProgram(quill3Path(), {"/R" + empty}, home.path());
  EXPECT_EQ(run.exitCode, 5);
  EXPECT_EQ(run.out.substr(0, run.out.find('\n') + 1),
            "Could not locate or open resource file: " + empty + "\n");
}

}  // namespace
}  // namespace quill::e2e
