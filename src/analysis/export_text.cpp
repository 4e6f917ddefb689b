// Paragraphs, single lines and markup escapes of the exports.
#include "analysis/export_text.h"

#include "analysis/report_text.h"

namespace quill::analysis {
namespace {

constexpr bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool isAsciiAlnum(char c) {
  return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Escaped wherever they stand: emphasis, code, links, HTML, tables, pandoc's maths,
// subscripts, superscripts and strike-through.
constexpr std::string_view kAlwaysEscaped = "\\`*_[]<|$~^";
// Escaped where a line starts: headings, block quotes, list bullets, setext and thematic
// rules, and pandoc's definitions.
constexpr std::string_view kLineStartEscaped = "#>+-=:";

}  // namespace

std::vector<std::string> paragraphsOf(std::string_view stored) {
  const std::string text = storedText(stored);
  std::vector<std::string> paragraphs;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string_view line(text.data() + start, end - start);
    while (!line.empty() && isBlank(line.back())) line.remove_suffix(1);
    paragraphs.emplace_back(line);
    start = end + 1;
  }
  while (!paragraphs.empty() && paragraphs.back().empty()) paragraphs.pop_back();
  return paragraphs;
}

std::string oneLine(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  bool blank = false;
  for (const char c : trimmed(text)) {
    if (isBlank(c)) {
      blank = true;
      continue;
    }
    if (blank) out += ' ';
    blank = false;
    out += c;
  }
  return out;
}

std::string fountainSafe(std::string_view line) {
  std::string out;
  out.reserve(line.size());
  for (std::size_t i = 0; i < line.size(); ++i) {
    out += line[i];
    if (i + 1 >= line.size()) continue;
    const std::string_view pair = line.substr(i, 2);
    if (pair == "/*" || pair == "*/" || pair == "[[" || pair == "]]") out += ' ';
  }
  return out;
}

std::string markdownEscaped(std::string_view line) {
  line = trimmed(line);
  std::string out;
  out.reserve(line.size() + 8);
  // An ordered-list mark: digits followed by '.' or ')'.
  std::size_t digits = 0;
  while (digits < line.size() && isDigit(line[digits])) ++digits;
  const bool numbered =
      digits > 0 && digits < line.size() && (line[digits] == '.' || line[digits] == ')');
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    const bool escape = kAlwaysEscaped.find(c) != std::string_view::npos ||
                        (i == 0 && kLineStartEscaped.find(c) != std::string_view::npos) ||
                        (numbered && i == digits) ||
                        // pandoc reads "@name" at a word's start as a citation
                        (c == '@' && (i == 0 || !isAsciiAlnum(line[i - 1])));
    if (escape) out += '\\';
    out += c;
  }
  return out;
}

}  // namespace quill::analysis
