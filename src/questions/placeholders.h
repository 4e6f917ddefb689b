// Filling question texts from the story: list entries, joined lists, inserted answers and the
// placeholder expansion that the question windows and the reports show.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "base/ports.h"
#include "db/record_store.h"
#include "questions/catalogue.h"

namespace quill::questions {

// Longest joined list of entries.
inline constexpr std::size_t kJoinLimit = 2052;
// An expanded text stops growing once it holds this many characters.
inline constexpr std::size_t kExpansionLimit = 19999;
// The editor's paragraph marker, never part of a text used elsewhere.
inline constexpr char kParagraphMarker = static_cast<char>(255);

// Removes every paragraph marker (255) from text.
void removeParagraphMarkers(std::string& text);
// Cuts trailing blanks, tabs, CR, LF, VT, FF and paragraph markers (stored texts never end in
// white space or an empty line).
void trimTrailingSpace(std::string& text);

// Where the name opened by the "(" at text[open] ends: the position of its ")", when the name
// runs to a ")" without a blank and is not empty; std::string_view::npos otherwise.
std::size_t placeholderNameEnd(std::string_view text, std::size_t open);

// Appends an inserted text to out without its paragraph markers, then cuts the full stops,
// commas and carriage returns that end out, so that "(TITLE)." never ends in two full stops.
void appendInsertion(std::string& out, std::string text);

// A name as messages show it: longer than 14 characters, its first 15 followed by "...".
std::string messageName(std::string_view name);

// Appends lines to the story's dialog file, each ended by "\r\n" like every line the story
// logs (the store writes each line feed as CR LF, so CR CR LF on disk). A line is logged as
// loggedText gives it: the writer's paragraphs end in "\r\n" the same way, and no paragraph
// marker reaches the file. A failed write is not fatal: the record itself has been stored.
void logToDialog(db::DatabaseSet& set, std::initializer_list<std::string_view> lines);

// Number of entries of list question listQ; 1 when the story has no such list record.
int listEntryCount(db::DatabaseSet& set, int listQ);
// The n-th entry's text (n from 1), cut for insertion. False with out empty when the list is
// missing or n is outside 1..count; an entry whose point record is missing gives "".
bool listEntryText(db::DatabaseSet& set, int listQ, int n, std::string& out);
// All entries' texts joined with " and ", at most 2052 characters. False with out empty when
// the list record is missing.
bool joinListEntries(db::DatabaseSet& set, int listQ, std::string& out);
// True when the story holds any answer of question q; its text goes to *text when asked.
bool firstAnswer(db::DatabaseSet& set, int q, std::string* text);

// Which primary and secondary entries (from 1) combination c stands for. The secondary entry
// is 0 when the question has no secondary list.
struct CombinationEntries {
  int primary;
  int secondary;
};
CombinationEntries combinationEntries(db::DatabaseSet& set, const QuestionLink& link, int c);

// What an expansion found besides the text.
struct Expansion {
  std::int16_t firstId = 0;             // primary entry in hand, low 16 bits; 0 when none
  std::int16_t secondId = 0;            // secondary entry in hand
  std::int16_t firstPlaceholder = -1;   // question of the first placeholder found, -1 when none
  std::int16_t secondPlaceholder = -1;  // question of the last other placeholder found
};

// Expands the placeholders of text (the raw text of question q) for combination c (from 1).
// A placeholder whose answer or entry is missing, and any unknown parenthesised name, stays
// as written.
Expansion expandPlaceholders(db::DatabaseSet& set, int q, int combination, std::string& text);

// Recomputes the catalogue's answered flags from the story, then sends notice 301.
void refreshAnsweredFlags(db::DatabaseSet& set, QuestionCatalogue& catalogue, Notices& notices);

}  // namespace quill::questions
