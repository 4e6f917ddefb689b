// GoogleTest checks for journeys: each failure shows the screen as text, not as escaped bytes.
//
//   EXPECT_TRUE(onScreen(t, "Open story…"));
//   EXPECT_TRUE(onRow(t, 0, "File"));
//   EXPECT_TRUE(showsHint(t, "Create a new story file"));
//   EXPECT_TRUE(returnsTo(t, before, "Alt+X answered No"));
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

#include "terminal.h"

namespace quill::e2e {

// `needle` somewhere on the screen.
::testing::AssertionResult onScreen(const Terminal& t, std::string_view needle);
// `needle` nowhere on the screen.
::testing::AssertionResult offScreen(const Terminal& t, std::string_view needle);
// `needle` between the menu bar and the status line (in a drop-down menu, window or dialog).
::testing::AssertionResult onDesktop(const Terminal& t, std::string_view needle);
// `needle` on row `row`.
::testing::AssertionResult onRow(const Terminal& t, int row, std::string_view needle);

// The hint at the right of the status line (the text after the keys' last separator).
std::string statusHint(const Terminal& t);
// The status line shows `expected`, whole or cut with ".." where the row has no room.
::testing::AssertionResult showsHint(const Terminal& t, std::string_view expected);

// Waits (up to 3 s) until the screen is exactly `before` again; `after` names what happened.
::testing::AssertionResult returnsTo(Terminal& t, const std::string& before,
                                     std::string_view after);

// `cell` repeated `n` times (a row of desktop pattern, a box edge).
std::string repeat(std::string_view cell, int n);

// The value of `key` in an INI file ("" when the file or the key is missing).
std::string iniValue(const std::filesystem::path& file, std::string_view key);

// Creates the story `name` from File > New story with the default story type and waits for
// its first question.
void startNewStory(Terminal& t, std::string_view name);
// Alt+X, confirmed; the program ends with 0.
void quitConfirmed(Terminal& t);

// Every byte of a file ("" when it cannot be read).
std::string fileBytes(const std::filesystem::path& file);

// Runs the build's quill3-db with `args`; its exit code and what it printed (both streams).
std::pair<int, std::string> quillDb(const std::string& args);

// The text of the story's record `key` whose data are a 16-bit length and the text (answers,
// character names, plot points), read with quill3-db; "" when there is no such record.
std::string recordText(const std::filesystem::path& story, const std::string& key);

// Copies the Stories folder of one home into another (a second run on the same stories).
void copyStories(const std::filesystem::path& fromHome, const std::filesystem::path& toHome);

}  // namespace quill::e2e
