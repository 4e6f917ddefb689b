// Reads the arrow table and the repository's sources and names the includes that stray.
#include "layers/include_arrows.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace quill::layers {
namespace {

// Checks the folder includes of the repository's sources against a table of allowed arrows.
// parseArrowTable builds the table and readRepositorySources loads the files; findStrayIncludes
// then maps each file to its folder, scans it with folderIncludes and asks ArrowTable::allows
// about each hit. The scan goes by lines and runs no preprocessor, so includes in inactive #if
// branches count as well. trim and lines return views into the caller's text, which has to outlive
// them; what the public functions return is copied into strings.
std::string_view trim(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

// Empty lines are kept so that callers can count line numbers, but a final line feed adds no line:
// "a\n\nb\n" gives "a", "" and "b".
std::vector<std::string_view> lines(std::string_view text) {
  std::vector<std::string_view> out;
  while (!text.empty()) {
    const auto end = text.find('\n');
    out.push_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return out;
}

std::vector<std::string> words(std::string_view s) {
  std::vector<std::string> out;
  std::istringstream in{std::string(s)};
  for (std::string word; in >> word;) out.push_back(word);
  return out;
}

std::string folderOfHeader(std::string_view header) {
  const auto slash = header.rfind('/');
  return slash == std::string_view::npos ? std::string() : std::string(header.substr(0, slash));
}

}  // namespace

bool ArrowTable::allows(std::string_view from, std::string_view to) const {
  // Tested before the row is looked up, so a folder may include its own headers even when it has
  // no row.
  if (from == to) return true;
  const auto row = rows.find(from);
  if (row == rows.end()) return false;
  return row->second.count("*") != 0 || row->second.count(std::string(to)) != 0;
}

std::optional<ArrowTable> parseArrowTable(std::string_view text, std::string* error) {
  ArrowTable table;
  int number = 0;
  for (std::string_view line : lines(text)) {
    // Counted before blank and comment lines are skipped, so the number in an error matches the
    // file.
    ++number;
    // Without a '#' find gives npos, and substr then keeps the whole line.
    line = trim(line.substr(0, line.find('#')));
    if (line.empty()) continue;
    const auto colon = line.find(':');
    const std::vector<std::string> left =
        colon == std::string_view::npos ? std::vector<std::string>{} : words(line.substr(0, colon));
    const auto fail = [&](const std::string& why) {
      if (error) *error = "line " + std::to_string(number) + ": " + why;
      return std::nullopt;
    };
    // A missing colon leaves the list empty, so this one test refuses "db base", ": base" and "db
    // app: base" alike.
    if (left.size() != 1) return fail("expected \"folder: folders\"");
    if (table.hasRow(left[0])) return fail("folder " + left[0] + " has a second row");
    std::set<std::string> allowed;
    for (std::string& to : words(line.substr(colon + 1))) {
      if (to == left[0]) return fail("folder " + to + " names itself");
      // A folder repeated on the right is no error; the set keeps it once.
      allowed.insert(std::move(to));
    }
    // "base:" with nothing after it still gets a row, an empty one: its sources may include only
    // their own folder, whereas a folder without a row is reported.
    table.rows.emplace(left[0], std::move(allowed));
  }
  return table;
}

std::string folderOfSource(std::string_view path) {
  const auto slash = path.find('/');
  const std::string_view top = path.substr(0, slash);
  if (top != "src") return std::string(top);
  const std::string folder = folderOfHeader(path.substr(slash + 1));
  return folder.empty() ? "main" : folder;
}

std::vector<FolderInclude> folderIncludes(std::string_view text) {
  std::vector<FolderInclude> out;
  int number = 0;
  for (std::string_view line : lines(text)) {
    ++number;
    line = trim(line);
    if (line.empty() || line[0] != '#') continue;
    // Trimmed again because blanks may stand between '#' and the directive, as in "#  include".
    line = trim(line.substr(1));
    if (line.substr(0, 7) != "include") continue;
    line = trim(line.substr(7));
    if (line.size() < 2) continue;
    // A macro name, or the rest of #include_next, starts with neither mark; close is then NUL and
    // the line is passed over.
    const char close = line[0] == '"' ? '"' : line[0] == '<' ? '>' : '\0';
    // The search starts at 1, or a quote would find itself as its own closing mark.
    const auto end = close ? line.find(close, 1) : std::string_view::npos;
    if (end == std::string_view::npos) continue;
    const std::string header(line.substr(1, end - 1));
    if (close == '>') {
      // Of the system headers only the windowing library's matter: the core never sees it.
      if (header.rfind("final/", 0) == 0) out.push_back({"final", header, number});
      continue;
    }
    std::string folder = folderOfHeader(header);
    // A quoted header without a slash, such as "fakes.h", names no folder and so crosses no arrow.
    if (!folder.empty()) out.push_back({std::move(folder), header, number});
  }
  return out;
}

std::vector<std::string> findStrayIncludes(const std::vector<SourceFile>& sources,
                                           const ArrowTable& table) {
  std::vector<std::string> stray;
  for (const SourceFile& source : sources) {
    const std::string from = folderOfSource(source.path);
    if (!table.hasRow(from)) {
      stray.push_back(source.path + ": folder " + from + " has no row in the arrow table");
      // Without a row nearly every include would be refused, so the source gets this one line
      // instead.
      continue;
    }
    for (const FolderInclude& include : folderIncludes(source.text)) {
      if (table.allows(from, include.folder)) continue;
      stray.push_back(source.path + ":" + std::to_string(include.line) + ": includes " +
                      include.header + ", but there is no arrow " + from + " -> " + include.folder);
    }
  }
  return stray;
}

std::vector<SourceFile> readRepositorySources(const std::string& root) {
  namespace fs = std::filesystem;
  std::vector<SourceFile> sources;
  for (const char* top : {"src", "tools", "bench", "fuzz"}) {
    const fs::path dir = fs::path(root) / top;
    std::error_code ec;
    // The error_code overload does not throw, so a top folder that is absent is simply skipped.
    if (!fs::is_directory(dir, ec)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
      const std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      std::ostringstream text;
      text << in.rdbuf();
      // generic_string gives forward slashes on each platform, which folderOfSource relies on.
      sources.push_back({fs::relative(entry.path(), root).generic_string(), std::move(text).str()});
    }
  }
  // Directory iteration has no fixed order; sorting by path keeps the report the same from run to
  // run.
  std::sort(sources.begin(), sources.end(),
            [](const SourceFile& a, const SourceFile& b) { return a.path < b.path; });
  return sources;
}

}  // namespace quill::layers
