// The help file: topics keyed by help context, with cross-references between them. The
// help window shows one topic at a time; this part only reads and checks the text.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quill {

// The topic shown when the current help context has none of its own.
inline constexpr int kHelpContentsContext = 1000;

// A cross-reference inside a topic line, placed in characters (not bytes).
struct HelpLink {
  int target = 0;          // help context of the topic it leads to
  std::size_t line = 0;    // index into HelpTopic::lines
  std::size_t column = 0;  // first character of the link text, 0-based
  std::size_t length = 0;  // characters of the link text
};

struct HelpTopic {
  std::vector<int> contexts;       // every context that opens this topic, first one first
  std::string title;               // shown in the window's title bar
  std::vector<std::string> lines;  // UTF-8 text, link markup removed
  std::vector<HelpLink> links;     // in reading order
};

// One screen row of a topic line: `length` characters from `start`, drawn after `indent`
// blanks.
struct HelpRow {
  std::size_t start = 0;
  std::size_t length = 0;
  std::size_t indent = 0;
  bool operator==(const HelpRow&) const = default;
};

// Breaks a topic line at blanks into rows of at most `width` cells. The rows after the first
// line up under the line's text: its indent, and past a list marker ("- ", "* ").
std::vector<HelpRow> wrapHelpLine(std::wstring_view text, std::size_t width);

enum class HelpOpenStatus { kDone, kOutOfMemory, kFailed };

class HelpFile;

struct HelpOpenResult {
  HelpOpenStatus status = HelpOpenStatus::kFailed;
  std::unique_ptr<HelpFile> file;  // set exactly when status is kDone
  std::string error;               // why it failed; parse errors name the line
};

class HelpFile {
 public:
  // Files larger than this are refused rather than read.
  static constexpr std::size_t kMaxFileSize = 4 * 1024 * 1024;

  // Reads and parses the help file at `path`.
  static HelpOpenResult open(const std::string& path);

  // Parses help text (format at the top of help_file.cpp). Null on error, with `error`
  // naming the line.
  static std::unique_ptr<HelpFile> parse(std::string_view text, std::string* error);

  // The topic that carries `context`, or null.
  const HelpTopic* find(int context) const;
  // The topic of `context`, else the contents topic, else the first topic. Never null.
  const HelpTopic& topicFor(int context) const;

  const std::vector<HelpTopic>& topics() const { return topics_; }

  // Links whose target no topic carries, as (line of the file, target) pairs.
  const std::vector<std::pair<int, int>>& danglingLinks() const { return dangling_; }

 private:
  std::vector<HelpTopic> topics_;
  std::vector<std::pair<int, int>> dangling_;
};

}  // namespace quill
