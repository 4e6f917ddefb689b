// Building, stepping through and saving the QuickCheck ratings.
#include "analysis/quick_check.h"

#include <algorithm>

#include "analysis/quick_check_texts.h"
#include "analysis/report_text.h"
#include "db/story_operations.h"
#include "db/story_records.h"
#include "questions/placeholders.h"

namespace quill::analysis {
namespace {

// The characters of list q in list order; empty when the list is missing.
std::vector<RatedCharacter> readCharacters(db::DatabaseSet& set, int q) {
  std::vector<RatedCharacter> out;
  db::PointListRecord list(set);
  list.question = static_cast<std::int16_t>(q);
  if (list.read() != db::kDone) return out;
  // A list that could not be read and one with a count of zero both come back as an empty vector,
  // which build() treats alike.
  for (int i = 0; i < list.count; ++i) {
    out.push_back({list.ids[i], cutUtf8(db::pointText(set, list.ids[i]), kRatedNameLimit)});
  }
  return out;
}

// The answer to question q as one line of plain text, or fallback when there is none.
std::string answerOr(db::DatabaseSet& set, int q, std::string_view fallback) {
  std::string text;
  if (questions::firstAnswer(set, q, &text)) {
    text = storedText(text);
    questions::trimTrailingSpace(text);
  }
  // The test comes after the conversion and trimming, so a stored answer that those steps leave
  // empty gets the fallback just as a missing one does.
  return text.empty() ? std::string(fallback) : text;
}

std::string_view nameIn(const std::vector<RatedCharacter>& side, std::uint32_t id) {
  for (const RatedCharacter& c : side) {
    if (c.id == id) return c.name;
  }
  return kUnknownName;
}

}  // namespace

int clampRating(int value) { return std::clamp(value, kMinRating, kMaxRating); }

int ratingBand(int rating) {
  if (rating <= 25) return 0;
  if (rating <= 50) return 1;
  if (rating <= 75) return 2;
  return 3;
}

// The steps depend on each other. A default character is asked for before its side is read, so
// that a new one is in the list; names and title must be known before buildRing() puts them into
// the questions; loadStored() then overwrites the start ratings of entries that already exist.
QuickCheckRatings QuickCheckRatings::build(db::DatabaseSet& set,
                                           questions::CharacterMaker& characters,
                                           Prompter& prompter) {
  QuickCheckRatings r(set);
  if (!db::isAnswered(set, db::kProtagonists)) characters.addDefaultCharacter(db::kProtagonists);
  r.protagonists_ = readCharacters(set, db::kProtagonists);
  if (!db::isAnswered(set, db::kAntagonists)) characters.addDefaultCharacter(db::kAntagonists);
  r.antagonists_ = readCharacters(set, db::kAntagonists);
  r.title_ = answerOr(set, 1, kNoTitle);
  r.audience_ = answerOr(set, 2, kNoAudience);
  // Still empty here means the list could not be read or has no entries. The substitute gives the
  // side one character, so the ring always has entries: current() indexes it and next() and
  // previous() divide by its size.
  if (r.protagonists_.empty()) {
    prompter.info(kDefaultProtagonistsNotSaved);
    r.saves_ = false;
    r.protagonists_.push_back({kSubstituteId, std::string(kSubstituteProtagonist)});
  }
  if (r.antagonists_.empty()) {
    prompter.info(kDefaultAntagonistsNotSaved);
    r.saves_ = false;
    r.antagonists_.push_back({kSubstituteId, std::string(kSubstituteAntagonist)});
  }
  r.buildRing();
  r.loadStored();
  return r;
}

// Fixes the layout that pair() and loadStored() count on: entry (p x antagonists + a) x 10 + s.
// With three antagonists, scale 4 of the second protagonist and first antagonist is (1 x 3 + 0) x
// 10 + 4 = 34.
void QuickCheckRatings::buildRing() {
  const auto scales = quickCheckScales();
  entries_.reserve(protagonists_.size() * antagonists_.size() * kScalesPerPair);
  for (const RatedCharacter& p : protagonists_) {
    for (const RatedCharacter& a : antagonists_) {
      for (int s = 0; s < kScaleCount; ++s) {
        const std::string question = fillPlaceholders(
            scales[static_cast<std::size_t>(s)].question,
            {{"(PROTAGONIST)", p.name}, {"(ANTAGONIST)", a.name}, {"(TITLE)", title_}});
        // Cut after filling, because the title is not shortened when it is read and can push the
        // question past the limit.
        entries_.push_back({s, cutUtf8(question, kScaleQuestionLimit), p.id, a.id, kStartRating});
      }
    }
  }
}

void QuickCheckRatings::loadStored() {
  for (std::size_t k = 0; k < pairCount(); ++k) {
    RatingEntry* first = &entries_[k * kScalesPerPair];
    db::QuickCheckRecord record(*set_);
    record.protagonistId = first->protagonistId;
    record.antagonistId = first->antagonistId;
    // A pair with no readable record keeps the start rating of 50 on its ten scales.
    if (record.read() != db::kDone) continue;
    for (std::size_t s = 0; s < kScalesPerPair; ++s)
      first[s].rating = clampRating(record.ratings[s]);
  }
}

// k must be below pairCount(), as subspan checks nothing. pair(2) covers entries 20 to 29.
std::span<const RatingEntry> QuickCheckRatings::pair(std::size_t k) const {
  return std::span<const RatingEntry>(entries_).subspan(k * kScalesPerPair, kScalesPerPair);
}

std::string_view QuickCheckRatings::protagonistName(std::uint32_t id) const {
  return nameIn(protagonists_, id);
}

std::string_view QuickCheckRatings::antagonistName(std::uint32_t id) const {
  return nameIn(antagonists_, id);
}

void QuickCheckRatings::setCurrentRating(int value) {
  entries_[position_].rating = clampRating(value);
}

void QuickCheckRatings::next() { position_ = (position_ + 1) % entries_.size(); }

// The size is added before 1 is taken away because positions are unsigned: at position 0 of 20
// entries this gives 19, while 0 - 1 would wrap to a huge number.
void QuickCheckRatings::previous() {
  position_ = (position_ + entries_.size() - 1) % entries_.size();
}

std::string QuickCheckRatings::dialogTitle() const {
  return "QuickCheck - " +
         std::string(quickCheckScales()[static_cast<std::size_t>(current().scale)].name);
}

bool QuickCheckRatings::save() const {
  if (!saves_) return true;
  bool all = true;
  for (std::size_t k = 0; k < pairCount(); ++k) {
    const auto ratings = pair(k);
    db::QuickCheckRecord record(*set_);
    record.protagonistId = ratings[0].protagonistId;
    record.antagonistId = ratings[0].antagonistId;
    for (std::size_t s = 0; s < kScalesPerPair; ++s) {
      record.ratings[s] = static_cast<std::int16_t>(ratings[s].rating);
    }
    // add() stands before &&, so the remaining pairs are still written after one has failed.
    all = record.add() == db::kDone && all;
  }
  return all;
}

}  // namespace quill::analysis
