// The word list's reader.
#include "words/orvos_list.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace quill::words {
namespace {

// Reads a word list line by line into groups, each heading opening a group that takes the words
// below it. Parsing works on views into the text and copies what it stores, so the result does not
// depend on the input staying alive. The first broken rule ends the reading with a fresh list that
// holds just the error.
std::string_view trimmed(std::string_view line) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!line.empty() && blank(line.front())) line.remove_prefix(1);
  while (!line.empty() && blank(line.back())) line.remove_suffix(1);
  return line;
}

WordList refused(std::size_t line, const std::string& why) {
  WordList list;
  list.error = "Line " + std::to_string(line) + ": " + why;
  return list;
}

}  // namespace

std::size_t WordList::wordCount() const {
  std::size_t count = 0;
  for (const WordGroup& group : groups) count += group.words.size();
  return count;
}

WordList parseWordList(std::string_view text) {
  WordList list;
  std::size_t lineNumber = 0;
  std::size_t headingLine = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = trimmed(text.substr(0, end));
    // Without a final line break the rest of the text is the last line. A break at the very end
    // does not start another line.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++lineNumber;
    if (line.empty() || line.front() == '#') continue;
    if (line.front() == '[' && line.back() == ']') {
      if (!list.groups.empty() && list.groups.back().words.empty()) {
        return refused(headingLine, "a heading without words");
      }
      // Both brackets matched, so the line has at least 2 characters. "[ Fruit ]" gives "Fruit",
      // "[]" an empty heading.
      const std::string_view heading = trimmed(line.substr(1, line.size() - 2));
      if (heading.empty()) return refused(lineNumber, "an empty heading");
      list.groups.push_back({std::string(heading), {}});
      headingLine = lineNumber;
      continue;
    }
    if (list.groups.empty()) return refused(lineNumber, "a word before the first heading");
    if (line.size() > kLongestListWord) {
      return refused(lineNumber,
                     "a word longer than " + std::to_string(kLongestListWord) + " characters");
    }
    list.groups.back().words.emplace_back(line);
  }
  // The last heading has no other after it to trigger the test in the loop.
  if (!list.groups.empty() && list.groups.back().words.empty()) {
    return refused(headingLine, "a heading without words");
  }
  return list;
}

WordList loadWordList(const std::string& path) {
  std::error_code ec;
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  if (in) text << in.rdbuf();
  // A directory may open as a stream, hence the test for a regular file. An empty file is read
  // without error and gives no groups.
  if (!std::filesystem::is_regular_file(path, ec) || !in || in.bad()) {
    WordList list;
    list.error = "Can't read the word list '" + path + "'";
    return list;
  }
  return parseWordList(text.str());
}

}  // namespace quill::words
