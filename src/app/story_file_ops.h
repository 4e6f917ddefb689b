// The open story as the shell keeps it, and the writer's operations on story files: new,
// open, save, close, Save As, saving a Reveals file as a story, and copy, rename, delete and
// restore of whole file sets with their checks and messages.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/desk_port.h"
#include "app/save_block.h"
#include "base/ports.h"
#include "db/record_store.h"
#include "db/story_files.h"
#include "questions/story_state.h"

namespace quill {

// The ports and process-wide objects the operations work through; all must outlive them.
struct StoryPorts {
  db::DatabaseSet& databases;
  Desk& desk;
  Notices& notices;
  Prompter& prompter;
  ProgressLine& progress;
  const Clock& clock;
  db::FileCopier& copier;
};

class StoryFiles final : public questions::StoryState {
 public:
  explicit StoryFiles(const StoryPorts& ports) : p_(ports) {}

  bool isOpen() const { return open_; }
  // The story path; "*.sto" while no story is open.
  const std::string& path() const { return path_; }
  FileKind kind() const { return kind_; }
  bool readOnly() const { return kind_ == FileKind::Reveals; }
  // The save block image: counters, story type, desk state and options of the open story.
  SaveBlock& image() { return image_; }
  const SaveBlock& image() const { return image_; }

  // Creates the story at `path` (database 0 with its dialog file; the extension is written in
  // lower case, "Tale.STO" becomes "Tale.sto") with a new save block,
  // opens the first question window and enables the story commands. 0, the create codes of
  // the store (1, 5, 4), or 19 when the first question window cannot be made.
  int newStory(const std::string& path, int storyType);

  // Opens a story (kind Story) or Reveals file (read-only, no dialog file), converting an
  // older file, and rebuilds the desk from its save block. A damaged index is not opened:
  // the writer is told, and offered the backups when a complete set exists.
  // 0, the open codes of the store (2, 5, 4) or db::kStoryDamaged.
  int openStory(const std::string& path, FileKind kind);

  // Stores every open window's work (notice 246) and the save block; regenerates the
  // automatic reports; closes the story with a backup and opens it again (not for a Reveals
  // file). 1 when a story was open, else 0.
  int saveStory();

  // Stores everything as saveStory does, closes the story's windows, regenerates the
  // automatic reports and closes the story with a backup. 1 when a story was open.
  int closeStory();

  // Gathers the desk (notices 250 and 245 carry a pointer to the image) and rewrites the
  // story's "SAVE" record. Does nothing without an open story; a failed write is silent.
  void writeSaveBlock();

  // The commands' first step when a story is open: "Close current story file?"; Yes closes
  // it. True when no story is open any more.
  bool askToClose();

  // The open command on a chosen path: opens an existing story or, when none exists, creates
  // one of the type `askStoryType` gives (nullopt = the writer cancelled: nothing created).
  // A path that names no file is taken with the extension "sto".
  // "Error opening file '%s'." on failure. 1 done, 0 cancelled or failed.
  int openOrCreate(const std::string& path,
                   const std::function<std::optional<int>()>& askStoryType);

  // The new-story dialog's check: the name with the extension "sto", or nullopt after
  // "File '%s' already exists, please select another name.".
  std::optional<std::string> checkNewStoryName(const std::string& name);

  // Save As onto `name` (extension "sto" forced): refused when it is the open story or
  // exists; otherwise the story's whole file set is copied to the new name, which becomes the
  // open story. 1 when the dialog may end, 0 when the check failed.
  int saveStoryAs(const std::string& name);

  // Saves the open Reveals file as the story `name`; the story is then open in its place.
  // 1 done, 0 refused or failed (with the message).
  int saveRevealsAsStory(const std::string& name);

  // The file-management commands. Each takes the name chosen in its dialog, runs the check
  // (messages as error boxes), asks for confirmation where the command does, and carries the
  // operation out. 1 when the operation was carried out.
  int deleteStory(const std::string& name);
  int restoreStory(const std::string& name);
  // Copy and rename check their source first (nullopt = refused, message shown), then take
  // the destination from the second dialog.
  std::optional<std::string> checkCopySource(const std::string& name);
  int copyStoryTo(const std::string& source, const std::string& destination);
  std::optional<std::string> checkRenameSource(const std::string& name);
  int renameStoryTo(const std::string& source, const std::string& destination);

  // questions::StoryState over the image's point identifier counter.
  std::uint32_t takePointId() override;
  std::uint32_t peekPointId() const override { return image_.nextPointId; }
  int storeSaveBlock() override;

 private:
  int openChecked(const std::string& path, FileKind kind, bool offerBackups);
  int openDamaged(const std::string& path, FileKind kind, const db::OpenedStory& opened,
                  bool offerBackups);
  void rebuildDesk();
  // Database 0 could not be opened again at `path`: tells the writer and leaves the desk as
  // closing the story would, so that no window works on a closed database.
  void abandonStory(const std::string& path);
  void markOpen(const std::string& path, FileKind kind);
  bool isCurrent(const std::string& path) const;
  int putSaveBlock();

  StoryPorts p_;
  bool open_ = false;
  std::string path_ = "*.sto";
  FileKind kind_ = FileKind::Story;
  SaveBlock image_;
};

}  // namespace quill
