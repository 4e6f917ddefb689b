// Recording fakes of the screen ports and a scratch directory for the story file tests.
#pragma once

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/ports.h"

namespace quill::testing {

class RecordingPrompter final : public Prompter {
 public:
  void error(std::string_view text) override { errors.emplace_back(text); }
  void info(std::string_view text) override { infos.emplace_back(text); }
  Answer confirm(std::string_view text) override {
    questions.emplace_back(text);
    if (answers.empty()) return Answer::Cancel;
    Answer a = answers.front();
    answers.erase(answers.begin());
    return a;
  }
  std::vector<std::string> errors, infos, questions;
  std::vector<Answer> answers;  // given to confirm in turn; Cancel when none are left
};

// Keeps every shown line with what was appended to it.
class RecordingProgress final : public ProgressLine {
 public:
  void show(std::string_view text) override {
    lines.emplace_back(text);
    open = true;
  }
  void append(std::string_view text) override {
    if (lines.empty()) lines.emplace_back();
    lines.back() += text;
  }
  void close() override {
    open = false;
    ++closes;
  }
  std::vector<std::string> lines;
  bool open = false;
  int closes = 0;
};

class FixedClock final : public Clock {
 public:
  explicit FixedClock(std::time_t when) : when_(when) {}
  std::time_t now() const override { return when_; }

 private:
  std::time_t when_;
};

// A fresh directory under the system's temporary directory, removed with its contents.
class ScratchDir {
 public:
  ScratchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quill-files-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  ~ScratchDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }
  const std::filesystem::path& path() const { return path_; }

  // Names of the directory's entries, sorted.
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(path_))
      out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }

 private:
  std::filesystem::path path_;
};

inline void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}
inline std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace quill::testing
