// What the editor kit asks of the program: dialogs by request number, the progress
// window of long operations, the clipboard editor, and being told when an editor takes
// or loses the focus (the editing commands follow it).
#pragma once

#include <functional>
#include <string>

#include "base/command_numbers.h"
#include "widgets/editor_model.h"

namespace quill::editor {

class TVMEditor;

// Dialog request numbers.
enum EditorRequest : int {
  kOutOfMemory = 0,
  kReadError = 1,
  kWriteError = 2,
  kCreateError = 3,
  kSwapSeekError = 4,
  kSwapReadWriteError = 5,
  kMemoryHandlerError = 6,
  kKitMessage = 7,
  kNothing8 = 8,
  kLineTooLong = 9,
  kGotoLine = 10,
  kEditorOptions = 11,
  kFind = 12,
  kReplace = 13,
  kReplacePrompt = 14,
  kSearchFailed = 15,
  kReadBlock = 16,
  kSaveBlock = 17,
  kSaveAs = 18,
  kSaveUntitled = 19,
  kSaveModified = 20,
  kNothing21 = 21,
  kFileChangedOnDisk = 22,
};

// The find and replace dialogs' data.
struct FindData {
  std::string find;
  std::string replace;
  bool caseSensitive = false;
  bool wholeWords = false;
  bool backward = false;
  bool promptOnReplace = true;
  bool replaceAll = false;
};

// One request and its arguments; handlers fill the out fields.
struct DialogRequest {
  int number = kNothing8;
  std::string text;          // the file name or the kit's message, as the request needs
  std::string answer;        // out: the typed line number (10) or the chosen path (16, 17, 18)
  FindData* find = nullptr;  // in/out for 12 and 13
  EditorOptions* options = nullptr;  // in/out for 11
  int cursorRow = 0;                 // screen row of the cursor, so that 14 can stand away from it
  long code = 0;                     // the error code of request 6
};

using DialogHandler = std::function<int(DialogRequest&)>;
// action 0 start, 1 step, 4 finish; the editor command; two counts.
using ProgressCallback = std::function<void(int action, int command, long done, long total)>;
enum class FocusChange { Gained, Lost, Destroyed };
using FocusHook = std::function<void(TVMEditor* editor, FocusChange change)>;

// Installs the handlers (an empty function removes one). Without a dialog handler every
// request answers command::kCancel.
void setDialogHandler(DialogHandler handler);
void setProgressCallback(ProgressCallback callback);
void setFocusHook(FocusHook hook);

// Asks the installed handler; command::kCancel without one.
int requestDialog(DialogRequest& request);
void reportProgress(int action, int command, long done, long total);
void reportFocus(TVMEditor* editor, FocusChange change);

// The clipboard editor cut, copy and paste work with (none until the program sets one).
void setClipboard(TVMEditor* clipboard);
TVMEditor* clipboard();

// The find data kept between searches (search again repeats the last one).
FindData& lastFind();

// The options new editors start with: the last ones chosen in the options dialog.
EditorOptions& defaultOptions();

// True while Scroll Lock is on (read from the console's LEDs; terminals that do not tell
// count as off).
bool scrollLockOn();

}  // namespace quill::editor
