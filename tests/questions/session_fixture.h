// A question session over a story in memory, with the real character operations behind it.
#pragma once

#include <memory>

#include "questions/session.h"
#include "story/character_operations.h"
#include "story_fixture.h"

namespace quill::testing {

class SessionFixture : public StoryFixture {
 protected:
  SessionFixture()
      : catalogue(questions::buildCatalogue()),
        characters(set, *catalogue, story, notices, prompter),
        random({0}),
        ctx{set, *catalogue, story, characters, notices, prompter, progress, random, followUps},
        session(ctx, view) {}

  // Types an answer into the window.
  void type(const std::string& text) {
    view.answer = text;
    session.markModified();
  }
  int followUpCount(int q, std::int16_t first, std::int16_t second) {
    int n = 0;
    db::FollowUpRecord f(set);
    f.question = static_cast<std::int16_t>(q);
    f.firstId = first;
    f.secondId = second;
    for (int found = f.seek(3); found == 1; found = f.seekNext(3)) ++n;
    return n;
  }

  std::unique_ptr<questions::QuestionCatalogue> catalogue;
  story::CharacterOperations characters;
  FixedRandom random;
  questions::FollowUpCount followUps;
  questions::QuestionContext ctx;
  FakeView view;
  questions::QuestionSession session;
};

}  // namespace quill::testing
