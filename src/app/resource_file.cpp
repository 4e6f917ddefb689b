// Parser of quill3.rsc, the text file that holds the menu bar, the status line and every
// named dialog. The UI builds views from the parsed nodes by their kind (class name).
//
// Format (UTF-8 text, one node per line):
//
//   # a comment runs from '#' (outside quotes) to the end of the line
//   Dialog CreditsDialog title="About Quillmate III" bounds="0 0 52 15" help=2070 {
//     StaticText bounds="2 2 48 1" text="Quillmate III"
//     Button bounds="20 12 12 2" text="~O~K" command=10 default=1 help=2037
//   }
//
// - A resource is `Kind Name property...`, followed by `{` when it has children. Names are
//   unique; they are what the program asks for.
// - A child is `Kind property...`, with `{` at the end of the line when it has children of
//   its own. A line holding only `}` closes the innermost open node.
// - A property is `key=value`. A value is a bare word without blanks, quotes, braces, '='
//   or '#' (112, F2, Alt+X), or a double-quoted text in which \" \\ and \n stand for a
//   quote, a backslash and a line break. "~X~" in texts marks the hot letter.
// - The keys command, help, maxlen, default, selected and rows hold integers; bounds holds
//   "x y width height" relative to the owner.
// - Menus (MenuBar, Menu) hold Menu, MenuItem and Separator; a StatusLine holds StatusKey;
//   every control of a Dialog has bounds. MenuItem needs text and command, Menu needs text,
//   Button needs text and command, InputLine needs maxlen, Dialog needs bounds. An Item
//   (with text) stands only in CheckBoxes, RadioButtons, ListBox and ComboBox.
//   Other kinds are the program's own view classes and are accepted with any properties.
//
// The common controls and the properties their builders read:
//
//   | kind         | properties                                     | children |
//   |--------------|------------------------------------------------|----------|
//   | Dialog       | title, bounds, centered=1, help                | controls |
//   | StaticText   | bounds, text, align=left/center                |          |
//   | InputLine    | bounds, maxlen, field, text (its label), help  |          |
//   | Button       | bounds, text, command, default=1, help         |          |
//   | CheckBox     | bounds, text, field, help                      |          |
//   | CheckBoxes   | bounds, field, help                            | Item     |
//   | RadioButtons | bounds, field, selected, help                  | Item     |
//   | ListBox      | bounds, field, help                            | Item     |
//   | ComboBox     | bounds, field, maxlen, help                    | Item     |
//   | Memo         | bounds, field, help                            |          |
//
// `field` names the value a control edits in the dialog's data, so code binds controls by
// name and a layout can change without touching code.
#include "app/resource_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <set>

namespace quill {
namespace {

constexpr std::size_t kMaxFileSize = 4 * 1024 * 1024;
constexpr int kMaxDepth = 32;

constexpr std::array<std::string_view, 6> kIntegerKeys = {"command", "help",     "maxlen",
                                                          "default", "selected", "rows"};

bool isNameChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

bool isName(std::string_view text) {
  if (text.empty() || (text[0] >= '0' && text[0] <= '9')) return false;
  for (char c : text) {
    if (!isNameChar(c)) return false;
  }
  return true;
}

bool isBareChar(char c) {
  return c != ' ' && c != '\t' && c != '"' && c != '{' && c != '}' && c != '=' && c != '#' &&
         c != '\r';
}

std::optional<int> parseInteger(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
  return value;
}

// One line split into its parts.
struct LineTokens {
  std::vector<std::string> words;                               // kind, then the name
  std::vector<std::pair<std::string, std::string>> properties;  // key=value in order
  bool opens = false;                                           // ends in '{'
  bool closes = false;                                          // is a lone '}'
  bool empty = true;
};

class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  bool run(std::vector<ResourceNode>& resources, std::string* error) {
    if (parseAll(resources)) return true;
    if (error != nullptr) *error = "line " + std::to_string(errorLine_) + ": " + message_;
    return false;
  }

 private:
  bool parseAll(std::vector<ResourceNode>& resources) {
    std::set<std::string, std::less<>> names;
    LineTokens tokens;
    while (nextLine(tokens)) {
      if (tokens.empty) continue;
      if (tokens.closes) return fail("'}' without an open resource");
      if (tokens.words.size() != 2) {
        return fail("a resource needs a kind and a name, as in \"Dialog CreditsDialog {\"");
      }
      ResourceNode node = makeNode(tokens);
      node.name = tokens.words[1];
      if (names.count(node.name) != 0) return fail("resource \"" + node.name + "\" twice");
      if (tokens.opens && !readChildren(node, 1)) return false;
      if (!check(node, nullptr)) return false;
      names.insert(node.name);
      resources.push_back(std::move(node));
    }
    return !failed_;
  }

