// Reading the help file.
//
// The file is UTF-8 text made of topics:
//
//   # a comment (a '#' in the first column, outside a topic body or inside it)
//   @topic 1009 1087 File menu
//   Body text. Lines that follow each other make one paragraph, which the help window
//   wraps to its width; a blank line ends a paragraph, and a line that begins with a space
//   starts a line of its own (lists, tables), unless the line before is a list item
//   ("  - text" or "  * text") and this one is indented to that item's text: then it
//   continues the item. A cross-reference is {text|1010}: the text
//   is shown highlighted and Enter on it opens the topic of help context 1010. "{{" and
//   "}}" stand for literal braces.
//
// "@topic" is followed by one or more help contexts (decimal, 0..65535) and the title. A
// context may belong to one topic only. Trailing blank lines of a body are dropped. Every
// byte outside a topic must be blank or a comment. Control characters other than tab
// (expanded to the next multiple of 8) are refused.
#include "app/help_file.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <new>
#include <set>
#include <sstream>

namespace quill {

namespace {

std::size_t utf8Length(std::string_view text) {
  std::size_t n = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

bool parseContext(std::string_view token, int* value) {
  if (token.empty() || token.size() > 5) return false;
  int v = 0;
  auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), v);
  if (ec != std::errc{} || end != token.data() + token.size() || v < 0 || v > 65535) return false;
  *value = v;
  return true;
}

std::string lineError(int line, std::string_view what) {
  return "line " + std::to_string(line) + ": " + std::string(what);
}

// Expands tabs and checks for control characters. False on a control character.
bool cleanLine(std::string_view raw, std::string* out) {
  out->clear();
  std::size_t column = 0;
  for (char ch : raw) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == '\t') {
      do {
        out->push_back(' ');
        ++column;
      } while (column % 8 != 0);
      continue;
    }
    if (c < 0x20 || c == 0x7F) return false;
    out->push_back(ch);
    if ((c & 0xC0) != 0x80) ++column;
  }
  return true;
}

// The column where the text of a list item ("  - text", "  * text") starts; 0 when `line`
// is no list item.
std::size_t listItemTextColumn(std::string_view line) {
  const std::size_t indent = line.find_first_not_of(' ');
  if (indent == std::string_view::npos || indent + 2 >= line.size()) return 0;
  const bool marker = (line[indent] == '-' || line[indent] == '*') && line[indent + 1] == ' ';
  return marker && line[indent + 2] != ' ' ? indent + 2 : 0;
}

bool continuesListItem(std::string_view previous, std::string_view line) {
  const std::size_t column = listItemTextColumn(previous);
  return column > 0 && line.find_first_not_of(' ') == column;
}

// Removes the link markup of one body line, recording the links. Empty on success, else
// the error.
std::string parseBodyLine(std::string_view text, std::size_t line_index, HelpTopic* topic,
                          std::vector<int>* link_targets) {
  const std::size_t first_link = topic->links.size();
  std::string shown;
  std::size_t i = 0;
  while (i < text.size()) {
    const char ch = text[i];
    if (ch == '{' && i + 1 < text.size() && text[i + 1] == '{') {
      shown.push_back('{');
      i += 2;
      continue;
    }
    if (ch == '}' && i + 1 < text.size() && text[i + 1] == '}') {
      shown.push_back('}');
      i += 2;
      continue;
    }
    if (ch == '}') return "a '}' without its '{' (write \"}}\" for a brace)";
    if (ch != '{') {
      shown.push_back(ch);
      ++i;
      continue;
    }
    const std::size_t close = text.find('}', i + 1);
    if (close == std::string_view::npos) return "a cross-reference without its closing '}'";
    const std::string_view inner = text.substr(i + 1, close - i - 1);
    const std::size_t bar = inner.rfind('|');
    if (bar == std::string_view::npos) return "a cross-reference without '|context'";
    const std::string_view label = inner.substr(0, bar);
    int target = 0;
    if (label.empty() || label.find('{') != std::string_view::npos)
      return "a cross-reference with an empty or nested text";
    if (!parseContext(trim(inner.substr(bar + 1)), &target))
      return "a cross-reference whose context is not a number from 0 to 65535";
    topic->links.push_back({target, line_index, utf8Length(shown), utf8Length(label)});
    link_targets->push_back(target);
    shown.append(label);
    i = close + 1;
  }
  // A line that begins with a letter continues the paragraph of the line before it; a line
  // indented to the text of the list item before it continues the item.
  const bool continues = !topic->lines.empty() && !topic->lines.back().empty() && !shown.empty() &&
                         (shown.front() != ' ' || continuesListItem(topic->lines.back(), shown));
  if (continues) {
    const std::size_t indent = shown.find_first_not_of(' ');
    for (std::size_t i = first_link; i < topic->links.size(); ++i) topic->links[i].column -= indent;
    shown.erase(0, indent);
    std::string& paragraph = topic->lines.back();
    const std::size_t offset = utf8Length(paragraph) + 1;
    for (std::size_t i = first_link; i < topic->links.size(); ++i) {
      topic->links[i].line = line_index - 1;
      topic->links[i].column += offset;
    }
    paragraph.push_back(' ');
    paragraph.append(shown);
    return {};
  }
  topic->lines.push_back(std::move(shown));
  return {};
}

}  // namespace

