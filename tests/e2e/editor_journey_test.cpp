// Journeys through the edit windows: open a text file with command 122, edit, save and
// reopen it; cut and paste between two windows; find, search again and replace; go to line,
// undo and redo; the clipboard window; editor options through a combo; the cascade.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "journey.h"
#include "terminal.h"

namespace quill::e2e {
namespace {

void writeFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// File > Open text file..., the name typed over the dialog's wildcard.
bool openTextFile(Terminal& t, const std::filesystem::path& path) {
  // The dialog runs inside the command: wait for it rather than for the key count.
  if (!t.keys("Alt+F") || !t.send("t")) return false;
  if (!t.waitForText("Open file")) return false;
  // The dialog starts in the current directory (the home) with the name field holding
  // the wildcard: the name is typed over it.
  if (!t.keys("Backspace") || !t.type(path.filename().string()) || !t.keys("Enter")) return false;
  return t.waitForText(path.filename().string());
}

// Starts the program with `file` holding `bytes` and opens it.
bool startOn(Terminal& t, const std::filesystem::path& file, const std::string& bytes) {
  writeFile(file, bytes);
  return t.start() && openTextFile(t, file);
}

// Window > Close, answering the save question with `answer` when it comes.
bool closeWindow(Terminal& t, const char* answer) {
  if (!t.keys("Alt+W") || !t.send("c")) return false;
  if (answer == nullptr) return t.sync();
  if (!t.waitForText("has been modified.")) return false;  // the box may wrap "Save?"
  return t.keys(answer);
}

// The row of the first line that holds needle, -1 when none does.
int rowOf(const Terminal& t, std::string_view needle) {
  const auto p = t.find(needle);
  return p ? p->row : -1;
}

TEST(EditorJourney, OpenEditSaveAndReopenKeepsEveryOtherByte) {
  Terminal t({.cols = 100, .rows = 30});
  const auto file = t.home() / "scene.txt";
  // CR LF line ends, UTF-8 and a tab: all must come back as they were.
  ASSERT_TRUE(startOn(t, file, "INT. KITCHEN \xe2\x80\x93 NIGHT\r\n\tShe waits.\r\nThe end\r\n"));
  EXPECT_TRUE(onScreen(t, "INT. KITCHEN – NIGHT"));
  // The scroll bar of the focused editor lies between the corners of the right frame.
  EXPECT_NE(t.row(2).find("─┐"), std::string::npos) << t.screen();
  EXPECT_NE(t.row(3).find("▲"), std::string::npos) << t.screen();
  ASSERT_TRUE(t.keys("Down End"));
  ASSERT_TRUE(t.type(" And waits."));
  EXPECT_TRUE(onScreen(t, "* 2:"));  // the indicator shows the change
  ASSERT_TRUE(closeWindow(t, "y"));
  ASSERT_TRUE(t.waitForTextGone("scene.txt"));
  EXPECT_EQ(readFile(file),
            "INT. KITCHEN \xe2\x80\x93 NIGHT\r\n\tShe waits. And waits.\r\nThe end\r\n");

  ASSERT_TRUE(openTextFile(t, file));
  EXPECT_TRUE(onScreen(t, "She waits. And waits."));
  ASSERT_TRUE(closeWindow(t, nullptr));  // unchanged: no question
  ASSERT_TRUE(t.waitForTextGone("scene.txt"));
  ASSERT_TRUE(t.keys("Alt+X"));
  ASSERT_TRUE(t.waitForText("Please confirm exit."));
  ASSERT_TRUE(t.keys("y"));
  EXPECT_EQ(t.waitExit(), 0);
}

TEST(EditorJourney, ExitAsksAboutAModifiedTextAndCancelKeepsItOpen) {
  Terminal t({.cols = 100, .rows = 30});
  const auto file = t.home() / "unsaved.txt";
  ASSERT_TRUE(startOn(t, file, "draft\n"));
  ASSERT_TRUE(t.type("NEW "));
  auto exitAnswering = [&](const char* answer) {
    if (!t.keys("Alt+X") || !t.waitForText("Please confirm exit.") || !t.keys("y")) return false;
    return t.waitForText("has been modified.") && t.keys(answer);
  };
  ASSERT_TRUE(exitAnswering("Esc"));  // Cancel: nothing is lost, the program goes on
  ASSERT_TRUE(t.waitForTextGone("has been modified."));
  EXPECT_TRUE(onScreen(t, "NEW draft"));
  EXPECT_EQ(readFile(file), "draft\n");
  ASSERT_TRUE(exitAnswering("y"));
  EXPECT_EQ(t.waitExit(), 0);
  EXPECT_EQ(readFile(file), "NEW draft\n");
}

// Esc is no way to close a text window: with it, a stray Esc raised the save question and
// the next letter typed ("n") answered No, and the changes were gone.
TEST(EditorJourney, EscLeavesAModifiedTextWindowOpenWithoutAQuestion) {
  Terminal t({.cols = 80, .rows = 25});
  const auto file = t.home() / "scene.txt";
  ASSERT_TRUE(startOn(t, file, "scene one\n"));
  ASSERT_TRUE(t.type("EXT. "));
  ASSERT_TRUE(t.keys("Esc"));
  EXPECT_TRUE(offScreen(t, "has been modified."));
  ASSERT_TRUE(t.type("n"));
  EXPECT_TRUE(t.waitForText("EXT. nscene one")) << t.screen();
  EXPECT_TRUE(onScreen(t, "scene.txt"));
  EXPECT_EQ(readFile(file), "scene one\n");
}

// A folder's name typed into the file dialog opens that folder and keeps the wildcard; a
// typed absolute path opens that very file.
TEST(EditorJourney, OpenTextFileGoesIntoATypedFolderAndOpensATypedPath) {
  Terminal t({.cols = 80, .rows = 25});
  std::filesystem::create_directory(t.home() / "drafts");
  writeFile(t.home() / "drafts" / "inner.txt", "inside\n");
  const auto file = t.home() / "scene.txt";
  writeFile(file, "scene one\n");
  ASSERT_TRUE(t.start());
  ASSERT_TRUE(t.keys("Alt+F") && t.send("t"));
  ASSERT_TRUE(t.waitForText("Open file"));
  ASSERT_TRUE(t.type("drafts"));
  ASSERT_TRUE(t.keys("Enter"));
  EXPECT_TRUE(t.waitForText("inner.txt")) << t.screen();
  EXPECT_TRUE(onScreen(t, (t.home() / "drafts" / "*").string())) << t.screen();
  ASSERT_TRUE(t.type(file.string()));
  ASSERT_TRUE(t.keys("Enter"));
  ASSERT_TRUE(t.waitForTextGone("Open file")) << t.screen();
  EXPECT_TRUE(onRow(t, 1, file.string())) << t.screen();
  EXPECT_TRUE(onScreen(t, "scene one")) << t.screen();
}

TEST(EditorJourney, CutInOneWindowPastesIntoAnother) {
  Terminal t({.cols = 100, .rows = 30});
  const auto from = t.home() / "from.txt";
  const auto to = t.home() / "to.txt";
  writeFile(from, "keep CUTME keep\n");
  writeFile(to, "start:\n");
  ASSERT_TRUE(t.start());
  ASSERT_TRUE(openTextFile(t, to));
  ASSERT_TRUE(openTextFile(t, from));
  ASSERT_TRUE(t.keys("Ctrl+Right Shift+Right Shift+Right Shift+Right Shift+Right Shift+Right"));
  ASSERT_TRUE(t.keys("Alt+E t"));  // Edit > Cut
  ASSERT_TRUE(t.waitForText("keep  keep"));
  ASSERT_TRUE(t.keys("F6"));  // the other window
  ASSERT_TRUE(t.keys("Ctrl+End"));
  ASSERT_TRUE(t.keys("Alt+E p"));  // Edit > Paste
  ASSERT_TRUE(t.waitForText("CUTME"));
  ASSERT_TRUE(closeWindow(t, "y"));
  ASSERT_TRUE(t.waitForTextGone("to.txt"));
  t.settle();
  ASSERT_TRUE(closeWindow(t, "y"));
  ASSERT_TRUE(t.waitForTextGone("from.txt"));
  EXPECT_EQ(readFile(to), "start:\nCUTME");
  EXPECT_EQ(readFile(from), "keep  keep\n");
}

TEST(EditorJourney, ReplaceAsksForEachMatchAndSavesTheResult) {
  Terminal t({.cols = 100, .rows = 30});
  const auto file = t.home() / "draft.txt";
  ASSERT_TRUE(startOn(t, file, "Bob met bob. BOB left. Bobby stayed.\n"));
  // Edit > Replace..., from the top of the text.
  auto openReplace = [&] {
    return t.keys("Ctrl+Home Alt+E") && t.waitForText("Replace…") &&
           t.keys("Down Down Down Down Down Down Down Enter") && t.waitForText("New text:");
  };
  ASSERT_TRUE(openReplace());
  ASSERT_TRUE(t.type("bob"));
  ASSERT_TRUE(t.keys("Tab"));
  ASSERT_TRUE(t.type("Ann"));
  ASSERT_TRUE(t.keys("Enter"));
  // Case-blind, one match at a time: Bob (Yes), bob (No), BOB (Yes); Bobby stays.
  ASSERT_TRUE(t.waitForText("Replace this occurrence?"));
  ASSERT_TRUE(t.keys("y"));
  ASSERT_TRUE(t.waitForText("Ann met bob."));
  ASSERT_TRUE(t.keys("Alt+E Up Enter"));  // Search again
  ASSERT_TRUE(t.waitForText("Replace this occurrence?"));
  ASSERT_TRUE(t.keys("n"));
  ASSERT_TRUE(t.keys("Alt+E Up Enter"));
  ASSERT_TRUE(t.waitForText("Replace this occurrence?"));
  ASSERT_TRUE(t.keys("y"));
  ASSERT_TRUE(t.waitForText("Ann met bob. Ann left."));

  // A Find in between keeps the replace text: the next Replace offers both texts again.
  ASSERT_TRUE(t.keys("Ctrl+Home Alt+E f"));
  ASSERT_TRUE(t.waitForText("Text to find:"));
  ASSERT_TRUE(t.type("met"));
  ASSERT_TRUE(t.keys("Enter"));
  ASSERT_TRUE(t.waitForTextGone("Text to find:"));
  ASSERT_TRUE(openReplace());
  const int newText = rowOf(t, "New text:");
  EXPECT_NE(t.row(newText + 1).find(" Ann "), std::string::npos) << t.screen();
  // Enter on a check box presses OK, ticking nothing: Replace all, without prompts.
  ASSERT_TRUE(t.type("bob"));
  ASSERT_TRUE(t.keys("Alt+P Alt+A Enter"));
  ASSERT_TRUE(t.waitForText("Ann met Ann. Ann left. Annby stayed.")) << t.screen();
  ASSERT_TRUE(openReplace());
  EXPECT_TRUE(onScreen(t, "[ ] Prompt on replace")) << t.screen();
  EXPECT_TRUE(onScreen(t, "[×] Replace all")) << t.screen();
  ASSERT_TRUE(t.keys("Esc"));
  ASSERT_TRUE(t.waitForTextGone("New text:"));
  ASSERT_TRUE(closeWindow(t, "y"));
  EXPECT_EQ(readFile(file), "Ann met Ann. Ann left. Annby stayed.\n");
}

TEST(EditorJourney, FindSearchAgainGotoLineUndoAndTheClipboardWindow) {
  Terminal t({.cols = 100, .rows = 30});
  const auto file = t.home() / "notes.txt";
  ASSERT_TRUE(startOn(t, file, "one beta\ntwo\nthree BETA\nfour beta end\n"));
  ASSERT_TRUE(t.keys("Alt+E f"));  // Edit > Find...
  ASSERT_TRUE(t.waitForText("Text to find:"));
  // F1 in the dialog shows the dialog's own topic, not the window's behind it.
  ASSERT_TRUE(t.keys("F1"));
  ASSERT_TRUE(t.waitForText("Help: Find"));
  ASSERT_TRUE(t.keys("Esc"));
  ASSERT_TRUE(t.waitForTextGone("Help: Find"));
  ASSERT_TRUE(t.type("beta"));
  ASSERT_TRUE(t.keys("Enter"));
  // The indicator follows the cursor to the end of each match, ignoring case.
  EXPECT_TRUE(t.waitForText(" 1:9 ")) << t.screen();
  ASSERT_TRUE(t.keys("F3"));
  EXPECT_TRUE(t.waitForText(" 3:11 ")) << t.screen();
  ASSERT_TRUE(t.keys("Alt+E s"));  // Edit > Search again
  EXPECT_TRUE(t.waitForText(" 4:10 ")) << t.screen();
  ASSERT_TRUE(t.keys("F3"));
  ASSERT_TRUE(t.waitForText("Search string not found."));
  ASSERT_TRUE(t.keys("Enter"));
  ASSERT_TRUE(t.waitForTextGone("Search string not found."));
  EXPECT_TRUE(onScreen(t, " 4:10 "));  // a failed search leaves the cursor

  // Find again from the top: the last search text is offered selected, so typing replaces it.
  ASSERT_TRUE(t.keys("Ctrl+Home Alt+E f"));
  ASSERT_TRUE(t.waitForText("Text to find:"));
  EXPECT_TRUE(onScreen(t, "beta"));
  ASSERT_TRUE(t.type("three"));
  ASSERT_TRUE(t.keys("Enter"));
  EXPECT_TRUE(t.waitForText(" 3:6 ")) << t.screen();

  ASSERT_TRUE(t.keys("Ctrl+Q g"));  // go to line
  ASSERT_TRUE(t.waitForText("Line number or +nnn/-nnn:"));
  ASSERT_TRUE(t.type("-1"));
  ASSERT_TRUE(t.keys("Enter"));
  EXPECT_TRUE(t.waitForText(" 2:1 ")) << t.screen();
  ASSERT_TRUE(t.type("NEW "));
  EXPECT_TRUE(t.waitForText("NEW two"));
  ASSERT_TRUE(t.keys("Alt+E u"));  // Edit > Undo takes the typed run back as one
  EXPECT_TRUE(t.waitForTextGone("NEW two")) << t.screen();
  ASSERT_TRUE(t.keys("Ctrl+O"));  // redo
  EXPECT_TRUE(t.waitForText("NEW two")) << t.screen();

  // Copy "NEW two" and look at it in the clipboard window, which closing only hides.
  ASSERT_TRUE(t.keys("Home Shift+End Alt+E c"));
  ASSERT_TRUE(t.keys("Alt+E b"));  // Edit > Show clipboard
  ASSERT_TRUE(t.waitForText("Clipboard"));
  EXPECT_EQ(rowOf(t, "NEW two"), rowOf(t, "Clipboard") + 2) << t.screen();  // below the frame
  ASSERT_TRUE(closeWindow(t, nullptr));
  ASSERT_TRUE(t.waitForTextGone("Clipboard"));
  ASSERT_TRUE(t.keys("Alt+E b"));
  ASSERT_TRUE(t.waitForText("Clipboard"));
  EXPECT_EQ(rowOf(t, "NEW two"), rowOf(t, "Clipboard") + 2) << t.screen();  // below the frame
}

TEST(EditorJourney, EditorOptionsPickTheTabSizeThroughTheComboAndIndentNewLines) {
  Terminal t({.cols = 100, .rows = 30});
  const auto file = t.home() / "tabs.txt";
  ASSERT_TRUE(startOn(t, file, "\tX tabbed\n"));
  ASSERT_TRUE(onScreen(t, "│        X tabbed"));  // tab stops every 8 columns at first
  ASSERT_TRUE(t.keys("Ctrl+Q o"));
  ASSERT_TRUE(t.waitForText("Tab size:"));
  const int lineRow = rowOf(t, "Tab size:") + 1;
  const auto sizeShown = [&] {
    const std::string row = t.row(lineRow);
    const auto digit = row.find_first_of("0123456789");
    return digit == std::string::npos ? std::string() : row.substr(digit, 1);
  };
  EXPECT_EQ(sizeShown(), "8");
  // Typing picks the entry the prefix starts; Space steps on, wrapping past the last;
  // Ctrl+Space steps back; a key that starts no entry is dropped.
  const struct {
    const char* keys;
    const char* shown;
  } steps[] = {
      {"3", "3"},     {"Space", "4"},      {"9", "4"},          {"Space Space Space Space", "8"},
      {"Space", "2"}, {"Ctrl+Space", "8"}, {"Ctrl+Space", "7"}, {"4", "4"}};
  for (const auto& step : steps) {
    ASSERT_TRUE(t.keys(step.keys));
    EXPECT_EQ(sizeShown(), step.shown) << step.keys << "\n" << t.screen();
  }
  // Down drops the list: seven entries in a window nine rows high, below the line.
  ASSERT_TRUE(t.keys("Down"));
  ASSERT_TRUE(t.waitUntil([&] { return t.row(lineRow + 1).find("┌──") != std::string::npos; },
                          "the drop-down list"));
  EXPECT_NE(t.row(lineRow + 9).find("└──"), std::string::npos) << t.screen();
  ASSERT_TRUE(t.keys("Up Enter"));  // from the entry shown (4) to the one above it
  EXPECT_EQ(sizeShown(), "3");
  ASSERT_TRUE(t.keys("Alt+A"));        // Auto indent
  ASSERT_TRUE(t.keys("Alt+T Enter"));  // back to the line, whose Enter accepts
  ASSERT_TRUE(t.waitForTextGone("Tab size:"));
  EXPECT_TRUE(onScreen(t, "│   X tabbed")) << t.screen();
  ASSERT_TRUE(t.keys("End Enter"));
  ASSERT_TRUE(t.type("Y"));
  EXPECT_TRUE(t.waitForText("│   Y")) << t.screen();  // the new line starts with the tab
}

TEST(EditorJourney, SaveBlockAsksBeforeOverwritingAndReadBlockInsertsTheFile) {
  Terminal t({.cols = 100, .rows = 30});
  const auto file = t.home() / "act.txt";
  const auto block = t.home() / "block.txt";
  writeFile(block, "old block\n");
  ASSERT_TRUE(startOn(t, file, "FIRST line\nsecond\n"));
  // Ctrl+Q K saves the selection; the name is typed over the dialog's wildcard.
  auto saveBlockAs = [&](const char* answer) {
    if (!t.keys("Ctrl+Q k") || !t.waitForText("Save block to")) return false;
    if (!t.keys("Backspace") || !t.type("block.txt") || !t.keys("Enter")) return false;
    return t.waitForText("OVERWRITE?") && t.keys(answer);  // the box may wrap the line
  };
  ASSERT_TRUE(t.keys("Shift+End"));
  ASSERT_TRUE(saveBlockAs("n"));  // No: the chooser comes back
  ASSERT_TRUE(t.waitForText("Save block to"));
  ASSERT_TRUE(t.keys("Esc"));
  ASSERT_TRUE(t.waitForTextGone("Save block to"));
  EXPECT_EQ(readFile(block), "old block\n");
  ASSERT_TRUE(saveBlockAs("y"));
  ASSERT_TRUE(t.waitForTextGone("OVERWRITE?"));
  EXPECT_EQ(readFile(block), "FIRST line");

  // Ctrl+Q B reads a file in at the cursor.
  ASSERT_TRUE(t.keys("Ctrl+End Ctrl+Q b"));
  ASSERT_TRUE(t.waitForText("Read text from"));
  ASSERT_TRUE(t.keys("Backspace"));
  ASSERT_TRUE(t.type("block.txt"));
  ASSERT_TRUE(t.keys("Enter"));
  ASSERT_TRUE(t.waitForTextGone("Read text from"));
  const int second = rowOf(t, "second");
  ASSERT_GT(second, 0);
  EXPECT_NE(t.row(second - 1).find("│FIRST line"), std::string::npos) << t.screen();
  EXPECT_NE(t.row(second + 1).find("│FIRST line"), std::string::npos) << t.screen();
}

TEST(EditorJourney, RestrictedKeyMapKeepsMovementAndTypingOnly) {
  Terminal t({.cols = 100, .rows = 30});
  const auto file = t.home() / "keys.txt";
  ASSERT_TRUE(startOn(t, file, "first\nsecond\n"));
  auto switchMaps = [&](const char* message) {
    return t.keys("Alt+O e") && t.waitForText(message) && t.keys("Enter") &&
           t.waitForTextGone(message);
  };
  ASSERT_TRUE(switchMaps("Only movement keys"));
  // Ctrl+Y (delete line) is unbound and Ctrl+Q starts no pair, so its "y" is typed.
  ASSERT_TRUE(t.keys("Ctrl+Y Ctrl+Q y Down End"));
  ASSERT_TRUE(t.type("!"));
  EXPECT_TRUE(t.waitForText("│second!")) << t.screen();
  EXPECT_TRUE(onScreen(t, "│yfirst"));
  ASSERT_TRUE(switchMaps("Now using the default"));
  ASSERT_TRUE(t.keys("Ctrl+Home Ctrl+Y"));  // the default map deletes the line again
  EXPECT_TRUE(t.waitForTextGone("│yfirst")) << t.screen();
}

TEST(EditorJourney, MouseClickPlacesTheCursorAndADoubleClickSelectsAWord) {
  Terminal t({.cols = 100, .rows = 30});
  const auto file = t.home() / "mouse.txt";
  ASSERT_TRUE(startOn(t, file, "keep CUTME keep\nline two\n"));
  const auto word = t.find("CUTME");
  ASSERT_TRUE(word);
  t.click(word->col + 2, word->row);  // on the "T"
  EXPECT_TRUE(t.waitForText(" 1:8 ")) << t.screen();
  t.doubleClick(word->col + 1, word->row);
  t.settle();
  ASSERT_TRUE(t.keys("Alt+E t"));  // Edit > Cut takes the word
  EXPECT_TRUE(t.waitForText("keep  keep")) << t.screen();
}

TEST(EditorJourney, AnswerMemoInsertsSceneHeadingsAndTabLeavesIt) {
  Terminal t({.cols = 80, .rows = 25});
  ASSERT_TRUE(t.start());
  startNewStory(t, "scenes");
  ASSERT_TRUE(t.type("a"));
  ASSERT_TRUE(t.keys("Alt+Shift+E"));  // terminals send Shift+Ctrl+E as Ctrl+E: Alt stands in
  ASSERT_TRUE(t.keys("Alt+Shift+I"));
  EXPECT_TRUE(t.waitForText("aEXT. INT. ")) << t.screen();
  // Tab takes the focus to the read-only question text, where typing changes nothing;
  // Shift+Tab brings it back.
  ASSERT_TRUE(t.keys("Tab"));
  ASSERT_TRUE(t.type("q"));
  ASSERT_TRUE(t.keys("Shift+Tab"));
  ASSERT_TRUE(t.type("z"));
  EXPECT_TRUE(t.waitForText("aEXT. INT. z")) << t.screen();
  EXPECT_TRUE(offScreen(t, "INT. q"));
}

TEST(EditorJourney, LargeFileOpensWithItsProgressWindowAndReachesItsEnd) {
  Terminal t({.cols = 100, .rows = 30});
  std::string big;
  for (int i = 0; big.size() < (2u << 20); ++i)
    big += "line " + std::to_string(i) + " of a long text file for the editor\n";
  big += "THE LAST LINE\n";
  writeFile(t.home() / "big.txt", big);
  ASSERT_TRUE(t.start());
  ASSERT_TRUE(openTextFile(t, t.home() / "big.txt"));
  ASSERT_TRUE(t.waitForText("line 0 of a long"));
  EXPECT_TRUE(offScreen(t, "* Working *"));  // the progress window is gone again
  ASSERT_TRUE(t.keys("Ctrl+End"));
  EXPECT_TRUE(t.waitForText("THE LAST LINE"));
}

TEST(EditorJourney, EachTextFileOpensOneRowLowerAndTheTwelfthAtTheTopAgain) {
  Terminal t({.cols = 100, .rows = 30});
  for (int i = 1; i <= 12; ++i) writeFile(t.home() / ("f" + std::to_string(i) + ".txt"), "x\n");
  ASSERT_TRUE(t.start());
  for (int i = 1; i <= 12; ++i) {
    const std::string name = "f" + std::to_string(i) + ".txt";
    ASSERT_TRUE(openTextFile(t, t.home() / name));
    // The newest window's title row: the desktop's top row (1), one lower per window before
    // it, and the top again for the twelfth.
    const int expected = i == 12 ? 1 : i;
    EXPECT_EQ(rowOf(t, "/" + name), expected) << name << "\n" << t.screen();
  }
}

}  // namespace
}  // namespace quill::e2e
