// A private copy of a story's files, opened read-only, for reading a story without touching
// it: the program may have it open and be writing it at the same time. The story's own files
// are only ever opened for reading; the copy is checked, converted when it is of an older
// version, and read as the program would read the story at its last save.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "db/record_store.h"

namespace quill::analysis {

struct SnapshotFailure {
  std::string reason;    // for the writer: "no story file ...", "the story file is damaged: ..."
  bool damaged = false;  // the index failed its check (possibly caught in the middle of a save)
};

class StorySnapshot {
 public:
  // Copies the story whose index file is at indexPath (an existing file of another letter
  // case is used), with its data and dialog files, into folder (an existing directory of
  // set's file system holding nothing of the same names), and opens the copy as database 0 of
  // set, read-only. Null, with failure filled in and the copies removed, when the story cannot
  // be read. set outlives the snapshot.
  static std::unique_ptr<StorySnapshot> take(db::DatabaseSet& set, const std::string& indexPath,
                                             const std::string& folder, SnapshotFailure& failure);
  // Closes database 0 and removes the copies.
  ~StorySnapshot();
  StorySnapshot(const StorySnapshot&) = delete;
  StorySnapshot& operator=(const StorySnapshot&) = delete;

  // The story's own index file, as found.
  const std::string& storyPath() const { return storyPath_; }

 private:
  StorySnapshot(db::DatabaseSet& set, std::string storyPath, std::vector<std::string> copies)
      : set_(set), storyPath_(std::move(storyPath)), copies_(std::move(copies)) {}

  db::DatabaseSet& set_;
  std::string storyPath_;
  std::vector<std::string> copies_;
};

}  // namespace quill::analysis
