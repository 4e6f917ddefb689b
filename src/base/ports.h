// The small interfaces through which core code reaches the screen, the clock and chance.
// The UI implements them; tests pass fakes that record what was asked.
#pragma once

#include <cstdint>
#include <ctime>
#include <random>
#include <string>
#include <string_view>

namespace quill {

// Numbered notices between windows (numbers in base/notice_numbers.h). A notice goes to
// every window front to back; notify returns true when some window answered (consumed) it.
class Notices {
 public:
  virtual ~Notices() = default;
  virtual bool notify(int number, std::intptr_t info = 0) = 0;
};

enum class Answer { Yes, No, Cancel };

// Message boxes. Texts are shown as given (the UI centres them).
class Prompter {
 public:
  virtual ~Prompter() = default;
  virtual void error(std::string_view text) = 0;
  virtual void info(std::string_view text) = 0;
  virtual Answer confirm(std::string_view text) = 0;
};

// The one-line progress message on the bottom row; texts are cut at 79 characters.
class ProgressLine {
 public:
  virtual ~ProgressLine() = default;
  virtual void show(std::string_view text) = 0;
  virtual void append(std::string_view text) = 0;
  virtual void close() = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::time_t now() const = 0;
};

// Uniform draws for the follow-up engine and the like.
class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // A number in [0, bound); bound > 0.
  virtual unsigned next(unsigned bound) = 0;
};

// Ports that do nothing: for callers that have no screen (command-line tools).
class SilentNotices final : public Notices {
 public:
  bool notify(int, std::intptr_t) override { return false; }
};
class SilentProgress final : public ProgressLine {
 public:
  void show(std::string_view) override {}
  void append(std::string_view) override {}
  void close() override {}
};
class SystemClock final : public Clock {
 public:
  std::time_t now() const override { return std::time(nullptr); }
};
// The program's draws: a Mersenne twister seeded from the time it starts.
class SeededRandom final : public RandomSource {
 public:
  SeededRandom() : engine_(static_cast<unsigned>(std::time(nullptr))) {}
  unsigned next(unsigned bound) override {
    return std::uniform_int_distribution<unsigned>(0, bound - 1)(engine_);
  }

 private:
  std::mt19937 engine_;
};

}  // namespace quill
