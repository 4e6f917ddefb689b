// QuillDesk: what opening, creating and closing a story do to the application's windows,
// command groups, story indicator and settings.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/desk_port.h"
#include "app/settings.h"
#include "app/ui/quill_app.h"
#include "questions/session_context.h"

namespace quill::ui {

class TQuestionWindow;
class QuestionWindows;

class QuillDesk final : public Desk {
 public:
  // Everything passed outlives the desk; `configPath` is where the settings are saved.
  QuillDesk(TQuillApp& app, questions::QuestionContext& ctx, QuestionWindows& windows,
            Settings& settings, std::string configPath)
      : app_(app),
        ctx_(ctx),
        windows_(windows),
        settings_(settings),
        config_path_(std::move(configPath)) {}

  // Opens a question window on `question`, centred with 70 by 20 cells or at desk-relative
  // `bounds`, and selects it. Null when the window cannot be made.
  TQuestionWindow* newQuestionWindow(int question, std::optional<Bounds> bounds);
  // Every open window stores its answer, list or point (notice 246). False when some text is
  // still unsaved afterwards (its save failed and the writer was told): a command that would
  // close its window then stops.
  bool storeWindows();
  // True when some question window or point editor holds a text not stored in the story.
  bool hasUnsavedText();
  // The report generator, when there is one.
  void setReportHook(std::function<void()> hook) { reports_ = std::move(hook); }
  // Opens the notepad at desk-relative bounds, when the program has one.
  void setNotepadHook(std::function<void(Bounds)> hook) { notepad_ = std::move(hook); }

  void lock() override { ++locks_; }
  void unlock() override;
  bool openQuestionWindow(int question, std::optional<Bounds> bounds) override;
  void openNotepad(Bounds bounds) override {
    if (notepad_) notepad_(bounds);
  }
  void closeStoryWindows() override;
  void enableStoryCommands(bool on) override;
  void enableRevealsCommands(bool on) override;
  void enableNewQuestionWindow(bool on) override;
  void setStoryIndicator(std::string_view name, bool reveals) override;
  void selectQuestionTexts(int storyType) override;
  void showFollowUpCount(int count) override;
  void refreshAnsweredFlags() override;
  bool automaticReports() const override { return settings_.autoGenReports != 0; }
  void generateAutomaticReports() override {
    if (reports_) reports_();
  }
  void restartAutoSave() override { app_.restartAutoSaveTimer(); }

 private:
  TQuillApp& app_;
  questions::QuestionContext& ctx_;
  QuestionWindows& windows_;
  Settings& settings_;
  std::string config_path_;
  std::function<void()> reports_;
  std::function<void(Bounds)> notepad_;
  int locks_ = 0;
};

}  // namespace quill::ui
