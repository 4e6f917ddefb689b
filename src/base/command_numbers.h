// Command numbers: what the menus, the status line, buttons and windows send. Each number
// is named here once; the resource file carries the same numbers for its menu items and
// buttons. The numbered notices between windows are in base/notice_numbers.h.
#pragma once

namespace quill::command {

// --- The windowing library's own commands and the buttons of every dialog.
inline constexpr int kOpenMenu = 3;            // the menu bar takes the keyboard
inline constexpr int kCloseWindow = 4;         // close the active window (Alt+F3)
inline constexpr int kZoomWindow = 5;          // zoom the active window (F5)
inline constexpr int kMoveWindow = 6;          // size or move the active window by keys
inline constexpr int kNextWindow = 7;          // activate the next window (F6)
inline constexpr int kPrevWindow = 8;          // activate the previous window (Shift+F6)
inline constexpr int kHelp = 9;                // help on the focused item (F1)
inline constexpr int kOk = 10;                 // a dialog's OK
inline constexpr int kCancel = 11;             // a dialog's Cancel
inline constexpr int kYes = 12;                // a confirmation's Yes
inline constexpr int kNo = 13;                 // a confirmation's No
inline constexpr int kDefault = 14;            // press the button that holds the default mark
inline constexpr int kTile = 25;               // tile the desktop's windows
inline constexpr int kCascade = 26;            // cascade the desktop's windows
inline constexpr int kEnabledSetChanged = 52;  // buttons re-read whether their command is on
inline constexpr int kButtonPressed = 60;      // a button tells its owner it is being pressed
inline constexpr int kGrabDefault = 61;        // a button takes the default mark
inline constexpr int kReleaseDefault = 62;     // a button gives the default mark back
inline constexpr int kListDoubleClick = 56;    // a list box tells its owner of a double click

// --- Edit menu; the editing group follows the focused editor.
inline constexpr int kCut = 20;             // cut the selection to the clipboard
inline constexpr int kCopy = 21;            // copy the selection to the clipboard
inline constexpr int kPaste = 22;           // paste the clipboard
inline constexpr int kUndo = 23;            // undo the last edit
inline constexpr int kClear = 24;           // delete the selection
inline constexpr int kRedo = 32;            // redo the undone edit
inline constexpr int kShowClipboard = 128;  // bring the clipboard window in front
inline constexpr int kFind = 129;           // the Find dialog
inline constexpr int kReplace = 130;        // the Replace dialog
inline constexpr int kSearchAgain = 131;    // repeat the last find or replace

// --- The editor's own long operations, as its progress window names them.
inline constexpr int kEditorSearch = 82;     // search the text
inline constexpr int kEditorWrite = 525;     // write the text to its file
inline constexpr int kEditorReplace = 536;   // search and replace
inline constexpr int kEditorPrint = 545;     // print the text
inline constexpr int kEditorCopy = 558;      // copy a block
inline constexpr int kEditorMove = 559;      // move a block
inline constexpr int kEditorReformat = 567;  // re-wrap the text
inline constexpr int kEditorRead = 568;      // read the text from its file

// --- System menu.
inline constexpr int kCredits = 100;          // the About box
inline constexpr int kToggleVideoMode = 101;  // switch 25 / 43-50 lines
inline constexpr int kNotepad = 103;          // open the notepad
inline constexpr int kOrvosList = 104;        // open Orvo's List
inline constexpr int kSpellChecker = 105;     // spell-check the focused memo
inline constexpr int kThesaurus = 106;        // the thesaurus on the word at the cursor
inline constexpr int kCalculator = 107;       // the calculator accessory
inline constexpr int kCalendar = 108;         // the calendar accessory

// --- File menu.
inline constexpr int kNewStory = 112;          // create a story
inline constexpr int kOpenStory = 113;         // open a story
inline constexpr int kSaveStory = 114;         // save the story (F2; also the automatic save)
inline constexpr int kSaveStoryAs = 115;       // save the story under another name
inline constexpr int kCloseStory = 116;        // close the story
inline constexpr int kCompressDataFile = 117;  // rewrite the story's records into fresh files
inline constexpr int kCopyStory = 118;         // copy a story's files
inline constexpr int kRenameStory = 119;       // rename a story's files
inline constexpr int kDeleteStory = 120;       // delete a story's files
inline constexpr int kRestoreStory = 121;      // restore a story from its backups
inline constexpr int kOpenTextFile = 122;      // open a text file in an edit window
inline constexpr int kExport = 123;            // export reports as plain text
inline constexpr int kPrint = 124;             // print reports
inline constexpr int kChangeDirectory = 125;   // change the working directory
inline constexpr int kShell = 126;             // run the command interpreter
inline constexpr int kQuit = 127;              // leave the program (Alt+X)

// --- Questions menu and the question windows.
inline constexpr int kPreviousQuestion = 132;      // the frontmost window's previous question
inline constexpr int kNextQuestion = 133;          // the frontmost window's next question
inline constexpr int kSelectQuestion = 134;        // the Goto Question window
inline constexpr int kSaveAnswer = 140;            // save the answer or list being edited
inline constexpr int kProtagonists = 141;          // the frontmost window shows question 16
inline constexpr int kAntagonists = 142;           // ... question 26
inline constexpr int kLoveInterests = 143;         // ... question 34
inline constexpr int kAdditionalCharacters = 144;  // ... question 36
inline constexpr int kFollowUps = 358;     // cycle the follow-up count (None, One, Two, Three)
inline constexpr int kOpenTopSheet = 356;  // a question window's top sheet button

// --- Entry lists of the question windows and their point editors.
inline constexpr int kListCursorMoved = 197;  // a point editor tells its list where it stands
inline constexpr int kAddEntry = 198;         // add an entry to the list
inline constexpr int kDeleteEntry = 199;      // delete the focused entry
inline constexpr int kEditEntry = 200;        // edit the focused entry
inline constexpr int kEntryDown = 201;        // move the focused entry down
inline constexpr int kEntryUp = 202;          // move the focused entry up
inline constexpr int kPreviousPoint = 203;    // a point editor steps to the previous point
inline constexpr int kNextPoint = 204;        // a point editor steps to the next point
inline constexpr int kSavePoint = 205;        // a point editor saves its text

// --- Conflict menu.
inline constexpr int kCharacterRoster = 145;  // the character roster
inline constexpr int kPlotPad = 146;          // the plot pad
inline constexpr int kTopSheet = 147;         // the top sheet
inline constexpr int kActOutline = 148;       // the three-act outline
inline constexpr int kLastCharBank = 149;     // the character bank, on the bank used last
inline constexpr int kStoryToolsLast = 150;   // the end of the story tools' range from 145
inline constexpr int kQuickCheck = 152;       // the QuickCheck dialog
inline constexpr int kNewPlotBank = 184;      // open a new plot bank
inline constexpr int kOpenPlotBank = 185;     // open a plot bank
inline constexpr int kSavePlotBank = 186;     // save the plot bank
inline constexpr int kSavePlotBankAs = 187;   // save the plot bank under another name
inline constexpr int kNewCharBank = 188;      // open a new character bank
inline constexpr int kOpenCharBank = 189;     // open a character bank
inline constexpr int kSaveCharBank = 190;     // save the character bank
inline constexpr int kSaveCharBankAs = 191;   // save the character bank under another name

// --- View menu: the reports, from the outline to the profiles.
inline constexpr int kFirstReport = 153;     // the outline of questions and answers
inline constexpr int kViewDialogFile = 154;  // the story's dialog file
inline constexpr int kLastReport = 175;      // the profiles of additional characters

// --- Reveals menu.
inline constexpr int kOpenReveals = 192;         // open a Reveals file
inline constexpr int kSaveRevealsAsStory = 194;  // save the Reveals file as a story
inline constexpr int kCloseReveals = 195;        // close the Reveals file

// --- Window menu.
inline constexpr int kNewQuestionWindow = 177;  // open another question window
inline constexpr int kFourWaySplit = 178;       // four question windows, tiled

// --- Options menu.
inline constexpr int kEditorKeyMap = 111;         // switch the editor key map
inline constexpr int kRereadConfiguration = 300;  // read the configuration file again
inline constexpr int kPlayMacro = 381;            // play a keyboard macro
inline constexpr int kRecordMacro = 382;          // start or stop recording a macro

// --- Help.
inline constexpr int kHelpIndex = 65533;  // 65533..65535 all open the help contents

}  // namespace quill::command