  bool fail(std::string message) {
    if (!failed_) {
      failed_ = true;
      errorLine_ = line_;
      message_ = std::move(message);
    }
    return false;
  }

  bool failAt(int line, std::string message) {
    line_ = line;
    return fail(std::move(message));
  }

  ResourceNode makeNode(const LineTokens& tokens) const {
    ResourceNode node;
    node.kind = tokens.words[0];
    node.line = line_;
    node.properties = tokens.properties;
    return node;
  }

  // Reads child lines up to the matching '}'.
  bool readChildren(ResourceNode& parent, int depth) {
    if (depth > kMaxDepth) return fail("nodes nested too deeply");
    LineTokens tokens;
    while (nextLine(tokens)) {
      if (tokens.empty) continue;
      if (tokens.closes) return true;
      if (tokens.words.size() != 1) {
        return fail("a child is a kind followed by key=value properties");
      }
      ResourceNode child = makeNode(tokens);
      if (tokens.opens && !readChildren(child, depth + 1)) return false;
      if (!check(child, &parent)) return false;
      parent.children.push_back(std::move(child));
    }
    if (!failed_) failAt(parent.line, "\"" + parent.kind + "\" is never closed with '}'");
    return false;
  }

  // The rules of the known kinds; other kinds are the program's own views.
  bool check(const ResourceNode& node, const ResourceNode* parent) {
    const int line = node.line;
    auto needs = [&](std::string_view key) {
      if (node.property(key)) return true;
      return failAt(line, "\"" + node.kind + "\" needs " + std::string(key) + "=");
    };
    for (const auto& [key, value] : node.properties) {
      for (std::string_view integerKey : kIntegerKeys) {
        if (key == integerKey && !parseInteger(value)) {
          return failAt(line, key + " must be an integer, not \"" + value + "\"");
        }
      }
    }
    if (node.property("bounds") && !node.bounds()) {
      return failAt(line, "bounds must be \"x y width height\"");
    }
    const std::string_view kind = node.kind;
    const std::string_view parentKind =
        parent != nullptr ? std::string_view(parent->kind) : std::string_view();
    const bool inMenu = parentKind == "MenuBar" || parentKind == "Menu";
    if ((kind == "Menu" || kind == "MenuItem" || kind == "Separator") != inMenu &&
        !(kind == "Menu" && parent == nullptr)) {
      return failAt(line, "\"" + node.kind + "\" cannot stand here");
    }
    if ((kind == "StatusKey") != (parentKind == "StatusLine")) {
      return failAt(line, "\"" + node.kind + "\" cannot stand here");
    }
    const bool inList = parentKind == "CheckBoxes" || parentKind == "RadioButtons" ||
                        parentKind == "ListBox" || parentKind == "ComboBox";
    if (kind == "Item" && !inList) return failAt(line, "\"Item\" cannot stand here");
    if (kind == "Item" && !needs("text")) return false;
    if (parentKind == "Dialog" && !needs("bounds")) return false;
    if (kind == "Menu" && !needs("text")) return false;
    if (kind == "MenuItem" && !(needs("text") && needs("command"))) return false;
    if (kind == "Button" && !(needs("text") && needs("command"))) return false;
    if (kind == "InputLine" && !needs("maxlen")) return false;
    if (kind == "Dialog" && !needs("bounds")) return false;
    return true;
  }

  // Splits the next line into tokens; false at the end of the text or on an error.
  bool nextLine(LineTokens& tokens) {
    if (failed_ || pos_ >= text_.size()) return false;
    std::size_t end = text_.find('\n', pos_);
    if (end == std::string_view::npos) end = text_.size();
    const std::string_view line = text_.substr(pos_, end - pos_);
    pos_ = end + 1;
    ++line_;
    tokens = LineTokens{};
    std::size_t i = 0;
    auto skipBlanks = [&] {
      while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    };
    while (true) {
      skipBlanks();
      if (i >= line.size() || line[i] == '#') break;
      if (tokens.opens) return fail("nothing may follow '{' on its line");
      tokens.empty = false;
      if (line[i] == '{') {
        if (tokens.words.empty()) return fail("'{' must end the line of its node");
        tokens.opens = true;
        ++i;
        continue;
      }
      if (line[i] == '}') {
        ++i;
        skipBlanks();
        if (!tokens.words.empty() || (i < line.size() && line[i] != '#')) {
          return fail("'}' must stand on a line of its own");
        }
        tokens.closes = true;
        break;
      }
      const std::size_t start = i;
      while (i < line.size() && isBareChar(line[i])) ++i;
      const std::string_view word = line.substr(start, i - start);
      if (word.empty()) return fail("unexpected character '" + std::string(1, line[i]) + "'");
      if (i < line.size() && line[i] == '=') {
        ++i;
        std::string value;
        if (!readValue(line, i, value)) return false;
        if (tokens.words.empty()) return fail("a line must start with a kind");
        if (!isName(word)) return fail("bad property name \"" + std::string(word) + "\"");
        tokens.properties.emplace_back(std::string(word), std::move(value));
        continue;
      }
      if (!tokens.properties.empty()) return fail("\"" + std::string(word) + "\" needs =value");
      if (!isName(word)) return fail("bad name \"" + std::string(word) + "\"");
      tokens.words.emplace_back(word);
    }
    return true;
  }

