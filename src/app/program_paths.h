// Where the program lives on a Linux system: the executable, the home directory that holds
// quill3.ini and the writer's folders, the resource file, and the folder of shipped files.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace quill {

// Looks up an environment variable; nullopt when it is not set. Passed in so that tests
// choose the environment.
using EnvLookup = std::function<std::optional<std::string>(std::string_view)>;

// The process environment (getenv), read at the moment of each call.
EnvLookup systemEnvironment();

struct ProgramPaths {
  std::string programPath;   // absolute path of the executable, e.g. "/opt/q/bin/quill3"
  std::string homeDir;       // absolute, always ends in '/'
  std::string configPath;    // homeDir + "quill3.ini"
  std::string resourcePath;  // the resource file to open (see resolveProgramPaths)
  std::string dataDir;       // folder of the shipped resource and help files, ends in '/'
};

// The executable's absolute path: /proc/self/exe when readable, else argv0 made absolute
// (searched along $PATH when it holds no '/'). Empty when nothing works.
std::string findProgramPath(const char* argv0, const EnvLookup& env);

// Works out every path from the executable's path. Home directory: $QUILL3_HOME when set and
// not empty (made absolute, created when missing); else the executable's folder when it holds
// quill3.ini; else $XDG_DATA_HOME/quill3 or ~/.local/share/quill3, created when missing.
// Data folder: the executable's folder when it holds <exe>.rsc, else <prefix>/share/quill3/
// when that holds quill3.rsc (the executable sits in <prefix>/bin), else the executable's
// folder. Resource path: the one of those two that exists, else <exe>.rsc.
// A folder that cannot be created is no error here: the configuration then stays in memory.
ProgramPaths resolveProgramPaths(std::string_view programPath, const EnvLookup& env);

// `path` with the extension of its file name (everything after the last '.') replaced by
// `extension` (given without the dot); appended when the file name has no '.'.
std::string replaceExtension(std::string_view path, std::string_view extension);

// True when `path` is absolute (starts with '/').
bool isAbsolutePath(std::string_view path);

}  // namespace quill
