// The text of the editor's "* Working *" progress window: the operation's name chosen by
// the editor command, the turning spinner and the counts.
#pragma once

#include <string>
#include <string_view>

namespace quill::editor {

// Progress actions sent by the editor.
inline constexpr int kProgressStart = 0;
inline constexpr int kProgressStep = 1;
inline constexpr int kProgressFinish = 4;

// "Undoing/Redo" for 23, "Delet" 24, "Search" 82 and 536, "Writ" 525, "Print" 545, "Copy"
// 558, "Mov" 559, "Reformat" 567, "Read" 568, otherwise "Alter" (the text adds "ing").
std::string_view progressOperationName(int command);

// The four spinner characters "\|/-", turning one step per call.
class Spinner {
 public:
  char next();

 private:
  int phase_ = 0;
};

// "Please Wait...%c\n%sing %ld of %ld".
std::string progressText(char spinner, int command, long done, long total);

}  // namespace quill::editor
