// Keyboard macros in the real program: answers recorded into a macro file in one story and
// played back into another, which then stores the same answers.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "journey.h"
#include "terminal.h"

namespace quill::e2e {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kHeaderSize = 27;
constexpr std::size_t kRecordSize = 15;

// Options > Record macro and Options > Play macro (whose hot letter the Printer setup item
// above it takes first, so it is reached with the cursor keys).
constexpr std::string_view kRecordMacro = "Alt+O r";
constexpr std::string_view kPlayMacro = "Alt+O Down Down Down Down Enter";

// Runs a macro command and chooses `file` (relative to the start directory, the home) in its
// file dialog.
void macroDialog(Terminal& t, std::string_view command, std::string_view title,
                 std::string_view file) {
  ASSERT_TRUE(t.keys(command));
  ASSERT_TRUE(t.waitForText(title));
  // Whatever the name line starts with goes first.
  for (int i = 0; i < 40; ++i) ASSERT_TRUE(t.keys("Backspace"));
  ASSERT_TRUE(t.type(file));
  ASSERT_TRUE(t.keys("Enter"));
  ASSERT_TRUE(t.waitForTextGone(title));
}

// The 15-byte record of a key press of a printable character (kind 1, the code, zeros).
std::string keyRecord(char c) {
  std::string r(kRecordSize, '\0');
  r[0] = 1;
  r[2] = c;
  return r;
}

// File > New story "second", which closes the first story after asking.
void startSecondStory(Terminal& t) {
  ASSERT_TRUE(t.keys("Alt+F n"));
  ASSERT_TRUE(t.waitForText("Close current story file?"));
  ASSERT_TRUE(t.keys("y"));
  ASSERT_TRUE(t.waitForText("New Story File"));
  ASSERT_TRUE(t.type("second"));
  ASSERT_TRUE(t.keys("Enter"));
  ASSERT_TRUE(t.waitForText("What is the working title of the story?"));
}

// The record `key` of a story as quill3-db prints it.
std::string record(const fs::path& story, const std::string& key) {
  const auto [rc, out] = quillDb("get " + story.string() + " " + key);
  EXPECT_EQ(rc, 0) << out;
  return out;
}

TEST(MacroJourney, AnswersRecordedInOneStoryArePlayedIntoAnother) {
  Terminal t({.cols = 80, .rows = 25});
  const std::string letter = "Dear aunt, this is no macro.\n";
  { std::ofstream(t.home() / "letter.mac", std::ios::binary) << letter; }
  {
    std::ofstream damaged(t.home() / "damaged.mac", std::ios::binary);
    damaged << std::string("Quillmate Macro File\x1a\x02", 22) << std::string(5, '\0');
    damaged << keyRecord('Q') << std::string(kRecordSize, '\xee') << keyRecord('Z');
  }
  ASSERT_TRUE(t.start());
  startNewStory(t, "first");

  macroDialog(t, kRecordMacro, "Record Macro", "answers.mac");
  const std::string typed[] = {"Heist", "Adults", "Fear"};
  for (const std::string& answer : typed) {
    ASSERT_TRUE(t.type(answer));
    ASSERT_TRUE(t.keys("Ctrl+Right"));
  }
  ASSERT_TRUE(t.waitForText("Beginning Middle And End"));
  // Choosing Record macro again stops the recording; its own keys are not recorded.
  ASSERT_TRUE(t.keys(kRecordMacro));
  ASSERT_TRUE(t.keys("F2"));

  const std::string macro = fileBytes(t.home() / "answers.mac");
  ASSERT_GE(macro.size(), kHeaderSize);
  EXPECT_EQ(macro.substr(0, 22), std::string("Quillmate Macro File\x1a\x02", 22));
  EXPECT_EQ(macro.substr(22, 5), std::string(5, '\0'));
  // One record per typed character and per Ctrl+Right.
  EXPECT_EQ(macro.size(), kHeaderSize + kRecordSize * (5 + 6 + 4 + 3));

  // Recording onto the file again asks first; Cancel leaves it as it is.
  ASSERT_TRUE(t.keys(kRecordMacro));
  ASSERT_TRUE(t.waitForText("Record Macro"));
  ASSERT_TRUE(t.keys("Enter"));
  ASSERT_TRUE(t.waitForText("File exists. OVERWRITE?"));
  ASSERT_TRUE(t.keys("Esc"));
  ASSERT_TRUE(t.waitForTextGone("File exists. OVERWRITE?"));
  ASSERT_TRUE(t.type("x"));
  EXPECT_EQ(fileBytes(t.home() / "answers.mac"), macro);
  ASSERT_TRUE(t.keys("Backspace"));

  // A file without the header is refused and nothing plays.
  ASSERT_TRUE(t.keys(kPlayMacro));
  ASSERT_TRUE(t.waitForText("Play Macro"));
  for (int i = 0; i < 40; ++i) ASSERT_TRUE(t.keys("Backspace"));
  ASSERT_TRUE(t.type("letter.mac"));
  ASSERT_TRUE(t.keys("Enter"));
  ASSERT_TRUE(t.waitForText("Incompatible macro file"));
  ASSERT_TRUE(t.keys("Enter"));
  ASSERT_TRUE(t.waitForTextGone("Incompatible macro file"));
  EXPECT_EQ(fileBytes(t.home() / "letter.mac"), letter);

  startSecondStory(t);
  // The dialog starts on the file chosen last, in its directory.
  ASSERT_TRUE(t.keys(kPlayMacro));
  ASSERT_TRUE(t.waitForText("Play Macro"));
  // The name line, above the file list (which holds the name too), starts on it.
  const auto files = t.find("Files");
  const auto name = t.find("letter.mac");
  ASSERT_TRUE(files && name);
  EXPECT_LT(name->row, files->row) << t.screen();
  EXPECT_TRUE(onScreen(t, t.home().filename().string()));
  ASSERT_TRUE(t.keys("Esc"));
  ASSERT_TRUE(t.waitForTextGone("Play Macro"));
  macroDialog(t, kPlayMacro, "Play Macro", "answers.mac");
  // Eighteen events at one every 100 ms; what the writer types meanwhile waits and follows.
  ASSERT_TRUE(t.type("Zed"));
  ASSERT_TRUE(t.waitForText("middle and end of Heist.", Ms{20000}));
  ASSERT_TRUE(t.waitForText("Zed"));
  // A file with the header whose second record is garbage plays only its first; the key
  // typed meanwhile follows at once, with nothing of the third record before it.
  macroDialog(t, kPlayMacro, "Play Macro", "damaged.mac");
  ASSERT_TRUE(t.type("!"));
  ASSERT_TRUE(t.waitForText("ZedQ!"));
  ASSERT_TRUE(t.keys("F2"));
  quitConfirmed(t);

  const fs::path dir = t.home() / "Stories";
  for (const char* key : {"Q000010000000000", "Q000020000000000", "Q000030000000000"}) {
    const std::string played = record(dir / "second.sto", key);
    EXPECT_EQ(played, record(dir / "first.sto", key)) << key;
    EXPECT_FALSE(played.empty()) << key;
  }
  // quill3-db prints the record in hex: a 16-bit length, then the text.
  EXPECT_EQ(record(dir / "second.sto", "Q000020000000000"), "06004164756c7473\n");
}

TEST(MacroJourney, CursorKeysOfEveryKindAndMouseClicksPlayBackWhereTheyWereMade) {
  Terminal t({.cols = 80, .rows = 25});
  ASSERT_TRUE(t.start());
  startNewStory(t, "first");
  macroDialog(t, kRecordMacro, "Record Macro", "moves.mac");
  // Ctrl+Home and Ctrl+End put the words in their places; the click on the right triangle
  // goes on to the next question.
  ASSERT_TRUE(t.type("Heist"));
  ASSERT_TRUE(t.keys("Ctrl+Home"));
  ASSERT_TRUE(t.type("The "));
  ASSERT_TRUE(t.keys("Ctrl+End"));
  ASSERT_TRUE(t.type("!"));
  const auto next = t.find("►");
  ASSERT_TRUE(next) << t.screen();
  t.click(next->col, next->row);
  ASSERT_TRUE(t.waitForText("Intended Audience"));
  ASSERT_TRUE(t.type("Adults"));
  ASSERT_TRUE(t.keys(kRecordMacro));
  ASSERT_TRUE(t.keys("F2"));
  const fs::path dir = t.home() / "Stories";
  EXPECT_EQ(record(dir / "first.sto", "Q000010000000000"), "0a0054686520486569737421\n");

  startSecondStory(t);
  macroDialog(t, kPlayMacro, "Play Macro", "moves.mac");
  ASSERT_TRUE(t.waitForText("Adults", Ms{20000}));
  t.settle(Ms{300}, Ms{3000});
  ASSERT_TRUE(t.keys("F2"));
  quitConfirmed(t);
  // "The Heist!" and "Adults", each under its own question.
  EXPECT_EQ(record(dir / "second.sto", "Q000010000000000"), "0a0054686520486569737421\n");
  EXPECT_EQ(record(dir / "second.sto", "Q000020000000000"), "06004164756c7473\n");
}

}  // namespace
}  // namespace quill::e2e
