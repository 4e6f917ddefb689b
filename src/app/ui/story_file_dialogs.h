// The story file dialogs: TStoryFileDialog (our own file dialog: a name line, the list of a
// directory, the story type choice where it is asked for, and a check run before it ends),
// the "NewStoryTypeDialog" from the resource file, and the working-directory scope every
// story file command runs in.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace quill {
class ResourceFile;
}  // namespace quill

namespace quill::ui {

// Changes to `dir` (a failing change is ignored) and goes back to the directory it found when
// it ends, whatever the outcome of the command.
class WorkingDirectoryScope {
 public:
  explicit WorkingDirectoryScope(const std::string& dir);
  ~WorkingDirectoryScope();
  WorkingDirectoryScope(const WorkingDirectoryScope&) = delete;
  WorkingDirectoryScope& operator=(const WorkingDirectoryScope&) = delete;

 private:
  std::string previous_;
};

// The data record of TStoryFileDialog: the chosen name as a full path, and the story type.
struct StoryFileChoice {
  std::string path;
  int storyType = 0;
};

// How a story file dialog looks. Hot letters are marked with '&'.
struct StoryFileDialogLook {
  std::string_view title;
  std::string_view action;  // the default button ("&Delete"); it runs the check
  int helpContext = 0;      // of every control, and what the "&Help" button shows
  std::string_view label = "Enter &Name";
  std::string_view wildcard = "*.sto";  // the files listed, letter case ignored
  bool storyType = false;               // the "Screenplay" / "Novel" choice is shown
  int historyList = 0;  // dialogs with the same number share the history of their name line
};

// What the check decides about the name chosen.
enum class DialogStep {
  End,      // the dialog ends with the choice
  Stay,     // refused: the focus goes back into the name, selected
  Refresh,  // done, and the dialog stays for more: its file list is read again
};

// Runs a story file dialog starting in the working directory with `storyType` chosen. The
// name line starts with the wildcard. The action button, Enter in the name line and a double
// click on a file run `check` with the full path (it may change the choice). A typed name
// may carry a relative or absolute path (see resolveTypedName): a name with wildcards lists
// those files, a directory's name (or a double click on one) changes into it, and a
// directory part that names no directory is refused with "Invalid directory: PATH", the
// dialog staying open. Nullopt on Cancel; otherwise the choice `check` ended the dialog with.
std::optional<StoryFileChoice> runStoryFileDialog(
    const StoryFileDialogLook& look, int storyType,
    const std::function<DialogStep(StoryFileChoice&)>& check);

// "NewStoryTypeDialog": its RadioButtons give the 16-bit story type (0 Screenplay, 1 Novel).
// Nullopt on Cancel, or when the resource is missing.
std::optional<int> runStoryTypeDialog(const ResourceFile& resources, int storyType);

}  // namespace quill::ui
