// Tests of the dynamic text view's shown row.
#include "questions/dynamic_text.h"

#include <gtest/gtest.h>

namespace quill::questions {
namespace {

TEST(DynamicTextRow, CutsBlanksControlsAndDotsTheLastColumns) {
  struct Row {
    const char* text;
    int width;
    const char* shown;
  };
  const Row rows[] = {
      {"Short", 20, "Short"},                 // shorter than width - 4: no dots
      {"abcdefghijklmnop", 10, "abcdef..."},  // cut at width - 1, three dots
      {"abcdefg", 10, "abcdef."},             // reaches column width - 4 only
      {"abcdefgh", 10, "abcdef.."},
      {"tab\there\r\n", 40, "tab here  "},
      {"caf\xE9", 40, "caf "},
      {"", 10, ""},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(dynamicTextRow(row.text, row.width), row.shown) << row.text;
  }
}

}  // namespace
}  // namespace quill::questions
