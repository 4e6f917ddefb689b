// Journeys through question windows and story files: a new story answered, saved and
// reopened, and the files it leaves on disk.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "journey.h"
#include "terminal.h"

namespace quill::e2e {
namespace {

namespace fs = std::filesystem;

// Adds an entry to the list question shown and names it in the point editor.
void addEntry(Terminal& t, std::string_view name) {
  ASSERT_TRUE(t.keys("Alt+A"));
  ASSERT_TRUE(t.waitForText("# "));
  ASSERT_TRUE(t.type(name));
  ASSERT_TRUE(t.keys("Alt+K"));
}

TEST(QuestionJourney, NewScreenplayAnsweredSavedAndCheckedOnDisk) {
  Terminal t({.cols = 80, .rows = 25});
  ASSERT_TRUE(t.start());
  startNewStory(t, "first");
  EXPECT_TRUE(onRow(t, 0, "FIRST"));
  ASSERT_TRUE(t.type("The Long Con"));
  ASSERT_TRUE(t.keys("Ctrl+Right"));
  ASSERT_TRUE(t.waitForText("Intended Audience"));
  ASSERT_TRUE(t.type("Adults who like heists."));
  ASSERT_TRUE(t.keys("Ctrl+Right"));
  ASSERT_TRUE(t.type("A crew robs a casino."));
  // Questions > Characters > Protagonists shows question 16, a list. Follow-ups are at One.
  ASSERT_TRUE(t.keys("Alt+Q"));
  EXPECT_TRUE(t.find("Follow-ups:") && t.find("One") &&
              t.find("Follow-ups:")->row == t.find("One")->row)
      << t.screen();
  ASSERT_TRUE(t.keys("c p"));
  ASSERT_TRUE(t.waitForText("Protagonist"));
  addEntry(t, "Jack");
  addEntry(t, "Jill");
  EXPECT_TRUE(onScreen(t, " 1. Jack"));
  EXPECT_TRUE(onScreen(t, " 2. Jill"));
  // Question 17 runs once for each protagonist.
  ASSERT_TRUE(t.keys("Ctrl+Right"));
  ASSERT_TRUE(t.waitForText("What is Jack's motivating goal?"));
  // With follow-ups at One (the default) this answer draws a follow-up question.
  ASSERT_TRUE(t.type("He always lies."));
  ASSERT_TRUE(t.keys("Ctrl+Right"));
  ASSERT_TRUE(t.waitForTextGone("What is Jack's motivating goal?"));
  EXPECT_TRUE(offScreen(t, "Jill"));
  ASSERT_TRUE(t.type("Because the truth got his father killed."));
  ASSERT_TRUE(t.keys("Ctrl+Right"));
  ASSERT_TRUE(t.waitForText("What is Jill's motivating goal?"));
  ASSERT_TRUE(t.type("She wants out."));
  ASSERT_TRUE(t.keys("Ctrl+Right"));
  ASSERT_TRUE(t.waitForText("What characteristics of Jack"));
  ASSERT_TRUE(t.keys("F2"));
  quitConfirmed(t);

  const fs::path dir = t.home() / "Stories";
  const auto [rc, report] = quillDb("check " + (dir / "first.sto").string());
  EXPECT_EQ(rc, 0) << report;
  const auto [keysRc, keys] = quillDb("keys " + (dir / "first.sto").string());
  ASSERT_EQ(keysRc, 0) << keys;
  // Answers of plain questions carry no entries; question 17 one per protagonist (the low 16
  // bits of the point IDs 1 and 2); the follow-up reply sits under its own kind of key.
  for (const char* key :
       {"Q000010000000000:", "Q000020000000000:", "Q000030000000000:", "Q000160000000000:",
        "Q000170000100000:", "Q000170000200000:", "POINTLIST_00016:", "POINT_ID_0000000001:",
        "POINT_ID_0000000002:", "AI00017000010000000001:", "SAVE:"})
    EXPECT_THAT(keys, ::testing::HasSubstr(key));
  // The dialog file holds every line in the order the writer worked, each ended as the log
  // ends its lines (CR LF, the LF stored as CR LF): the opening line, exactly these, then the
  // opening line of the save's reopening.
  const std::string dialog = fileBytes(dir / "first.dlg");
  std::vector<std::string> lines;
  for (std::size_t at = 0, end; (end = dialog.find("\r\r\n", at)) != std::string::npos;
       at = end + 3)
    lines.push_back(dialog.substr(at, end - at));
  const std::vector<std::string> expected = {
      "Quillmate: What is the working title of the story?",
      "The Long Con",
      "Quillmate: Describe the intended audience.",
      "Adults who like heists.",
      "Quillmate: How do you want Adults who like heists to feel as they leave the theater after "
      "seeing The Long Con?",
      "A crew robs a casino.",
      "New Protagonist: New Protagonist(s)",
      "Character: Jack",
      "New Protagonist: New Protagonist(s)",
      "Character: Jill",
      "Quillmate: What is the Protagonist's name? If The Long Con requires more than one "
      "protagonist, list each name separately.",
      "Quillmate: What is Jack's motivating goal?",
      "He always lies.",
      "Quillmate Followup: ",  // the follow-up question is drawn at random
      "Because the truth got his father killed.",
      "Quillmate: What is Jill's motivating goal?",
      "She wants out."};
  ASSERT_EQ(lines.size(), expected.size() + 2) << dialog;
  EXPECT_THAT(lines[0], ::testing::StartsWith("Dialog File Opened on: "));
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(lines[i + 1].substr(0, i == 13 ? expected[i].size() : std::string::npos), expected[i])
        << "line " << i + 1;
  // The save closed the story's files and opened them again.
  EXPECT_THAT(lines.back(), ::testing::StartsWith("Dialog File Opened on: "));
  for (const auto& [story, backup] :
       {std::pair{"first.sto", "first.bto"}, std::pair{"first.dat", "first.bda"},
        std::pair{"first.dlg", "first.bdl"}}) {
    EXPECT_EQ(fileBytes(dir / story), fileBytes(dir / backup)) << story << " vs " << backup;
  }
}

// How often `needle` appears on the screen.
int countOnScreen(const Terminal& t, std::string_view needle) {
  const std::string screen = t.screen();
  int n = 0;
  for (std::size_t at = screen.find(needle); at != std::string::npos;
       at = screen.find(needle, at + needle.size()))
    ++n;
  return n;
}

struct WindowRecord {
  int question, left, top, right, bottom;
};

// A story's save block as quill3-db prints it (hex), read as little-endian 16-bit numbers.
class SaveBlockImage {
 public:
  explicit SaveBlockImage(const fs::path& story) {
    const auto [rc, hex] = quillDb("get " + story.string() + " SAVE");
    EXPECT_EQ(rc, 0) << hex;
    for (std::size_t at = 0; at + 1 < hex.size() && hex[at] != '\n'; at += 2)
      bytes_.push_back(std::stoi(hex.substr(at, 2), nullptr, 16));
  }
  int word(std::size_t at) const {
    return at + 1 < bytes_.size() ? std::int16_t(bytes_[at] | bytes_[at + 1] << 8) : -1;
  }

