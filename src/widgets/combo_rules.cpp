// Selection-mode prefix completion and drop-down geometry of TCombo.
#include "widgets/combo_rules.h"

#include <algorithm>

#include "widgets/text_width.h"

namespace quill {

// A failed lookup returns before any member is written, so prefix_ is either empty or a string for
// which the list found an entry. line_ holds the whole entry while the cursor stands after
// prefix_.
ComboOutcome ComboSelection::showMatch(std::string candidatePrefix) {
  const auto hit = list_.firstWithPrefix(candidatePrefix);
  if (!hit) return {};  // no entry starts so: the key is dropped, the prefix stays
  prefix_ = std::move(candidatePrefix);
  line_ = list_.at(*hit);
  ComboOutcome out;
  out.lineChanged = true;
  // Compared before index_ is overwritten. An unset index_ differs from any hit, so the first
  // match counts as a selection.
  out.entrySelected = index_ != *hit;
  index_ = *hit;
  return out;
}

void ComboSelection::showEntry(std::size_t index) {
  if (index >= list_.size()) return;
  index_ = index;
  line_ = list_.at(index);
  prefix_.clear();
}

ComboOutcome ComboSelection::handle(ComboKey key, std::string_view typed) {
  switch (key) {
    case ComboKey::Space:
    case ComboKey::ShiftSpace: {
      if (list_.empty()) return {};
      const std::size_t n = list_.size();
      std::size_t next = 0;
      // Adding n - 1 avoids an unsigned wrap below zero: with n = 5, ShiftSpace on entry 0 gives
      // (0 + 4) % 5 = 4.
      if (index_)
        next = key == ComboKey::Space ? (*index_ + 1) % n : (*index_ + n - 1) % n;
      else if (key == ComboKey::ShiftSpace)
        next = n - 1;
      index_ = next;
      line_ = list_.at(next);
      prefix_.clear();
      return {true, true, true};
    }
    case ComboKey::Backspace:
    case ComboKey::Left:
    case ComboKey::Home: {
      std::string shorter;
      if (key != ComboKey::Home && !prefix_.empty()) {
        // Removes one whole UTF-8 character: for "aé" (3 bytes) cut starts at 2, a continuation
        // byte, and steps back to 1, leaving "a".
        std::size_t cut = prefix_.size() - 1;
        while (cut > 0 && text::isContinuation(static_cast<unsigned char>(prefix_[cut]))) --cut;
        shorter = prefix_.substr(0, cut);
      }
      if (prefix_.empty()) return {};
      return showMatch(std::move(shorter));
    }
    case ComboKey::Printable:
      return showMatch(prefix_ + std::string(typed));
    case ComboKey::Right:
    case ComboKey::End:
    case ComboKey::Insert:
    case ComboKey::Delete:
      return {};
    case ComboKey::Other:
      return {false, false, false};
  }
  return {};
}

int dropDownHeight(std::size_t entries) {
  // No entries give 4 rows, 5 entries give 7, 20 entries give 9.
  return static_cast<int>(std::min<std::size_t>(9, std::max<std::size_t>(entries + 2, 4)));
}

ComboRect dropDownRect(ComboRect line, int ownerHeight, std::size_t entries) {
  const int h = dropDownHeight(entries);
  ComboRect r{line.x1 - 1, line.y2, line.x2 + 2, line.y2 + h};
  // y2 is exclusive, so the test with >= keeps the owner's last row free.
  if (r.y2 >= ownerHeight) {
    r.y2 = ownerHeight - 1;
    r.y1 = std::max(r.y2 - h, line.y2);
  }
  return r;
}

}  // namespace quill
