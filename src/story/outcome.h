// The result of a character or plot operation: done, or the message the writer is to be shown.
// Operations that return one never show anything themselves; the window that called shows it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "base/ports.h"

namespace quill::story {

struct [[nodiscard]] Outcome {
  bool ok = true;
  std::string message;  // for the writer; empty when ok (or when already shown, see below)

  static Outcome done() { return {}; }
  static Outcome failed(std::string message) { return {false, std::move(message)}; }
};

// A character or point made by an operation: its new point ID, or 0 and the message.
struct [[nodiscard]] Added {
  std::uint32_t id = 0;
  std::string message;
  bool ok() const { return id != 0; }
};

// Collects what an operation written against the Prompter port would have shown, so that it can
// be handed on as an Outcome. Keeps the first error; confirmations answer No (the operations
// wrapped this way never ask).
class MessageCatcher final : public Prompter {
 public:
  void error(std::string_view text) override {
    if (message.empty()) message = text;
  }
  void info(std::string_view) override {}
  Answer confirm(std::string_view) override { return Answer::No; }
  std::string message;
};

// "Error (N) <what>": the form of a failed write's message.
std::string writeErrorMessage(int code, std::string_view what);

// The last part of a path: the file's name.
std::string fileName(const std::string& path);
// "File '<NAME>' already exists, please select another name." with the file's name in capitals.
std::string fileExistsMessage(const std::string& path);

}  // namespace quill::story
