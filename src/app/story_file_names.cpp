// Names typed into the story file dialogs.
#include "app/story_file_names.h"

#include <filesystem>

#include "app/file_set.h"

namespace quill {
namespace {

// Sorts a typed name by asking the disk in a fixed order: whether the whole path is a directory,
// then whether its parent is one, and only then whether the last part holds a wildcard. A lookup
// that fails counts as no directory and does not throw.
bool isDirectory(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_directory(path, error);
}

}  // namespace

TypedName resolveTypedName(const std::string& directory, std::string_view typed,
                           const std::string& wildcard) {
  if (typed.empty()) return {};
  const std::string name(typed);
  const std::string full = name.front() == '/' ? name : joinPath(directory, name, "");
  if (isDirectory(full)) return {TypedNameKind::List, normalDirectory(full), wildcard, {}};
  const auto slash = full.rfind('/');
  const std::string base = slash == std::string::npos ? full : full.substr(slash + 1);
  // A slash at position 0 needs its own case: "/a.sto" has the parent "/", where a plain cut would
  // give an empty string.
  const std::string parent = slash == std::string::npos ? std::string(".")
                             : slash == 0               ? std::string("/")
                                                        : full.substr(0, slash);
  if (!isDirectory(parent)) {
    const std::string shown = std::filesystem::path(parent).lexically_normal().string();
    return {TypedNameKind::NoDirectory, shown, {}, {}};
  }
  const std::string where = normalDirectory(parent);
  if (base.find_first_of("*?[") != std::string::npos) return {TypedNameKind::List, where, base, {}};
  return {TypedNameKind::File, where, {}, joinPath(where, base, "")};
}

}  // namespace quill
