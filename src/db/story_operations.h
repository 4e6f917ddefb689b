// Story-level operations over the record kinds, keeping the relations between them: lists
// of characters and plot points with their texts, profiles, QuickCheck pairs, answers about
// a character. All work on database 0 (the open story) unless a database number is given.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "db/record_store.h"
#include "db/story_records.h"

namespace quill::db {

// Answer keys carry point IDs as signed 16-bit numbers, so a story hands out IDs up to this
// one; banks are not limited (their IDs never enter answer keys).
inline constexpr std::uint32_t kMaxStoryPointId = 32767;
inline constexpr const char* kPointIdLimitMessage =
    "This story holds the largest number of characters and plot points it can keep (32767). "
    "No more can be added.";
inline constexpr const char* kMaximumEntriesFormat =
    "Maximum number of entries (%d) reached for %s";
inline constexpr const char* kContinuedMark = "... [continued]";
inline constexpr std::size_t kMaxShownText = 2048;

// True when a story whose point-ID counter holds nextPointId may give out another ID.
bool storyPointIdAvailable(std::uint32_t nextPointId);

// The "Maximum number of entries (100) reached for <title>" message.
std::string maximumEntriesMessage(const std::string& questionTitle);

// The low 16 bits of the point ID in slot n (1-based) of list q; 0 when the list is missing
// or n is out of range.
std::uint16_t pointIdAt(DatabaseSet& dbs, int q, int n, int database = kStoryDb);

// The text of point id, cut at 2048 characters with "... [continued]" appended when longer;
// "" when there is no such record.
std::string pointText(DatabaseSet& dbs, std::uint32_t id, int database = kStoryDb);

// Cuts text at 2048 characters, appending "... [continued]" when it was longer.
std::string shownText(std::string text);

// Whether question q (1..72) has any stored answer (a level-1 search).
bool isAnswered(DatabaseSet& dbs, int q, int database = kStoryDb);
// answered[q] for q = 1..72 (index 0 unused): the answered flags of every question.
std::array<bool, 73> answeredFlags(DatabaseSet& dbs, int database = kStoryDb);

// When keep is 0, removes every answer and follow-up whose firstId or secondId equals id.
// 0 = done, else the store code of the first failed removal (the walk goes on past it).
int discardAnswersAbout(DatabaseSet& dbs, std::int16_t id, int keep);

// After a character of type (question) 16 or 26 is added: the QuickCheck records of id with
// every character of the other side, ratings 50, when questions 16 and 26 are both answered.
// 1 = done (also when nothing had to be made), 0 = a needed list could not be read.
int createPairRatings(DatabaseSet& dbs, int type, std::uint32_t id);
// Removes the records createPairRatings made for id. 1 = done, 0 = list unreadable.
int removePairRatings(DatabaseSet& dbs, int type, std::uint32_t id);

// The five zeroed profile parts of character id. 0, or the first failing store code
// (14 when a block cannot be allocated).
int createProfile(DatabaseSet& dbs, std::uint32_t id, int database = kStoryDb);
// Removes whichever of the five parts exist. 0, or the first failing store code.
int removeProfile(DatabaseSet& dbs, std::uint32_t id, int database = kStoryDb);

// Pieces of adding a character or a plot point.
enum class ListInsert { kInserted, kListFull, kFailed };
// Puts id into list q at slot (0-based; -1 or past the count = append): reads and updates
// the list when it exists, else adds it with count 1. kListFull changes nothing; kFailed
// carries the store code in code.
ListInsert insertIntoList(DatabaseSet& dbs, int q, std::uint32_t id, int slot, int& code,
                          int database = kStoryDb);
// Adds the empty answer (q, 0, 0) that marks list question q answered, when it is missing.
int markListAnswered(DatabaseSet& dbs, int q, int database = kStoryDb);
// Writes point id's text (update when it exists, else add).
int writePointText(DatabaseSet& dbs, std::uint32_t id, const std::string& text,
                   int database = kStoryDb);
// Removes id from list q (rewriting the list) and removes its PointRecord. 0 or a store code;
// 16 when the list does not hold id.
int removeFromList(DatabaseSet& dbs, int q, std::uint32_t id, int database = kStoryDb);

}  // namespace quill::db
