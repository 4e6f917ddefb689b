// The include checker behind the layer test: reads the table of allowed arrows, finds the
// folder includes of each source and names every include the table does not allow.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace quill::layers {

// Folder -> the folders its sources may include besides their own ("*" allows anything).
struct ArrowTable {
  std::map<std::string, std::set<std::string>, std::less<>> rows;

  bool hasRow(std::string_view folder) const { return rows.find(folder) != rows.end(); }
  // True when `from` may include a header of `to`; a folder always includes its own.
  bool allows(std::string_view from, std::string_view to) const;
};

// Parses "folder: folder folder ..." lines; '#' starts a comment. Nullopt on a line without
// a colon, a folder named twice or a folder that allows itself, with `error` naming the line.
std::optional<ArrowTable> parseArrowTable(std::string_view text, std::string* error);

// One source to check: its path from the repository root and its text.
struct SourceFile {
  std::string path;
  std::string text;
};

// The folder a source belongs to: "src/db/x.cpp" -> "db", "src/widgets/ui/y.h" ->
// "widgets/ui", "src/main.cpp" -> "main", "tools/a/b.cpp" -> "tools".
std::string folderOfSource(std::string_view path);

// One folder include of a source: the folder of the header ("final" for <final/...>) and
// the line it is on.
struct FolderInclude {
  std::string folder;
  std::string header;
  int line = 0;
};
std::vector<FolderInclude> folderIncludes(std::string_view text);

// Every include across an arrow the table does not draw, and every source whose folder has
// no row, one readable line each; empty when the sources keep to the table.
std::vector<std::string> findStrayIncludes(const std::vector<SourceFile>& sources,
                                           const ArrowTable& table);

// The .h and .cpp files under src/, tools/, bench/ and fuzz/ of the repository at `root`.
std::vector<SourceFile> readRepositorySources(const std::string& root);

}  // namespace quill::layers
