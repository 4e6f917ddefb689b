// The command line of quill3 (options with '/' or '-') and the report written on standard
// output when the program ends before or instead of its event loop.
#pragma once

#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

namespace quill {

// Exit states and the process exit codes they give.
enum ExitState : int {
  kExitNormal = 0,           // nothing to report
  kExitCatalogueFailed = 1,  // the question catalogue could not be built
  kExitUsage = 2,            // /? asked for the usage
  kExitBadArgument = 3,      // an option that is not understood
  kExitResourceMissing = 5,  // resource file missing, unreadable or empty
};

struct CommandLine {
  int exitState = kExitNormal;              // kExitNormal, kExitUsage or kExitBadArgument
  int offendingIndex = -1;                  // argv index of the offending argument (state 3)
  std::string offendingArgument;            // its text (state 3)
  int palette = -1;                         // -1 no /M; 0 /MC, 1 /MB, 2 /MM, 3 /MA
  std::optional<std::string> resourcePath;  // the text after /R, whole (never cut)
};

// Parses the arguments after the program name (argv[1..]); `args[0]` is argv[1]. Stops at
// the first argument that ends the program (/? or a bad option). Arguments that are not
// options are skipped; /C and whatever follows it are accepted and ignored.
CommandLine parseCommandLine(std::span<const std::string_view> args);

// Convenience over argc/argv (argv[0] is skipped).
CommandLine parseCommandLine(int argc, const char* const* argv);

// Writes the exit report for `exitState` word for word, each line ending in '\n':
// 0 nothing; 1 "Initialization failed - program aborted"; 2 the usage naming `programPath`;
// 3 "Bad parameter: " + `offendingArgument`, an empty line, the usage; 5 "Could not locate
// or open resource file: " + `resourcePath`.
void writeExitReport(std::ostream& out, int exitState, std::string_view programPath,
                     std::string_view offendingArgument, std::string_view resourcePath);

}  // namespace quill
