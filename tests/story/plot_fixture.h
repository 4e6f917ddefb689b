// A story in memory with the catalogue and the context the outline and plot tools work with.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "questions/catalogue.h"
#include "questions/story_fixture.h"
#include "story/plot_context.h"

namespace quill::testing {

class PlotFixture : public StoryFixture {
 protected:
  PlotFixture()
      : catalogue(questions::buildCatalogue()), ctx{set, *catalogue, story, notices, progress} {}

  // The point IDs of act q as stored, in order.
  std::vector<std::uint32_t> storedIds(int q) {
    db::PointListRecord list(set);
    list.question = static_cast<std::int16_t>(q);
    if (list.read() != db::kDone) return {};
    return std::vector<std::uint32_t>(list.ids.begin(), list.ids.begin() + list.count);
  }
  // The stored texts of act q, in order.
  std::vector<std::string> storedTexts(int q) {
    std::vector<std::string> texts;
    for (std::uint32_t id : storedIds(q)) {
      db::PointRecord p(set);
      p.pointId = id;
      texts.push_back(p.read() == db::kDone ? p.text : "<missing>");
    }
    return texts;
  }
  bool pointStored(std::uint32_t id) {
    db::PointRecord p(set);
    p.pointId = id;
    return p.seek(p.fullKeyLevel()) == 1;
  }
  // The notices sent since the last call, numbers only.
  std::vector<int> takeNotices() {
    std::vector<int> numbers;
    for (const auto& n : notices.sent) numbers.push_back(n.first);
    notices.sent.clear();
    return numbers;
  }

  std::unique_ptr<questions::QuestionCatalogue> catalogue;
  story::PlotContext ctx;
};

}  // namespace quill::testing
