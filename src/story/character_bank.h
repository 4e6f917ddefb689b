// A character bank: a database of reusable characters with their profiles, kept apart from any
// story in database slot 1, and the copies of characters between a bank and the story.
//
// A bank NAME.cbk is an index with its data file NAME.dat beside it and no dialog file. It holds
// one PointRecord (the name) and five ProfilePartRecords per character, and a SaveBlockRecord
// whose next-point-ID counter gives the bank's own IDs (file kind 3). It has no point lists, no
// answers and no character types.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/ports.h"
#include "db/record_store.h"
#include "db/story_files.h"
#include "story/character_operations.h"
#include "story/outcome.h"

namespace quill::story {

struct BankCharacter {
  std::uint32_t pointId = 0;
  std::string name;
  bool operator==(const BankCharacter&) const = default;
};

inline constexpr const char* kNoBankCharactersMessage = "No Characters in Character Bank.";
inline constexpr const char* kNoStoryOpenMessage = "No story file open";
inline constexpr const char* kNoBankOpenMessage =
    "No Character Bank is open. Open or create one first.";

// "Error opening Character Bank - '<path>'."
std::string bankOpenErrorMessage(const std::string& path);

class CharacterBank {
 public:
  // set and clock outlive the bank. The bank uses slot db::kBankDb of set.
  CharacterBank(db::DatabaseSet& set, const Clock& clock) : set_(set), clock_(clock) {}
  ~CharacterBank() { close(); }
  CharacterBank(const CharacterBank&) = delete;
  CharacterBank& operator=(const CharacterBank&) = delete;

  bool isOpen() const { return set_.isOpen(db::kBankDb); }
  // The open bank's index path; "" when none is open.
  const std::string& path() const { return path_; }

  // Creates the bank at path (its index) with NAME.dat beside it and its save block (version
  // 30, counter 1, kind 3), after closing the open bank. Refused when path or NAME.dat already
  // exist, naming a story's data file as such when a NAME.sto or NAME.rev is beside it. A
  // failure removes whatever it created and leaves no bank open.
  Outcome create(const std::string& path);
  // Opens the existing bank at path after closing the open one, once its index passes the
  // structural check. Refused as create is for a story's data file, and for a story or Reveals
  // file opened as a bank. The counter is kept past every stored ID.
  Outcome open(const std::string& path);
  // Closes and opens the bank again, so that everything written is on disk.
  Outcome reopen();
  // Writes the save block, copies the bank's files to newPath (its index; NAME.dat beside it)
  // and goes on with the copy as the open bank. Refused when newPath or its data file exist or
  // the data file belongs to a story. On failure the copies are removed and the old bank is
  // open again.
  Outcome saveAs(const std::string& newPath, db::FileCopier& copier);
  // Closes the open bank, if any.
  void close();

  // The bank's characters ordered by name without regard to ASCII case (equal names in ID
  // order). Names that cannot be read are left out.
  std::vector<BankCharacter> characters() const;
  // The ID the next bank character gets.
  std::uint32_t nextPointId() const { return nextId_; }

  // A new bank character named typed (trailing white space cut; blank, too long and duplicate
  // names among the bank's refused): its name, five empty profile parts and the advanced
  // counter, all or nothing.
  Added add(std::string_view typed);
  // Renames bank character id to newName as typed (blank and duplicates refused, its own name
  // in another case included).
  Outcome rename(std::uint32_t id, std::string_view oldName, std::string_view newName);
  // Removes bank character id with its five profile parts. The caller has asked
  // deleteCharacterQuestion(name) first.
  Outcome remove(std::uint32_t id, std::string_view name);

  // Copies story character storyId into the bank as typed (checked as for add), with a new
  // bank ID and the story's five profile parts. All or nothing.
  Added copyFromStory(std::uint32_t storyId, std::string_view typed);
  // Copies bank character bankId into the story as a new character of the type whose long name
  // is typeLongName, named typed, through the story's character operations (which check the
  // name among the story's characters and tell the writer when they refuse: 0 with no
  // message), then copies its five profile parts onto the new character's empty ones. A failed
  // profile copy leaves the new character with its empty profile and says so in the message.
  Added copyToStory(CharacterOperations& story, std::uint32_t bankId, std::string_view typed,
                    std::string_view typeLongName);

 private:
  std::vector<std::string> names() const;
  Outcome refuseStoryData(const std::string& path) const;
  Outcome storeSaveBlock();
  // Writes a new character's name and empty profile under the next ID; rolls back on failure.
  Added makeCharacter(const std::string& name);
  void forget(std::uint32_t id);

  db::DatabaseSet& set_;
  const Clock& clock_;
  std::string path_;
  std::uint32_t nextId_ = 1;
  db::SaveBlockRecord saveBlock_{set_, db::kBankDb};
};

}  // namespace quill::story
