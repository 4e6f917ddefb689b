// The open story's objects, wired to each other and to the program's services.
#include "app/ui/open_story.h"

#include "app/startup.h"
#include "app/ui/quill_app.h"

namespace quill::ui {

// Wires the open story's objects together by reference. Members are built in the order the struct
// declares them, so `files` receives a reference to `desk` before `desk` is constructed and may
// only store it until then.
OpenStory::OpenStory(TQuillApp& app, const widgets::ToolHost& tools, StartupContext& context,
                     questions::QuestionCatalogue& catalogue, db::DatabaseSet& dbs,
                     RandomSource& random)
    : databases(dbs),
      copier(app.prompter(), app.progress()),
      files(StoryPorts{dbs, desk, app.notices(), app.prompter(), app.progress(), tools.clock,
                       copier}),
      characters(dbs, catalogue, files, app.notices(), app.prompter()),
      questions{dbs,    catalogue, files, characters, app.notices(), app.prompter(), app.progress(),
                random, followUps},
      windows(tools, questions),
      desk(app, questions, windows, context.settings, context.paths.configPath) {}

OpenStory::~OpenStory() {
  // Runs before any member is destroyed, while `questions` and `windows` still exist.
  if (files.isOpen()) desk.closeStoryWindows();
}

}  // namespace quill::ui
