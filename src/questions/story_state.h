// What the question engine and the character and plot point operations need of the open story
// beyond its records: the point identifier counter that the story's save block carries.
#pragma once

#include <cstdint>

namespace quill::questions {

// The shell implements this over the story's save block image; tests keep a plain counter.
class StoryState {
 public:
  virtual ~StoryState() = default;
  // Takes the identifier for a new character or plot point; the counter then counts on.
  // Identifiers are never reused and start at 1 in a new story.
  virtual std::uint32_t takePointId() = 0;
  // The identifier the next new point would take.
  virtual std::uint32_t peekPointId() const = 0;
  // Rewrites the story's SaveBlockRecord so that the counter survives a crash: 0 done, or the
  // record store's result code.
  virtual int storeSaveBlock() = 0;
};

}  // namespace quill::questions
