// Messages of failed character and plot operations.
#include "story/outcome.h"

#include <cctype>

namespace quill::story {

// Builds the texts of failed operations from an error code or a path, leaving it to the caller to
// show them.
std::string writeErrorMessage(int code, std::string_view what) {
  return "Error (" + std::to_string(code) + ") " + std::string(what);
}

std::string fileName(const std::string& path) {
  const auto slash = path.rfind('/');
  // "a/ideas.pbk" gives "ideas.pbk"; a path ending in '/' gives an empty name.
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string fileExistsMessage(const std::string& path) {
  std::string name = fileName(path);
  // The cast is needed because toupper is undefined for negative values other than EOF.
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return "File '" + name + "' already exists, please select another name.";
}

}  // namespace quill::story
