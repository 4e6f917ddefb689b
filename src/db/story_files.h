// The lifecycle of a story's files on disk: opening with the structural check and the
// conversion of older files, the one-generation backup, restoring from it, and copies.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/ports.h"
#include "db/record_store.h"
#include "db/story_records.h"

namespace quill::db {

// openStoryFiles: the index failed its structural check; nothing was opened.
inline constexpr int kStoryDamaged = 30;

// How story files are copied. The shell passes the program's copy routine (app/copy_file.h),
// which shows the progress line and the copy messages; tests pass fakes that fail on demand.
class FileCopier {
 public:
  virtual ~FileCopier() = default;
  // Copies `source` whole into a new temporary file in the directory of `destination` and
  // returns the temporary file's path; empty when the copy failed (the writer has been told
  // why, and nothing is left behind). `destination` itself is not touched.
  virtual std::string copyToTemporary(const std::string& source,
                                      const std::string& destination) = 0;
};

// The mkstemp pattern of the temporary copy for `destination`: ".NAME.XXXXXX" beside it.
std::string temporaryPattern(const std::string& destination);

// Removes temporary copies for `destination` that an interrupted copy left behind.
void discardStaleTemporaries(FileSystem& fs, const std::string& destination);

// Renames a finished temporary copy onto `destination` and makes the rename durable, so that
// `destination` is always either its old whole self or the new whole copy. False when the
// rename failed; the temporary file is then removed.
[[nodiscard]] bool moveIntoPlace(const std::string& temporary, const std::string& destination);

// Removes a temporary copy that will not be used.
void discardTemporary(const std::string& temporary);

// Copies `source` onto `destination` through a temporary file, so that a failed copy leaves
// `destination` as it was. True when copied.
[[nodiscard]] bool copyWhole(FileCopier& copier, const std::string& source,
                             const std::string& destination);

// The file beside `indexPath` with its base name and extension `ext` (no dot): the existing
// file under its own spelling when there is one (letter case ignored), else `ext` in lower case.
std::string storySibling(FileSystem& fs, const std::string& indexPath, std::string_view ext);

// What opening found in the story.
struct OpenedStory {
  bool saveBlockRead = false;  // false: the story has no readable save block
  std::array<unsigned char, kSaveBlockSize> saveBlock{};  // as read, before any conversion
  std::uint16_t version = 0;  // the version the file had when it was opened
  bool convertedToV22 = false;
  std::uint32_t lastConvertedId = 0;  // the V2.2 conversion's ID counter
  int missingTexts = 0;               // texts the V3.x conversion marked as missing
  std::uint32_t highestPointId = 0;   // the largest point ID stored, 0 when there is none
  std::vector<std::string> problems;  // kStoryDamaged: what the check found
};

// Opens the story (kind 1: writable with its dialog file) or Reveals file (kind 2: read-only,
// no dialog file) at `path` as database 0, after its index has passed the structural check,
// then reads its save block and converts a file older than version 30 in place (showing the
// conversion lines on `progress`). 0, the open codes of the store (2, 5, 4) or kStoryDamaged.
int openStoryFiles(DatabaseSet& dbs, const std::string& path, int kind, ProgressLine& progress,
                   OpenedStory& opened);

// Copies the closed story's index, data and dialog file to its .bto, .bda and .bdl siblings.
// Each copy goes to a temporary file first and all three are renamed into place only when
// every copy succeeded (the data backup first, the index last), so an interruption leaves
// the previous generation or the new one, and never an index newer than its data.
// 1 made; 0 a file is missing or a copy failed (the old backups stay); 22 read-only.
int makeStoryBackup(FileSystem& fs, FileCopier& copier, const std::string& indexPath,
                    bool readOnly);

// True when all three backups of the story at `indexPath` exist.
bool backupSetComplete(FileSystem& fs, const std::string& indexPath);

enum class RestoreResult { kRestored, kNoBackups, kCopyFailed };
// Copies the backups over the story's index, data and dialog file (temporary files first,
// renamed into place only when all three copies succeeded). The story must not be open.
RestoreResult restoreFromBackups(FileSystem& fs, FileCopier& copier, const std::string& indexPath);

// Closes database `number` (no backup), copies its index, data file and dialog file (when it
// has one) to the names of `newPath` with lower-case extensions, and reopens it under its old
// path when `reopen` is set. 1 when every copy was made (and the reopen succeeded).
int copyStoryFiles(DatabaseSet& dbs, FileCopier& copier, int number, const std::string& newPath,
                   bool reopen);

// Copies the open story's dialog file to the story's directory under the base name and
// extension of `name`; `outPath` receives the copy's path. 1 done; 0 without a dialog file,
// when the copy failed, or when `name` is the dialog file itself (copying it onto itself
// would cut off the log that stays open for further lines).
int copyDialogFile(DatabaseSet& dbs, FileCopier& copier, const std::string& name,
                   std::string& outPath);

}  // namespace quill::db
