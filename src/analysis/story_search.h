// Find in story: a text looked for in everything the writer typed into the story — answers,
// follow-ups, character names and profiles, plot points and the notepad — reading the store
// only. Each match tells where it lies in words for the writer and in numbers for the window
// that opens the place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "db/record_store.h"

namespace quill::analysis {

struct StorySearchOptions {
  bool matchCase = false;
  bool wholeWords = false;
  std::size_t maxMatches = 1000;  // the search stops at this many and says there are more
};

enum class FoundIn {
  kAnswer,
  kFollowUpQuestion,
  kFollowUpReply,
  kCharacterName,
  kProfileField,
  kPlotPoint,
  kNotepad,
};

// Where a match lies, as the windows that open it need it.
struct StoryPlace {
  FoundIn kind = FoundIn::kAnswer;
  // Answers and follow-ups: the question (1..72). Names and profiles: the character's list
  // (16, 26, 34, 36). Plot points: the act (39, 45, 51, 54).
  int question = 0;
  std::int16_t firstId = 0;  // answers and follow-ups: the answer's qualifiers
  std::int16_t secondId = 0;
  int followUp = 0;           // follow-ups: 1..3
  std::uint32_t pointId = 0;  // names, profiles and plot points: the character or plot point
  int listIndex = -1;         // names, profiles and plot points: its place in the list, from 0
  int profilePage = 0;        // profiles: the page (part) 1..5
  int profileField = -1;      // profiles: the field 0..49
  bool operator==(const StoryPlace&) const = default;
};

struct StoryMatch {
  StoryPlace place;
  // For the writer: "Protag - Goal: Vera", "Protag - Goal: Vera (follow-up 2)",
  // "Protagonist(s)", "Vera - profile page 1: Hair", "ACT I, point 2", "Note Pad".
  std::string where;
  std::string line;        // the paragraph that holds the match, as the reports show it
  int lineIndex = 0;       // which paragraph of its text, from 0
  std::size_t column = 0;  // where the match starts in line, in bytes
  std::size_t length = 0;  // the match's length in bytes
};

struct StorySearchResult {
  std::vector<StoryMatch> matches;
  bool truncated = false;  // maxMatches were found and there are more
};

// Every match of text in the open story (database 0), in story order: the answers in key
// order, each followed by its follow-ups (question, then reply); the characters type by type,
// each name followed by its profile's fields in table order; the plot points act by act; the
// notepad. Letter case counts only with matchCase (ASCII letters are folded otherwise); with
// wholeWords a match has no letter, digit, '_' or non-ASCII character on either side. Matches
// of one line do not overlap. An empty text, or one holding a line end, finds nothing.
StorySearchResult searchStory(db::DatabaseSet& set, std::string_view text,
                              const StorySearchOptions& options);

}  // namespace quill::analysis
