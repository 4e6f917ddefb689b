// Routes the harness's failure messages (with their screen dumps) into the running test.
#include <gtest/gtest.h>

#include "terminal.h"

namespace {

const bool kReporting = [] {
  quill::e2e::setFailureReporter([](const std::string& message) { ADD_FAILURE() << message; });
  return true;
}();

}  // namespace