  bool readValue(std::string_view line, std::size_t& i, std::string& value) {
    if (i < line.size() && line[i] == '"') {
      ++i;
      while (i < line.size() && line[i] != '"') {
        char c = line[i++];
        if (c == '\\') {
          if (i >= line.size()) break;
          const char escaped = line[i++];
          if (escaped == 'n') {
            c = '\n';
          } else if (escaped == '"' || escaped == '\\') {
            c = escaped;
          } else {
            return fail(std::string("unknown escape \\") + escaped);
          }
        }
        value += c;
      }
      if (i >= line.size()) return fail("text without its closing quote");
      ++i;
      return true;
    }
    const std::size_t start = i;
    while (i < line.size() && isBareChar(line[i])) ++i;
    if (i == start) return fail("a value is missing after '='");
    value.assign(line.substr(start, i - start));
    return true;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  int line_ = 0;
  bool failed_ = false;
  int errorLine_ = 0;
  std::string message_;
};

bool readWholeFile(const std::string& path, std::string* text, std::string* error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    *error = "cannot be opened";
    return false;
  }
  struct stat info {};
  bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  if (!ok) *error = "is not a file";
  if (ok && static_cast<std::size_t>(info.st_size) > kMaxFileSize) {
    *error = "is too large";
    ok = false;
  }
  char buffer[16384];
  while (ok) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      *error = "cannot be read";
      ok = false;
    } else if (n == 0) {
      break;
    } else {
      text->append(buffer, static_cast<std::size_t>(n));
      if (text->size() > kMaxFileSize) {
        *error = "is too large";
        ok = false;
      }
    }
  }
  ::close(fd);
  return ok;
}

}  // namespace

std::optional<std::string_view> ResourceNode::property(std::string_view key) const {
  for (const auto& [k, v] : properties) {
    if (k == key) return std::string_view(v);
  }
  return std::nullopt;
}

std::string_view ResourceNode::text(std::string_view key, std::string_view fallback) const {
  return property(key).value_or(fallback);
}

int ResourceNode::integer(std::string_view key, int fallback) const {
  const auto value = property(key);
  if (!value) return fallback;
  return parseInteger(*value).value_or(fallback);
}

std::optional<ResourceBounds> ResourceNode::bounds() const {
  const auto value = property("bounds");
  if (!value) return std::nullopt;
  std::array<int, 4> numbers{};
  std::string_view rest = *value;
  for (int& number : numbers) {
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    std::size_t length = 0;
    while (length < rest.size() && rest[length] != ' ') ++length;
    const auto parsed = parseInteger(rest.substr(0, length));
    if (!parsed || *parsed < 0) return std::nullopt;
    number = *parsed;
    rest.remove_prefix(length);
  }
  while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  if (!rest.empty()) return std::nullopt;
  return ResourceBounds{numbers[0], numbers[1], numbers[2], numbers[3]};
}

std::unique_ptr<ResourceFile> ResourceFile::parse(std::string_view text, std::string* error) {
  auto file = std::unique_ptr<ResourceFile>(new ResourceFile());
  std::string message;
  Parser parser(text);
  if (!parser.run(file->resources_, &message)) {
    if (error != nullptr) *error = message;
    return nullptr;
  }
  if (file->resources_.empty()) {
    if (error != nullptr) *error = "holds no resource";
    return nullptr;
  }
  return file;
}

std::unique_ptr<ResourceFile> ResourceFile::load(const std::string& path, std::string* error) {
  std::string text;
  std::string message;
  if (!readWholeFile(path, &text, &message)) {
    if (error != nullptr) *error = path + ": " + message;
    return nullptr;
  }
  auto file = parse(text, &message);
  if (!file && error != nullptr) *error = path + ": " + message;
  return file;
}

const ResourceNode* ResourceFile::find(std::string_view name) const {
  for (const ResourceNode& node : resources_) {
    if (node.name == name) return &node;
  }
  return nullptr;
}

std::vector<std::string> ResourceFile::names() const {
  std::vector<std::string> result;
  result.reserve(resources_.size());
  for (const ResourceNode& node : resources_) result.push_back(node.name);
  return result;
}

}  // namespace quill
