// Messages of failed character and plot operations.
#include "story/outcome.h"

namespace quill::story {

std::string writeErrorMessage(int code, std::string_view what) {
  return "Error (" + std::to_string(code) + ") " + std::string(what);
}

}  // namespace quill::story
