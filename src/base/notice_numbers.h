// Numbered notices (broadcasts) between windows, and the commands of their protocols that
// one window sends another. Windows learn about each other only through these numbers; each
// is named here once, one line each. Menu and button commands are in base/command_numbers.h.
#pragma once

#include "base/command_numbers.h"

namespace quill::notice {

inline constexpr int GotoQuestion = 239;          // question windows: go to question n
inline constexpr int AnswerChanged = 241;         // an answer changed: reload question n
inline constexpr int AnswerChangedToo = 242;      // as 241, from another sender
inline constexpr int SaveAll = 246;               // every open window saves its answer or list
inline constexpr int CharacterListChanged = 248;  // a character list changed
inline constexpr int IsGotoQuestionOpen = 250;    // is the Goto Question window open?
inline constexpr int AnsweredFlagsChanged = 301;  // answered flags changed
inline constexpr int AnswerSaved = 361;           // an answer was saved
inline constexpr int ActListSaved = 363;          // an act's list was saved
inline constexpr int UpdateActCounts = 364;       // update the act counts
inline constexpr int IsQuickCheckOpen = 365;      // is the QuickCheck dialog open?
inline constexpr int CharacterDeleted = 369;      // a character was deleted (to profile editors)
inline constexpr int CharacterRenamed = 370;      // a character was renamed (to profile editors)
inline constexpr int AppendToPlotBank = 372;      // append text to the plot bank
inline constexpr int CalendarDate = 375;          // record the calendar's shown date
inline constexpr int ReportRewriting = 380;       // report n is about to be rewritten
inline constexpr int ReloadEverything = 383;      // reload everything
inline constexpr int CloseQuestionWindow = 179;   // to a question window: close (story closing)
inline constexpr int IsQuestionWindowHere = 180;  // is a question window here?
inline constexpr int StoryClosing = 181;          // edit and tool windows close
inline constexpr int CloseEditor = 212;           // to an entry or point editor: close
inline constexpr int WhichEditors = 216;          // which editors belong to this window or list?
inline constexpr int ListChanged = 210;           // a question window's entry list changed
inline constexpr int PointSaved = 211;            // a point editor saved its point (info: editor)
inline constexpr int CloseEntryEditor = 214;      // the editor of this window's point closes
inline constexpr int FindEntryEditor = 215;       // is an editor open on this window's point?
inline constexpr int SaveEntryEditors = 218;      // this window's entry editors save their text
inline constexpr int SelectQuestionWindow = 357;  // a question window: take the selection
inline constexpr int GotoQuestionQuietly = 366;   // question windows: go to n without selecting
inline constexpr int FrontQuestionWindow = 240;   // which question window is frontmost?
inline constexpr int AppendSaveBlock = 245;       // append your part of the save block
inline constexpr int ReplaceSelection = 265;      // speller/thesaurus: replace the selection
inline constexpr int WordAtCursor = 266;          // speller/thesaurus: tell the word at the cursor
inline constexpr int WordAtCursorReply = 267;     // reply to 266
inline constexpr int ReplaceWordBefore = 291;     // replace the word before the cursor
inline constexpr int FollowUpItemChosen =
    command::kFollowUps;                      // the follow-up menu item was chosen
inline constexpr int IsEditWindowOpen = 501;  // is an edit window open?
inline constexpr int Rewrap = 504;            // re-wrap your text after a size change
inline constexpr int IsNotepadOpen = 243;     // is-it-open? notepad
inline constexpr int IsOrvosListOpen = 290;   // is-it-open? Orvo's List
inline constexpr int IsRosterOpen = 306;      // is-it-open? character roster
inline constexpr int IsTopSheetOpen = 307;    // is-it-open? top sheet
inline constexpr int IsPlotPadOpen = 308;     // is-it-open? plot pad
inline constexpr int IsCharBankOpen = 309;    // is-it-open? character bank
inline constexpr int IsOutlineOpen = 310;     // is-it-open? three-act outline
inline constexpr int IsPlotBankOpen = 311;    // is-it-open? plot bank
inline constexpr int NotForMemos = 34;        // memos let it pass to their window
inline constexpr int NotForMemosToo = 500;    // as 34

}  // namespace quill::notice
