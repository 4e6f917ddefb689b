// What a name typed into a story file dialog stands for, seen from the directory the dialog
// lists: files to list, a directory to go into, or a file to act on.
#pragma once

#include <string>
#include <string_view>

namespace quill {

enum class TypedNameKind {
  Nothing,      // only blanks were typed
  List,         // list `directory` with `wildcard`
  File,         // act on `path`
  NoDirectory,  // the directory part names no directory: `directory` is that path
};

struct TypedName {
  TypedNameKind kind = TypedNameKind::Nothing;
  std::string directory;
  std::string wildcard;
  std::string path;
};

// Resolves `typed` (without blanks at its ends) against the dialog's `directory`. A name
// may carry a directory part, relative to `directory` or absolute. When it names a directory,
// or its name part is empty, that directory is listed with `wildcard`; a name part holding
// '*', '?' or '[' becomes the wildcard of its directory; any other name part is the file
// `path`, kept character for character after its directory ("." and ".." resolved). A
// directory part that is no directory gives NoDirectory.
TypedName resolveTypedName(const std::string& directory, std::string_view typed,
                           const std::string& wildcard);

}  // namespace quill
