// Parsing the options of quill3 and writing the report shown when it stops early.
#include "app/command_line.h"

#include <cctype>
#include <vector>

namespace quill {
namespace {

// The cast to unsigned char matters: toupper is undefined for negative values other than EOF,
// which a plain char above 127 can give.
char upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

// Takes either case; -1 marks a letter that names no palette.
int paletteFor(char letter) {
  switch (upper(letter)) {
    case 'C':
      return 0;
    case 'B':
      return 1;
    case 'M':
      return 2;
    case 'A':
      return 3;
    default:
      return -1;
  }
}

void writeUsage(std::ostream& out, std::string_view programPath) {
  out << "Command line syntax:\n"
      << programPath << '\n'
      << " [/MC | /MB | /MC | /MA] [/Rrsc_file.ext] [/Ccfg_file.ext]\n"
      << " [/VE | /VX | /VM | /VS | /VD] [dr:\\path\\filespec(s)...]\n";
}

}  // namespace

CommandLine parseCommandLine(std::span<const std::string_view> args) {
  CommandLine result;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (arg.empty() || (arg[0] != '/' && arg[0] != '-')) continue;
    // A lone "/" or "-" gives '\0', which falls to the default case and is reported as a bad
    // option.
    const char option = arg.size() > 1 ? upper(arg[1]) : '\0';
    bool bad = false;
    switch (option) {
      case '?':
        // Returns at once: options read so far stay in the result, later ones are not looked at.
        result.exitState = kExitUsage;
        return result;
      case 'C':
        break;
      case 'M': {
        // Only the third character counts, so "/mbx" selects palette 1, while "/M" alone is a bad
        // argument. A repeated /M overrides the earlier one.
        const int palette = arg.size() > 2 ? paletteFor(arg[2]) : -1;
        if (palette < 0) {
          bad = true;
        } else {
          result.palette = palette;
        }
        break;
      }
      case 'R':
        // "/Rmy.rsc" gives "my.rsc". A bare "/R" stores an empty string, which differs from no /R
        // at all, where the optional stays unset.
        result.resourcePath = std::string(arg.substr(2));
        break;
      default:
        bad = true;
        break;
    }
    if (bad) {
      result.exitState = kExitBadArgument;
      // args starts at argv[1], hence the 1 added: args[2] is reported as argv[3].
      result.offendingIndex = static_cast<int>(i) + 1;
      result.offendingArgument = std::string(arg);
      return result;
    }
  }
  return result;
}

CommandLine parseCommandLine(int argc, const char* const* argv) {
  std::vector<std::string_view> args;
  // A null entry becomes an empty argument, which the parser skips, instead of being dropped, so
  // that the later indexes still match argv.
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i] != nullptr ? argv[i] : "");
  return parseCommandLine(std::span<const std::string_view>(args));
}

void writeExitReport(std::ostream& out, int exitState, std::string_view programPath,
                     std::string_view offendingArgument, std::string_view resourcePath) {
  // States without a case here, kExitNormal among them, write nothing.
  switch (exitState) {
    case kExitCatalogueFailed:
      out << "Initialization failed - program aborted\n";
      break;
    case kExitUsage:
      writeUsage(out, programPath);
      break;
    case kExitBadArgument:
      out << "Bad parameter: " << offendingArgument << "\n\n";
      writeUsage(out, programPath);
      break;
    case kExitResourceMissing:
      out << "Could not locate or open resource file: " << resourcePath << '\n';
      break;
    default:
      break;
  }
  out.flush();
}

}  // namespace quill
