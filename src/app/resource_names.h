// The names of every resource the program loads from the resource file. Loaders take the
// names from here, and a test checks the shipped file against this list.
#pragma once

#include <array>
#include <string_view>

namespace quill::resource {

inline constexpr std::string_view kMenuBar = "MenuBar";
inline constexpr std::string_view kStatusLine = "StatusLine";
inline constexpr std::string_view kCreditsDialog = "CreditsDialog";            // command 100
inline constexpr std::string_view kFindDialog = "FindDialog";                  // editor: find
inline constexpr std::string_view kReplaceDialog = "ReplaceDialog";            // editor: replace
inline constexpr std::string_view kEditorOptionsDialog = "LclEdOptDlg";        // editor: options
inline constexpr std::string_view kNewStoryTypeDialog = "NewStoryTypeDialog";  // story type

// Every name above; the shipped resource file must hold each of them.
inline constexpr std::array kRequired = {kMenuBar,           kStatusLine,    kCreditsDialog,
                                         kFindDialog,        kReplaceDialog, kEditorOptionsDialog,
                                         kNewStoryTypeDialog};

}  // namespace quill::resource
