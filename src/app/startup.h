// The start-up sequence before the application object exists: paths, command line,
// resource file, configuration and the question catalogue. main.cpp calls runStartup and
// either exits with its code or builds TQuillApp from the context.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <ostream>

#include "app/command_line.h"
#include "app/configuration.h"
#include "app/program_paths.h"
#include "app/resource_file.h"
#include "app/settings.h"

namespace quill {

// Everything the application object is built from; lives for the whole run.
struct StartupContext {
  ProgramPaths paths;
  CommandLine commandLine;
  Settings settings;
  ConfigurationRead configuration;
  std::unique_ptr<ResourceFile> resources;
};

struct StartupOutcome {
  // Set when the program must end now: the exit code, the report already written.
  std::optional<int> exitCode;
  // Set when the program goes on to its event loop.
  std::unique_ptr<StartupContext> context;
};

// Runs the start-up sequence: works out the paths (the executable from /proc/self/exe or
// argv[0]), parses the command line, opens the resource file (one retry with the extension
// "rsc" when a /R path names the program's own file with another extension), reads the
// configuration (the /M palette persists), runs `buildCatalogue`, corrects the settings
// "Version" and creates the story, Reveals and bank folders that lie in the home directory. Usage,
// bad parameter, missing resource file and a failed catalogue write their report to `out` and give
// exit codes 2, 3, 5 and 1.
StartupOutcome runStartup(int argc, const char* const* argv, const EnvLookup& env,
                          std::ostream& out, const std::function<bool()>& buildCatalogue);

// The same with the program path given (tests, and callers that know it).
StartupOutcome runStartupAt(std::string_view programPath, int argc, const char* const* argv,
                            const EnvLookup& env, std::ostream& out,
                            const std::function<bool()>& buildCatalogue);

// Opens the resource file at `resourcePath`; when that fails and the path begins (ignoring
// case) with `programPath` less its extension, tries once more with the extension "rsc".
// `openedPath` gets the path that was opened, or the last one tried.
std::unique_ptr<ResourceFile> openResourceFile(const std::string& resourcePath,
                                               std::string_view programPath,
                                               std::string* openedPath, std::string* error);

}  // namespace quill
