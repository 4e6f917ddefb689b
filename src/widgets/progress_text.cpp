// Names and text of the editor's progress window.
#include "widgets/progress_text.h"

#include <cstdio>

namespace quill::editor {

std::string_view progressOperationName(int command) {
  switch (command) {
    case 23:
      return "Undoing/Redo";
    case 24:
      return "Delet";
    case 82:
    case 536:
      return "Search";
    case 525:
      return "Writ";
    case 545:
      return "Print";
    case 558:
      return "Copy";
    case 559:
      return "Mov";
    case 567:
      return "Reformat";
    case 568:
      return "Read";
    default:
      return "Alter";
  }
}

char Spinner::next() {
  static constexpr char kParts[] = {'\\', '|', '/', '-'};
  const char c = kParts[phase_];
  phase_ = (phase_ + 1) % 4;
  return c;
}

std::string progressText(char spinner, int command, long done, long total) {
  const std::string_view name = progressOperationName(command);
  char buf[160];
  std::snprintf(buf, sizeof buf, "Please Wait...%c\n%.*sing %ld of %ld", spinner,
                static_cast<int>(name.size()), name.data(), done, total);
  return buf;
}

}  // namespace quill::editor
