// The lifecycle of a story's files on disk.
#include "db/story_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "db/conversion_v2.h"
#include "db/conversion_v3.h"
#include "db/index_checker.h"

namespace quill::db {
namespace {

// Opens, converts, backs up, restores and copies a story, which is an index with its data and
// dialog files under one base name. Copies are staged as temporary files beside their destinations
// and then renamed over them, so no destination is ever seen half written. Backup and restore
// stage the whole set before the first rename, while the single-file route copies and renames one
// file at a time. Sibling names are worked out from the index path, ignoring letter case. Backup
// and restore work on paths alone and need the files closed, whereas opening and the two copy
// functions go through the database slots.
constexpr std::uint16_t kFirstV22Version = 22;
constexpr int kRevealsKind = 2;

// Gives "." for a bare name, and "/" for a path such as "/tale.dat", where cutting at the slash
// would leave an empty string.
std::string parentOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// A rename is only durable once the directory that holds the name is on disk.
void syncDirectory(const std::string& path) {
  // Syncing is best effort: the rename has already happened, so a directory that cannot be opened
  // or synced does not turn it into a failure.
  const int fd = ::open(parentOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  (void)::fsync(fd);
  ::close(fd);
}

// directory + base name of an index path (everything before the name's last dot).
std::string stem(const std::string& path) {
  const auto slash = path.rfind('/');
  const auto dot = path.rfind('.');
  // A dot counts only inside the file name and not as its first character. In "/a/.tale" the slash
  // is at 2 and the dot at 3, below 4, so the path comes back whole; in "/a.b/tale" the dot
  // belongs to the directory.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash + 2)) return path;
  return path.substr(0, dot);
}

struct Pair {
  std::string source, destination;
};

// Copies every pair to a temporary file, then renames them into place in the given order.
// Nothing is renamed unless every copy succeeded.
bool copyAllThenRename(FileCopier& copier, const std::vector<Pair>& copies,
                       const std::vector<std::size_t>& renameOrder) {
  // Runs parallel to copies, so an index in renameOrder picks both the temporary file and its
  // destination. renameOrder must therefore name each pair once, or a staged file would be left on
  // disk.
  std::vector<std::string> staged;
  for (const Pair& p : copies) {
    std::string temporary = copier.copyToTemporary(p.source, p.destination);
    if (temporary.empty()) {
      for (const std::string& t : staged) discardTemporary(t);
      return false;
    }
    staged.push_back(std::move(temporary));
  }
  bool all = true;
  for (std::size_t i : renameOrder) {
    // After one rename fails, the remaining temporaries are deleted instead of renamed. The
    // failing one was already removed by moveIntoPlace, and files renamed before it stay in place.
    if (!all) {
      discardTemporary(staged[i]);
      continue;
    }
    all = moveIntoPlace(staged[i], copies[i].destination);
  }
  return all;
}

// The largest ID among the story's point records (characters and plot points).
std::uint32_t highestPointId(DatabaseSet& dbs) {
  // Walks the point records through their keys; seek and seekNext decode the key fields, so
  // pointId is valid without reading record data. Both calls must use the same level for the walk
  // to continue.
  PointRecord point(dbs);
  std::uint32_t highest = 0;
  for (int found = point.seek(0); found == 1; found = point.seekNext(0))
    highest = std::max(highest, point.pointId);
  return highest;
}

}  // namespace

std::string temporaryPattern(const std::string& destination) {
  const auto slash = destination.rfind('/');
  const std::string dir = slash == std::string::npos ? "" : destination.substr(0, slash + 1);
  // The temporary file shares the destination's directory because rename cannot move a file across
  // file systems.
  return dir + "." + destination.substr(dir.size()) + ".XXXXXX";
}

void discardStaleTemporaries(FileSystem& fs, const std::string& destination) {
  const std::string pattern = temporaryPattern(destination);
  const std::string dir = directoryOf(destination);
  // Cuts the directory and the six X characters off the pattern. For "tale.bda" the prefix is
  // ".tale.bda.", 10 characters, so only 16-character names starting with it are removed.
  const std::string prefix = pattern.substr(dir.size(), pattern.size() - dir.size() - 6);
  for (const std::string& name : fs.list(dir)) {
    if (name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0)
      (void)fs.remove(dir + name);
  }
}

bool moveIntoPlace(const std::string& temporary, const std::string& destination) {
  // rename replaces an existing destination in one step, so no moment exists when the name is
  // missing.
  if (std::rename(temporary.c_str(), destination.c_str()) != 0) {
    discardTemporary(temporary);
    return false;
  }
  syncDirectory(destination);
  return true;
}

void discardTemporary(const std::string& temporary) {
  if (!temporary.empty()) std::remove(temporary.c_str());
}

bool copyWhole(FileCopier& copier, const std::string& source, const std::string& destination) {
  const std::string temporary = copier.copyToTemporary(source, destination);
  return !temporary.empty() && moveIntoPlace(temporary, destination);
}

std::string storySibling(FileSystem& fs, const std::string& indexPath, std::string_view ext) {
  std::string lower(ext);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return resolveCaseInsensitive(fs, stem(indexPath) + "." + lower);
}

int openStoryFiles(DatabaseSet& dbs, const std::string& path, int kind, ProgressLine& progress,
                   OpenedStory& opened) {
  opened = OpenedStory{};
  FileSystem& fs = dbs.fileSystem();
  const std::string index = resolveCaseInsensitive(fs, path);
  // A missing index skips the check and leaves the result code to dbs.open. A missing data file is
  // passed to the check as an empty path.
  if (fs.exists(index)) {
    const std::string data = storySibling(fs, index, "dat");
    IndexCheck check = checkIndexFile(fs, index, fs.exists(data) ? data : "");
    if (!check.ok()) {
      opened.problems = std::move(check.problems);
      return kStoryDamaged;
    }
  }
  const bool story = kind != kRevealsKind;
  const int code = dbs.open(kStoryDb, index, story, !story);
  if (code != kDone) return code;

  SaveBlockRecord save(dbs);
  // A story whose save block cannot be read still opens successfully, but its version stays 0 and
  // no conversion runs, since there is no version to judge by.
  if (save.read() != kDone) {
    opened.highestPointId = highestPointId(dbs);
    return kDone;
  }
  opened.saveBlockRead = true;
  opened.saveBlock = save.block;
  opened.version = save.u16At(SaveBlockRecord::kVersionAt);
  const std::string& name = dbs.slot(kStoryDb).baseName();
  // opened.version keeps the value read from the file, so a version 21 story passes both tests and
  // is converted twice, first to V2.2 and then to V3.x. A version 25 story takes only the second
  // step.
  if (opened.version < kFirstV22Version) {
    progress.show(conversionProgressText(name, "V2.2"));
    opened.lastConvertedId = convertToV22(dbs, progress);
    opened.convertedToV22 = true;
  }
  if (opened.version < SaveBlockRecord::kCurrentVersion) {
    progress.show(conversionProgressText(name, "V3.x"));
    opened.missingTexts = convertToV3(dbs, progress).missingTexts;
  }
  // Scanned after the conversions, so the result reflects the records as they now stand in the
  // database.
  opened.highestPointId = highestPointId(dbs);
  return kDone;
}

int makeStoryBackup(FileSystem& fs, FileCopier& copier, const std::string& indexPath,
                    bool readOnly) {
  if (readOnly) return kDatabaseReadOnly;
  const std::string index = resolveCaseInsensitive(fs, indexPath);
  const std::vector<Pair> copies = {
      {index, storySibling(fs, index, "bto")},
      {storySibling(fs, index, "dat"), storySibling(fs, index, "bda")},
      {storySibling(fs, index, "dlg"), storySibling(fs, index, "bdl")},
  };
  // All three sources must exist before anything is touched, so a story without a dialog file gets
  // no backup and its earlier backup files are left alone.
  for (const Pair& p : copies)
    if (!fs.exists(p.source)) return 0;
  for (const Pair& p : copies) discardStaleTemporaries(fs, p.destination);
  // The order refers to positions in copies: data (1), dialog (2), then index (0).
  return copyAllThenRename(copier, copies, {1, 2, 0}) ? 1 : 0;
}

bool backupSetComplete(FileSystem& fs, const std::string& indexPath) {
  for (const char* ext : {"bto", "bda", "bdl"})
    if (!fs.exists(storySibling(fs, indexPath, ext))) return false;
  return true;
}

RestoreResult restoreFromBackups(FileSystem& fs, FileCopier& copier, const std::string& indexPath) {
  if (!backupSetComplete(fs, indexPath)) return RestoreResult::kNoBackups;
  const std::string index = resolveCaseInsensitive(fs, indexPath);
  // The same pairs as in makeStoryBackup with source and destination swapped; the two lists must
  // be kept in step.
  const std::vector<Pair> copies = {
      {storySibling(fs, index, "bto"), index},
      {storySibling(fs, index, "bda"), storySibling(fs, index, "dat")},
      {storySibling(fs, index, "bdl"), storySibling(fs, index, "dlg")},
  };
  for (const Pair& p : copies) discardStaleTemporaries(fs, p.destination);
  return copyAllThenRename(copier, copies, {1, 2, 0}) ? RestoreResult::kRestored
                                                      : RestoreResult::kCopyFailed;
}

int copyStoryFiles(DatabaseSet& dbs, FileCopier& copier, int number, const std::string& newPath,
                   bool reopen) {
  StoryDatabase& db = dbs.slot(number);
  if (!db.isOpen()) return 0;
  // Paths and flags are taken by value while the slot is open, because the reopening needs them
  // after close and db refers to the live slot.
  const std::string oldPath = db.path();
  const bool withDialog = db.hasDialog();
  const bool readOnly = db.readOnly();
  std::vector<Pair> copies = {{oldPath, newPath}, {db.dataPath(), stem(newPath) + ".dat"}};
  if (withDialog) copies.push_back({db.dialogPath(), stem(newPath) + ".dlg"});
  (void)dbs.close(number, false);
  bool ok = true;
  for (const Pair& p : copies) {
    // Each file is put in place on its own, so when a later copy fails, the earlier ones remain
    // under the new name.
    if (!copyWhole(copier, p.source, p.destination)) {
      ok = false;
      break;
    }
  }
  // Runs even after a failed copy, so the caller gets its database back; a failed reopening also
  // makes the result 0.
  if (reopen && dbs.open(number, oldPath, withDialog, readOnly) != kDone) ok = false;
  return ok ? 1 : 0;
}

int copyDialogFile(DatabaseSet& dbs, FileCopier& copier, const std::string& name,
                   std::string& outPath) {
  StoryDatabase& db = dbs.slot(kStoryDb);
  if (!db.isOpen() || !db.hasDialog()) return 0;
  const auto slash = name.rfind('/');
  // Any directory part of name is dropped, so "x/y/log.txt" becomes "log.txt" in the story's
  // directory.
  const std::string target =
      db.directory() + (slash == std::string::npos ? name : name.substr(slash + 1));
  FileSystem& fs = dbs.fileSystem();
  // The target is resolved first so that a name differing from the dialog file only in letter case
  // is also recognised as that file.
  if (resolveCaseInsensitive(fs, target) == db.dialogPath()) return 0;
  if (!copyWhole(copier, db.dialogPath(), target)) return 0;
  outPath = target;
  return 1;
}

}  // namespace quill::db
