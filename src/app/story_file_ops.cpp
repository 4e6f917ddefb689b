// The open story and the writer's operations on story files.
#include "app/story_file_ops.h"

#include <algorithm>
#include <cstdio>

#include "app/file_set.h"
#include "base/notice_numbers.h"
#include "db/story_records.h"
#include "questions/question_view.h"

namespace quill {
namespace {

// Keeps at most one story or Reveals file open in the story database and runs the writer's file
// operations around it. open_, path_, kind_ and image_ describe that file, and image_ is its save
// block in memory. Opening fills image_ and rebuilds the windows from it; saving goes the other
// way and gathers the windows into image_ before storing it. saveStory and saveStoryAs close the
// database, copy the files and reopen it, and abandonStory clears the desk when reopening fails.
constexpr int kNoQuestionWindow = 19;

// Replaces the first "%s" only, and the format must contain one: without it, find gives npos and
// replace throws. The name goes in as plain text, so a '%' inside it has no effect.
std::string withName(const char* format, const std::string& name) {
  std::string text = format;
  text.replace(text.find("%s"), 2, name);
  return text;
}

std::string shownName(const std::string& path) { return upperCase(path); }

}  // namespace

// The flag has to be tested first, because path_ holds the wildcard "*.sto" after a close and
// names no story then.
bool StoryFiles::isCurrent(const std::string& path) const {
  return open_ && sameStoryName(path, path_);
}

// Sets the state and the desk's indicator in one step. The kind given here also replaces the one
// in image_, so a decoded save block cannot disagree with the way its file was opened.
void StoryFiles::markOpen(const std::string& path, FileKind kind) {
  open_ = true;
  path_ = path;
  kind_ = kind;
  image_.fileKind = kind;
  p_.desk.setStoryIndicator(upperCase(splitPath(path).base), kind == FileKind::Reveals);
}

// The way out when the story database cannot be reopened. No save block is written, since there is
// no open database to take it, and clearing open_ makes a later closeStory return at once.
void StoryFiles::abandonStory(const std::string& path) {
  p_.prompter.error(withName("Error opening file '%s'.", path));
  p_.desk.enableStoryCommands(false);
  p_.desk.enableRevealsCommands(false);
  p_.desk.closeStoryWindows();
  open_ = false;
  path_ = "*.sto";
  p_.desk.setStoryIndicator("", false);
}

// Tries an update first and adds the record only when there is none, as in a story just created.
// The code returned is that of the last attempt.
int StoryFiles::putSaveBlock() {
  db::SaveBlockRecord record(p_.databases);
  const SaveBlockBytes bytes = encodeSaveBlock(image_);
  std::copy(bytes.begin(), bytes.end(), record.block.begin());
  int code = record.update();
  if (code == db::kNoSuchRecord) code = record.add();
  return code;
}

// Creates the database, stores a first save block and then opens a window on question 1. Returns 0
// when the story is ready, otherwise the code from the creation or kNoQuestionWindow.
int StoryFiles::newStory(const std::string& name, int storyType) {
  if (open_) closeStory();  // database 0 holds one story at a time
  const std::string path = createdName(name);
  const int code = p_.databases.create(db::kStoryDb, path, true);
  if (code != db::kDone) return code;
  p_.progress.append("*");
  image_ = newSaveBlock(FileKind::Story, static_cast<std::uint16_t>(storyType), 1, p_.clock.now());
  open_ = true;  // the block goes into the story just created
  path_ = path;
  (void)putSaveBlock();
  p_.desk.selectQuestionTexts(storyType);
  p_.desk.showFollowUpCount(image_.followUpCount);
  // Without a window there is nothing to work in, so the state goes back to no story. With open_
  // cleared, the next operation does not try to save and close this one.
  if (!p_.desk.openQuestionWindow(1, std::nullopt)) {
    open_ = false;
    path_ = "*.sto";
    (void)p_.databases.close(db::kStoryDb, false);
    return kNoQuestionWindow;
  }
  p_.desk.enableStoryCommands(true);
  markOpen(path, FileKind::Story);
  p_.desk.refreshAnsweredFlags();
  p_.desk.restartAutoSave();
  return 0;
}

// Opens the saved windows from the last entry to the first, so a list of A, B, C is opened as C,
// B, A. Only windows that really opened are counted, so one that failed does not use up a place
// under the limit.
void StoryFiles::rebuildDesk() {
  p_.desk.lock();
  std::size_t opened = 0;
  for (auto it = image_.windows.rbegin(); it != image_.windows.rend(); ++it)
    if (p_.desk.openQuestionWindow(it->question, it->bounds)) ++opened;
  // A story whose windows could not be restored still needs one to be worked on.
  if (opened == 0 && p_.desk.openQuestionWindow(1, std::nullopt)) ++opened;
  if (image_.notepadOpen) p_.desk.openNotepad(image_.notepadBounds);
  p_.desk.unlock();
  if (opened > 0) p_.desk.enableStoryCommands(true);
  if (opened >= std::size_t(questions::kMaxQuestionWindows)) p_.desk.enableNewQuestionWindow(false);
}

int StoryFiles::openStory(const std::string& path, FileKind kind) {
  return openChecked(path, kind, true);
}

// Returns 0 once the story is on the desk, otherwise the database's code. offerBackups is true on
// the first attempt and false on the one after a restore, which keeps a damaged backup from
// starting an endless round of offers.
int StoryFiles::openChecked(const std::string& path, FileKind kind, bool offerBackups) {
  if (open_) closeStory();  // database 0 holds one story at a time
  db::OpenedStory opened;
  const int code =
      db::openStoryFiles(p_.databases, path, static_cast<int>(kind), p_.progress, opened);
  if (code == db::kStoryDamaged) return openDamaged(path, kind, opened, offerBackups);
  if (code != db::kDone) return code;
  p_.progress.append("*");
  // Nothing of the story open before may carry over into this one: a story without a readable
  // save block starts from a new block.
  if (!opened.saveBlockRead || !decodeSaveBlock(opened.saveBlock, image_))
    image_ = newSaveBlock(kind, 0, 1, p_.clock.now());
  image_.version = kSaveBlockVersion;
  // Worked example: a converted story whose last converted ID is 60 starts at 61, and a highest
  // stored ID of 57 leaves that alone. An unconverted one whose block says 40, with 57 stored, is
  // raised to 58.
  if (opened.convertedToV22) image_.nextPointId = opened.lastConvertedId + 1;
  // A counter at or below a stored ID would hand that ID out again and overwrite its point.
  image_.nextPointId = std::max(image_.nextPointId, opened.highestPointId + 1);
  startCalendarIfEmpty(image_, p_.clock.now());
  p_.desk.selectQuestionTexts(image_.storyType);
  p_.desk.showFollowUpCount(image_.followUpCount);
  // The path comes from the database slot and not from the argument, so path_ names the file the
  // database holds.
  markOpen(p_.databases.slot(db::kStoryDb).path(), kind);
  rebuildDesk();
  // Must follow both calls above: writeSaveBlock does nothing until open_ is set, and it empties
  // the window list and fills it again from the desk. Before rebuildDesk it would lose the saved
  // layout.
  if (opened.convertedToV22) writeSaveBlock();
  // The conversion marks each missing text without waiting for a key after each notice;
  // one box at the end tells the writer how many there were.
  if (opened.missingTexts > 0 && kind != FileKind::Reveals)
    p_.prompter.info(std::to_string(opened.missingTexts) +
                     " missing texts were marked during the conversion of story '" +
                     upperCase(splitPath(path).base) + "'.");
  p_.desk.refreshAnsweredFlags();
  p_.desk.restartAutoSave();
  return 0;
}

// Shows the first problem found, then offers the backups if the whole set is there. Each refusal
// or failed restore returns kStoryDamaged, which tells openOrCreate that the writer has already
// been told.
int StoryFiles::openDamaged(const std::string& path, FileKind kind, const db::OpenedStory& opened,
                            bool offerBackups) {
  std::string text = withName("Story file '%s' is damaged", shownName(path));
  if (!opened.problems.empty()) text += ": " + opened.problems.front();
  p_.prompter.error(text);
  db::FileSystem& fs = p_.databases.fileSystem();
  // A Reveals file gets no offer, since saving and closing make backups of stories only.
  if (!offerBackups || kind == FileKind::Reveals || !db::backupSetComplete(fs, path))
    return db::kStoryDamaged;
  const std::string base = upperCase(splitPath(path).base);
  if (p_.prompter.confirm(withName("Restore story '%s' from its backups?", base)) != Answer::Yes)
    return db::kStoryDamaged;
  if (db::restoreFromBackups(fs, p_.copier, path) != db::RestoreResult::kRestored)
    return db::kStoryDamaged;
  return openChecked(path, kind, false);  // damaged backups are reported, not offered again
}

// Collects the desk's present state into image_ and stores it. The windows and the notepad flag
// are cleared first because the receivers of the notice add to them; otherwise entries from the
// last save would stay in the list.
void StoryFiles::writeSaveBlock() {
  if (!open_) return;
  image_.version = kSaveBlockVersion;
  image_.windows.clear();
  image_.notepadOpen = false;
  SaveBlockDesk desk(image_);
  // The pointer is converted to DeskRecord before it becomes an integer, so a receiver must cast
  // it back to exactly that type. It points to a local object and may not be kept after the
  // notice.
  const auto info = reinterpret_cast<std::intptr_t>(static_cast<DeskRecord*>(&desk));
  image_.gotoOpen = p_.notices.notify(notice::IsGotoQuestionOpen, info);
  p_.notices.notify(notice::AppendSaveBlock, info);
  (void)putSaveBlock();
}

// Stores image_ as it stands, without gathering the windows from the desk.
int StoryFiles::storeSaveBlock() { return open_ ? putSaveBlock() : db::kDatabaseNotOpen; }

// Hands out the current counter and then advances it: from 58 the caller gets 58 and the next one
// 59. The advance is only in memory until a save block is written.
std::uint32_t StoryFiles::takePointId() { return image_.nextPointId++; }

int StoryFiles::saveStory() {
  if (!open_) return 0;
  p_.progress.show("Saving story file and making backup ...");
  p_.notices.notify(notice::SaveAll);
  writeSaveBlock();
  // A Reveals file is finished here. For a story the reports come before the close, while the
  // database is still open, and the backup is copied between the close and the reopening.
  if (kind_ != FileKind::Reveals) {
    if (p_.desk.automaticReports()) p_.desk.generateAutomaticReports();
    (void)p_.databases.close(db::kStoryDb, false);
    (void)db::makeStoryBackup(p_.databases.fileSystem(), p_.copier, path_, false);
    if (p_.databases.open(db::kStoryDb, path_, true, false) != db::kDone) abandonStory(path_);
  }
  p_.progress.close();
  return 1;
}

int StoryFiles::closeStory() {
  if (!open_) return 0;
  // The notice and the save block come before the windows are closed; afterwards no window would
  // be left to report itself, and the story would be stored with an empty layout.
  p_.notices.notify(notice::SaveAll);
  writeSaveBlock();
  p_.desk.enableStoryCommands(false);
  p_.desk.enableRevealsCommands(false);
  p_.desk.closeStoryWindows();
  const bool reveals = kind_ == FileKind::Reveals;
  if (!reveals && p_.desk.automaticReports()) p_.desk.generateAutomaticReports();
  open_ = false;
  (void)p_.databases.close(db::kStoryDb, false);
  // Comes after the database is closed and before path_ is reset, because the copy needs the
  // story's own path.
  if (!reveals) (void)db::makeStoryBackup(p_.databases.fileSystem(), p_.copier, path_, false);
  path_ = "*.sto";
  p_.desk.setStoryIndicator("", false);
  return 1;
}

// True means that no story is open any more and the caller may go on, also when none was open to
// begin with.
bool StoryFiles::askToClose() {
  if (!open_) return true;
  if (p_.prompter.confirm("Close current story file?") != Answer::Yes) return false;
  closeStory();
  return true;
}

// Returns 1 with the story open, and 0 when the writer cancels or opening fails.
int StoryFiles::openOrCreate(const std::string& chosen,
                             const std::function<std::optional<int>()>& askStoryType) {
  // A name typed without its extension means the story N.sto: created as plain N, its data
  // and dialog files would be N.dat and N.dlg, truncating those of that story.
  std::string path = chosen;
  std::string existing = findExisting(path);
  if (existing.empty()) {
    path = forceExtension(chosen, "sto");
    existing = findExisting(path);
  }
  // The type is asked before anything is closed, so cancelling leaves the current story open. From
  // here on, type holds a value exactly when no existing file was found.
  std::optional<int> type;
  if (existing.empty()) {
    type = askStoryType();
    if (!type) return 0;
  }
  p_.progress.show("Opening story file ");
  const int code = existing.empty() ? newStory(path, *type) : openStory(existing, FileKind::Story);
  p_.progress.close();
  if (code != 0) {
    // A damaged story has already had its message in openDamaged; a second box would only repeat
    // it.
    if (code != db::kStoryDamaged) p_.prompter.error(withName("Error opening file '%s'.", path));
    return 0;
  }
  return 1;
}

std::optional<std::string> StoryFiles::checkNewStoryName(const std::string& name) {
  const std::string path = forceExtension(name, "sto");
  if (!findExisting(path).empty()) {
    p_.prompter.error(
        withName("File '%s' already exists, please select another name.", shownName(path)));
    return std::nullopt;
  }
  return path;
}

int StoryFiles::saveStoryAs(const std::string& name) {
  if (!open_) return 0;
  const std::string target = createdName(forceExtension(name, "sto"));
  // Tested before the search for an existing file: the current story exists too, and would
  // otherwise get the more general message.
  if (isCurrent(target)) {
    p_.prompter.error(withName("Same name '%s' as current story.", shownName(path_)));
    return 0;
  }
  if (!findExisting(target).empty()) {
    p_.prompter.error(
        withName("File '%s' already exists, please select another name.", shownName(target)));
    return 0;
  }
  p_.notices.notify(notice::SaveAll);
  writeSaveBlock();
  const std::string old = path_;
  (void)p_.databases.close(db::kStoryDb, false);
  std::vector<std::string> made;
  const bool copied = copyFileSet(p_.copier, old, target, &made);
  // The copy is opened only if copying succeeded. The windows stay as they are, because the copy
  // holds the same story and only the path changes.
  if (copied && p_.databases.open(db::kStoryDb, target, true, false) == db::kDone) {
    markOpen(target, kind_);
    return 1;
  }
  // A half-made copy is no story: take it away and go on with the story as it was.
  for (const std::string& file : made) std::remove(file.c_str());
  if (copied) p_.prompter.error(withName("Error opening file '%s'.", target));
  if (p_.databases.open(db::kStoryDb, old, true, false) != db::kDone) abandonStory(old);
  return 0;
}

int StoryFiles::saveRevealsAsStory(const std::string& name) {
  if (!open_ || kind_ != FileKind::Reveals) return 0;
  const std::string target = createdName(forceExtension(name, "sto"));
  if (!findExisting(target).empty()) {
    p_.prompter.error(
        withName("File '%s' already exists, please select another name.", shownName(target)));
    return 0;
  }
  const std::string reveals = path_;
  // The target was free a moment ago, so what is removed after a failure was made by this attempt.
  if (db::copyStoryFiles(p_.databases, p_.copier, db::kStoryDb, target, false) != 1) {
    // Nothing usable was made: stay on the Reveals file.
    for (const char* ext : {"sto", "dat"})
      std::remove(joinPath(splitPath(target).directory, splitPath(target).base, ext).c_str());
    if (p_.databases.open(db::kStoryDb, reveals, false, true) != db::kDone) abandonStory(reveals);
    return 0;
  }
  // Cleared by hand so that openStory does not run closeStory, which would send the save notice
  // and write a save block for the Reveals file. The windows are closed here for the same reason.
  open_ = false;
  p_.desk.enableRevealsCommands(false);
  p_.desk.closeStoryWindows();
  p_.progress.show("Opening story file ");
  const int code = openStory(target, FileKind::Story);
  p_.progress.close();
  if (code == 0) return 1;
  // The Reveals file has been given up by now, so a failed opening leaves no story at all and the
  // desk must show that.
  abandonStory(target);
  return 0;
}

int StoryFiles::deleteStory(const std::string& name) {
  const std::string path = forceExtension(name, "sto");
  const std::string existing = findExisting(path);
  if (existing.empty()) {
    p_.prompter.error(withName("Can't find story file '%s'", upperCase(splitPath(path).base)));
    return 0;
  }
  if (isCurrent(existing)) {
    p_.prompter.error(withName("Can't delete current story file '%s'.", shownName(existing)));
    return 0;
  }
  if (p_.prompter.confirm(withName("Are you sure you want to delete story '%s'?",
                                   upperCase(splitPath(existing).base))) != Answer::Yes)
    return 0;
  (void)deleteFileSet(p_.progress, existing);
  return 1;
}

int StoryFiles::restoreStory(const std::string& name) {
  const std::string path = forceExtension(name, "STO");
  const std::string existing = findExisting(path);
  // When no file is found, the typed name itself is compared, so the current story is still
  // recognised if its file has vanished from the disk.
  if (isCurrent(existing.empty() ? path : existing)) {
    p_.prompter.error("Can't restore current story file. Close the story first.");
    return 0;
  }
  if (existing.empty()) {
    p_.prompter.error(withName("Can't find story file '%s'", upperCase(splitPath(path).base)));
    return 0;
  }
  const std::string base = upperCase(splitPath(existing).base);
  if (p_.prompter.confirm(withName("Are you sure you want to restore story '%s' from its backups?",
                                   base)) != Answer::Yes)
    return 0;
  switch (db::restoreFromBackups(p_.databases.fileSystem(), p_.copier, existing)) {
    case db::RestoreResult::kRestored:
      return 1;
    case db::RestoreResult::kNoBackups:
      p_.prompter.error(withName("No backups exist for story file '%s'", base));
      return 0;
    case db::RestoreResult::kCopyFailed:
      return 0;
  }
  return 0;
}

// Returns the name as found on disk, which copyStoryTo then takes as its source.
std::optional<std::string> StoryFiles::checkCopySource(const std::string& name) {
  const std::string path = forceExtension(name, "sto");
  const std::string existing = findExisting(path);
  if (isCurrent(existing.empty() ? path : existing)) {
    p_.prompter.error("Can't copy current story file. Close the story first.");
    return std::nullopt;
  }
  if (existing.empty()) {
    p_.prompter.error(withName("Can't find story file '%s'", upperCase(splitPath(path).base)));
    return std::nullopt;
  }
  return existing;
}

int StoryFiles::copyStoryTo(const std::string& source, const std::string& destination) {
  const std::string target = forceExtension(destination, "STO");
  if (isCurrent(target)) {
    p_.prompter.error("Can't copy to current story file name.");
    return 0;
  }
  // Must come before the deletion below: with the target equal to the source, overwriting would
  // delete the very files to be copied.
  if (sameStoryName(target, source)) {
    p_.prompter.error("Can't copy to same name.");
    return 0;
  }
  const std::string existing = findExisting(target);
  if (!existing.empty()) {
    if (p_.prompter.confirm(shownName(existing) + " already exists.  OVERWRITE?") != Answer::Yes)
      return 0;
    (void)deleteFileSet(p_.progress, existing);
  }
  std::vector<std::string> made;
  if (copyFileSet(p_.copier, source, target, &made)) return 1;
  for (const std::string& file : made) std::remove(file.c_str());  // no half a story
  return 0;
}

std::optional<std::string> StoryFiles::checkRenameSource(const std::string& name) {
  const std::string path = forceExtension(name, "sto");
  const std::string existing = findExisting(path);
  if (existing.empty()) {
    p_.prompter.error(withName("Can't find story file '%s'", upperCase(splitPath(path).base)));
    return std::nullopt;
  }
  // The open story is refused because path_ and the database would go on using the old name.
  if (isCurrent(existing)) {
    p_.prompter.error("Can't rename current story file. Use 'Save as' or close the story first.");
    return std::nullopt;
  }
  return existing;
}

int StoryFiles::renameStoryTo(const std::string& source, const std::string& destination) {
  // A new name is a name, not a move: the story stays in its directory, and a name typed
  // with another directory is refused rather than quietly put beside the old one.
  const std::string directory = splitPath(source).directory;
  // Both directories are brought to normal form before they are compared, so another spelling of
  // the same folder passes. A name without a slash skips the test.
  if (destination.find('/') != std::string::npos &&
      normalDirectory(splitPath(destination).directory) != normalDirectory(directory)) {
    p_.prompter.error(
        "A story is renamed in its own folder. Use 'Save as' or copy it to put it in another.");
    return 0;
  }
  // Only the base of the typed name is used: "new" typed for "/s/old.sto" gives new.sto in "/s".
  const std::string target =
      joinPath(directory, splitPath(forceExtension(destination, "STO")).base, "sto");
  if (sameStoryName(target, source)) {
    p_.prompter.error("Renaming to the same name.");
    return 0;
  }
  if (isCurrent(target)) {
    p_.prompter.error("Can't use current story file name.");
    return 0;
  }
  const std::string existing = findExisting(target);
  if (!existing.empty()) {
    if (p_.prompter.confirm(withName("Story '%s' already exists. Overwrite?",
                                     upperCase(splitPath(existing).base))) != Answer::Yes)
      return 0;
    (void)deleteFileSet(p_.progress, existing);
  }
  return renameFileSet(p_.progress, source, target) ? 1 : 0;
}

}  // namespace quill
