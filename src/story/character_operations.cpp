// Character operations over the story's records.
#include "story/character_operations.h"

#include <array>
#include <cstdio>

#include "base/notice_numbers.h"
#include "db/story_operations.h"
#include "db/story_records.h"
#include "questions/placeholders.h"

namespace quill::story {
namespace {

using questions::messageName;

// Keeps the records that make up a character in step: the type's list, which decides who exists,
// the name stored under the point ID, the marker answer, the profile and the pair ratings.
// newCharacter and addDefaultCharacter both go through addWithNextId to addCharacter, which does
// the storing; deleteCharacter takes the ID out of the list before it removes the rest. Names are
// checked against characters(), which reads the records afresh at each call, so no copy is held
// here that could go stale. Messages go to the prompter, and other windows learn of changes
// through notices.
constexpr std::array<CharacterType, 4> kTypes = {{
    {16, "Protagonist", "Prot", "Default Protagonist", "New Protagonist: ",
     "A default Protagonist has been added. Use the character menu or Protagonist question to "
     "change the name."},
    {26, "Antagonist", "Antg", "Default Antagonist", "New Antagonist: ",
     "A default Antagonist has been added. Use the character menu or Antagonist question to "
     "change the name."},
    {34, "Love Interest", "Love", "Default Love Interest", "New Love Interest: ",
     "A default Love Interest has been added. Use the character menu or Love Interest question "
     "to change the name."},
    {36, "Additional Char", "Addl", "Default Additional Character", "New Additional Character: ",
     "A default Additional Character has been added. Use the character menu or Additional "
     "Character question to change the name."},
}};

constexpr const char* kBlankName = "Blank character name ignored.";

// Comparing the lengths first is enough to rule names out, because folding ASCII case does not
// change a length.
bool sameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

std::string duplicateMessage(std::string_view name) {
  return "Duplicate name '" + messageName(name) + "' not allowed.";
}

}  // namespace

std::span<const CharacterType> characterTypes() { return kTypes; }

// The result points into the constant table, so it stays valid for the whole run and must not be
// freed.
const CharacterType* characterTypeOf(int q) {
  for (const CharacterType& type : kTypes) {
    if (type.question == q) return &type;
  }
  return nullptr;
}

const CharacterType* characterTypeNamed(std::string_view name) {
  for (const CharacterType& type : kTypes) {
    if (type.longName == name) return &type;
  }
  return nullptr;
}

void CharacterOperations::failed(const char* what, int code) {
  prompter_.error(std::string(what) + " (error " + std::to_string(code) + ")");
}

bool CharacterOperations::addCharacter(int position, int typeQuestion, std::string_view name,
                                       std::uint32_t id) {
  const CharacterType* type = characterTypeOf(typeQuestion);
  // An unknown type is refused without a message, while the failures below do tell the writer.
  if (type == nullptr) return false;
  // Zero cannot be an ID, because the methods that return a new identifier use it to mean that
  // nothing was added.
  if (id == 0 || id > db::kMaxStoryPointId) {
    prompter_.error(db::kPointIdLimitMessage);
    return false;
  }
  db::PointListRecord list(set_);
  list.question = static_cast<std::int16_t>(typeQuestion);
  const int read = list.read();
  if (read == db::kDone && list.count >= db::kMaxListEntries) {
    prompter_.error(db::maximumEntriesMessage(std::string(questions::questionTitle(typeQuestion))));
    return false;
  }
  // A missing list record is accepted, as the type may have no characters yet; other read errors
  // stop the work before anything is written.
  if (read != db::kDone && read != db::kNoSuchRecord) {
    failed("Error reading the character list", read);
    return false;
  }
  const std::string text(name);
  // The marker and the name are written before the list takes the ID, so a failure here does not
  // leave the list naming a character without a name.
  int code = db::markListAnswered(set_, typeQuestion);
  if (code == db::kDone) code = db::writePointText(set_, id, text);
  if (code != db::kDone) {
    failed("Error adding character", code);
    return false;
  }
  questions::logToDialog(set_, {std::string(type->dialogPrefix) + text});
  if (db::insertIntoList(set_, typeQuestion, id, position, code) != db::ListInsert::kInserted) {
    failed("Error adding character", code);
    return false;
  }
  // From here on the character is in its list and counts as added: a failure in one of the
  // remaining steps is reported, but the later steps still run and the result stays true.
  code = story_.storeSaveBlock();
  if (code != db::kDone) failed("Error saving the story's point counter", code);
  code = db::createProfile(set_, id);
  if (code != db::kDone) failed("Error creating the character's profile", code);
  if (db::createPairRatings(set_, typeQuestion, id) == 0) {
    failed("Error creating the QuickCheck ratings", db::kNoSuchRecord);
  }
  notices_.notify(notice::CharacterListChanged, typeQuestion);
  return true;
}

std::uint32_t CharacterOperations::addWithNextId(int position, int typeQuestion,
                                                 std::string_view name) {
  // Peeks before taking, so that a refusal at the limit uses up no identifier. One that is taken
  // and then refused by addCharacter is not handed back.
  if (!db::storyPointIdAvailable(story_.peekPointId())) {
    prompter_.error(db::kPointIdLimitMessage);
    return 0;
  }
  const std::uint32_t id = story_.takePointId();
  return addCharacter(position, typeQuestion, name, id) ? id : 0;
}

std::uint32_t CharacterOperations::addDefaultCharacter(int typeQuestion) {
  const CharacterType* type = characterTypeOf(typeQuestion);
  if (type == nullptr) return 0;
  const std::uint32_t id = addWithNextId(0, typeQuestion, type->defaultName);
  // Shown on success alone, since the calls above have already reported their own failures.
  if (id != 0) prompter_.info(type->defaultMessage);
  return id;
}

std::uint32_t CharacterOperations::newCharacter(std::string_view name,
                                                std::string_view typeLongName) {
  std::string clean(name);
  // Cut before both checks, so "Ann " is refused when "Ann" exists, and the cut form is the one
  // stored.
  questions::trimTrailingSpace(clean);
  if (clean.empty()) {
    prompter_.error(kBlankName);
    return 0;
  }
  if (nameTaken(clean)) {
    prompter_.error(duplicateMessage(clean));
    return 0;
  }
  const CharacterType* type = characterTypeNamed(typeLongName);
  if (type == nullptr) return 0;
  const std::uint32_t id = addWithNextId(-1, type->question, clean);
  if (id == 0) return 0;
  // Comes on top of the CharacterListChanged notice that addCharacter has already sent.
  notices_.notify(notice::AnswerChangedToo, type->question);
  questions::refreshAnsweredFlags(set_, catalogue_, notices_);
  return id;
}

bool CharacterOperations::renameCharacter(std::uint32_t id, int typeQuestion,
                                          std::string_view oldName, std::string_view newName) {
  if (newName.empty()) {
    prompter_.error(kBlankName);
    return false;
  }
  // The character being renamed is among those searched, so changing case alone, as from "ann" to
  // "Ann", is refused as a duplicate.
  if (nameTaken(newName)) {
    prompter_.error(duplicateMessage(newName));
    return false;
  }
  db::PointRecord point(set_);
  point.pointId = id;
  // The seek comes first and the || stops there on failure, so an unknown id does not get a new
  // name record through writePointText.
  if (point.seek(point.fullKeyLevel()) != 1 ||
      db::writePointText(set_, id, std::string(newName)) != db::kDone) {
    prompter_.error("Error renaming character name: '" + messageName(oldName) + "'");
    return false;
  }
  notices_.notify(notice::AnswerChangedToo, typeQuestion);
  return true;
}

bool CharacterOperations::deleteCharacter(std::uint32_t id, int typeQuestion,
                                          std::string_view name) {
  if (characterTypeOf(typeQuestion) == nullptr) return false;
  // Asked before any record is touched; an answer other than Yes ends the call with nothing
  // changed and no message.
  if (prompter_.confirm("Are you sure you want to delete character '" + messageName(name) + "'?") !=
      Answer::Yes) {
    return false;
  }
  db::PointRecord point(set_);
  point.pointId = id;
  // Found before the list is changed, so a missing record is reported while the list is still as
  // it was.
  if (point.seek(point.fullKeyLevel()) != 1) {
    prompter_.error("Error deleting '" + messageName(name) + "'. PointRecord ID " +
                    std::to_string(id) + " not found");
    return false;
  }
  // The list decides who the story's characters are: it is rewritten first, and a failure
  // leaves the character whole.
  db::PointListRecord list(set_);
  list.question = static_cast<std::int16_t>(typeQuestion);
  if (list.read() == db::kDone) {
    // Repeats until the ID is no longer found, so a list of 7, 9, 7 loses both entries when 7 is
    // deleted and is updated as 9 alone. A list of just 7 ends up empty, and its record is removed
    // instead.
    while (list.removeId(id)) {
    }
    const int code = list.count > 0 ? list.update() : list.remove();
    if (code != db::kDone) {
      prompter_.error("Error (" + std::to_string(code) + ") deleting '" + messageName(name) + "'.");
      return false;
    }
    if (list.count > 0) {
      // A marker that could not be written only shows the question as unanswered.
      (void)db::markListAnswered(set_, typeQuestion);
    } else {
      db::QuestionAnswerRecord marker(set_);
      marker.question = static_cast<std::int16_t>(typeQuestion);
      // A marker left for an empty list only shows the question as answered.
      if (marker.seek(marker.fullKeyLevel()) == 1) (void)marker.remove();
    }
  }
  // What a removal leaves behind belongs to a character no list names, whose identifier is
  // never given again: it is never shown.
  (void)point.remove();
  (void)db::removeProfile(set_, id);
  (void)db::removePairRatings(set_, typeQuestion, id);
  (void)db::discardAnswersAbout(set_, static_cast<std::int16_t>(id & 0xFFFF), 0);
  // Run after the removals, so that the flags are worked out from the records as they now stand.
  questions::refreshAnsweredFlags(set_, catalogue_, notices_);
  notices_.notify(notice::AnswerChangedToo, typeQuestion);
  return true;
}

std::vector<Character> CharacterOperations::characters() const {
  std::vector<Character> all;
  for (const CharacterType& type : kTypes) {
    db::PointListRecord list(set_);
    list.question = static_cast<std::int16_t>(type.question);
    // A type whose list cannot be read adds nothing, and the types after it are still gathered.
    if (list.read() != db::kDone) continue;
    for (int i = 0; i < list.count; ++i) {
      db::PointRecord point(set_);
      point.pointId = list.ids[i];
      if (point.read() != db::kDone) continue;
      // Moving the text out is fine because point is discarded at the end of this pass.
      all.push_back({type.question, list.ids[i], std::move(point.text)});
    }
  }
  return all;
}

bool CharacterOperations::nameTaken(std::string_view name) const {
  for (const Character& c : characters()) {
    if (sameIgnoringCase(c.name, name)) return true;
  }
  return false;
}

}  // namespace quill::story
