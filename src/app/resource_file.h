// The parsed resource file: named trees of menu, status line and dialog descriptions that
// the UI turns into views by class name. The text format is described in resource_file.cpp.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quill {

// A rectangle in character cells, relative to the owner.
struct ResourceBounds {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

struct ResourceNode {
  std::string kind;  // class name: "MenuBar", "Menu", "MenuItem", "Dialog", "Button", ...
  std::string name;  // resource name of a top-level node, else empty
  int line = 0;      // line of the file the node starts on
  std::vector<std::pair<std::string, std::string>> properties;  // in file order
  std::vector<ResourceNode> children;                           // in file order

  // The value of property `key`, or nullopt.
  std::optional<std::string_view> property(std::string_view key) const;
  // The value of `key` or `fallback` when it is missing.
  std::string_view text(std::string_view key, std::string_view fallback = "") const;
  // The value of `key` as a decimal integer, or `fallback` when missing. The parser has
  // already checked that the integer properties hold integers.
  int integer(std::string_view key, int fallback = 0) const;
  // The "bounds" property ("x y w h"), or nullopt.
  std::optional<ResourceBounds> bounds() const;
};

class ResourceFile {
 public:
  // Reads and parses `path`. Null when the file cannot be read, does not parse, or holds
  // no resource; `error` (when given) then says why, naming the line for parse errors.
  static std::unique_ptr<ResourceFile> load(const std::string& path, std::string* error);

  // Parses resource text. Null on error (see load); `error` then names the line.
  static std::unique_ptr<ResourceFile> parse(std::string_view text, std::string* error);

  // The top-level node named `name` (case-sensitive), or null.
  const ResourceNode* find(std::string_view name) const;

  // The names of all resources, in file order.
  std::vector<std::string> names() const;

 private:
  std::vector<ResourceNode> resources_;
};

}  // namespace quill
