// The hint tables of the status line: one text per help context of the menu items (1001 and
// up) and of the dialogs and their controls (2000 and up).
#include "app/hints.h"

#include <array>

namespace quill {
namespace {

// Turns a help context number into the one-line text of the status line by indexing two constant
// tables, with one further context answered by a literal. Each table is paired with the context of
// its first entry, and hintFor subtracts that number to get the index, so an entry's position
// alone ties it to its context. Nothing modifies the tables, so there is no set-up and no required
// order of calls. A context that neither table covers reaches the fallback at the end. The views
// handed out refer to string literals, so they stay valid for the whole run.
constexpr int kFirstMenuContext = 1001;
// Context of entry 0 of kDialogHints, and so the upper limit for the menu contexts. The menu table
// now ends at 1120, which leaves 1121 to 1999 without entries. It could grow to 999 entries, the
// last one being 1999, before the two ranges met. Past that point hintFor would answer the shared
// contexts from the menu table, because it tests that range first. Changing this number moves
// every dialog hint to another context at once.
constexpr int kFirstDialogContext = 2000;

// The number after each entry is only a comment; the lookup counts positions, so entry 0 is 1001
// and entry 119 is 1120. An entry inserted or removed in the middle shifts every later hint by one
// context, so new contexts belong at the end and a retired one has to keep its place. The array
// size is written out: an extra entry without a larger size does not compile, but a missing one
// does, and the last place is then filled with an empty view. The order follows context numbers,
// not subjects: opening a story is 1010, creating one is 1086.
constexpr std::array<std::string_view, 120> kMenuHints = {
    "",                                                                // 1001
    "Various tools",                                                   // 1002
    "Show Version Information",                                        // 1003
    "Switch video modes",                                              // 1004
    "Notepad for general notes",                                       // 1005
    "Run the QuickCheck program",                                      // 1006
    "Run the spell checker",                                           // 1007
    "Run the thesaurus",                                               // 1008
    "File-management commands (Open, Save, etc.)",                     // 1009
    "Open a new/existing story file",                                  // 1010
    "Save the current story file",                                     // 1011
    "Save the story file under a new name",                            // 1012
    "Close the current story file",                                    // 1013
    "Delete a story file",                                             // 1014
    "Restore a story file from it's backup files",                     // 1015
    "Open a text file",                                                // 1016
    "Export the story report files to DOS text files",                 // 1017
    "Change the current working directory",                            // 1018
    "Print out the story/various pieces of the story",                 // 1019
    "Temporarily exit to DOS",                                         // 1020
    "Quit this application",                                           // 1021
    "Editor operations, undo, and Clipboard access/search/replace",    // 1022
    "Undo the previous editor action",                                 // 1023
    "Remove the selected text and put it in the Clipboard",            // 1024
    "Copy the selected text and put it in the Clipboard",              // 1025
    "Insert selected text from the Clipboard at the cursor position",  // 1026
    "Open the Clipboard window",                                       // 1027
    "Delete the selected text",                                        // 1028
    "Search for text",                                                 // 1029
    "Search for text and replace it with new text",                    // 1030
    "Repeat the last Find or Replace operation",                       // 1031
    "Various options",                                                 // 1032
    "Save the state of the desktop",                                   // 1033
    "Restore the state of the desktop",                                // 1034
    "Question movement - next/previous/select/followup",               // 1035
    "Goto previous question",                                          // 1036
    "Goto next question",                                              // 1037
    "Open the question select menu box",                               // 1038
    "Click/press Enter to toggle number of followup questions",        // 1039
    "Save the question response",                                      // 1040
    "Opens the various character selection boxes",                     // 1041
    "Open the Protagonist character(s) box",                           // 1042
    "Open the Antagonist character(s) box",                            // 1043
    "Open the Love Interest character(s) box",                         // 1044
    "Open the Additional character(s) box",                            // 1045
    "View various story reports",                                      // 1046
    "View story outline",                                              // 1047
    "View dialog file",                                                // 1048
    "View various profiles",                                           // 1049
    "View Protagonist character(s) notes",                             // 1050
    "View Antagonist character(s) notes",                              // 1051
    "View Love Interest character(s) notes",                           // 1052
    "View Additional character(s) notes",                              // 1053
    "View Plot notes",                                                 // 1054
    "View 3-Act Outline",                                              // 1055
    "View Audience Detail",                                            // 1056
    "View Synopsis",                                                   // 1057
    "View Notepad",                                                    // 1058
    "View Protagonist list",                                           // 1059
    "View Antagonist list",                                            // 1060
    "View Love Interest list",                                         // 1061
    "View Additional character list",                                  // 1062
    "View Settings list",                                              // 1063
    "View various character lists",                                    // 1064
    "View various character notes",                                    // 1065
    "View character list",                                             // 1066
    "View Protagonist profiles",                                       // 1067
    "View Antagonist profiles",                                        // 1068
    "View Love Interest profiles",                                     // 1069
    "View Additional character profiles",                              // 1070
    "Open, arrange windows",                                           // 1071
    "Open a new question window",                                      // 1072
    "4-way split the question windows",                                // 1073
    "Change the size or position of the active window",                // 1074
    "Enlarge or restore the size of the active window",                // 1075
    "Tile windows on the desktop",                                     // 1076
    "Cascade windows on the desktop",                                  // 1077
    "Make the next window active",                                     // 1078
    "Make the previous window active",                                 // 1079
    "Close the active window",                                         // 1080
    "Set the number of followup questions to 0",                       // 1081
    "Set the number of followup questions to 1",                       // 1082
    "Set the number of followup questions to 2",                       // 1083
    "Set the number of followup questions to 3",                       // 1084
    "Open the Orvo's List box",                                        // 1085
    "Create a new story file",                                         // 1086
    "Story rename/delete/restore",                                     // 1087
    "Rename an existing story file",                                   // 1088
    "Copy a story file",                                               // 1089
    "Calculator",                                                      // 1090
    "Calendar",                                                        // 1091
    "Conflict Arena/Characters/Plots/QuickCheck",                      // 1092
    "Character Dialog Box",                                            // 1093
    "Plot Pad Dialog Box",                                             // 1094
    "Conflict Arena Dialog Box",                                       // 1095
    "3-Act Outline Dialog Box",                                        // 1096
    "Character Bank functions",                                        // 1097
    "Plot Bank functions",                                             // 1098
    "Change Colors Dialog Box",                                        // 1099
    "Change Palettes Dialog Box",                                      // 1100
    "Change Editor Key Maps",                                          // 1101
    "Open a NEW Plot Bank",                                            // 1102
    "Open an existing Plot bank",                                      // 1103
    "Save a Plot Bank",                                                // 1104
    "Save a Plot Bank under a different name",                         // 1105
    "Open a NEW Character Bank",                                       // 1106
    "Open an existing Character Bank",                                 // 1107
    "Save a Character Bank",                                           // 1108
    "Save a Character Bank under a different name",                    // 1109
    "Reveals menu",                                                    // 1110
    "Open a Reveals",                                                  // 1111
    "Save a Reveals as a Story",                                       // 1112
    "Close a Reveals",                                                 // 1113
    "View various story reports",                                      // 1114
    "QuickCheck Dialog Box",                                           // 1115
    "View QuickCheck Summary",                                         // 1116
    "Compress the data file",                                          // 1117
    "View calendar year",                                              // 1118
    "Change various program options",                                  // 1119
    "Change printer setup",                                            // 1120
};

// Here entry 0 stands for 2000 itself, so the index is simply the last two digits of the context:
// 2037 is entry 37, "Accept the settings in this dialog box". Whole dialogs and single controls
// share the one sequence, for instance "Page Setup parameters" at 2045 followed by its fields from
// 2046 on. Texts may repeat, also across the tables ("Copy a story file" is both 1089 and 2058),
// since nothing searches by text. As with the menu table, the written size and the number of
// entries have to change together, and so does the range given in hints.h.
constexpr std::array<std::string_view, 95> kDialogHints = {
    "Open a story file",                                              // 2000
    "Delete a story file",                                            // 2001
    "Save a story file under a different name",                       // 2002
    "Export/Print Script Elements",                                   // 2003
    "Export/Print Character list",                                    // 2004
    "Export/Print Settings List",                                     // 2005
    "Export/Print 3-Act Outline",                                     // 2006
    "Export/Print Reports",                                           // 2007
    "Export/Print Audience Detail",                                   // 2008
    "Export/Print Dialog file",                                       // 2009
    "Export/Print Outline",                                           // 2010
    "Export/Print Plot Notes",                                        // 2011
    "Export/Print Synopsis",                                          // 2012
    "Export/Print Notepad",                                           // 2013
    "Export/Print Character Notes",                                   // 2014
    "Export/Print Protagonist notes",                                 // 2015
    "Export/Print Antagonist notes",                                  // 2016
    "Export/Print Love Interest notes",                               // 2017
    "Export/Print Additional character notes",                        // 2018
    "Export/Print profiles",                                          // 2019
    "Export/Print Protagonist profiles",                              // 2020
    "Export/Print Antagonist profiles",                               // 2021
    "Export/Print Love Interest profiles",                            // 2022
    "Export/Print Additional character profiles",                     // 2023
    "Printer Ports",                                                  // 2024
    "Print to LPT1 port",                                             // 2025
    "Print to LPT2 port",                                             // 2026
    "Print to LPT3 port",                                             // 2027
    "Print to COM1 port",                                             // 2028
    "Print to COM2 port",                                             // 2029
    "Print to DOS 'PRN' text file - includes printer control codes",  // 2030
    "Print to DOS 'TXT' text file - NO printer control codes",        // 2031
    "Choose printer type",                                            // 2032
    "Open text file for editing",                                     // 2033
    "Restore story file from its backups",                            // 2034
    "Rename a story file",                                            // 2035
    "Enter drive and/or directory path",                              // 2036
    "Accept the settings in this dialog box",                         // 2037
    "Close the dialog box without making any changes",                // 2038
    "Check all check boxes",                                          // 2039
    "Clear all check boxes",                                          // 2040
    "Export the files to DOS text files",                             // 2041
    "Start printing",                                                 // 2042
    "Printer setup",                                                  // 2043
    "Print text file",                                                // 2044
    "Page Setup parameters",                                          // 2045
    "Set page length",                                                // 2046
    "Set page width",                                                 // 2047
    "Set page left margin",                                           // 2048
    "Set page right margin",                                          // 2049
    "Set page header text",                                           // 2050
    "Set page footer text",                                           // 2051
    "Set print star page number",                                     // 2052
    "Set print end page number",                                      // 2053
    "Set page numbering start value",                                 // 2054
    "Enter new name for this character",                              // 2055
    "Enter new character's name",                                     // 2056
    "Copy character profile to...",                                   // 2057
    "Copy a story file",                                              // 2058
    "Open a new story file",                                          // 2059
    "Enter story name to copy to",                                    // 2060
    "Enter new name of story file",                                   // 2061
    "Enter new name for story rename",                                // 2062
    "Enter name for copy story",                                      // 2063
    "",                                                               // 2064
    "Enter destination story file name for copy",                     // 2065
    "Enter new story file name",                                      // 2066
    "Enter name of new character and choose character type",          // 2067
    "Copy plot point to another place",                               // 2068
    "Move plot point to another place",                               // 2069
    "Quillmate Authors/Credits",                                      // 2070
    "Rename character to a different name",                           // 2071
    "Copy profile of character to a different character",             // 2072
    "Open a plot bank file",                                          // 2073
    "Open a new plot bank file",                                      // 2074
    "Save plot bank file under a new name",                           // 2075
    "Open a character bank file",                                     // 2076
    "Open a new character bank file",                                 // 2077
    "Save character bank file under a new name",                      // 2078
    "Quillmate III",                                                  // 2079
    "Enter name of new character bank character",                     // 2080
    "Copy character to story",                                        // 2081
    "Copy character to character bank",                               // 2082
    "Save color palette to file",                                     // 2083
    "Change Quillmate III's colors",                                  // 2084
    "Choose story type",                                              // 2085
    "Open a Reveals story file",                                      // 2086
    "Save Reveals as a story file",                                   // 2087
    "Goto the previous question",                                     // 2088
    "Save this question data",                                        // 2089
    "Goto the next question",                                         // 2090
    "Select a question",                                              // 2091
    "Look up a word in the thesaurus",                                // 2092
    "Replace the desired word",                                       // 2093
    "",                                                               // 2094
};

}  // namespace

// Accepts any int, negative ones included: a number is compared with both ends of a range before
// it is used as an index. The three cases do not overlap today, so their order does not affect the
// result. The text comes back exactly as it stands in the table, with no clipping or padding. The
// longest entry is the one for 1026 with 62 characters, so a caller with less room than that has
// to shorten the text itself. No memory is allocated, which makes the call cheap enough to repeat
// whenever the context changes.
std::string_view hintFor(int helpContext) {
  // Context 1 lies far below both tables, so it is answered by a literal. Giving it a table entry
  // would mean starting the menu table at 1 and filling a thousand places before 1001. Its
  // neighbours get nothing from this line: 0 and 2 fail both range tests below and end at the
  // fallback.
  if (helpContext == 1) return "Drag the title bar to move window";
  // The range is half open: 1001 + 120 gives 1121 as the first context past the table, so 1120
  // passes and 1121 does not. The upper limit is computed from the array's size, so it follows
  // when the table grows and no second number needs editing. The cast keeps the sum and the
  // comparison in int; without it the context would be converted to an unsigned type for the
  // comparison. The help contents context, 1000, falls just below the range and has no menu hint.
  if (helpContext >= kFirstMenuContext &&
      helpContext < kFirstMenuContext + static_cast<int>(kMenuHints.size())) {
    // The subtraction gives the position in the table: 1010 - 1001 = 9, "Open a new/existing story
    // file", and 1120 - 1001 = 119, the last entry. The square brackets do no range check at run
    // time, so this line depends entirely on the test above it. That test keeps the difference
    // between 0 and 119, which also makes its conversion from int to the array's unsigned index
    // type harmless.
    return kMenuHints[helpContext - kFirstMenuContext];
  }
  // Reached by contexts outside the menu range, so 1121 to 1999 arrive here and fail the first
  // comparison. The upper limit is 2000 + 95 = 2095, again exclusive, which makes 2094 the last
  // context that passes. A further table for another block of contexts would need its own base
  // constant and a test of this same shape, with a base at or above 2095 to stay clear of the
  // dialogs.
  if (helpContext >= kFirstDialogContext &&
      helpContext < kFirstDialogContext + static_cast<int>(kDialogHints.size())) {
    // Each block must subtract its own base. 2058 - 2000 = 58 finds "Copy a story file", whereas
    // subtracting the menu base would give 1057, far past the end of this table. The test above
    // limits the index to 0 to 94.
    return kDialogHints[helpContext - kFirstDialogContext];
  }
  // Ends the lookup for every context without a table place: 0, negative numbers, 2 to 1000, 1121
  // to 1999, and 2095 upwards. An unknown context is thus an ordinary result and not an error, so
  // a new menu item or control can be given a context before its hint is written. The literal also
  // gives the view a valid pointer, which a default-constructed view would not have.
  return "";
}

}  // namespace quill
