// The story file commands and the menu commands of question windows, over StoryFiles and
// the desk of question windows.
#include "app/ui/story_commands.h"

#include <ctime>
#include <optional>
#include <random>
#include <string>

#include "app/copy_file.h"
#include "app/notice_numbers.h"
#include "app/startup.h"
#include "app/story_file_ops.h"
#include "app/ui/desk.h"
#include "app/ui/edit_window_dialogs.h"
#include "app/ui/goto_question_window.h"
#include "app/ui/macro_commands.h"
#include "app/ui/question_window.h"
#include "app/ui/quill_app.h"
#include "app/ui/story_file_dialogs.h"
#include "app/ui/window_arrange.h"
#include "db/file_io.h"
#include "db/record_store.h"
#include "questions/catalogue.h"
#include "questions/session_context.h"
#include "story/character_operations.h"

namespace quill::ui {
namespace {

class MersenneRandom final : public RandomSource {
 public:
  MersenneRandom() : engine_(static_cast<unsigned>(std::time(nullptr))) {}
  unsigned next(unsigned bound) override {
    return std::uniform_int_distribution<unsigned>(0, bound - 1)(engine_);
  }

 private:
  std::mt19937 engine_;
};

class StoryMachinery final : public StoryCommands {
 public:
  StoryMachinery(TQuillApp& app, StartupContext& context, questions::QuestionCatalogue& catalogue)
      : app_(app),
        context_(context),
        dbs_(fs_, clock_),
        copier_(app.prompter(), app.progress()),
        story_(StoryPorts{dbs_, desk_, app.notices(), app.prompter(), app.progress(), clock_,
                          copier_}),
        characters_(dbs_, catalogue, story_, app.notices(), app.prompter()),
        ctx_{dbs_,           catalogue,      story_,  characters_, app.notices(),
             app.prompter(), app.progress(), random_, follow_ups_},
        desk_(app, ctx_, context.settings, context.paths.configPath) {}

  ~StoryMachinery() override {
    // The windows of the story hold the question context: they go before it does.
    if (story_.isOpen()) desk_.closeStoryWindows();
  }

  void install(AppHooks& hooks);

 private:
  const std::string& storyDir() const { return context_.settings.storyDir; }
  void syncFollowUps() {
    follow_ups_.set(app_.followUpCount());
    story_.image().followUpCount = std::uint16_t(follow_ups_.value());
  }
  bool askToClose() { return story_.askToClose(); }

  void runNewStory();
  void runOpenStory();
  void saveStory() {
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
  StartupContext& context_;
  db::PosixFileSystem fs_;
  SystemClock clock_;
  db::DatabaseSet dbs_;
  ProgramFileCopier copier_;
  MersenneRandom random_;
  questions::FollowUpCount follow_ups_;
  StoryFiles story_;
  story::CharacterOperations characters_;
  questions::QuestionContext ctx_;
  QuillDesk desk_;
  std::unique_ptr<MacroCommands> macros_;
};

void StoryMachinery::install(AppHooks& hooks) {
  hooks.closeStory = [this] { closeStory(); };
  app_.addIdleTask([] { TQuestionWindow::selectPending(); });
  macros_ = installMacroCommands(app_);
  app_.registerCommand(112, [this] { runNewStory(); });
  app_.registerCommand(113, [this] { runOpenStory(); });
  app_.registerCommand(116, [this] { runOpenStory(); });
  app_.registerCommand(command::kSaveStory, [this] { saveStory(); });
  app_.registerCommand(115, [this] { saveStoryAs(); });
  for (int c : {118, 119, 120, 121}) app_.registerCommand(c, [this, c] { fileManagement(c); });
  app_.registerCommand(command::kSelectQuestion,
                       [this] { TGotoQuestionWindow::open(ctx_.catalogue); });
  app_.registerCommand(command::kNewQuestionWindow, [this] { newQuestionWindow(); });
  app_.registerCommand(command::kFourWaySplit, [this] { fourWaySplit(); });
  const int characterQuestions[] = {16, 26, 34, 36};
  for (int i = 0; i < 4; ++i) {
    const int q = characterQuestions[i];
    app_.registerCommand(141 + i, [this, q] { showCharacterQuestion(q); });
  }
}

void StoryMachinery::runNewStory() {
  if (story_.isOpen() && !askToClose()) return;
  WorkingDirectoryScope scope(storyDir());
  const auto choice = runStoryFileDialog("New Story File", context_.settings.questionsType,
                                         [this](std::string& path) {
                                           auto checked = story_.checkNewStoryName(path);
                                           if (checked) path = *checked;
                                           return checked.has_value();
                                         });
  if (!choice) return;
  const int type = choice->storyType;
  (void)story_.openOrCreate(choice->path, [type] { return std::optional<int>(type); });
}

void StoryMachinery::runOpenStory() {
  if (story_.isOpen() && !askToClose()) return;
  WorkingDirectoryScope scope(storyDir());
  const auto chosen = runFileDialog("Open Story File", "*.sto", FileDialogKind::Open);
  if (!chosen) return;
  const ResourceFile& resources = *context_.resources;
  const int type = context_.settings.questionsType;
  (void)story_.openOrCreate(*chosen,
                            [&resources, type] { return runStoryTypeDialog(resources, type); });
}

void StoryMachinery::saveStoryAs() {
  if (!story_.isOpen()) return;
  syncFollowUps();
  WorkingDirectoryScope scope(storyDir());
  while (const auto chosen = runFileDialog("Save As Story File", "*.sto", FileDialogKind::Save))
    if (story_.saveStoryAs(*chosen) == 1) return;
}

void StoryMachinery::fileManagement(int command) {
  WorkingDirectoryScope scope(storyDir());
  const char* title = command == 118   ? "Copy Story File"
                      : command == 119 ? "Rename Story File"
                      : command == 120 ? "Delete Story File"
                                       : "Restore Story File";
  // These dialogs stay open for further work until the writer cancels.
  while (const auto chosen = runFileDialog(title, "*.sto", FileDialogKind::Open)) {
    switch (command) {
      case 120:
        (void)story_.deleteStory(*chosen);
        break;
      case 121:
        (void)story_.restoreStory(*chosen);
        break;
      case 118:
        if (const auto source = story_.checkCopySource(*chosen))
          if (const auto to = runFileDialog("Copy Story To...", "*.sto", FileDialogKind::Save))
            (void)story_.copyStoryTo(*source, *to);
        break;
      default:
        if (const auto source = story_.checkRenameSource(*chosen))
          if (const auto to = runFileDialog("New Story Name...", "*.sto", FileDialogKind::Save))
            (void)story_.renameStoryTo(*source, *to);
        break;
    }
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
  for (int n = TQuestionWindow::openCount(); n < kMaxQuestionWindows; ++n) newQuestionWindow();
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

std::unique_ptr<StoryCommands> installStoryCommands(TQuillApp& app, StartupContext& context,
                                                    questions::QuestionCatalogue& catalogue,
                                                    AppHooks& hooks) {
  auto machinery = std::make_unique<StoryMachinery>(app, context, catalogue);
  machinery->install(hooks);
  return machinery;
}

}  // namespace quill::ui
