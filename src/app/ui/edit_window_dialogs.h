// The dialogs behind the editor kit's requests: file choosers, the find and replace
// dialogs built from the resource file, the go-to-line box and the progress window.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/ui/shell_dialog_kit.h"
#include "widgets/progress_text.h"
#include "widgets/ui/editor_hooks.h"

namespace quill {
class ResourceFile;
}

namespace quill::ui {

class TQuillApp;

// The program's answers to the editor kit: message boxes, the find, replace and editor
// options dialogs of the resource file, the go-to-line box, the file choosers, and the
// "* Working *" window of long operations.
class EditorDialogs {
 public:
  // `app` and `resources` outlive this object.
  EditorDialogs(TQuillApp& app, const ResourceFile& resources);
  ~EditorDialogs();
  EditorDialogs(const EditorDialogs&) = delete;
  EditorDialogs& operator=(const EditorDialogs&) = delete;

  // Answers a dialog request with the command that ended it (command::kCancel for requests
  // it does not know).
  int answer(editor::DialogRequest& request);
  // The editor kit's progress callback: start opens the window, finish closes it.
  void showProgress(int action, int command, long done, long total);

 private:
  class ProgressWindow;

  int withEditorDialog(std::string_view name, const std::function<int(widgets::TKitDialog&)>& run);
  int runFindDialog(editor::DialogRequest& request, bool replace);
  int runOptionsDialog(editor::DialogRequest& request);
  int runGotoLine(editor::DialogRequest& request);
  int runReplacePrompt(const editor::DialogRequest& request);
  int runSaveChooser(editor::DialogRequest& request, std::string_view title);

  TQuillApp& app_;
  ShellDialogKit kit_;
  std::unique_ptr<ProgressWindow> progress_;
  editor::Spinner spinner_;
  char spin_ = '\\';
};

enum class FileDialogKind { Open, Save };

// Runs a file dialog titled `title` on `pattern` (a path whose last part may hold wildcards;
// "*.*" means every file), listing the pattern's directory or else the working directory.
// A typed name goes by resolveTypedName: a file's relative or absolute path chooses it, a
// directory's opens it, a wildcard lists its files. Returns the chosen full path, or
// nothing on Cancel.
std::optional<std::string> runFileDialog(std::string_view title, std::string_view pattern,
                                         FileDialogKind kind);

}  // namespace quill::ui
