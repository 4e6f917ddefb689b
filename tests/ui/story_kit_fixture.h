// The dialog kit over a story in memory, for the tests of windows that work on a story: the
// real character operations over a fault-injecting file system, and recording fakes of the
// boxes and the notices. The kit's boxes are the recording ones, which answer as `boxes_`
// says.
#pragma once

#include <memory>
#include <string_view>

#include "kit_fixture.h"
#include "questions/story_fixture.h"
#include "story/character_operations.h"

namespace quill::ui::testing {

class StoryKitFixture : public KitFixture {
 protected:
  StoryKitFixture()
      : KitFixture(kNoResources),
        set_(fs_, clock_),
        story_(set_),
        catalogue_(questions::buildCatalogue()),
        characters_(set_, *catalogue_, story_, notices_, boxes_),
        storyKit_{resources_, help_, boxes_, bus_, &rootWidget()} {
    EXPECT_EQ(set_.create(db::kStoryDb, "stories/heist.sto", true), db::kDone);
    EXPECT_EQ(story_.storeSaveBlock(), db::kDone);
  }

  // Windows laid out in code need no resource; the kit wants one all the same.
  static constexpr std::string_view kNoResources = "Dialog Unused bounds=\"0 0 10 5\" {\n}\n";

  db::MemoryFileSystem memory_;
  db::FaultyFileSystem fs_{memory_};
  quill::testing::FixedClock clock_;
  db::DatabaseSet set_;
  quill::testing::CounterStory story_;
  std::unique_ptr<questions::QuestionCatalogue> catalogue_;
  quill::testing::RecordingNotices notices_;
  quill::testing::RecordingPrompter boxes_;
  story::CharacterOperations characters_;
  widgets::DialogKit storyKit_;
};

}  // namespace quill::ui::testing
