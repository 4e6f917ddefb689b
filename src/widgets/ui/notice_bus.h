// The numbered-notice bus: a notice goes to every window front to back until one answers.
// Windows take part by also deriving from NoticeReceiver.
#pragma once

#include <final/final.h>

#include <cstdint>

#include "base/ports.h"

namespace quill::ui {

// Mixed into a window (an FWindow or FDialog subclass) that reacts to numbered notices.
class NoticeReceiver {
 public:
  virtual ~NoticeReceiver() = default;
  // Returns true to consume the notice: delivery stops and the sender learns this window.
  virtual bool onNotice(int number, std::intptr_t info) = 0;
};

class NoticeBus final : public Notices {
 public:
  // Delivers to every receiving window front to back; true when one consumed it.
  bool notify(int number, std::intptr_t info = 0) override {
    return deliver(number, info) != nullptr;
  }

  // As notify, returning the window that consumed the notice (null when none did). Windows
  // closed by an earlier receiver during the delivery are skipped.
  finalcut::FWidget* deliver(int number, std::intptr_t info = 0);
};

}  // namespace quill::ui
