// The application side of the story file operations.
#include "app/ui/desk.h"

#include <algorithm>

#include "app/configuration.h"
#include "app/ui/window_arrange.h"
#include "base/notice_numbers.h"
#include "questions/placeholders.h"
#include "questions/ui/point_editor_window.h"
#include "questions/ui/question_window.h"
#include "questions/ui/question_windows.h"

namespace quill::ui {

TQuestionWindow* QuillDesk::newQuestionWindow(int question, std::optional<Bounds> bounds) {
  return windows_.open(question, bounds);
}

bool QuillDesk::storeWindows() {
  app_.bus().notify(notice::SaveAll);
  return !hasUnsavedText();
}

bool QuillDesk::hasUnsavedText() {
  for (finalcut::FDialog* window : desktopWindows()) {
    if (auto* question = dynamic_cast<TQuestionWindow*>(window)) {
      if (question->session().isModified()) return true;
    } else if (auto* editor = dynamic_cast<TPointEditorWindow*>(window)) {
      if (editor->hasUnsavedText()) return true;
    }
  }
  return false;
}

void QuillDesk::unlock() {
  if (locks_ > 0 && --locks_ == 0) app_.desktop().redraw();
}

bool QuillDesk::openQuestionWindow(int question, std::optional<Bounds> bounds) {
  return newQuestionWindow(question, bounds) != nullptr;
}

void QuillDesk::closeStoryWindows() {
  NoticeBus& bus = app_.bus();
  bus.notify(notice::StoryClosing);
  while (finalcut::FWidget* w = bus.deliver(notice::IsQuestionWindowHere)) {
    auto* window = dynamic_cast<TQuestionWindow*>(w);
    if (!window) break;
    window->closeForStory();
  }
  app_.enableCommand(command::kNewQuestionWindow);
}

void QuillDesk::enableStoryCommands(bool on) {
  CommandTable& commands = app_.commands();
  for (std::string_view group :
       {kStoryToolsGroup, kReportsGroup, kStoryViewsGroup, kStoryFilesGroup})
    commands.setGroupEnabled(group, on);
  if (on && windows_.openCount() >= questions::kMaxQuestionWindows)
    commands.disable(command::kNewQuestionWindow);
  if (!on) commands.disable(command::kSaveAnswer);
}

void QuillDesk::enableRevealsCommands(bool on) {
  CommandTable& commands = app_.commands();
  commands.setGroupEnabled(kRevealsGroup, on);
  if (on) {
    commands.disable(command::kSaveStoryAs);
    commands.disable(command::kViewDialogFile);
  }
}

void QuillDesk::enableNewQuestionWindow(bool on) {
  app_.commands().setEnabled(command::kNewQuestionWindow, on);
}

void QuillDesk::setStoryIndicator(std::string_view name, bool reveals) {
  app_.setStoryIndicator(name, reveals);
  settings_.openFileState = std::int16_t(name.empty() ? 0 : reveals ? 2 : 1);
}

void QuillDesk::selectQuestionTexts(int storyType) {
  const auto type = storyType == 1 ? questions::StoryType::Novel : questions::StoryType::Screenplay;
  ctx_.catalogue.selectQuestionSet(type);
  settings_.questionsType = std::int16_t(type);
  // An unwritable configuration keeps the setting for this run only; start-up treats such a
  // file the same way, without a message, and no story text depends on it.
  (void)saveConfiguration(settings_, config_path_);
}

void QuillDesk::showFollowUpCount(int count) {
  ctx_.followUps.set(count);
  app_.setFollowUpCount(count);
}

void QuillDesk::refreshAnsweredFlags() {
  questions::refreshAnsweredFlags(ctx_.databases, ctx_.catalogue, ctx_.notices);
}

}  // namespace quill::ui
