// A story's file set N.* and the rules for story file names on a case-sensitive file system:
// the writer's names ignore case, files we create get lower-case extensions, an existing file
// keeps its spelling, and a path is never cut into another name.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/ports.h"
#include "db/story_files.h"

namespace quill {

// A path split into directory ("." when none was given), base name and extension (without
// its dot; empty when the name has none). A leading dot does not start an extension.
struct PathParts {
  std::string directory;
  std::string base;
  std::string extension;
};
PathParts splitPath(const std::string& path);

// The process's working directory; empty when it cannot be read.
std::string currentDirectory();

// `path` with "." and ".." and links resolved, so that two spellings of one directory compare
// equal (`path` itself when it cannot be resolved).
std::string normalDirectory(const std::string& path);

// directory/base.extension (no dot when the extension is empty).
std::string joinPath(const std::string& directory, const std::string& base,
                     std::string_view extension);

std::string upperCase(std::string_view text);
std::string lowerCase(std::string_view text);

// The name with the extension `extension`: unchanged when it already has it in any letter
// case; otherwise ".extension" in lower case is appended, so that a name holding a dot of its
// own ("draft.v2") is kept whole rather than cut into another name.
std::string forceExtension(const std::string& path, std::string_view extension);

// The path as a file we create takes it: its extension in lower case.
std::string createdName(const std::string& path);

// The path of an existing file whose name equals the last part of `path` ignoring case (the
// exact spelling first); empty when there is none. Directories are taken as given.
std::string findExisting(const std::string& path);

// What a file dialog lists of `directory`: its subdirectories (".." first, unless it is the
// root) and the regular files whose names match `wildcard` ignoring case ("*.sto" lists
// "Draft.STO"), each in name order. Hidden entries are left out. Empty when unreadable.
struct DirectoryListing {
  std::vector<std::string> directories;
  std::vector<std::string> files;
};
DirectoryListing listForDialog(const std::string& directory, const std::string& wildcard);

// True when both paths name the same file for the writer: same directory, names equal
// ignoring case.
bool sameStoryName(const std::string& a, const std::string& b);

// Every regular file of the set N.* beside `path` (N its base name, any one extension, both
// ignoring case), as full paths in name order. "N.v2.sto" is not part of the set of "N".
std::vector<std::string> findFileSet(const std::string& path);

// Copies every file of the set of `from` to the base name and directory of `to`, each under
// its own extension in lower case, through `copier`. Stops at the first failed copy: false.
// `made`, when given, receives the paths of the copies made.
[[nodiscard]] bool copyFileSet(db::FileCopier& copier, const std::string& from,
                               const std::string& to, std::vector<std::string>* made = nullptr);

// Deletes every file of the set of `path`, showing "Deleting file ~PATH~" for each; the
// progress line is closed at the end. False when some file could not be removed.
[[nodiscard]] bool deleteFileSet(ProgressLine& progress, const std::string& path);

// Renames every file of the set of `from` to the base name of `to` in the same directory,
// keeping each extension, showing "Renaming ~OLD~ to ~NEW~" for each. When a rename fails the
// files already renamed are put back: false, the set as it was.
[[nodiscard]] bool renameFileSet(ProgressLine& progress, const std::string& from,
                                 const std::string& to);

}  // namespace quill