std::unique_ptr<HelpFile> HelpFile::parse(std::string_view text, std::string* error) {
  auto file = std::make_unique<HelpFile>();
  std::set<int> seen;
  std::vector<std::pair<int, int>> links;  // (file line, target)
  HelpTopic* topic = nullptr;
  int line_no = 0;
  std::string clean;
  auto fail = [&](std::string_view what) {
    if (error) *error = lineError(line_no, what);
    return nullptr;
  };
  auto endTopic = [&] {
    if (!topic) return;
    while (!topic->lines.empty() && trim(topic->lines.back()).empty()) topic->lines.pop_back();
  };

  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view raw = text.substr(pos, end - pos);
    pos = end + 1;
    ++line_no;
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    if (!raw.empty() && raw.front() == '#') continue;
    if (!cleanLine(raw, &clean)) return fail("a control character");

    if (raw.substr(0, 7) == "@topic " || raw == "@topic") {
      endTopic();
      HelpTopic next;
      std::string_view rest = trim(std::string_view(clean).substr(6));
      while (!rest.empty()) {
        const std::size_t space = rest.find(' ');
        const std::string_view token = rest.substr(0, space);
        int context = 0;
        if (!parseContext(token, &context)) break;
        if (!seen.insert(context).second)
          return fail("help context " + std::to_string(context) + " belongs to an earlier topic");
        next.contexts.push_back(context);
        rest = space == std::string_view::npos ? std::string_view{} : trim(rest.substr(space));
      }
      if (next.contexts.empty()) return fail("\"@topic\" without a help context");
      if (rest.empty()) return fail("\"@topic\" without a title");
      next.title = std::string(rest);
      file->topics_.push_back(std::move(next));
      topic = &file->topics_.back();
      continue;
    }
    if (!topic) {
      if (trim(clean).empty()) continue;
      return fail("text before the first \"@topic\"");
    }
    std::vector<int> targets;
    const std::string why =
        parseBodyLine(trim(clean).empty() ? "" : clean, topic->lines.size(), topic, &targets);
    if (!why.empty()) return fail(why);
    for (int target : targets) links.emplace_back(line_no, target);
  }
  endTopic();
  if (file->topics_.empty()) {
    if (error) *error = "the help file holds no topic";
    return nullptr;
  }
  for (const auto& [line, target] : links)
    if (!seen.count(target)) file->dangling_.emplace_back(line, target);
  return file;
}

HelpOpenResult HelpFile::open(const std::string& path) {
  HelpOpenResult result;
  try {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      result.error = "cannot open " + path;
      return result;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0 || std::size_t(size) > kMaxFileSize) {
      result.error = path + " is not a readable help file of at most 4 MB";
      return result;
    }
    in.seekg(0, std::ios::beg);
    std::string text(std::size_t(size), '\0');
    if (!in.read(text.data(), size) || in.gcount() != size) {
      result.error = "short read of " + path;
      return result;
    }
    result.file = parse(text, &result.error);
    if (result.file) result.status = HelpOpenStatus::kDone;
  } catch (const std::bad_alloc&) {
    result.file.reset();
    result.status = HelpOpenStatus::kOutOfMemory;
    result.error = "out of memory";
  }
  return result;
}

std::vector<HelpRow> wrapHelpLine(std::wstring_view text, std::size_t width) {
  width = std::max<std::size_t>(width, 1);
  std::vector<HelpRow> rows;
  if (text.empty()) return {HelpRow{}};
  // Rows after the first line up under the text: past the list marker, or at the indent.
  std::size_t hang = text.find_first_not_of(L' ');
  if (hang == std::wstring_view::npos) hang = 0;
  if (hang + 1 < text.size() && (text[hang] == L'-' || text[hang] == L'*') &&
      text[hang + 1] == L' ')
    hang += 2;
  if (hang * 2 > width) hang = 0;
  std::size_t pos = 0;
  std::size_t indent = 0;
  while (pos < text.size()) {
    const std::size_t room = width - indent;
    if (text.size() - pos <= room) {
      rows.push_back({pos, text.size() - pos, indent});
      break;
    }
    const std::size_t space = text.rfind(L' ', pos + room);
    if (space != std::wstring_view::npos && space > pos) {
      rows.push_back({pos, space - pos, indent});
      pos = space + 1;
    } else {
      rows.push_back({pos, room, indent});
      pos += room;
    }
    indent = hang;
  }
  return rows;
}

const HelpTopic* HelpFile::find(int context) const {
  for (const HelpTopic& topic : topics_)
    for (int c : topic.contexts)
      if (c == context) return &topic;
  return nullptr;
}

const HelpTopic& HelpFile::topicFor(int context) const {
  if (const HelpTopic* topic = find(context)) return *topic;
  if (const HelpTopic* topic = find(kHelpContentsContext)) return *topic;
  return topics_.front();
}

}  // namespace quill
