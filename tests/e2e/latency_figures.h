// The figures of the latency probes: samples in milliseconds and their median.
#pragma once

#include <algorithm>
#include <chrono>
#include <vector>

namespace quill::e2e {

using Clock = std::chrono::steady_clock;

inline double millisSince(Clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

struct Figures {
  std::vector<double> samples;
  void add(double ms) { samples.push_back(ms); }
  double median() const {
    std::vector<double> s = samples;
    std::sort(s.begin(), s.end());
    std::size_t n = s.size();
    return n == 0 ? 0 : n % 2 ? s[n / 2] : (s[n / 2 - 1] + s[n / 2]) / 2;
  }
};

}  // namespace quill::e2e
