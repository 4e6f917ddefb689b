// The analysis tools over a shell of fakes: the View commands they register, and the boxes of
// the automatic reports, which wait while the shell saves at idle and come once it is done.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "analysis/ui/analysis_tools.h"
#include "base/command_numbers.h"
#include "story_kit_fixture.h"

namespace quill::ui::testing {
namespace {

class FakeCommands final : public widgets::CommandHost {
 public:
  void registerCommand(int command, Handler handler) override {
    handlers[command] = std::move(handler);
  }
  void setCommandEnabled(int, bool) override {}
  bool commandEnabled(int) const override { return true; }
  void postCommand(int) override {}
  bool runCommand(int command) override {
    const auto it = handlers.find(command);
    if (it == handlers.end()) return false;
    it->second();
    return true;
  }
  void addIdleTask(std::function<void()> task) override { idle.push_back(std::move(task)); }
  void addQuitCheck(std::function<bool()>) override {}
  void idlePass() {
    for (const auto& task : idle) task();
  }
  std::map<int, Handler> handlers;
  std::vector<std::function<void()>> idle;
};

class RootDesk final : public widgets::DeskHost {
 public:
  finalcut::FWidget& desktop() override { return rootWidget(); }
  CellRect desktopArea() const override { return {1, 1, 80, 23}; }
  unsigned modalDialogs() const override { return 0; }
};

constexpr std::uint32_t kQuickCheckReport = 1u << 21;

class AnalysisTools : public StoryKitFixture {
 protected:
  AnalysisTools()
      : questions_{set_,   *catalogue_, story_,  characters_, notices_,
                   boxes_, progress_,   random_, followUps_},
        host_{commands_, desk_, storyKit_, places_, bus_, boxes_, progress_, clock_} {
    tools_ = analysis::ui::installAnalysisTools(
        host_, {.databases = set_,
                .questions = questions_,
                .whichAutoReports = which_,
                .storyDate = {},
                .showReport = [this](const std::string& path, int window,
                                     bool) { return shown_.emplace(window, path).second; },
                .atIdle = [this] { return idle_; }});
  }

  SilentProgress progress_;
  FixedRandom random_{{0}};
  questions::FollowUpCount followUps_;
  questions::QuestionContext questions_;
  FakeCommands commands_;
  RootDesk desk_;
  widgets::ToolHost host_;
  std::uint32_t which_ = kQuickCheckReport;
  bool idle_ = false;
  std::map<int, std::string> shown_;
  std::unique_ptr<analysis::ui::AnalysisTools> tools_;
};

TEST_F(AnalysisTools, ViewCommandsShowTheirReportUnderTheReportsWindowNumber) {
  for (int command = command::kQuickCheck; command <= command::kCalendarYear; ++command) {
    const bool registered = commands_.handlers.count(command) != 0;
    const bool unused = command == 155 || (command >= 166 && command <= 169);
    EXPECT_EQ(registered, !unused) << command;
  }
  commands_.runCommand(command::kFirstReport);
  commands_.runCommand(command::kFirstNotesView);
  EXPECT_EQ(shown_,
            (std::map<int, std::string>{{0, "stories/heist.pro"}, {23, "stories/heist.oul"}}));
  // A report that cannot be written is told, and nothing is shown.
  fs_.inject({db::FaultOp::kOpen, ".cls.~quill"});
  commands_.runCommand(command::kViewCharacterList);
  EXPECT_EQ(boxes_.errors, std::vector<std::string>{"Character List file could not be created."});
  EXPECT_EQ(shown_.count(10), 0u);
}

TEST_F(AnalysisTools, BoxesOfReportsWrittenAtIdleWaitForTheNextIdlePass) {
  // Saved by the writer: the default characters' boxes come at once.
  tools_->generateAutomaticReports();
  EXPECT_EQ(boxes_.infos.size(), 2u);
  EXPECT_TRUE(memory_.exists("stories/heist.qck"));

  // Saved at idle, where nobody may answer a box: the report is written whole first, the
  // boxes (here the failure of the second report) come on the next pass.
  boxes_.infos.clear();
  idle_ = true;
  which_ |= 1u << 23;
  fs_.inject({db::FaultOp::kOpen, ".oul.~quill"});
  tools_->generateAutomaticReports();
  EXPECT_TRUE(boxes_.errors.empty());
  commands_.idlePass();
  EXPECT_EQ(boxes_.errors, std::vector<std::string>{"Outline file could not be created."});
  commands_.idlePass();
  EXPECT_EQ(boxes_.errors.size(), 1u);
}

TEST_F(AnalysisTools, DefaultCharactersAddedAtIdleAreToldAfterwards) {
  idle_ = true;
  tools_->generateAutomaticReports();
  EXPECT_TRUE(boxes_.infos.empty());
  EXPECT_EQ(characters_.characters().size(), 2u);
  commands_.idlePass();
  ASSERT_EQ(boxes_.infos.size(), 2u);
  EXPECT_NE(boxes_.infos[0].find("A default Protagonist has been added."), std::string::npos);
  EXPECT_NE(boxes_.infos[1].find("A default Antagonist has been added."), std::string::npos);
}

}  // namespace
}  // namespace quill::ui::testing
