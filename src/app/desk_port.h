// The desk as the story file operations see it: what opening, creating and closing a story do
// to the windows, menus and title. The UI implements it; tests use a recording fake.
#pragma once

#include <optional>
#include <string_view>

#include "app/save_block.h"

namespace quill {

class Desk {
 public:
  virtual ~Desk() = default;

  // Holds redrawing while several windows open at once; every lock is followed by unlock.
  virtual void lock() = 0;
  virtual void unlock() = 0;

  // Opens a question window on `question`, at `bounds` or, without them, centred on the
  // desktop with 70 columns and 20 rows (less on a smaller desktop). False when the window
  // cannot be made.
  virtual bool openQuestionWindow(int question, std::optional<Bounds> bounds) = 0;
  // Opens the notepad at its recorded bounds.
  virtual void openNotepad(Bounds bounds) = 0;
  // Closes every window of the story: the entry editors of the outline's act lists, edit and
  // tool windows, then the question windows (the story is closing).
  virtual void closeStoryWindows() = 0;

  // Enables or disables the story command groups.
  virtual void enableStoryCommands(bool on) = 0;
  // Enables or disables the Reveals group; while it is on, Save As and viewing the dialog
  // file are disabled.
  virtual void enableRevealsCommands(bool on) = 0;
  // Enables or disables the command that opens another question window (four at most).
  virtual void enableNewQuestionWindow(bool on) = 0;
  // Shows the story's name (upper-cased by the caller) in the story indicator and the title,
  // marked as a Reveals file when `reveals`; an empty name resets both.
  virtual void setStoryIndicator(std::string_view name, bool reveals) = 0;

  // Makes the question texts of the story type current, records it as the QuestionsType
  // setting and saves the configuration.
  virtual void selectQuestionTexts(int storyType) = 0;
  // Shows the follow-up count in its menu item.
  virtual void showFollowUpCount(int count) = 0;
  // Rereads which questions are answered.
  virtual void refreshAnsweredFlags() = 0;

  // Whether the automatic-reports setting is on, and the hook that regenerates the reports.
  virtual bool automaticReports() const = 0;
  virtual void generateAutomaticReports() = 0;

  // Starts the automatic save interval anew.
  virtual void restartAutoSave() = 0;
};

}  // namespace quill
