// The story file dialogs: TStoryFileDialog (a file dialog with the story type choice), the
// "NewStoryTypeDialog" from the resource file, and the working-directory scope every story
// file command runs in.
#pragma once

#include <final/final.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace quill {
class ResourceFile;
struct ResourceNode;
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

// The new-story dialog: a file name line, the list of the stories of the working directory
// ("*.sto", letter case ignored), the story type, "~N~ew", Cancel and "~H~elp" (context 2059).
// `check` runs on New or Enter with the full path; false keeps the dialog open with the name
// selected. Nullopt on Cancel.
std::optional<StoryFileChoice> runStoryFileDialog(std::string_view title, int storyType,
                                                  const std::function<bool(std::string&)>& check);

// "NewStoryTypeDialog": its RadioButtons give the 16-bit story type (0 Screenplay, 1 Novel).
// Nullopt on Cancel, or when the resource is missing.
std::optional<int> runStoryTypeDialog(const ResourceFile& resources, int storyType);

// The full path of `name` in the working directory ("" stays "").
std::string absoluteInWorkingDirectory(const std::string& name);

}  // namespace quill::ui
