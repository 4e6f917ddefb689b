// Adding, renaming and deleting a story's characters while keeping their lists, names,
// profiles, QuickCheck pairs and the answers about them consistent. Used by the roster, the
// question windows (default characters), QuickCheck and the character bank.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/ports.h"
#include "db/record_store.h"
#include "questions/catalogue.h"
#include "questions/session_context.h"
#include "questions/story_state.h"

namespace quill::story {

// One of the four character types: the question that lists them and the texts that go with it.
struct CharacterType {
  int question;
  std::string_view longName;
  std::string_view shortName;
  std::string_view defaultName;
  std::string_view dialogPrefix;    // dialog-file line before the name
  std::string_view defaultMessage;  // shown when the default character is added
};

// The four types in table order (protagonists, antagonists, love interests, additional).
std::span<const CharacterType> characterTypes();
// The type listed by question q; null for any other question.
const CharacterType* characterTypeOf(int q);
// The type whose long name equals name exactly; null when none does.
const CharacterType* characterTypeNamed(std::string_view name);

// A character as the roster lists it.
struct Character {
  int question = 0;  // its type
  std::uint32_t pointId = 0;
  std::string name;
  bool operator==(const Character&) const = default;
};

class CharacterOperations final : public questions::CharacterMaker {
 public:
  // Everything passed outlives the object.
  CharacterOperations(db::DatabaseSet& set, questions::QuestionCatalogue& catalogue,
                      questions::StoryState& story, Notices& notices, Prompter& prompter)
      : set_(set), catalogue_(catalogue), story_(story), notices_(notices), prompter_(prompter) {}

  // AddCharacter: puts id into the type's list at position (-1 appends), marks the type's
  // question answered, writes the name, logs it to the dialog file, rewrites the save block,
  // creates the empty profile and the QuickCheck pairs, and sends notice 248. False (and the
  // writer told why) when the list is full, id does not fit an answer key or a write failed.
  bool addCharacter(int position, int typeQuestion, std::string_view name,
                    std::uint32_t id) override;
  // AddDefaultCharacter: the type's default character at place 0 with the next identifier,
  // and the type's information message. The new identifier, or 0.
  std::uint32_t addDefaultCharacter(int typeQuestion) override;

  // New character from the roster: trailing white space cut, blank and duplicate names
  // refused, the type found by its long name, then added at the end; notice 242 and the
  // answered flags refreshed. The new identifier, or 0 when nothing was added.
  std::uint32_t newCharacter(std::string_view name, std::string_view typeLongName);
  // Renames character id of type typeQuestion. Refuses a blank name and any name equal, case
  // ignored, to a character's name (its own included). True when renamed (notice 242 sent).
  bool renameCharacter(std::uint32_t id, int typeQuestion, std::string_view oldName,
                       std::string_view newName);
  // Asks, then deletes character id of type typeQuestion with its profile, QuickCheck pairs,
  // answers and follow-ups about it; rebuilds the type's list (removing it and its marker
  // answer when empty), refreshes the answered flags and sends notice 242. True when deleted.
  bool deleteCharacter(std::uint32_t id, int typeQuestion, std::string_view name);

  // Every character of the story: types in table order, each in its list order. Identifiers
  // whose name record is missing are skipped.
  std::vector<Character> characters() const;
  // True when some character's name equals name without regard to ASCII case.
  bool nameTaken(std::string_view name) const;

 private:
  void failed(const char* what, int code);
  // Takes the story's next point ID and adds the character under it: the ID, or 0 after the
  // writer was told why not.
  std::uint32_t addWithNextId(int position, int typeQuestion, std::string_view name);

  db::DatabaseSet& set_;
  questions::QuestionCatalogue& catalogue_;
  questions::StoryState& story_;
  Notices& notices_;
  Prompter& prompter_;
};

}  // namespace quill::story
