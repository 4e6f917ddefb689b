// The story file commands and the menu commands of question windows, over StoryFiles and
// the desk of question windows.
#include "app/ui/story_commands.h"

#include <ctime>
#include <functional>
#include <optional>
#include <string>

#include "app/copy_file.h"
#include "app/startup.h"
#include "app/story_file_ops.h"
#include "app/ui/desk.h"
#include "app/ui/macro_commands.h"
#include "app/ui/open_story.h"
#include "app/ui/quill_app.h"
#include "app/ui/story_file_dialogs.h"
#include "app/ui/unsaved_work.h"
#include "app/ui/window_arrange.h"
#include "base/notice_numbers.h"
#include "db/file_io.h"
#include "db/record_store.h"
#include "questions/catalogue.h"
#include "questions/session_context.h"
#include "questions/ui/dynamic_text_view.h"
#include "questions/ui/goto_question_window.h"
#include "questions/ui/question_window.h"
#include "story/character_operations.h"

namespace quill::ui {
namespace {

class StoryMachinery final : public StoryCommands {
 public:
  StoryMachinery(TQuillApp& app, const widgets::ToolHost& tools, StartupContext& context,
                 OpenStory& story)
      : app_(app),
        tools_(tools),
        context_(context),
        dbs_(story.databases),
        follow_ups_(story.followUps),
        story_(story.files),
        characters_(story.characters),
        ctx_(story.questions),
        windows_(story.windows),
        desk_(story.desk),
        unsaved_(app, story_, desk_, ctx_) {}

  void install(AppHooks& hooks);
  StoryServices services() override { return {dbs_, ctx_, characters_, story_}; }

 private:
  const std::string& storyDir() const { return context_.settings.storyDir; }
  void syncFollowUps() {
    follow_ups_.set(app_.followUpCount());
    story_.image().followUpCount = std::uint16_t(follow_ups_.value());
  }
  // Closing the story stops when a window's text could not be stored: the writer keeps it.
  bool askToClose() { return storeWindows() && story_.askToClose(); }
  // Every window stores its text; the journal then holds only what could not be stored.
  bool storeWindows() {
    const bool stored = desk_.storeWindows();
    unsaved_.keepJournal();
    return stored;
  }

  void runNewStory();
  void runOpenStory();
  void saveStory() {
    // The automatic save comes from the idle pass, which runs under modal dialogs too: a
    // story command may then be halfway, with the story's files closed. It waits until the
    // dialogs are gone (the keyboard's save cannot reach us while one is up).
    save_pending_ = app_.modalDialogs() > 0;
    if (save_pending_) return;
    syncFollowUps();
    (void)story_.saveStory();
  }
  void closeStory() {
    syncFollowUps();
    (void)story_.closeStory();
  }
  void saveStoryAs();
  void fileManagement(int command);
  void newQuestionWindow();
  void fourWaySplit();
  void showCharacterQuestion(int q);

