// What the exports and the story search read besides the answers: the entries of the
// character and act lists with their texts, the filled fields of a character's profile, and
// the short names and places that tell the writer which character or plot point an answer is
// about.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "db/record_store.h"
#include "story/profile_fields.h"

namespace quill::analysis {

// The list questions in the order the story shows them.
inline constexpr std::array<int, 4> kCharacterListQuestions = {16, 26, 34, 36};
inline constexpr std::array<int, 4> kActListQuestions = {39, 45, 51, 54};

// One entry of a character or act list.
struct ListedPoint {
  std::uint32_t id = 0;
  std::string text;  // as stored; empty when the entry's text cannot be read
};

// The entries of list question q in list order; none when the list is missing.
std::vector<ListedPoint> listedPoints(db::DatabaseSet& set, int q);

struct FilledField {
  const story::ProfileField* field = nullptr;
  std::string text;  // as stored, never empty
};

struct CharacterProfile {
  std::vector<FilledField> fields;   // in table order
  std::vector<int> unreadableParts;  // parts (1..5) that could not be read
};

// The filled fields of character id's profile. A missing part holds nothing; a part that
// cannot be read is named in unreadableParts and contributes nothing.
CharacterProfile readProfile(db::DatabaseSet& set, std::uint32_t id);

// What the writer is told about a profile part that cannot be read.
std::string profileReadError(std::uint32_t id, int part);

// A field label without its closing colon ("Hair:" -> "Hair").
std::string_view fieldName(const story::ProfileField& field);

// The first paragraph of a stored text as one line, cut to about 40 characters with "..."
// when longer: how a character or plot point is named in a place.
std::string shortName(std::string_view stored);

// Names the places of answers: the question's title with the character or plot point the
// answer is about ("Protag - Goal: Vera", "Protag/Antag - Rivalry: Marco / Vera"). Keeps the
// lists it has read, so it must not outlive a change of the story.
class AnswerPlaces {
 public:
  explicit AnswerPlaces(db::DatabaseSet& set) : set_(set) {}

  // The place of answer (q, firstId, secondId). A question asked per entry names the
  // entries its qualifiers point at; a qualifier whose entry is gone is left out.
  std::string label(int q, std::int16_t firstId, std::int16_t secondId);
  // The short name of the entry of list listQ whose identifier's low 16 bits are qualifier;
  // empty when there is none.
  std::string entryName(int listQ, std::int16_t qualifier);

 private:
  db::DatabaseSet& set_;
  std::map<int, std::vector<ListedPoint>> lists_;
};

}  // namespace quill::analysis
