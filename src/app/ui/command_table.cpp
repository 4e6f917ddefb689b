// Command handlers, enable state and command groups of the application.
#include "app/ui/command_table.h"

#include <numeric>

#include "base/command_numbers.h"

namespace quill::ui {

void CommandTable::registerCommand(int command, Handler handler) {
  handlers_[command] = std::move(handler);
}

bool CommandTable::execute(int command) {
  if (!isEnabled(command)) return false;
  auto it = handlers_.find(command);
  if (it == handlers_.end() || !it->second) return false;
  // A copy, so that a handler may re-register its own command while it runs.
  Handler handler = it->second;
  handler();
  return true;
}

void CommandTable::setEnabled(int command, bool enabled) {
  const bool was = isEnabled(command);
  if (enabled)
    disabled_.erase(command);
  else
    disabled_[command] = true;
  if (was == enabled) return;
  auto [first, last] = switches_.equal_range(command);
  for (auto it = first; it != last; ++it) it->second(enabled);
}

bool CommandTable::isEnabled(int command) const { return disabled_.count(command) == 0; }

void CommandTable::bind(int command, Switch view_switch) {
  view_switch(isEnabled(command));
  switches_.emplace(command, std::move(view_switch));
}

void CommandTable::defineGroup(std::string_view name, std::vector<int> commands) {
  groups_[std::string(name)] = std::move(commands);
}

const std::vector<int>& CommandTable::group(std::string_view name) const {
  static const std::vector<int> kNone;
  auto it = groups_.find(name);
  return it == groups_.end() ? kNone : it->second;
}

void CommandTable::setGroupEnabled(std::string_view name, bool enabled) {
  for (int command : group(name)) setEnabled(command, enabled);
}

namespace {

std::vector<int> range(int first, int last) {
  std::vector<int> commands(std::size_t(last - first + 1));
  std::iota(commands.begin(), commands.end(), first);
  return commands;
}

std::vector<int> join(std::vector<int> a, const std::vector<int>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

}  // namespace

void CommandTable::defineStandardGroups() {
  using namespace command;
  defineGroup(kEditingGroup,
              {kCut, kCopy, kPaste, kUndo, kClear, kRedo, kFind, kReplace, kSearchAgain});
  defineGroup(kStoryToolsGroup, join(join(join({kNotepad, kOrvosList, kSpellChecker, kThesaurus,
                                                kPreviousQuestion, kNextQuestion, kSelectQuestion},
                                               range(kCharacterRoster, kStoryToolsLast)),
                                          {kQuickCheck, kNewQuestionWindow, kFourWaySplit}),
                                     range(kNewPlotBank, kSaveCharBankAs)));
  defineGroup(kReportsGroup, range(kFirstReport, kLastReport));
  defineGroup(kStoryViewsGroup,
              {kProtagonists, kAntagonists, kLoveInterests, kAdditionalCharacters});
  defineGroup(kStoryFilesGroup, {kSaveStory, kSaveStoryAs, kCloseStory, kExport, kPrint});
  defineGroup(kRevealsGroup, {kSaveRevealsAsStory, kCloseReveals});
  for (std::string_view name : {kEditingGroup, kStoryToolsGroup, kReportsGroup, kStoryViewsGroup,
                                kStoryFilesGroup, kRevealsGroup})
    disableGroup(name);
}

}  // namespace quill::ui