  TQuillApp& app_;
  const widgets::ToolHost& tools_;
  StartupContext& context_;
  db::DatabaseSet& dbs_;
  questions::FollowUpCount& follow_ups_;
  StoryFiles& story_;
  story::CharacterOperations& characters_;
  questions::QuestionContext& ctx_;
  QuestionWindows& windows_;
  QuillDesk& desk_;
  UnsavedWork unsaved_;
  std::unique_ptr<MacroCommands> macros_;
  bool save_pending_ = false;
};

void StoryMachinery::install(AppHooks& hooks) {
  hooks.closeStory = [this] { closeStory(); };
  // Shift+Alt+D: the key list of the open story, when QUILL3_DIAGNOSTICS asks for it.
  dbs_.setDiagnostics(db::diagnosticsRequestedByEnvironment());
  hooks.dumpKeyList = [this] { (void)dbs_.dumpKeyList(true); };
  // Quitting stops, like closing, when a window's text could not be stored.
  app_.addQuitCheck([this] { return !story_.isOpen() || storeWindows(); });
  unsaved_.install();
  // A window activated by a click or a command since the last key is the one to go back to.
  app_.addIdleTask([this] { app_.keys().keepKeyboardWindow(); });
  app_.addIdleTask([this] {
    if (save_pending_ && app_.modalDialogs() == 0) saveStory();
  });
  macros_ = installMacroCommands(app_);
  registerDynamicText();
  app_.registerCommand(command::kNewStory, [this] { runNewStory(); });
  app_.registerCommand(command::kOpenStory, [this] { runOpenStory(); });
  app_.registerCommand(command::kCloseStory, [this] { runOpenStory(); });
  app_.registerCommand(command::kSaveStory, [this] { saveStory(); });
  app_.registerCommand(command::kSaveStoryAs, [this] { saveStoryAs(); });
  for (int c :
       {command::kCopyStory, command::kRenameStory, command::kDeleteStory, command::kRestoreStory})
    app_.registerCommand(c, [this, c] { fileManagement(c); });
  app_.registerCommand(command::kSelectQuestion,
                       [this] { TGotoQuestionWindow::open(tools_, ctx_.catalogue); });
  app_.registerCommand(command::kNewQuestionWindow, [this] { newQuestionWindow(); });
  app_.registerCommand(command::kFourWaySplit, [this] { fourWaySplit(); });
  const struct {
    int command;
    int question;
  } characterQuestions[] = {{command::kProtagonists, 16},
                            {command::kAntagonists, 26},
                            {command::kLoveInterests, 34},
                            {command::kAdditionalCharacters, 36}};
  for (const auto& c : characterQuestions) {
    const int q = c.question;
    app_.registerCommand(c.command, [this, q] { showCharacterQuestion(q); });
  }
}

// The looks of the story file dialogs: titles, action buttons and help contexts.
const StoryFileDialogLook kNewLook{
    .title = "New Story File", .action = "&New", .helpContext = 2059, .storyType = true};
const StoryFileDialogLook kOpenLook{
    .title = "Open Story File", .action = "&Open", .helpContext = 2000};
const StoryFileDialogLook kSaveAsLook{
    .title = "Save As Story File", .action = "&Save as", .helpContext = 2002};
const StoryFileDialogLook kDeleteLook{
    .title = "Delete Story File", .action = "&Delete", .helpContext = 2001, .wildcard = "*.STO"};
const StoryFileDialogLook kCopyLook{
    .title = "Copy Story File", .action = "&Copy", .helpContext = 2058, .wildcard = "*.STO"};
const StoryFileDialogLook kRestoreLook{
    .title = "Restore Story File", .action = "&Restore", .helpContext = 2034, .wildcard = "*.STO"};
const StoryFileDialogLook kRenameLook{
    .title = "Rename Story File", .action = "&Rename", .helpContext = 2035, .wildcard = "*.STO"};
const StoryFileDialogLook kCopyToLook{.title = "Copy Story To...",
                                      .action = "&Copy To",
                                      .helpContext = 2065,
                                      .label = "Enter Destination Story &Name",
                                      .wildcard = "*.STO"};
const StoryFileDialogLook kRenameToLook{.title = "New Story Name...",
                                        .action = "&Rename To",
                                        .helpContext = 2066,
                                        .label = "Enter New &Name...",
                                        .wildcard = "*.STO"};

// A dialog whose check takes any name.
std::optional<std::string> chooseName(const StoryFileDialogLook& look) {
  const auto chosen = runStoryFileDialog(look, 0, [](StoryFileChoice&) { return DialogStep::End; });
  return chosen ? std::optional<std::string>(chosen->path) : std::nullopt;
}

void StoryMachinery::runNewStory() {
  if (story_.isOpen() && !askToClose()) return;
  WorkingDirectoryScope scope(storyDir());
  const auto choice =
      runStoryFileDialog(kNewLook, context_.settings.questionsType, [this](StoryFileChoice& c) {
        const auto checked = story_.checkNewStoryName(c.path);
        if (!checked) return DialogStep::Stay;
        c.path = *checked;
        return DialogStep::End;
      });
  if (!choice) return;
  const int type = choice->storyType;
  // Nothing of a story that had this name before is recovered into the new one.
  if (story_.openOrCreate(choice->path, [type] { return std::optional<int>(type); }) == 1)
    UnsavedWork::forgetJournal(story_.path());
}

void StoryMachinery::runOpenStory() {
  if (story_.isOpen() && !askToClose()) return;
  WorkingDirectoryScope scope(storyDir());
  const auto chosen = chooseName(kOpenLook);
  if (!chosen) return;
  const ResourceFile& resources = *context_.resources;
  const int type = context_.settings.questionsType;
  if (story_.openOrCreate(*chosen,
                          [&resources, type] { return runStoryTypeDialog(resources, type); }) == 1)
    unsaved_.offerRecovery();
}

void StoryMachinery::saveStoryAs() {
  if (!story_.isOpen()) return;
  syncFollowUps();
  WorkingDirectoryScope scope(storyDir());
  (void)runStoryFileDialog(kSaveAsLook, 0, [this](StoryFileChoice& c) {
    return story_.saveStoryAs(c.path) == 1 ? DialogStep::End : DialogStep::Stay;
  });
}

void StoryMachinery::fileManagement(int command) {
  WorkingDirectoryScope scope(storyDir());
  using SourceCheck = std::optional<std::string> (StoryFiles::*)(const std::string&);
  using TwoNames = std::function<void(const std::string&, const std::string&)>;
  using OneName = std::function<void(const std::string&)>;
  // These dialogs carry out their operation and stay open on their refreshed list until the
  // writer cancels; a refused name goes back to the writer. Copy and rename check their
  // source, then ask for the second name.
  const auto twoNames = [this](const StoryFileDialogLook& look, SourceCheck check,
                               const StoryFileDialogLook& toLook, const TwoNames& operation) {
    (void)runStoryFileDialog(look, 0, [&](StoryFileChoice& c) {
      const auto source = (story_.*check)(c.path);
      if (!source) return DialogStep::Stay;
      if (const auto to = chooseName(toLook)) operation(*source, *to);
      return DialogStep::Refresh;
    });
  };
  const auto oneName = [](const StoryFileDialogLook& look, const OneName& operation) {
    (void)runStoryFileDialog(look, 0, [&](StoryFileChoice& c) {
      operation(c.path);
      return DialogStep::Refresh;
    });
  };
  // A story's recovery journal goes where the story goes.
  switch (command) {
    case command::kDeleteStory:
      oneName(kDeleteLook, [this](const std::string& name) {
        if (story_.deleteStory(name) == 1) UnsavedWork::forgetJournal(name);
      });
      break;
    case command::kRestoreStory:
      oneName(kRestoreLook, [this](const std::string& name) { (void)story_.restoreStory(name); });
      break;
    case command::kCopyStory:
      twoNames(kCopyLook, &StoryFiles::checkCopySource, kCopyToLook,
               [this](const std::string& from, const std::string& to) {
                 (void)story_.copyStoryTo(from, to);
               });
      break;
    default:
      twoNames(kRenameLook, &StoryFiles::checkRenameSource, kRenameToLook,
               [this](const std::string& from, const std::string& to) {
                 if (story_.renameStoryTo(from, to) == 1) UnsavedWork::moveJournal(from, to);
               });
      break;
  }
}

void StoryMachinery::newQuestionWindow() {
  if (!story_.isOpen()) return;
  int q = 1;
  if (auto* front = dynamic_cast<TQuestionWindow*>(app_.bus().deliver(notice::FrontQuestionWindow)))
    q = front->question();
  (void)desk_.newQuestionWindow(q, std::nullopt);
}

void StoryMachinery::fourWaySplit() {
  if (!story_.isOpen()) return;
  desk_.lock();
  for (int n = windows_.openCount(); n < questions::kMaxQuestionWindows; ++n) newQuestionWindow();
  desk_.unlock();
  app_.executeCommand(command::kTile);
}

void StoryMachinery::showCharacterQuestion(int q) {
  if (auto* front =
          dynamic_cast<TQuestionWindow*>(app_.bus().deliver(notice::FrontQuestionWindow))) {
    front->session().gotoQuestion(q);
    front->select();
  }
}

}  // namespace

std::unique_ptr<StoryCommands> installStoryCommands(TQuillApp& app, const widgets::ToolHost& tools,
                                                    StartupContext& context, OpenStory& story,
                                                    AppHooks& hooks) {
  auto machinery = std::make_unique<StoryMachinery>(app, tools, context, story);
  machinery->install(hooks);
  return machinery;
}

}  // namespace quill::ui
