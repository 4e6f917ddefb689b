// A random source that hands out a fixed sequence of draws, repeating the last one.
#pragma once

#include <vector>

#include "base/ports.h"

namespace quill {

class FixedRandom final : public RandomSource {
 public:
  explicit FixedRandom(std::vector<unsigned> values) : values_(std::move(values)) {}
  unsigned next(unsigned bound) override {
    const unsigned v = values_.empty() ? 0 : values_[std::min(index_, values_.size() - 1)];
    ++index_;
    return v % bound;
  }
  int draws() const { return static_cast<int>(index_); }

 private:
  std::vector<unsigned> values_;
  std::size_t index_ = 0;
};

}  // namespace quill
