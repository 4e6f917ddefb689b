// What the outline, the plot pad and the plot bank work with: the story's records, its answered
// flags, its point counter and the screen ports. Built by the shell (or a test); everything
// outlives the tools.
#pragma once

#include "base/ports.h"
#include "db/record_store.h"
#include "questions/catalogue.h"
#include "questions/story_state.h"

namespace quill::story {

struct PlotContext {
  db::DatabaseSet& databases;
  questions::QuestionCatalogue& catalogue;
  questions::StoryState& story;
  Notices& notices;
  ProgressLine& progress;
};

}  // namespace quill::story
