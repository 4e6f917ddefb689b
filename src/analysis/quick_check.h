// The ratings behind QuickCheck: the story's protagonists and antagonists, the ring of rating
// entries over every pair and scale, and reading and saving the pairs' QuickCheckRecords. The
// rating dialog steps through the ring; the summary and the report read it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/quick_check_texts.h"
#include "base/ports.h"
#include "db/record_store.h"
#include "questions/session_context.h"

namespace quill::analysis {

inline constexpr int kMinRating = 0;
inline constexpr int kMaxRating = 100;
inline constexpr int kStartRating = 50;
inline constexpr std::uint32_t kSubstituteId = 999;
inline constexpr std::size_t kRatedNameLimit = 49;

// A protagonist or antagonist as QuickCheck lists it (the name cut to 49 bytes).
struct RatedCharacter {
  std::uint32_t id = 0;
  std::string name;
};

// One scale of one pair.
struct RatingEntry {
  int scale = 0;         // index into quickCheckScales()
  std::string question;  // the scale's question with names and title filled in
  std::uint32_t protagonistId = 0;
  std::uint32_t antagonistId = 0;
  int rating = kStartRating;  // 0..100
};

// Clamps a rating to 0..100.
int clampRating(int value);

// The colour band of the rating bar: 0 up to 25 (blue), 1 to 50 (green), 2 to 75 (yellow),
// 3 above (light red).
int ratingBand(int rating);

class QuickCheckRatings {
 public:
  // Builds the ratings of the open story. A story without an answer to question 16 (26) gets
  // its default protagonist (antagonist) first through characters, which tells the writer.
  // A side that is still empty is told through prompter and stands in as one substitute
  // character with identifier 999; such ratings are never saved. Stored ratings are loaded,
  // each clamped to 0..100. set and everything it holds must outlive the object.
  static QuickCheckRatings build(db::DatabaseSet& set, questions::CharacterMaker& characters,
                                 Prompter& prompter);

  const std::vector<RatedCharacter>& protagonists() const { return protagonists_; }
  const std::vector<RatedCharacter>& antagonists() const { return antagonists_; }
  const std::string& title() const { return title_; }
  const std::string& audience() const { return audience_; }
  // False when a substitute character stands in: saving then writes nothing.
  bool saves() const { return saves_; }

  // The ring: protagonists in list order, then antagonists, then the ten scales.
  std::span<const RatingEntry> entries() const { return entries_; }
  std::size_t pairCount() const { return entries_.size() / kScalesPerPair; }
  // The ten entries of pair k (0-based), in scale order.
  std::span<const RatingEntry> pair(std::size_t k) const;
  // The name of character id in the protagonists or antagonists, "??" when it is in neither.
  std::string_view protagonistName(std::uint32_t id) const;
  std::string_view antagonistName(std::uint32_t id) const;

  // The dialog's place in the ring, starting at the first scale of the first pair.
  std::size_t position() const { return position_; }
  const RatingEntry& current() const { return entries_[position_]; }
  // Stores value (clamped) as the current entry's rating.
  void setCurrentRating(int value);
  // Moves to the following or preceding entry, wrapping round from the last to the first.
  void next();
  void previous();
  // "QuickCheck - " and the current scale's name.
  std::string dialogTitle() const;

  // Writes every pair's ten ratings into its QuickCheckRecord (replacing a stored one). True
  // when every write succeeded, or when the ratings are not to be saved.
  [[nodiscard]] bool save() const;

 private:
  static constexpr std::size_t kScalesPerPair = kScaleCount;
  explicit QuickCheckRatings(db::DatabaseSet& set) : set_(&set) {}
  void buildRing();
  void loadStored();

  db::DatabaseSet* set_;
  std::vector<RatedCharacter> protagonists_, antagonists_;
  std::string title_, audience_;
  bool saves_ = true;
  std::vector<RatingEntry> entries_;
  std::size_t position_ = 0;
};

}  // namespace quill::analysis
