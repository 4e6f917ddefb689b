// Names and text of the editor's progress window.
#include "widgets/progress_text.h"

#include <cstdio>

#include "base/command_numbers.h"

namespace quill::editor {

// Builds the progress message from a command number, a spinner character and two counts. The names
// are stems that progressText completes with "ing", so "Writ" with 3 and 10 reads "Writing 3 of
// 10". The caller keeps the Spinner and passes in what next() returns.
std::string_view progressOperationName(int command) {
  switch (command) {
    case command::kUndo:
      return "Undoing/Redo";
    case command::kClear:
      return "Delet";
    case command::kEditorSearch:
    case command::kEditorReplace:
      return "Search";
    case command::kEditorWrite:
      return "Writ";
    case command::kEditorPrint:
      return "Print";
    case command::kEditorCopy:
      return "Copy";
    case command::kEditorMove:
      return "Mov";
    case command::kEditorReformat:
      return "Reformat";
    case command::kEditorRead:
      return "Read";
    default:
      return "Alter";
  }
}

char Spinner::next() {
  static constexpr char kParts[] = {'\\', '|', '/', '-'};
  const char c = kParts[phase_];
  // Keeps phase_ within 0..3, the valid indexes of kParts.
  phase_ = (phase_ + 1) % 4;
  return c;
}

std::string progressText(char spinner, int command, long done, long total) {
  const std::string_view name = progressOperationName(command);
  char buf[160];
  // The name is a string_view, so its length is passed explicitly instead of relying on a
  // terminating null.
  std::snprintf(buf, sizeof buf, "Please Wait...%c\n%.*sing %ld of %ld", spinner,
                static_cast<int>(name.size()), name.data(), done, total);
  return buf;
}

}  // namespace quill::editor