 private:
  std::vector<int> bytes_;
};

// The question window records of a story's save block: the count at byte 42, then five
// numbers each from byte 44.
std::vector<WindowRecord> windowRecords(const fs::path& story) {
  const SaveBlockImage block(story);
  auto word = [&](std::size_t at) { return block.word(at); };
  std::vector<WindowRecord> records;
  for (int i = 0; i < word(42) && i < 4; ++i) {
    const std::size_t at = 44 + 10 * std::size_t(i);
    records.push_back({word(at), word(at + 2), word(at + 4), word(at + 6), word(at + 8)});
  }
  return records;
}

TEST(QuestionJourney, ReopenedStoryShowsTheSameWindowsAnswersAndCheckMarks) {
  Terminal first({.cols = 80, .rows = 25});
  ASSERT_TRUE(first.start());
  startNewStory(first, "first");
  ASSERT_TRUE(first.type("The Long Con"));
  ASSERT_TRUE(first.keys("Ctrl+Right"));
  ASSERT_TRUE(first.type("Adults who like heists."));
  // A second window on the same question, then moved on to question 3.
  ASSERT_TRUE(first.keys("Alt+W n"));
  ASSERT_TRUE(first.keys("Ctrl+Right"));
  ASSERT_TRUE(first.waitForText("Audience Response"));
  ASSERT_TRUE(first.keys("Alt+W t"));
  ASSERT_TRUE(first.waitForText("Intended Audience"));
  const auto audience = first.find("Intended Audience");
  const auto response = first.find("Audience Response");
  ASSERT_TRUE(audience && response);
  // Saved with the Goto Question window open: the block says so (byte 30), the reopened
  // desk leaves it closed.
  ASSERT_TRUE(first.keys("Alt+Q s"));
  ASSERT_TRUE(first.waitForText("Goto Question"));
  ASSERT_TRUE(first.keys("F2"));
  EXPECT_EQ(SaveBlockImage(first.home() / "Stories" / "first.sto").word(30), 1);
  quitConfirmed(first);

  Terminal t({.cols = 80, .rows = 25});
  copyStories(first.home(), t.home());
  ASSERT_TRUE(t.start());
  ASSERT_TRUE(t.keys("Alt+F o"));
  ASSERT_TRUE(t.waitForText("Open Story File"));
  // The name line starts with the wildcard.
  ASSERT_TRUE(t.keys("Backspace Backspace Backspace Backspace Backspace"));
  ASSERT_TRUE(t.type("first.sto"));
  ASSERT_TRUE(t.keys("Enter"));
  ASSERT_TRUE(t.waitForText("Audience Response"));
  EXPECT_TRUE(onRow(t, 0, "FIRST"));
  EXPECT_EQ(t.find("Intended Audience"), audience) << t.screen();
  EXPECT_EQ(t.find("Audience Response"), response) << t.screen();
  EXPECT_TRUE(onScreen(t, "Adults who like heists."));
  EXPECT_TRUE(offScreen(t, "Goto Question"));
  // Goto Question marks the answered questions.
  ASSERT_TRUE(t.keys("Alt+Q s"));
  ASSERT_TRUE(t.waitForText("Goto Question"));
  EXPECT_TRUE(onScreen(t, "√ Title"));
  EXPECT_TRUE(onScreen(t, "√ Intended Audience"));
  EXPECT_TRUE(onScreen(t, "  Audience Response"));
  // Choosing a row sends the front question window there.
  ASSERT_TRUE(t.keys("Down Down Down Down Enter"));
  ASSERT_TRUE(t.waitForText("Theme"));
  quitConfirmed(t);
}

TEST(QuestionJourney, FourWaySplitOpensFourWindowsRefusesAFifthAndTheLastAsksToClose) {
  Terminal t({.cols = 100, .rows = 30});
  ASSERT_TRUE(t.start());
  startNewStory(t, "split");
  ASSERT_TRUE(t.keys("Alt+W 4"));
  ASSERT_TRUE(t.waitUntil([&] { return countOnScreen(t, "What is the working") == 4; },
                          "four question windows"));
  ASSERT_TRUE(t.keys("Alt+W n"));
  EXPECT_EQ(countOnScreen(t, "What is the working"), 4) << t.screen();
  // Window > Close once, then Esc (which closes the front window) for the others.
  ASSERT_TRUE(t.keys("Alt+W"));
  ASSERT_TRUE(t.keys("c"));
  ASSERT_TRUE(t.waitUntil([&] { return countOnScreen(t, "What is the working") == 3; }, "three"));
  for (int closed = 2; closed <= 3; ++closed) {
    ASSERT_TRUE(t.keys("Esc"));
    ASSERT_TRUE(t.waitUntil([&] { return countOnScreen(t, "What is the working") == 4 - closed; },
                            "one fewer"));
  }
  // The last window stays and asks about the story instead.
  ASSERT_TRUE(t.keys("Esc"));
  ASSERT_TRUE(t.waitForText("Close current story file?"));
  ASSERT_TRUE(t.keys("y"));
  ASSERT_TRUE(t.waitForText("Open Story File"));
  ASSERT_TRUE(t.keys("Esc"));
  ASSERT_TRUE(t.waitForTextGone("What is the working"));
  EXPECT_TRUE(onRow(t, 0, "--------"));
  quitConfirmed(t);
}

TEST(QuestionJourney, EntryListAndPointEditorAddStepDeleteMoveAndRefuseEmptyText) {
  Terminal t({.cols = 80, .rows = 25});
  ASSERT_TRUE(t.start());
  startNewStory(t, "cast");
  // Questions > Characters shows each character list in the front window.
  const struct {
    const char* keys;
    const char* title;
  } lists[] = {{"Alt+Q c a", "Antagonist(s)"},
               {"Alt+Q c l", "Love Interest(s)"},
               {"Alt+Q c d", "Additional Character(s)"},
               {"Alt+Q c p", "Protagonist(s)"}};
  for (const auto& list : lists) {
    ASSERT_TRUE(t.keys(list.keys));
    EXPECT_TRUE(
        t.waitUntil([&] { return t.row(2).find(list.title) != std::string::npos; }, list.title));
  }
  ASSERT_TRUE(t.waitForText("If (TITLE) requires more than one"));
  ASSERT_TRUE(t.keys("Alt+A"));
  ASSERT_TRUE(t.waitForText("# 1"));
  const auto first = t.find("# 1");
  ASSERT_TRUE(t.type("Maggie Quinlan-Harper"));
  ASSERT_TRUE(t.keys("Alt+K"));
  ASSERT_TRUE(t.waitForTextGone("# 1"));
  // The next editor opens one cell right of and below the last one's place.
  ASSERT_TRUE(t.keys("Alt+A"));
  ASSERT_TRUE(t.waitForText("# 2"));
  EXPECT_EQ(t.find("# 2"), (Pos{first->col + 1, first->row + 1}));
  ASSERT_TRUE(t.type("Theo"));
  // Ctrl+Left saves the point and steps to the one before; at the first it stays.
  ASSERT_TRUE(t.keys("Ctrl+Left"));
  ASSERT_TRUE(t.waitForText("# 1"));
  EXPECT_TRUE(onScreen(t, "Maggie Quinlan-Harper"));
  ASSERT_TRUE(t.keys("Ctrl+Left"));
  EXPECT_TRUE(onScreen(t, "# 1"));
  // A change left by Esc is asked about; No drops it.
  ASSERT_TRUE(t.type("x"));
  ASSERT_TRUE(t.keys("Esc"));
  ASSERT_TRUE(t.waitForText("Data changed. Do you wish to save?"));
  ASSERT_TRUE(t.keys("n"));
  ASSERT_TRUE(t.waitForTextGone("# 1"));
  EXPECT_TRUE(onScreen(t, " 1. Maggie Quinlan-Harper "));
  EXPECT_TRUE(onScreen(t, " 2. Theo"));
  // An emptied point is refused and keeps its text; OK still closes the editor. The new
  // entry goes after the one edited last.
  ASSERT_TRUE(t.keys("Alt+A"));
  ASSERT_TRUE(t.waitForText("# 2"));
  ASSERT_TRUE(t.keys("Del Alt+K"));
  ASSERT_TRUE(t.waitForText("No text in point."));
  ASSERT_TRUE(t.keys("Enter"));
  ASSERT_TRUE(t.waitForTextGone("# 2"));
  EXPECT_TRUE(onScreen(t, " 2. New Protagonist(s)"));
  EXPECT_TRUE(onScreen(t, " 3. Theo"));
  // Deleting asks about the first 15 characters of a longer name.
  ASSERT_TRUE(t.keys("Home Alt+D"));
  ASSERT_TRUE(t.waitForText("Are you sure you want to delete 'Maggie Quinlan-...'?"));
  ASSERT_TRUE(t.keys("y"));
  ASSERT_TRUE(t.waitForTextGone("Maggie"));
  EXPECT_TRUE(onScreen(t, " 1. New Protagonist(s)"));
  // The down triangle moves the focused entry one place down.
  const auto down = t.find("\u25bc");
  ASSERT_TRUE(down);
  t.click(*down);
  ASSERT_TRUE(t.waitUntil([&] { return t.find(" 1. Theo") && t.find(" 2. New Protagonist(s)"); },
                          "the moved entry"));
  // A plot point list names its new entries after the act.
  ASSERT_TRUE(t.keys("Alt+Q s"));
  ASSERT_TRUE(t.waitForText("Goto Question"));
  for (int q = 16; q < 39; ++q) ASSERT_TRUE(t.keys("Down"));
  ASSERT_TRUE(t.keys("Enter"));
  ASSERT_TRUE(t.waitUntil([&] { return t.row(2).find("ACT I") != std::string::npos; }, "ACT I"));
  ASSERT_TRUE(t.keys("Alt+A"));
  ASSERT_TRUE(t.waitForText("New ACT I plot point"));
  ASSERT_TRUE(t.type("The ferry sinks."));
  ASSERT_TRUE(t.keys("Alt+K"));
  ASSERT_TRUE(t.waitForText(" 1. The ferry sinks."));
  ASSERT_TRUE(t.keys("F2"));
  quitConfirmed(t);

  const fs::path dir = t.home() / "Stories";
  const std::string dialog = fileBytes(dir / "cast.dlg");
  EXPECT_THAT(dialog, ::testing::HasSubstr("Character: Maggie Quinlan-Harper\r\r\n"));
  EXPECT_THAT(dialog, ::testing::HasSubstr("Character: Theo\r\r\n"));
  EXPECT_THAT(dialog, ::testing::Not(::testing::HasSubstr("Character: \r")));
  EXPECT_THAT(dialog, ::testing::HasSubstr("Plot point: The ferry sinks.\r\r\n"));
  const auto [keysRc, keys] = quillDb("keys " + (dir / "cast.sto").string());
  ASSERT_EQ(keysRc, 0) << keys;
  // Maggie (point 1) went with her records; Theo (2) and the third entry (3) stay.
  EXPECT_THAT(keys, ::testing::Not(::testing::HasSubstr("POINT_ID_0000000001:")));
  EXPECT_THAT(keys, ::testing::HasSubstr("POINT_ID_0000000002:"));
  EXPECT_THAT(keys, ::testing::HasSubstr("POINT_ID_0000000003:"));
}

TEST(QuestionJourney, AnAnswerSavedInOneWindowShowsInTheOtherWhichKeepsItsAnswerFocus) {
  Terminal t({.cols = 100, .rows = 30});
  ASSERT_TRUE(t.start());
  startNewStory(t, "hope");
  ASSERT_TRUE(t.keys("Alt+W n Alt+W t"));
  ASSERT_TRUE(t.waitUntil([&] { return countOnScreen(t, "What is the working") == 2; }, "two"));
  ASSERT_TRUE(t.type("Hope. "));
  ASSERT_TRUE(t.keys("F2"));
  // The window behind reloads the saved answer and draws it at once.
  EXPECT_TRUE(t.waitUntil([&] { return countOnScreen(t, "Hope.") == 2; }, "the answer twice"));
  // Brought to the front, it takes typing in its answer.
  ASSERT_TRUE(t.keys("F6"));
  ASSERT_TRUE(t.type("abc"));
  EXPECT_TRUE(t.waitForText("abcHope."));
  quitConfirmed(t);
}

TEST(QuestionJourney, TheButtonsOfAQuestionWindowAndAPointEditorAreReachedWithTab) {
  Terminal t({.cols = 80, .rows = 25});
  ASSERT_TRUE(t.start());
  startNewStory(t, "keys");
  // From the answer: the triangle back, S, then the triangle forward.
  ASSERT_TRUE(t.keys("Tab Tab Tab Enter"));
  ASSERT_TRUE(t.waitForText("Describe the intended audience."));
  ASSERT_TRUE(t.keys("Alt+Q c p"));
  ASSERT_TRUE(t.waitForText("If (TITLE) requires more than one"));
  addEntry(t, "Jack");
  // In the editor Tab leads from the text over the triangles and S to OK.
  ASSERT_TRUE(t.keys("Alt+I"));
  ASSERT_TRUE(t.waitForText("# 1"));
  ASSERT_TRUE(t.keys("End"));
  ASSERT_TRUE(t.type("son"));
  ASSERT_TRUE(t.keys("Tab Tab Tab Tab Enter"));
  ASSERT_TRUE(t.waitForTextGone("# 1"));
  EXPECT_TRUE(onScreen(t, " 1. Jackson"));
  quitConfirmed(t);
}

TEST(QuestionJourney, WindowsSavedOnALargerScreenReopenOnTheScreen) {
  Terminal large({.cols = 120, .rows = 35});
  ASSERT_TRUE(large.start());
  startNewStory(large, "wide");
  ASSERT_TRUE(large.keys("Alt+W 4"));
  ASSERT_TRUE(large.waitUntil([&] { return countOnScreen(large, "What is the working") == 4; },
                              "four question windows"));
  ASSERT_TRUE(large.keys("F2"));
  quitConfirmed(large);
  const auto saved = windowRecords(large.home() / "Stories" / "wide.sto");
  ASSERT_EQ(saved.size(), 4u);
  // The desktop of 80 by 25 has 80 columns and 23 rows between the bars.
  EXPECT_TRUE(std::any_of(saved.begin(), saved.end(),
                          [](const WindowRecord& r) { return r.right > 80 || r.bottom > 23; }));

  Terminal t({.cols = 80, .rows = 25});
  copyStories(large.home(), t.home());
  ASSERT_TRUE(t.start());
  ASSERT_TRUE(t.keys("Alt+F o"));
  ASSERT_TRUE(t.waitForText("Open Story File"));
  ASSERT_TRUE(t.keys("Backspace Backspace Backspace Backspace Backspace"));
  ASSERT_TRUE(t.type("wide.sto"));
  ASSERT_TRUE(t.keys("Enter"));
  ASSERT_TRUE(t.waitForText("What is the working"));
  ASSERT_TRUE(t.keys("F2"));
  quitConfirmed(t);
  const auto reopened = windowRecords(t.home() / "Stories" / "wide.sto");
  ASSERT_EQ(reopened.size(), 4u);
  for (const WindowRecord& r : reopened) {
    EXPECT_EQ(r.question, 1);
    EXPECT_GE(r.left, 0);
    EXPECT_GE(r.top, 0);
    EXPECT_LE(r.right, 80);
    EXPECT_LE(r.bottom, 23);
    EXPECT_GE(r.right - r.left, 40);  // the window's minimum size
    EXPECT_GE(r.bottom - r.top, 14);
  }
}

TEST(QuestionJourney, AFileThatIsNoStoryIsRefusedAndLeftAlone) {
  Terminal t({.cols = 80, .rows = 25});
  fs::create_directories(t.home() / "Stories");
  const std::string junk = "This is a letter to my aunt, not a story.\n";
  { std::ofstream(t.home() / "Stories" / "letter.sto", std::ios::binary) << junk; }
  ASSERT_TRUE(t.start());
  ASSERT_TRUE(t.keys("Alt+F o"));
  ASSERT_TRUE(t.waitForText("Open Story File"));
  ASSERT_TRUE(t.keys("Backspace Backspace Backspace Backspace Backspace"));
  ASSERT_TRUE(t.type("letter.sto"));
  ASSERT_TRUE(t.keys("Enter"));
  // The damaged-story message of the story files names the file and what is wrong.
  ASSERT_TRUE(t.waitForText("is damaged"));
  ASSERT_TRUE(t.keys("Enter"));
  EXPECT_TRUE(onRow(t, 0, "--------"));
  quitConfirmed(t);
  EXPECT_EQ(fileBytes(t.home() / "Stories" / "letter.sto"), junk);
  EXPECT_FALSE(fs::exists(t.home() / "Stories" / "letter.dat"));
  EXPECT_FALSE(fs::exists(t.home() / "Stories" / "letter.dlg"));
}

TEST(QuestionJourney, AnAnswerChangedOnlyThroughTheEditMenuIsSavedByNext) {
  Terminal t({.cols = 80, .rows = 25});
  ASSERT_TRUE(t.start());
  startNewStory(t, "pasted");
  ASSERT_TRUE(t.type("Heist"));
  ASSERT_TRUE(t.keys("Ctrl+Right"));
  ASSERT_TRUE(t.waitForText("Describe the intended audience."));
  ASSERT_TRUE(t.keys("Ctrl+Left"));
  ASSERT_TRUE(t.waitForText("Heist"));
  // Selecting moves nothing; Cut and Paste from the menu are the only changes.
  ASSERT_TRUE(t.keys("End Shift+Home Alt+E t Alt+E p Alt+E p"));
  ASSERT_TRUE(t.waitForText("HeistHeist"));
  ASSERT_TRUE(t.keys("Ctrl+Right"));
  ASSERT_TRUE(t.waitForText("Describe the intended audience."));
  ASSERT_TRUE(t.keys("F2"));
  quitConfirmed(t);
  const auto [rc, out] =
      quillDb("get " + (t.home() / "Stories" / "pasted.sto").string() + " Q000010000000000");
  EXPECT_EQ(rc, 0) << out;
  EXPECT_EQ(out, "0a0048656973744865697374\n");  // length 10, "HeistHeist"
}

// F1 opens the help topic of what has the focus; `title` must head the help window and
// `body` be in it.
void expectHelp(Terminal& t, std::string_view title, std::string_view body) {
  ASSERT_TRUE(t.keys("F1"));
  EXPECT_TRUE(t.waitForText(title)) << title;
  EXPECT_TRUE(onScreen(t, body));
  ASSERT_TRUE(t.keys("Esc"));
  ASSERT_TRUE(t.waitForTextGone(title));
}

TEST(QuestionJourney, HelpShowsTheTopicOfTheQuestionShownForEachStoryType) {
  Terminal t({.cols = 80, .rows = 25});
  ASSERT_TRUE(t.start());
  startNewStory(t, "helped");
  expectHelp(t, "Help: Question 1: Title", "working title of your screenplay");
  // A follow-up question has a topic of its own.
  ASSERT_TRUE(t.keys("Ctrl+Right Ctrl+Right"));
  ASSERT_TRUE(t.type("They always cry."));
  ASSERT_TRUE(t.keys("Ctrl+Right"));
  ASSERT_TRUE(t.waitForTextGone("How do you want"));
  expectHelp(t, "Help: Follow-up questions", "may ask one or");
  // The entry list of a list question.
  ASSERT_TRUE(t.keys("Alt+Q c p"));
  ASSERT_TRUE(t.waitForText("If (TITLE) requires more than one"));
  expectHelp(t, "Help: Question 16: Protagonist(s)", "drives the film");
  // The point editor of a new entry; OK keeps the entry.
  ASSERT_TRUE(t.keys("Alt+A"));
  ASSERT_TRUE(t.waitForText("# 1"));
  expectHelp(t, "Help: Point editor", "save the text and go to the entry after");
  ASSERT_TRUE(t.keys("Alt+K"));
  ASSERT_TRUE(t.waitForTextGone("# 1"));
  // A row of the Goto Question list: the cursor starts on question 16.
  ASSERT_TRUE(t.keys("Alt+Q s"));
  ASSERT_TRUE(t.waitForText("Goto Question"));
  ASSERT_TRUE(t.keys("Down"));
  expectHelp(t, "Help: Question 17: Protag - Goal", "What it asks:");
  ASSERT_TRUE(t.keys("Esc"));
  ASSERT_TRUE(t.waitForTextGone("Goto Question"));

  // A Novel story has its own topics.
  ASSERT_TRUE(t.keys("Alt+F n"));
  ASSERT_TRUE(t.waitForText("Close current story file?"));
  ASSERT_TRUE(t.keys("y"));
  ASSERT_TRUE(t.waitForText("New Story File"));
  ASSERT_TRUE(t.type("inked"));
  ASSERT_TRUE(t.keys("Alt+T Down Space Alt+N"));
  ASSERT_TRUE(t.waitForText("What is the working title of the novel?"));
  expectHelp(t, "Help: Question 1: Title", "working title of your novel");
  quitConfirmed(t);
}

TEST(QuestionJourney, NovelStoryShowsTheNovelTexts) {
  Terminal t({.cols = 80, .rows = 25});
  ASSERT_TRUE(t.start());
  ASSERT_TRUE(t.keys("Alt+F n"));
  ASSERT_TRUE(t.waitForText("New Story File"));
  ASSERT_TRUE(t.type("ink"));
  ASSERT_TRUE(t.keys("Alt+T Down Space Alt+N"));
  ASSERT_TRUE(t.waitForText("What is the working title of the novel?"));
  ASSERT_TRUE(t.type("Ink"));
  ASSERT_TRUE(t.keys("Ctrl+Right"));
  ASSERT_TRUE(t.waitForText("Describe Ink's intended readership."));
  const struct {
    int question;
    const char* text;
  } cases[] = {{39, "plot points for beginning of Ink."},
               {54, "plot points for the ending of Ink."},
               {72, "In three paragraphs, retell Ink's beginning, middle and end."}};
  ASSERT_TRUE(t.keys("Alt+Q s"));
  ASSERT_TRUE(t.waitForText("Goto Question"));
  // The list's cursor starts on the question the front window shows.
  int row = 2;
  for (const auto& c : cases) {
    for (; row < c.question; ++row) ASSERT_TRUE(t.keys("Down"));
    ASSERT_TRUE(t.keys("Enter"));
    EXPECT_TRUE(t.waitForText(c.text)) << "question " << c.question;
    ASSERT_TRUE(t.keys("Alt+Q s"));
  }
  ASSERT_TRUE(t.keys("Esc"));
  quitConfirmed(t);
}

}  // namespace
}  // namespace quill::e2e
