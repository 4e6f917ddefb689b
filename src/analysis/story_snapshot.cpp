// Copying a story aside and opening the copy read-only.
#include "analysis/story_snapshot.h"

#include "base/ports.h"
#include "db/story_files.h"

namespace quill::analysis {
namespace {

constexpr int kStoryKind = 1;

std::string nameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

SnapshotFailure describe(int code, const db::OpenedStory& opened) {
  switch (code) {
    case db::kStoryDamaged:
      return {"the story file is damaged" +
                  (opened.problems.empty() ? std::string() : ": " + opened.problems.front()),
              true};
    case db::kIndexNotOpened:
      return {"the story's index file cannot be opened"};
    case db::kDataNotOpened:
      return {"the story's data file cannot be opened"};
    default:
      return {"the story cannot be opened (code " + std::to_string(code) + ")"};
  }
}

}  // namespace

std::unique_ptr<StorySnapshot> StorySnapshot::take(db::DatabaseSet& set,
                                                   const std::string& indexPath,
                                                   const std::string& folder,
                                                   SnapshotFailure& failure) {
  db::FileSystem& fs = set.fileSystem();
  const std::string index = db::resolveCaseInsensitive(fs, indexPath);
  if (!fs.exists(index)) {
    failure = {"there is no story file " + indexPath};
    return nullptr;
  }
  const std::string data = db::storySibling(fs, index, "dat");
  const std::string dialog = db::storySibling(fs, index, "dlg");
  if (!fs.exists(data)) {
    failure = {"the story's data file " + data + " is missing"};
    return nullptr;
  }
  const std::string dir = folder.empty() || folder.back() == '/' ? folder : folder + "/";
  const std::string copyIndex = dir + nameOf(index);
  const std::string copyDialog = dir + nameOf(dialog);
  const std::vector<std::string> copies = {copyIndex, dir + nameOf(data), copyDialog};
  const auto fail = [&](SnapshotFailure why) {
    set.close(db::kStoryDb, false);
    for (const std::string& copy : copies) (void)fs.remove(copy);
    failure = std::move(why);
    return nullptr;
  };

  // The index first: records are appended to the data file, so a data file copied after its
  // index holds every record that index knows, whatever the program writes meanwhile.
  if (!db::copyFile(fs, index, copyIndex) || !db::copyFile(fs, data, copies[1])) {
    return fail({"the story's files cannot be read"});
  }
  // Checked and brought up to date as the program opens a story. This open logs its opening
  // line into a dialog file of its own, which the story's own dialog file then replaces.
  db::OpenedStory opened;
  SilentProgress quiet;
  const int code = db::openStoryFiles(set, copyIndex, kStoryKind, quiet, opened);
  set.close(db::kStoryDb, false);
  (void)fs.remove(copyDialog);
  if (code != db::kDone) return fail(describe(code, opened));
  const bool withDialog = fs.exists(dialog);
  if (withDialog && !db::copyFile(fs, dialog, copyDialog)) {
    return fail({"the story's dialog file cannot be read"});
  }
  const int reopened = set.open(db::kStoryDb, copyIndex, withDialog, true);
  if (reopened != db::kDone) return fail(describe(reopened, opened));
  return std::unique_ptr<StorySnapshot>(new StorySnapshot(set, index, copies));
}

StorySnapshot::~StorySnapshot() {
  set_.close(db::kStoryDb, false);
  db::FileSystem& fs = set_.fileSystem();
  for (const std::string& copy : copies_) (void)fs.remove(copy);
}

}  // namespace quill::analysis
