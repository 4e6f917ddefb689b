// The story file commands of the File menu and the question window commands of the menus
// (new, open, save, close, Save As, copy, rename, delete, restore; new question window,
// 4-way split, the character questions), over the story files and a desk of question windows.
#pragma once

#include <memory>

#include "widgets/ui/tool_host.h"

namespace quill {
struct StartupContext;
class StoryFiles;
namespace db {
class DatabaseSet;
}
namespace questions {
struct QuestionContext;
}  // namespace questions
namespace story {
class CharacterOperations;
}
}  // namespace quill

namespace quill::ui {

class TQuillApp;
struct AppHooks;
struct OpenStory;

// The open story as the tools see it: its database slots (0 the story, 1 a character bank),
// the question context every session shares, the character operations and the story files.
struct StoryServices {
  db::DatabaseSet& databases;
  questions::QuestionContext& questions;
  story::CharacterOperations& characters;
  StoryFiles& files;
};

// What the story commands keep alive besides the open story: the recovery journal of the
// writer's unsaved texts and the keyboard macros.
class StoryCommands {
 public:
  virtual ~StoryCommands() = default;
  // The story's core services, which the composition root lends the tool windows.
  virtual StoryServices services() = 0;
};

// Registers commands 112-121, 114 (also the automatic save), 134, 141-144, 177 and 178 over
// the open story, the keyboard macro commands 381 and 382, and sets the hook that closes the
// story at quit (before main hands `hooks` to the application). Everything passed outlives
// the returned object.
std::unique_ptr<StoryCommands> installStoryCommands(TQuillApp& app, const widgets::ToolHost& tools,
                                                    StartupContext& context, OpenStory& story,
                                                    AppHooks& hooks);

}  // namespace quill::ui
