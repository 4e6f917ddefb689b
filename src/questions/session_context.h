// What a question session works with: the story's records, the catalogue, the point counter,
// the character operations, the screen ports and the follow-up setting. Built once by the
// shell (or by a test) and shared by every question window; everything outlives the sessions.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/ports.h"
#include "db/record_store.h"
#include "questions/catalogue.h"
#include "questions/story_state.h"

namespace quill::questions {

// The character operations a session needs. The story module implements them; the question
// engine cannot depend on it directly.
class CharacterMaker {
 public:
  virtual ~CharacterMaker() = default;
  // Adds the default character of type typeQuestion (16, 26, 34, 36) at list place 0 with the
  // next point identifier and tells the writer so. The new identifier, or 0 when nothing was
  // added (the writer has been told why).
  virtual std::uint32_t addDefaultCharacter(int typeQuestion) = 0;
  // Adds a character of type typeQuestion named name with identifier id at list place
  // position (-1 appends). False when nothing was added (the writer has been told why).
  virtual bool addCharacter(int position, int typeQuestion, std::string_view name,
                            std::uint32_t id) = 0;
};

// The number of follow-up questions asked after an answer (0 to 3), kept in the save block.
class FollowUpCount {
 public:
  int value() const { return value_; }
  // Values outside 0..3 are ignored.
  void set(int n) {
    if (n >= 0 && n <= 3) value_ = n;
  }
  // None -> One -> Two -> Three -> None.
  void step() { value_ = (value_ + 1) % 4; }
  // The five characters that begin the menu item's text: "None ", "One  ", "Two  ", "Three".
  static std::string_view menuText(int n);

 private:
  int value_ = 1;
};

struct QuestionContext {
  db::DatabaseSet& databases;
  QuestionCatalogue& catalogue;
  StoryState& story;
  CharacterMaker& characters;
  Notices& notices;
  Prompter& prompter;
  ProgressLine& progress;
  RandomSource& random;
  FollowUpCount& followUps;
};

}  // namespace quill::questions
