// The recovery journal: the texts typed into a story's windows that the story does not hold
// yet, kept in a small file beside the story so that a crash, a kill or a power cut loses at
// most the last second of typing, and put into the story when it is opened again.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "questions/session_context.h"

namespace quill {

// One text the writer typed that the story does not hold.
struct UnsavedText {
  enum class Kind : std::uint16_t { Answer = 1, FollowUpReply = 2, Point = 3 };
  Kind kind = Kind::Answer;
  std::int16_t question = 0;  // the question (for a point: the list it belongs to)
  std::int16_t firstId = 0;   // answers and replies: the answer's qualifiers
  std::int16_t secondId = 0;
  std::int16_t followUp = 0;  // replies: the follow-up's number, from 1
  std::uint32_t pointId = 0;  // points: the character or plot point
  std::string asked;          // answers and replies: the question as the window showed it
  std::string text;           // as the story would store it
  bool operator==(const UnsavedText&) const = default;
};

// The journal beside the story at `storyPath`: its base name with the extension "jnl".
std::string journalPath(const std::string& storyPath);

// The journal file's bytes for `texts`, and the texts of such bytes (nullopt for anything
// else: a torn, truncated or foreign file reads as no journal).
std::vector<unsigned char> encodeJournal(std::span<const UnsavedText> texts);
std::optional<std::vector<UnsavedText>> decodeJournal(std::span<const unsigned char> bytes);

// Writes the journal so that it is on the disk when this returns: a temporary file beside
// it, flushed to the disk, renamed over the journal. An empty list removes the journal. False
// when the file could not be written (the old journal, if any, is then still whole).
bool writeJournal(const std::string& path, std::span<const UnsavedText> texts);
// The texts of the journal at `path`; nullopt when there is none or it does not read.
std::optional<std::vector<UnsavedText>> readJournal(const std::string& path);
// Removes the journal; true when none is left.
bool removeJournal(const std::string& path);

// The texts of `journal` that differ from what the open story holds: a text that was saved
// after all (or is held as it stands) needs no recovery.
std::vector<UnsavedText> textsToRecover(questions::QuestionContext& ctx,
                                        std::span<const UnsavedText> journal);

// The one-line name of a recovered text for the offer: the question's title, with the
// follow-up's number or "(name)" / "(plot point)" for a point.
std::string describeUnsaved(const UnsavedText& text);

// Stores recovered texts into the open story as their windows would have: answers and
// follow-up replies through a question session (logged, follow-ups of a changed answer
// discarded, windows on them reloaded), points through their record. Returns the texts that
// had no place left (their character or combination is gone).
std::vector<UnsavedText> storeRecovered(questions::QuestionContext& ctx,
                                        std::span<const UnsavedText> texts);

}  // namespace quill
