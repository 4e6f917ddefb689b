// The words of Orvo's List, kept in orvos_list.txt beside the program: groups under
// headings, one word a line. The text format is described at the top of that file.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quill::words {

// The longest word the list may hold: the word travels to the answer memo in a notice
// that carries at most 80 characters.
inline constexpr std::size_t kLongestListWord = 80;

// The list's file name beside the program.
inline constexpr std::string_view kOrvosListFile = "orvos_list.txt";

struct WordGroup {
  std::string heading;
  std::vector<std::string> words;  // in file order
};

struct WordList {
  std::vector<WordGroup> groups;
  std::string error;  // why the text was refused, naming the line; empty when it was read

  std::size_t wordCount() const;
};

// Reads the list's text: "[Heading]" lines start groups, other lines are words (blanks at
// the ends and a CR dropped); blank lines and lines starting with '#' are skipped. A word
// before the first heading, an empty heading, a heading without words or a word longer
// than kLongestListWord refuses the text ("Line 7: ...") and gives no groups.
WordList parseWordList(std::string_view text);

// parseWordList of the file at `path`; a file that cannot be read gives
// "Can't read the word list '<path>'".
WordList loadWordList(const std::string& path);

}  // namespace quill::words
