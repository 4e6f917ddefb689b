// The dialogs behind the editor kit's requests: file choosers, the find and replace
// dialogs built from the resource file, the go-to-line box and the progress window.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "widgets/ui/editor_hooks.h"

namespace quill {
class ResourceFile;
}

namespace quill::ui {

// The resource file the find, replace and editor options dialogs come from.
void setEditorDialogResources(const ResourceFile* resources);

enum class FileDialogKind { Open, Save };

// Runs a file dialog titled `title` on `pattern` (a path whose last part may hold wildcards;
// "*.*" means every file), listing the pattern's directory or else the working directory.
// A typed name goes by resolveTypedName: a file's relative or absolute path chooses it, a
// directory's opens it, a wildcard lists its files. Returns the chosen full path, or
// nothing on Cancel.
std::optional<std::string> runFileDialog(std::string_view title, std::string_view pattern,
                                         FileDialogKind kind);

// The editor kit's progress callback: the "* Working *" window with its spinner.
void showEditorProgress(int action, int command, long done, long total);

}  // namespace quill::ui
