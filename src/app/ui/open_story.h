// OpenStory: the objects the open story runs on, built once by the composition root over the
// program's services: the story files with their copier, the character operations, the
// question context every session shares, the family of question windows and the desk.
#pragma once

#include "app/copy_file.h"
#include "app/story_file_ops.h"
#include "app/ui/desk.h"
#include "questions/catalogue.h"
#include "questions/session_context.h"
#include "questions/ui/question_windows.h"
#include "story/character_operations.h"
#include "widgets/ui/tool_host.h"

namespace quill {
struct StartupContext;
}

namespace quill::ui {

class TQuillApp;

struct OpenStory {
  // Everything passed outlives the object. The story files and the desk refer to each other;
  // neither uses the other before the program runs.
  OpenStory(TQuillApp& app, const widgets::ToolHost& tools, StartupContext& context,
            questions::QuestionCatalogue& catalogue, db::DatabaseSet& databases,
            RandomSource& random);
  // The windows of the story hold the question context: they go before it does.
  ~OpenStory();
  OpenStory(const OpenStory&) = delete;
  OpenStory& operator=(const OpenStory&) = delete;

  db::DatabaseSet& databases;
  ProgramFileCopier copier;
  questions::FollowUpCount followUps;
  StoryFiles files;
  story::CharacterOperations characters;
  questions::QuestionContext questions;
  QuestionWindows windows;
  QuillDesk desk;
};

}  // namespace quill::ui
