// Composition root of quill3: the start-up sequence, the application object with the
// program's modules wired into it, and the event loop.
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "accessories/calendar_state.h"
#include "analysis/ui/analysis_tools.h"
#include "app/command_line.h"
#include "app/configuration.h"
#include "app/startup.h"
#include "app/ui/edit_window.h"
#include "app/ui/open_story.h"
#include "app/ui/quill_app.h"
#include "app/ui/shell_dialog_kit.h"
#include "app/ui/story_commands.h"
#include "app/ui/terminal_setup.h"
#include "base/ports.h"
#include "db/file_io.h"
#include "db/record_store.h"
#include "questions/catalogue.h"
#include "widgets/ui/key_maps.h"

int main(int argc, char* argv[]) {
  quill::ui::ensureUtf8Locale();

  std::unique_ptr<quill::questions::QuestionCatalogue> catalogue;
  quill::StartupOutcome startup =
      quill::runStartup(argc, argv, quill::systemEnvironment(), std::cout, [&catalogue] {
        catalogue = quill::questions::buildCatalogue();
        return catalogue != nullptr;
      });
  if (startup.exitCode) return *startup.exitCode;
  quill::StartupContext& context = *startup.context;

  // A menu bar or status line that does not read counts as a missing resource file.
  std::string error;
  const auto models = quill::ui::readShellModels(*context.resources, &error);
  if (!models) {
    std::cerr << context.paths.resourcePath << ": " << error << '\n';
    quill::writeExitReport(std::cout, quill::kExitResourceMissing, context.paths.programPath, "",
                           context.paths.resourcePath);
    return quill::kExitResourceMissing;
  }

  // Without a terminal the library would end the process itself, reporting success; it is
  // a failed start-up like any other.
  constexpr int kExitNoTerminal = 1;
  if (const std::string problem = quill::ui::terminalProblem(); !problem.empty()) {
    std::cerr << "Initialization failed - " << problem << '\n';
    return kExitNoTerminal;
  }

  std::vector<std::string> library_args = quill::ui::libraryArguments(argv[0]);
  std::vector<char*> library_argv;
  for (std::string& arg : library_args) library_argv.push_back(arg.data());
  library_argv.push_back(nullptr);

  // The program's services, built once and handed down: the file system, the clock, chance,
  // the database slots with their block cache, the shell with its ports, the places windows
  // last had, and the open story's objects.
  quill::db::PosixFileSystem files;
  quill::SystemClock clock;
  quill::SeededRandom random;
  quill::db::DatabaseSet databases(files, clock);
  quill::ui::primeAnswerback();  // the library's start-up question, answered ahead
  quill::ui::TQuillApp app(int(library_args.size()), library_argv.data(), *models, context.settings,
                           clock);
  app.setResources(context.resources.get());

  // The windows of each subsystem get the shell through one ToolHost: the command table, the
  // desktop, the dialog kit over the resource file, the places their windows last had, the
  // notice bus and the ports.
  quill::ui::ShellDialogKit dialog_kit(context.resources.get(), app.helpContexts(), app.prompter(),
                                       app.bus(), &app.desktop());
  quill::widgets::RememberedBounds window_places;
  const quill::widgets::ToolHost tools{
      app, app, dialog_kit.kit(), window_places, app.bus(), app.prompter(), app.progress(), clock};
  quill::ui::OpenStory story(app, tools, context, *catalogue, databases, random);

  // Modules register their commands here.
  quill::ui::AppHooks hooks;
  hooks.setRestrictedKeyMaps = quill::editor::setRestrictedKeyMaps;
  const auto story_commands = quill::ui::installStoryCommands(app, tools, context, story, hooks);
  app.setHooks(std::move(hooks));
  quill::ui::EditWindows edit_windows(app, *context.resources);

  // QuickCheck and the View menu's reports, shown in read-only edit windows; the automatic
  // reports after each save and close.
  const auto analysis = quill::analysis::ui::installAnalysisTools(
      tools,
      {.databases = databases,
       .questions = story.questions,
       .whichAutoReports = context.settings.whichAutoReports,
       .storyDate =
           [&story] { return quill::decodeCalendarState(story.files.image().calendar).shown; },
       .showReport =
           [&edit_windows](const std::string& path, int window, bool wrap) {
             return edit_windows.open(path, true, true, window, wrap) != nullptr;
           },
       .atIdle = [&app] { return app.doingIdleWork(); }});
  story.desk.setReportHook([&analysis] { analysis->generateAutomaticReports(); });

  // Command 300 reads the configuration file again; a refused path setting is told once the
  // shell is on the screen, and again after each re-read that refuses one.
  bool tell_refused = true;
  app.registerCommand(quill::command::kRereadConfiguration, [&] {
    context.configuration = quill::readConfiguration(context.settings, context.paths, -1);
    tell_refused = true;
  });
  app.addIdleTask([&] {
    if (!tell_refused) return;
    tell_refused = false;
    const std::string message =
        quill::refusedSettingsMessage(context.configuration, context.paths.configPath);
    if (!message.empty()) app.prompter().error(message);
  });

  app.exec();
  return 0;
}
