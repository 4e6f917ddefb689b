// A story's file set and the rules for story file names.
#include "app/file_set.h"

#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <utility>

#include "base/no_case_strings.h"

namespace quill {
namespace {

bool sameNoCase(std::string_view a, std::string_view b) { return compareNoCase(a, b) == 0; }

// stat follows symbolic links, so a link to a regular file counts as one, while a dangling link
// does not.
bool isRegularFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The names in a directory, in name order; empty when it cannot be read.
std::vector<std::string> listDirectory(const std::string& directory) {
  std::vector<std::string> names;
  DIR* dir = ::opendir(directory.c_str());
  if (!dir) return names;
  while (const dirent* entry = ::readdir(dir)) names.emplace_back(entry->d_name);
  ::closedir(dir);
  // readdir gives no particular order. Sorting makes the first match in findExisting and the order
  // of file set operations repeatable.
  std::sort(names.begin(), names.end());
  return names;
}

std::string fileName(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string currentDirectory() {
  std::error_code error;
  const auto path = std::filesystem::current_path(error);
  return error ? std::string() : path.string();
}

std::string normalDirectory(const std::string& path) {
  std::error_code error;
  // weakly_canonical resolves the part of the path that exists and tidies the rest by its text
  // alone, so a directory that is yet to be made can still be compared.
  const auto canonical = std::filesystem::weakly_canonical(path, error);
  return error ? path : canonical.string();
}

PathParts splitPath(const std::string& path) {
  PathParts parts;
  const auto slash = path.rfind('/');
  const bool bare = slash == std::string::npos;
  const std::string name = bare ? path : path.substr(slash + 1);
  // A slash at position 0 is kept as the directory: "/n.sto" gives "/", not an empty string, which
  // joinPath would turn into a relative name.
  parts.directory = bare ? std::string(".") : slash == 0 ? std::string("/") : path.substr(0, slash);
  const auto dot = name.rfind('.');
  // The last dot decides: "draft.v2.sto" has base "draft.v2" and extension "sto", while ".profile"
  // is all base.
  if (dot == std::string::npos || dot == 0) {
    parts.base = name;
  } else {
    parts.base = name.substr(0, dot);
    parts.extension = name.substr(dot + 1);
  }
  return parts;
}

std::string joinPath(const std::string& directory, const std::string& base,
                     std::string_view extension) {
  std::string path = directory;
  // No second slash is added after the root directory, and an empty directory leaves the name
  // relative.
  if (!path.empty() && path.back() != '/') path += '/';
  path += base;
  if (!extension.empty()) {
    path += '.';
    path += extension;
  }
  return path;
}

std::string upperCase(std::string_view text) {
  std::string out(text);
  // toupper is defined only for unsigned char values and EOF, so a plain char that is negative
  // must be converted first.
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

std::string lowerCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string forceExtension(const std::string& path, std::string_view extension) {
  // "Draft.STO" with "sto" comes back as it is; "draft.v2" with "STO" has extension "v2" and
  // becomes "draft.v2.sto".
  if (sameNoCase(splitPath(path).extension, extension)) return path;
  return path + "." + lowerCase(extension);
}

std::string createdName(const std::string& path) {
  const std::string extension = splitPath(path).extension;
  // The extension is the tail of the path, so cutting its length leaves the dot in place: "N.STO"
  // keeps 5 - 3 = 2 characters, "N.", and gains "sto". Without an extension the path is unchanged.
  return path.substr(0, path.size() - extension.size()) + lowerCase(extension);
}

std::string findExisting(const std::string& path) {
  if (isRegularFile(path)) return path;
  const PathParts parts = splitPath(path);
  const std::string wanted = fileName(path);
  for (const std::string& name : listDirectory(parts.directory)) {
    if (!sameNoCase(name, wanted)) continue;
    // A name given without a directory comes back with "./" in front when found here, whereas the
    // exact match above returns the path as given. A directory of the wanted name does not end the
    // search.
    const std::string found = joinPath(parts.directory, name, "");
    if (isRegularFile(found)) return found;
  }
  return {};
}

DirectoryListing listForDialog(const std::string& directory, const std::string& wildcard) {
  DirectoryListing listing;
  for (const std::string& name : listDirectory(directory)) {
    if (name == "." || (name.front() == '.' && name != "..")) continue;
    const std::string full = joinPath(directory, name, "");
    struct stat info {};
    // An entry that cannot be examined, such as a dangling link or one removed since the directory
    // was read, is left out and the listing goes on.
    if (::stat(full.c_str(), &info) != 0) continue;
    if (S_ISDIR(info.st_mode)) {
      if (name != ".." || normalDirectory(directory) != "/") listing.directories.push_back(name);
    } else if (S_ISREG(info.st_mode) &&
               ::fnmatch(wildcard.c_str(), name.c_str(), FNM_CASEFOLD | FNM_PERIOD) == 0) {
      listing.files.push_back(name);
    }
  }
  return listing;
}

bool sameStoryName(const std::string& a, const std::string& b) {
  const PathParts pa = splitPath(a), pb = splitPath(b);
  // The names are compared first, so the directories are resolved on disk only when the names
  // agree. "n.STO" and "./N.sto" are the same story.
  return sameNoCase(fileName(a), fileName(b)) &&
         normalDirectory(pa.directory) == normalDirectory(pb.directory);
}

std::vector<std::string> findFileSet(const std::string& path) {
  const PathParts parts = splitPath(path);
  std::vector<std::string> found;
  for (const std::string& name : listDirectory(parts.directory)) {
    const PathParts candidate = splitPath(name);
    // A file without an extension is not in the set. "N.v2.sto" has base "N.v2", which differs
    // from "N", so it stays out too.
    if (candidate.extension.empty() || !sameNoCase(candidate.base, parts.base)) continue;
    const std::string full = joinPath(parts.directory, name, "");
    if (isRegularFile(full)) found.push_back(full);
  }
  return found;
}

bool copyFileSet(db::FileCopier& copier, const std::string& from, const std::string& to,
                 std::vector<std::string>* made) {
  // Only the directory and base of `to` count; its extension is ignored, since each copy takes
  // that of its source.
  const PathParts target = splitPath(to);
  for (const std::string& source : findFileSet(from)) {
    const std::string destination =
        joinPath(target.directory, target.base, lowerCase(splitPath(source).extension));
    // Copies made before the failure stay on disk. They are already listed in `made`, so a caller
    // can remove them.
    if (!db::copyWhole(copier, source, destination)) return false;
    if (made) made->push_back(destination);
  }
  return true;
}

bool deleteFileSet(ProgressLine& progress, const std::string& path) {
  bool all = true;
  for (const std::string& file : findFileSet(path)) {
    progress.show("Deleting file ~" + file + "~");
    // A failure is remembered but does not stop the loop, so the remaining files are still
    // deleted.
    if (std::remove(file.c_str()) != 0) all = false;
  }
  progress.close();
  return all;
}

bool renameFileSet(ProgressLine& progress, const std::string& from, const std::string& to) {
  const PathParts source = splitPath(from);
  // The directory of `to` is not used: "/a/old.sto" renamed to "/b/new.sto" becomes "/a/new.sto".
  const std::string newBase = splitPath(to).base;
  std::vector<std::pair<std::string, std::string>> done;
  bool ok = true;
  for (const std::string& file : findFileSet(from)) {
    const std::string target = joinPath(source.directory, newBase, splitPath(file).extension);
    progress.show("Renaming ~" + file + "~ to ~" + target + "~");
    if (std::rename(file.c_str(), target.c_str()) != 0) {
      ok = false;
      break;
    }
    // A pair is recorded only after its rename succeeded, so the undo below never touches the file
    // that failed or those after it.
    done.emplace_back(file, target);
  }
  if (!ok) {
    // The undo runs from the last rename to the first. It goes on if a step fails, and the result
    // is false either way.
    for (auto it = done.rbegin(); it != done.rend(); ++it)
      (void)std::rename(it->second.c_str(), it->first.c_str());
  }
  progress.close();
  return ok;
}

}  // namespace quill
