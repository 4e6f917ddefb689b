// Text forms of the Fountain and Markdown exports: stored texts as paragraphs or as one line,
// and the escapes that keep the writer's words from being read as markup by the programs that
// open the exports.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quill::analysis {

// The paragraphs of a stored memo text, one per line as the reports show them, each without
// trailing blanks; empty paragraphs inside are kept, empty ones at the end are not.
std::vector<std::string> paragraphsOf(std::string_view stored);

// text with every run of blanks, tabs and line ends made one blank, trimmed at both ends.
std::string oneLine(std::string_view text);

// A line of the writer's text for a Fountain file: the two-character marks that open or close
// a boneyard ("/*", "*/") or a note ("[[", "]]") get a blank between their characters, so no
// answer can hide the rest of the screenplay from a Fountain reader.
std::string fountainSafe(std::string_view line);

// A line of the writer's text for a Markdown file, trimmed, with the characters that would
// start emphasis, code, links, HTML, tables, maths, citations or strike-through escaped by a
// backslash, and the line-start marks of headings, quotes, lists, definitions and rules
// escaped where the line begins.
std::string markdownEscaped(std::string_view line);

}  // namespace quill::analysis
