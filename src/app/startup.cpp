// The start-up sequence up to the application object.
#include "app/startup.h"

#include <filesystem>
#include <system_error>

#include "base/no_case_strings.h"

namespace quill {
namespace {

// The program path less its extension (the dot included), or the whole path without one.
std::string withoutExtension(std::string_view path) {
  const auto slash = path.rfind('/');
  const auto dot = path.rfind('.');
  if (dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash)) {
    return std::string(path.substr(0, dot));
  }
  return std::string(path);
}

// The writer's folders inside the home directory exist from the first start, so that the
// file dialogs open in them; a folder named elsewhere is the writer's to make.
void createHomeFolders(const ProgramPaths& paths, const Settings& settings) {
  for (const std::string* dir :
       {&settings.storyDir, &settings.revealsDir, &settings.charBankDir, &settings.plotBankDir}) {
    if (dir->size() > paths.homeDir.size() &&
        dir->compare(0, paths.homeDir.size(), paths.homeDir) == 0) {
      std::error_code ec;
      std::filesystem::create_directories(*dir, ec);
    }
  }
}

StartupOutcome exitWith(int code) {
  StartupOutcome outcome;
  outcome.exitCode = code;
  return outcome;
}

}  // namespace

std::unique_ptr<ResourceFile> openResourceFile(const std::string& resourcePath,
                                               std::string_view programPath,
                                               std::string* openedPath, std::string* error) {
  if (openedPath != nullptr) *openedPath = resourcePath;
  auto file = ResourceFile::load(resourcePath, error);
  if (file) return file;
  // A relative /R path is compared in the form the program path has: absolute.
  std::string absolute = resourcePath;
  if (!isAbsolutePath(resourcePath)) {
    std::error_code ec;
    absolute = std::filesystem::absolute(resourcePath, ec).lexically_normal().string();
  }
  const std::string stem = withoutExtension(programPath);
  if (stem.empty() ||
      (!startsWithNoCase(resourcePath, stem) && !startsWithNoCase(absolute, stem))) {
    return nullptr;
  }
  const std::string retry = replaceExtension(resourcePath, "rsc");
  if (retry == resourcePath) return nullptr;
  if (openedPath != nullptr) *openedPath = retry;
  return ResourceFile::load(retry, error);
}

StartupOutcome runStartupAt(std::string_view programPath, int argc, const char* const* argv,
                            const EnvLookup& env, std::ostream& out,
                            const std::function<bool()>& buildCatalogue) {
  auto context = std::make_unique<StartupContext>();
  context->commandLine = parseCommandLine(argc, argv);
  const CommandLine& commandLine = context->commandLine;
  if (commandLine.exitState != kExitNormal) {
    writeExitReport(out, commandLine.exitState, programPath, commandLine.offendingArgument, "");
    return exitWith(commandLine.exitState);
  }

  context->paths = resolveProgramPaths(programPath, env);
  ProgramPaths& paths = context->paths;
  if (commandLine.resourcePath) paths.resourcePath = *commandLine.resourcePath;

  std::string opened;
  std::string error;
  context->resources = openResourceFile(paths.resourcePath, programPath, &opened, &error);
  if (!context->resources) {
    writeExitReport(out, kExitResourceMissing, programPath, "", paths.resourcePath);
    // A file that is there but does not parse: say where, so that it can be mended.
    std::error_code ec;
    if (std::filesystem::is_regular_file(opened, ec)) out << error << '\n' << std::flush;
    return exitWith(kExitResourceMissing);
  }
  paths.resourcePath = opened;

  context->configuration = readConfiguration(context->settings, paths, commandLine.palette);

  if (buildCatalogue && !buildCatalogue()) {
    writeExitReport(out, kExitCatalogueFailed, programPath, "", "");
    return exitWith(kExitCatalogueFailed);
  }
  correctSettingsVersion(context->settings, paths.configPath);
  createHomeFolders(paths, context->settings);

  StartupOutcome outcome;
  outcome.context = std::move(context);
  return outcome;
}

StartupOutcome runStartup(int argc, const char* const* argv, const EnvLookup& env,
                          std::ostream& out, const std::function<bool()>& buildCatalogue) {
  const std::string programPath =
      findProgramPath(argc > 0 && argv != nullptr ? argv[0] : nullptr, env);
  return runStartupAt(programPath, argc, argv, env, out, buildCatalogue);
}

}  // namespace quill
