// Delivery of numbered notices over the library's window list (kept back to front).
#include "widgets/ui/notice_bus.h"

#include <algorithm>
#include <vector>

namespace quill::ui {

namespace {

bool stillListed(const finalcut::FVTerm* window) {
  const auto* list = finalcut::FVTerm::getWindowList();
  return list && std::find(list->begin(), list->end(), window) != list->end();
}

}  // namespace

finalcut::FWidget* NoticeBus::deliver(int number, std::intptr_t info) {
  const auto* list = finalcut::FVTerm::getWindowList();
  if (!list) return nullptr;
  // A snapshot: receivers may open and close windows while the notice travels.
  const std::vector<finalcut::FVTerm*> windows(list->rbegin(), list->rend());
  for (finalcut::FVTerm* window : windows) {
    if (!stillListed(window)) continue;
    auto* receiver = dynamic_cast<NoticeReceiver*>(window);
    if (receiver && receiver->onNotice(number, info))
      return dynamic_cast<finalcut::FWidget*>(window);
  }
  return nullptr;
}

}  // namespace quill::ui
