// The character bank's files and characters.
#include "story/character_bank.h"

#include <algorithm>

#include "db/index_checker.h"
#include "db/story_operations.h"
#include "db/story_records.h"
#include "questions/placeholders.h"
#include "story/character_names.h"
#include "story/profile_copy.h"

namespace quill::story {
namespace {

// Keeps reusable characters in a database of their own and copies them to and from the open story.
// Opening or creating a bank sets the path and the next ID, and the operations on characters
// refuse to run until a bank is open. New characters pass through a name check and then
// makeCharacter, which writes the name, the empty profile and the advanced counter, and undoes
// them if a step fails. Copies start from such an empty profile and fill it from the other
// database.
constexpr std::uint16_t kBankKind = 3;
constexpr std::uint16_t kStoryKind = 1;
constexpr std::uint16_t kRevealsKind = 2;

}  // namespace

std::string bankOpenErrorMessage(const std::string& path) {
  return "Error opening Character Bank - '" + path + "'.";
}

Outcome CharacterBank::refuseStoryData(const std::string& path) const {
  db::FileSystem& fs = set_.fileSystem();
  const std::string data = db::storySibling(fs, path, "dat");
  std::string story;
  for (const char* ext : {"sto", "rev"}) {
    const std::string sibling = db::storySibling(fs, path, ext);
    if (fs.exists(sibling)) story = sibling;
  }
  // Without such a sibling, the open story may still use this data file, so its data path is
  // compared as well.
  if (story.empty() && set_.isOpen(db::kStoryDb) && set_.slot(db::kStoryDb).dataPath() == data) {
    story = set_.slot(db::kStoryDb).path();
  }
  if (story.empty()) return Outcome::done();
  return Outcome::failed("Character Bank '" + fileName(path) + "' not used: its data file '" +
                         fileName(data) + "' belongs to the story '" + fileName(story) +
                         "'. Please choose another name.");
}

void CharacterBank::close() {
  // Each change reached the bank's files as it was made; closing only lets them go.
  if (set_.isOpen(db::kBankDb)) (void)set_.close(db::kBankDb, false);
  path_.clear();
  nextId_ = 1;
}

Outcome CharacterBank::create(const std::string& path) {
  // The open bank is closed before any check, so even a refused creation leaves no bank open.
  close();
  db::FileSystem& fs = set_.fileSystem();
  // The name is resolved without regard to case first, so an existing file whose name differs only
  // in case also counts as taken.
  if (fs.exists(db::resolveCaseInsensitive(fs, path))) {
    return Outcome::failed(fileExistsMessage(path));
  }
  if (Outcome refused = refuseStoryData(path); !refused.ok) return refused;
  // Creating the bank would empty a data file that is there already.
  const std::string data = db::storySibling(fs, path, "dat");
  if (fs.exists(data)) return Outcome::failed(fileExistsMessage(data));
  // The files of a bank whose making failed, which the caller tells; what stays is empty.
  const auto discard = [&] {
    (void)fs.remove(path);
    (void)fs.remove(data);
  };
  if (set_.create(db::kBankDb, path, false) != db::kDone) {
    // Both names were found free above, so discard removes only what this attempt made.
    discard();
    return Outcome::failed(bankOpenErrorMessage(path));
  }
  saveBlock_.initialise(kBankKind, 0, clock_.now());
  if (saveBlock_.add() != db::kDone) {
    (void)set_.close(db::kBankDb, false);
    discard();
    return Outcome::failed(bankOpenErrorMessage(path));
  }
  // The path and counter are set only after the save block is stored; a failed creation leaves
  // them as close() reset them.
  path_ = path;
  nextId_ = 1;
  return Outcome::done();
}

Outcome CharacterBank::open(const std::string& path) {
  close();
  db::FileSystem& fs = set_.fileSystem();
  const std::string index = db::resolveCaseInsensitive(fs, path);
  if (!fs.exists(index)) return Outcome::failed(bankOpenErrorMessage(path));
  if (Outcome refused = refuseStoryData(index); !refused.ok) return refused;
  const std::string data = db::storySibling(fs, index, "dat");
  // The check gets an empty data path when there is no data file beside the index.
  const db::IndexCheck check = db::checkIndexFile(fs, index, fs.exists(data) ? data : "");
  if (!check.ok()) {
    return Outcome::failed(bankOpenErrorMessage(path) +
                           " Its index is damaged: " + check.problems.front());
  }
  if (set_.open(db::kBankDb, index, false, false) != db::kDone) {
    return Outcome::failed(bankOpenErrorMessage(path));
  }
  std::uint32_t counter = 1;
  const int read = saveBlock_.read();
  if (read == db::kDone) {
    const std::uint16_t kind = saveBlock_.u16At(db::SaveBlockRecord::kFileKindAt);
    // Only the two story kinds are turned away; a save block with any other kind value is accepted
    // as a bank.
    if (kind == kStoryKind || kind == kRevealsKind) {
      (void)set_.close(db::kBankDb, false);
      return Outcome::failed("'" + fileName(index) + "' is a story, not a Character Bank.");
    }
    counter = saveBlock_.u32At(db::SaveBlockRecord::kNextPointIdAt);
  } else if (read == db::kNoSuchRecord) {
    saveBlock_.initialise(kBankKind, 0, clock_.now());  // written with the first new character
  } else {
    (void)set_.close(db::kBankDb, false);
    return Outcome::failed(bankOpenErrorMessage(path));
  }
  // A counter behind the stored IDs (a crash between a character and its save block) would
  // hand out an ID twice.
  db::PointRecord walk(set_, db::kBankDb);
  for (int found = walk.seek(0); found; found = walk.seekNext(0)) {
    // With a stored counter of 5 and characters 3 and 7, ID 3 changes nothing and ID 7 raises the
    // counter to 8.
    if (walk.pointId >= counter) counter = walk.pointId + 1;
  }
  path_ = index;
  nextId_ = std::max<std::uint32_t>(counter, 1);
  return Outcome::done();
}

Outcome CharacterBank::reopen() {
  if (path_.empty()) return Outcome::failed(kNoBankOpenMessage);
  // A copy is needed because open() takes a reference and close() clears path_ before open() has
  // used it.
  const std::string path = path_;
  return open(path);
}

Outcome CharacterBank::saveAs(const std::string& newPath, db::FileCopier& copier) {
  if (!isOpen()) return Outcome::failed(kNoBankOpenMessage);
  db::FileSystem& fs = set_.fileSystem();
  const std::string newData = db::storySibling(fs, newPath, "dat");
  for (const std::string& file : {db::resolveCaseInsensitive(fs, newPath), newData}) {
    if (fs.exists(file)) return Outcome::failed(fileExistsMessage(file));
  }
  if (Outcome refused = refuseStoryData(newPath); !refused.ok) return refused;
  // The counter is written before the files are copied, so the copy starts with the same next ID
  // as this bank.
  if (Outcome stored = storeSaveBlock(); !stored.ok) return stored;
  // Kept for the way back, since opening the copy closes this bank and clears path_.
  const std::string oldPath = path_;
  const bool copied = db::copyStoryFiles(set_, copier, db::kBankDb, newPath, false) == 1;
  // The empty message marks a failed copy that has no reason of its own to add to the text built
  // below.
  Outcome opened = copied ? open(newPath) : Outcome::failed("");
  if (opened.ok) return opened;
  // The copy under the new name failed and is told below; the old bank is untouched.
  (void)fs.remove(newPath);
  (void)fs.remove(newData);
  const Outcome back = open(oldPath);
  std::string message = "The Character Bank was not saved as '" + fileName(newPath) + "'.";
  if (!opened.message.empty()) message += " " + opened.message;
  if (!back.ok) message += " " + back.message;
  return Outcome::failed(message);
}

Outcome CharacterBank::storeSaveBlock() {
  saveBlock_.setU32At(db::SaveBlockRecord::kNextPointIdAt, nextId_);
  int code = saveBlock_.update();
  // A bank opened without a save block has no record to update, so the first store adds it.
  if (code == db::kNoSuchRecord) code = saveBlock_.add();
  if (code == db::kDone) return Outcome::done();
  return Outcome::failed(writeErrorMessage(code, "saving the Character Bank's point counter."));
}

std::vector<BankCharacter> CharacterBank::characters() const {
  std::vector<BankCharacter> all;
  if (!isOpen()) return all;
  db::PointRecord walk(set_, db::kBankDb);
  for (int found = walk.seek(0); found; found = walk.seekNext(0)) {
    // The name is read through a second record, which leaves the walking record as it was for
    // seekNext.
    db::PointRecord one(set_, db::kBankDb);
    one.pointId = walk.pointId;
    if (one.read() == db::kDone) all.push_back({one.pointId, std::move(one.text)});
  }
  // The sort is stable, so names that compare equal keep the order of the walk.
  std::stable_sort(all.begin(), all.end(), [](const BankCharacter& a, const BankCharacter& b) {
    return compareNames(a.name, b.name) < 0;
  });
  return all;
}

std::vector<std::string> CharacterBank::names() const {
  std::vector<std::string> out;
  for (BankCharacter& c : characters()) out.push_back(std::move(c.name));
  return out;
}

void CharacterBank::forget(std::uint32_t id) {
  db::PointRecord point(set_, db::kBankDb);
  point.pointId = id;
  // This undoes a step that failed and was told: a character that stays shows in the bank,
  // where the writer can delete it.
  if (point.seek(point.fullKeyLevel()) == 1) (void)point.remove();
  (void)db::removeProfile(set_, id, db::kBankDb);
}

Added CharacterBank::makeCharacter(const std::string& name) {
  const std::uint32_t id = nextId_;
  // Adding 1 to 4294967295 wraps to 0, and 0 is the ID that stands for failure in the results, so
  // it is not given out.
  if (id == 0) return {0, "This Character Bank can take no more characters."};
  int code = db::writePointText(set_, id, name, db::kBankDb);
  if (code == db::kDone) code = db::createProfile(set_, id, db::kBankDb);
  if (code != db::kDone) {
    // Either write may have failed, so forget() tries to remove both the name and the profile
    // parts.
    forget(id);
    return {0, writeErrorMessage(
                   code, "adding '" + questions::messageName(name) + "' to the Character Bank.")};
  }
  // Advanced before the store because storeSaveBlock() writes nextId_. With 7 as the new ID, 8 is
  // stored; if that fails, nextId_ goes back to 7 and character 7 is removed.
  nextId_ = id + 1;
  if (Outcome stored = storeSaveBlock(); !stored.ok) {
    nextId_ = id;
    forget(id);
    return {0, stored.message};
  }
  return {id, {}};
}

Added CharacterBank::add(std::string_view typed) {
  if (!isOpen()) return {0, kNoBankOpenMessage};
  const NameCheck check = checkName(typed, names(), true);
  if (!check.ok()) return {0, check.message};
  // The name passed on is the one the check returned, not the text as typed.
  return makeCharacter(check.name);
}

Outcome CharacterBank::rename(std::uint32_t id, std::string_view oldName,
                              std::string_view newName) {
  if (!isOpen()) return Outcome::failed(kNoBankOpenMessage);
  const NameCheck check = checkName(newName, names(), false);
  if (!check.ok()) return Outcome::failed(check.message);
  db::PointRecord point(set_, db::kBankDb);
  point.pointId = id;
  // The record must exist already, because writePointText is also how a new character's name is
  // made. A missing record and a failed write give the same message.
  if (point.seek(point.fullKeyLevel()) != 1 ||
      db::writePointText(set_, id, check.name, db::kBankDb) != db::kDone) {
    return Outcome::failed("Error renaming character name: '" + questions::messageName(oldName) +
                           "'");
  }
  return Outcome::done();
}

Outcome CharacterBank::remove(std::uint32_t id, std::string_view name) {
  if (!isOpen()) return Outcome::failed(kNoBankOpenMessage);
  db::PointRecord point(set_, db::kBankDb);
  point.pointId = id;
  if (point.seek(point.fullKeyLevel()) != 1) {
    return Outcome::failed("Error deleting '" + questions::messageName(name) +
                           "'. PointRecord ID " + std::to_string(id) + " not found");
  }
  // The name goes first: if its removal fails, the profile has not been touched and the character
  // is still whole.
  if (int code = point.remove(); code != db::kDone) {
    return Outcome::failed(
        writeErrorMessage(code, "deleting '" + questions::messageName(name) + "'."));
  }
  // The name is gone, so the character is; profile parts left by a failed removal are unseen.
  if (int code = db::removeProfile(set_, id, db::kBankDb); code != db::kDone) {
    return Outcome::failed(
        writeErrorMessage(code, "removing the profile of '" + questions::messageName(name) + "'."));
  }
  return Outcome::done();
}

Added CharacterBank::copyFromStory(std::uint32_t storyId, std::string_view typed) {
  if (!isOpen()) return {0, kNoBankOpenMessage};
  if (!set_.isOpen(db::kStoryDb)) return {0, kNoStoryOpenMessage};
  const NameCheck check = checkName(typed, names(), true);
  if (!check.ok()) return {0, check.message};
  Added made = makeCharacter(check.name);
  if (!made.ok()) return made;
  const Outcome copied =
      copyProfile(set_, {db::kStoryDb, storyId}, {db::kBankDb, made.id}, MissingPart::kCreate);
  if (!copied.ok) {
    // The counter was already stored, so the ID is not used again: if character 7 is undone here,
    // the next one gets 8.
    forget(made.id);
    return {0, copied.message};
  }
  return made;
}

Added CharacterBank::copyToStory(CharacterOperations& story, std::uint32_t bankId,
                                 std::string_view typed, std::string_view typeLongName) {
  if (!isOpen()) return {0, kNoBankOpenMessage};
  if (!set_.isOpen(db::kStoryDb)) return {0, kNoStoryOpenMessage};
  const std::uint32_t id = story.newCharacter(typed, typeLongName);
  // The refusal has been told by the story's own operations, so the message stays empty and the
  // writer is not told twice.
  if (id == 0) return {0, {}};
  const Outcome copied =
      copyProfile(set_, {db::kBankDb, bankId}, {db::kStoryDb, id}, MissingPart::kCreate);
  // The ID is returned even when the profile copy failed, so a caller must look at the message as
  // well as the ID.
  return {id, copied.message};
}

}  // namespace quill::story
