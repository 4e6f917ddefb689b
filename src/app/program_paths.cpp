// Finding the executable, the home directory and the shipped files on a Linux system.
#include "app/program_paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace quill {
namespace {

namespace fs = std::filesystem;

// Works out where the program, its configuration and its shipped files lie, from the executable's
// path and an environment lookup passed in by the caller. The executable is found first; its
// folder then serves as a candidate for both the home directory and the data folder. Folders are
// kept with a trailing slash, so that file names can simply be appended. File system errors are
// taken as error codes and lead to the next choice or a fallback.
constexpr std::string_view kConfigName = "quill3.ini";
constexpr std::string_view kSharedResourceName = "quill3.rsc";

std::string withSlash(std::string dir) {
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir;
}

// Keeps the slash: "/opt/q/bin/quill3" gives "/opt/q/bin/", and a bare name gives "./".
std::string folderOf(std::string_view path) {
  const auto slash = path.rfind('/');
  if (slash == std::string_view::npos) return "./";
  return std::string(path.substr(0, slash + 1));
}

bool isFile(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

// A relative path is taken from the current directory. Dots are resolved by text alone, without
// following links: "/opt/q/bin/../share/quill3/" becomes "/opt/q/share/quill3/".
std::string absoluteFrom(std::string_view path) {
  std::error_code ec;
  fs::path p = fs::absolute(fs::path(path), ec);
  if (ec) return std::string(path);
  return p.lexically_normal().string();
}

// Creates `dir` and its parents; failure is left to the first write into it.
void createFolder(const std::string& dir) {
  std::error_code ec;
  fs::create_directories(dir, ec);
}

// The first match wins, so the order of the tests is the precedence. Only the QUILL3_HOME folder
// and the per-user folder are created; the executable's folder is used as it is.
std::string homeDirectory(std::string_view exeDir, const EnvLookup& env) {
  if (auto home = env("QUILL3_HOME"); home && !home->empty()) {
    std::string dir = withSlash(absoluteFrom(*home));
    createFolder(dir);
    return dir;
  }
  if (isFile(std::string(exeDir) + std::string(kConfigName))) return std::string(exeDir);
  std::string base;
  // A relative XDG_DATA_HOME is passed over and HOME is tried next; the user database is asked
  // only when HOME is unset or empty.
  if (auto xdg = env("XDG_DATA_HOME"); xdg && isAbsolutePath(*xdg)) {
    base = withSlash(*xdg);
  } else if (auto user = env("HOME"); user && !user->empty()) {
    base = withSlash(*user) + ".local/share/";
  } else if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir) {
    base = withSlash(entry->pw_dir) + ".local/share/";
  } else {
    return std::string(exeDir);
  }
  std::string dir = base + "quill3/";
  createFolder(dir);
  return dir;
}

}  // namespace

EnvLookup systemEnvironment() {
  return [](std::string_view name) -> std::optional<std::string> {
    // The copy supplies the terminating zero that getenv needs and a string_view need not have.
    const char* value = std::getenv(std::string(name).c_str());
    if (value == nullptr) return std::nullopt;
    return std::string(value);
  };
}

bool isAbsolutePath(std::string_view path) { return !path.empty() && path.front() == '/'; }

std::string replaceExtension(std::string_view path, std::string_view extension) {
  const auto slash = path.rfind('/');
  const std::size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
  const auto dot = path.rfind('.');
  std::string result(path);
  // A dot before the file name belongs to a folder: "/opt/q.1/quill3" with "rsc" becomes
  // "/opt/q.1/quill3.rsc", not "/opt/q.rsc".
  if (dot != std::string_view::npos && dot >= nameStart) result.resize(dot);
  result += '.';
  result += extension;
  return result;
}

std::string findProgramPath(const char* argv0, const EnvLookup& env) {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (!ec && self.is_absolute()) return self.string();
  if (argv0 == nullptr || *argv0 == '\0') return "";
  const std::string_view given(argv0);
  if (given.find('/') != std::string_view::npos) return absoluteFrom(given);
  const std::string path = env("PATH").value_or("");
  std::size_t start = 0;
  // The bound is inclusive so that an empty last entry counts: for "/bin:" the second round starts
  // at 5, the size, and searches the current directory.
  while (start <= path.size()) {
    std::size_t end = path.find(':', start);
    if (end == std::string::npos) end = path.size();
    const std::string dir = end > start ? path.substr(start, end - start) : ".";
    const std::string candidate = withSlash(dir) + std::string(given);
    // The access test alone would also pass a folder that may be entered, hence the file test.
    if (::access(candidate.c_str(), X_OK) == 0 && isFile(candidate)) return absoluteFrom(candidate);
    start = end + 1;
  }
  return "";
}

ProgramPaths resolveProgramPaths(std::string_view programPath, const EnvLookup& env) {
  ProgramPaths paths;
  paths.programPath = std::string(programPath);
  const std::string exeDir = folderOf(programPath);
  paths.homeDir = homeDirectory(exeDir, env);
  paths.configPath = paths.homeDir + std::string(kConfigName);

  // Follows the executable's own name, so a renamed program looks for a renamed file here; the
  // shared folder is searched for the fixed name.
  const std::string besideExe = replaceExtension(programPath, "rsc");
  // <prefix>/bin/quill3 shares its files in <prefix>/share/quill3/.
  const std::string shared = absoluteFrom(exeDir + "../share/quill3/");
  const std::string sharedDir = withSlash(shared);
  if (isFile(besideExe)) {
    paths.dataDir = exeDir;
    paths.resourcePath = besideExe;
  } else if (isFile(sharedDir + std::string(kSharedResourceName))) {
    paths.dataDir = sharedDir;
    paths.resourcePath = sharedDir + std::string(kSharedResourceName);
  } else {
    paths.dataDir = exeDir;
    paths.resourcePath = besideExe;
  }
  return paths;
}

}  // namespace quill
