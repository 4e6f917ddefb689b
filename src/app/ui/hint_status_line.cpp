// The hint status line and the table of help contexts carried by widgets.
#include "app/ui/hint_status_line.h"

#include <unordered_map>

#include "app/hints.h"

namespace quill::ui {

namespace {

// Pointers are only compared, never followed: a stale entry can at worst give a context
// to a later widget at the same address, which forgetHelpContext avoids.
std::unordered_map<const finalcut::FWidget*, int>& contexts() {
  static std::unordered_map<const finalcut::FWidget*, int> table;
  return table;
}

}  // namespace

void setHelpContext(finalcut::FWidget& widget, int helpContext) {
  contexts()[&widget] = helpContext;
  widget.setStatusbarMessage(finalcut::FString{std::string(THintStatusLine::hint(helpContext))});
}

void forgetHelpContext(const finalcut::FWidget& widget) { contexts().erase(&widget); }

int helpContextOf(const finalcut::FWidget* widget) {
  for (; widget; widget = widget->getParentWidget()) {
    auto it = contexts().find(widget);
    if (it != contexts().end() && it->second != 0) return it->second;
  }
  return 0;
}

std::string_view THintStatusLine::hint(int helpContext) { return hintFor(helpContext); }

THintStatusLine::THintStatusLine(finalcut::FWidget* parent, const StatusModel& model,
                                 CommandTable& commands, std::function<void(int)> send)
    : finalcut::FStatusBar(parent) {
  for (const StatusKeyEntry& entry : model.keys) {
    auto key =
        std::make_unique<finalcut::FStatusKey>(entry.key, finalcut::FString{entry.label}, this);
    if (entry.command != 0) {
      const int command = entry.command;
      key->addCallback("activate", [send, command] { send(command); });
      finalcut::FStatusKey* raw = key.get();
      commands.bind(command, [raw](bool enabled) {
        raw->setEnable(enabled);
        raw->redraw();
      });
    }
    keys_.push_back(std::move(key));
  }
}

THintStatusLine::~THintStatusLine() {
  // The keys' accelerators live in the root widget's list; take them out before the keys go.
  if (finalcut::FWidget* root = getRootWidget()) {
    auto& list = root->setAcceleratorList();
    for (const auto& key : keys_)
      std::erase_if(list, [&](const auto& a) { return a.object == key.get(); });
  }
  for (auto& key : keys_) remove(key.get());
}

}  // namespace quill::ui
