// Text logic of the one-line message views (story indicator, progress line) and of the
// follow-up item of the Questions menu. No drawing here.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quill {

// The longest text a message line holds, in characters.
inline constexpr std::size_t kMessageLineLength = 79;

// The vertical bar around the story name (glyph 179 of the PC character set), in UTF-8.
inline constexpr std::string_view kStoryBar = "\u2502";

// `text` cut to `characters` (UTF-8 characters; an invalid byte counts as one).
std::string cutMessage(std::string_view text, std::size_t characters = kMessageLineLength);

// The characters of `text`, counted as cutMessage counts them.
std::size_t characterCount(std::string_view text);

// `current` followed by `more`, cut to 79 characters.
std::string appendMessage(std::string_view current, std::string_view more);

// The story indicator: bar, space, "~" name "~", [" - Reveals"], space, bar. An empty name
// reads "--------". Tildes inside the name are dropped so that they cannot end the highlight.
// Where the indicator has fewer than its characters' `columns` on screen, the name is cut and
// ends in "…" so that both bars stay (the tildes take no column).
std::string storyIndicatorText(std::string_view storyName, bool reveals = false,
                               std::size_t columns = kMessageLineLength);

// "None ", "One  ", "Two  " or "Three" for 0..3 (the count is clamped to 0..3).
std::string_view followUpText(int count);

// The count after the follow-up item is chosen: 0 -> 1 -> 2 -> 3 -> 0.
int nextFollowUpCount(int count);

// Writes followUpText(count) into a menu item's parameter text from its second character,
// growing the text when it is shorter.
void setFollowUpParam(std::string& param, int count);

// The count a parameter text shows (as written by setFollowUpParam); -1 when it shows none.
int followUpCountOf(std::string_view param);

}  // namespace quill
