// A Prompter that holds the information and error boxes of work that must not stop for them
// (the automatic reports of an automatic save at idle) and shows them once the work is done.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/ports.h"

namespace quill::analysis {

class HeldPrompter final : public Prompter {
 public:
  void error(std::string_view text) override { held_.push_back({true, std::string(text)}); }
  void info(std::string_view text) override { held_.push_back({false, std::string(text)}); }
  // Nothing held asks a question: a question cannot wait, so it is answered No.
  Answer confirm(std::string_view) override { return Answer::No; }

  bool empty() const { return held_.empty(); }
  // Shows every held box through to, in the order they came, and forgets them.
  void release(Prompter& to);

 private:
  struct Message {
    bool error;
    std::string text;
  };
  std::vector<Message> held_;
};

}  // namespace quill::analysis
