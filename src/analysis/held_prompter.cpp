// Boxes held for later.
#include "analysis/held_prompter.h"

namespace quill::analysis {

void HeldPrompter::release(Prompter& to) {
  std::vector<Message> held;
  held.swap(held_);
  for (const Message& m : held) {
    if (m.error) {
      to.error(m.text);
    } else {
      to.info(m.text);
    }
  }
}

}  // namespace quill::analysis
