// The three-act outline: the four act lists side by side, their counts, and copying or moving a
// point to another act or to the plot bank.
#pragma once

#include <array>
#include <string>

#include "story/act_list.h"
#include "story/outcome.h"
#include "story/plot_bank_file.h"
#include "story/plot_context.h"

namespace quill::story {

inline constexpr const char* kSameActMessage = "Moving plot point to same ACT";

class ActOutline {
 public:
  // ctx outlives the outline.
  explicit ActOutline(PlotContext& ctx) : ctx_(ctx) {}

  // The list of act index 0..3 (ACT I to ACT III).
  ActList& list(int index) { return lists_[static_cast<std::size_t>(index)]; }
  const ActList& list(int index) const { return lists_[static_cast<std::size_t>(index)]; }

  // Loads the four lists from the story, dropping unsaved changes.
  void load();
  // Saves every modified list; the first failure is reported, the others still saved.
  Outcome saveAll();
  // "[%3d]" of act index 0..3, and of the four together.
  std::string countText(int index) const { return actCountText(list(index).size()); }
  std::string totalText() const;

  // Copies the point at `index` of act `from` (0..3) to the end of act question `targetAct` as
  // a new point with the next point ID. Every open list saves first (notice 246 and this
  // outline's lists); a full target is refused. The target list is reloaded and notice 242
  // sent with its question.
  Added copyToAct(int from, int index, int targetAct);
  // As copyToAct, then the point leaves its act (it and its answers go when the act is saved,
  // which happens at once). Moving to its own act is refused with kSameActMessage.
  Added moveToAct(int from, int index, int targetAct);
  // Adds the point's text to the plot bank and saves the bank.
  Outcome copyToBank(int from, int index, PlotBankFile& bank);
  // As copyToBank, then the point leaves its act (saved at once, notice 242 with its act). The
  // point stays when the bank is not open or cannot be saved.
  Outcome moveToBank(int from, int index, PlotBankFile& bank);

 private:
  // Saves every window's lists and this outline's, then the point to file: null when there is
  // none (message set).
  const PlotPoint* prepare(int from, int index, std::string& message);
  Added addToAct(int targetAct, const std::string& text, const char* fullFormat);
  Outcome leaveAct(int from, int index);

  PlotContext& ctx_;
  std::array<ActList, 4> lists_ = {ActList(39), ActList(45), ActList(51), ActList(54)};
};

}  // namespace quill::story
