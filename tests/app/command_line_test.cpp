// The options of quill3 and the report written when it stops before its event loop.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace quill {
namespace {

// One command line without the program name, and what parsing must give. A palette of -1 means
// that no /M option was given; offendingIndex counts from 1, with -1 for no bad argument.
struct ParseCase {
  std::vector<std::string_view> args;
  int exitState;
  int palette;
  int offendingIndex;
  std::optional<std::string> resourcePath;
};

TEST(CommandLine_Parse, ReadsOptionsInOrderAndStopsAtTheFirstBadOne) {
  // The letters C, B, M and A choose palettes 0 to 3 in either case, and a later /M replaces an
  // earlier one. Reading stops at the first option that ends the run: "/?" before "/Z" gives the
  // usage, while "/Z" before "/?" gives the bad argument. A plain file name is passed over but
  // still counted, so "/Z" after "notes.txt" has index 2. "/R" alone gives an empty path, which
  // differs from no path at all.
  const std::vector<ParseCase> cases = {
      {{}, kExitNormal, -1, -1, std::nullopt},
      {{"/?"}, kExitUsage, -1, -1, std::nullopt},
      {{"-?"}, kExitUsage, -1, -1, std::nullopt},
      {{"/MC"}, kExitNormal, 0, -1, std::nullopt},
      {{"-mb"}, kExitNormal, 1, -1, std::nullopt},
      {{"/mM"}, kExitNormal, 2, -1, std::nullopt},
      {{"/MA"}, kExitNormal, 3, -1, std::nullopt},
      {{"/MB", "/MA"}, kExitNormal, 3, -1, std::nullopt},
      {{"/MX"}, kExitBadArgument, -1, 1, std::nullopt},
      {{"/M"}, kExitBadArgument, -1, 1, std::nullopt},
      {{"/C"}, kExitNormal, -1, -1, std::nullopt},
      {{"/Cother.ini", "story.sto"}, kExitNormal, -1, -1, std::nullopt},
      {{"/VE"}, kExitBadArgument, -1, 1, std::nullopt},
      {{"/"}, kExitBadArgument, -1, 1, std::nullopt},
      {{"-"}, kExitBadArgument, -1, 1, std::nullopt},
      {{"--help"}, kExitBadArgument, -1, 1, std::nullopt},
      {{"notes.txt", "/Z", "/?"}, kExitBadArgument, -1, 2, std::nullopt},
      {{"/?", "/Z"}, kExitUsage, -1, -1, std::nullopt},
      {{"/R/opt/q/menus.rsc"}, kExitNormal, -1, -1, "/opt/q/menus.rsc"},
      {{"-rlocal.rsc", "/MM"}, kExitNormal, 2, -1, "local.rsc"},
      {{"/R"}, kExitNormal, -1, -1, ""},
  };
  for (const ParseCase& c : cases) {
    std::string shown;
    for (auto a : c.args) shown += std::string(a) + " ";
    SCOPED_TRACE(shown);
    const CommandLine result = parseCommandLine(std::span<const std::string_view>(c.args));
    EXPECT_EQ(result.exitState, c.exitState);
    EXPECT_EQ(result.palette, c.palette);
    EXPECT_EQ(result.offendingIndex, c.offendingIndex);
    // The index counts from 1 and args from 0, hence the step back by one.
    if (c.offendingIndex > 0) {
      EXPECT_EQ(result.offendingArgument, c.args[static_cast<std::size_t>(c.offendingIndex - 1)]);
    }
    EXPECT_EQ(result.resourcePath, c.resourcePath);
  }
}

TEST(CommandLine_Parse, KeepsALongResourcePathWhole) {
  const std::string path = "/R/" + std::string(300, 'a') + ".rsc";
  const char* argv[] = {"quill3", path.c_str()};
  // This overload gets argv with the program name at index 0, which must not be read as an option.
  // The path is what follows the two characters "/R", so its own leading slash stays.
  const CommandLine result = parseCommandLine(2, argv);
  ASSERT_TRUE(result.resourcePath.has_value());
  EXPECT_EQ(*result.resourcePath, path.substr(2));
}

TEST(CommandLine_ExitReport, WritesEachStateWordForWord) {
  const std::string usage =
      "Command line syntax:\n"
      "/usr/bin/quill3\n"
      " [/MC | /MB | /MC | /MA] [/Rrsc_file.ext] [/Ccfg_file.ext]\n"
      " [/VE | /VX | /VM | /VS | /VD] [dr:\\path\\filespec(s)...]\n";
  const struct {
    int state;
    std::string expected;
  } cases[] = {
      {kExitNormal, ""},
      {kExitCatalogueFailed, "Initialization failed - program aborted\n"},
      {kExitUsage, usage},
      {kExitBadArgument, "Bad parameter: /VE\n\n" + usage},
      {kExitResourceMissing, "Could not locate or open resource file: /tmp/x.rsc\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    std::ostringstream out;
    // Each state gets the same argument and resource path, so the comparison also shows that a
    // state prints just the values it needs: "/VE" for a bad argument, the path for a missing
    // resource file.
    writeExitReport(out, c.state, "/usr/bin/quill3", "/VE", "/tmp/x.rsc");
    EXPECT_EQ(out.str(), c.expected);
  }
}

}  // namespace
}  // namespace quill
