// Journeys through the story file commands of the File menu: Save As, copy, rename, delete
// and restore with the files each leaves on disk, and damaged stories chosen in a dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "journey.h"
#include "terminal.h"

namespace quill::e2e {
namespace {

namespace fs = std::filesystem;

std::string fileBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every file of a directory by name, with its bytes; the outline each save writes beside the
// story (the automatic report) is not one of the story's files.
std::map<std::string, std::string> filesIn(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.path().extension() != ".oul")
      files[entry.path().filename().string()] = fileBytes(entry.path());
  return files;
}

std::vector<std::string> namesIn(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& [name, bytes] : filesIn(dir)) names.push_back(name);
  return names;
}

// The six files of a saved story: index, data, dialog file and their backups.
std::vector<std::string> storySet(const std::string& base) {
  std::vector<std::string> names;
  for (const char* ext : {"bda", "bdl", "bto", "dat", "dlg", "sto"})
    names.push_back(base + "." + ext);
  return names;
}

std::vector<std::string> joined(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  std::sort(a.begin(), a.end());
  return a;
}

// The files of story `to` hold the same bytes as those of story `from`, extension by extension
// (an open story's dialog file has had its opening line added).
void expectSameStory(const fs::path& dir, const std::string& from, const std::string& to,
                     bool withDialog = true) {
  for (const char* ext : {"bda", "bdl", "bto", "dat", "dlg", "sto"}) {
    if (!withDialog && std::string_view(ext) == "dlg") continue;
    EXPECT_EQ(fileBytes(dir / (from + "." + ext)), fileBytes(dir / (to + "." + ext)))
        << from << " vs " << to << " ." << ext;
  }
}

// After a save the reopened story's dialog file has its opening line more than its backup.
void expectBackupsEqualSavedStory(const fs::path& dir, const std::string& base) {
  for (const auto& [story, backup] : {std::pair{"sto", "bto"}, std::pair{"dat", "bda"}})
    EXPECT_EQ(fileBytes(dir / (base + "." + story)), fileBytes(dir / (base + "." + backup)))
        << base << "." << story;
}

void quit(Terminal& t) {
  ASSERT_TRUE(t.keys("Alt+X"));
  ASSERT_TRUE(t.waitForText("Please confirm exit."));
  ASSERT_TRUE(t.keys("y"));
  EXPECT_EQ(t.waitExit(), 0);
}

// Creates story `name` with an answer to question 1 and saves it (F2), so it has backups.
void newSavedStory(Terminal& t, std::string_view name, std::string_view title) {
  ASSERT_TRUE(t.keys("Alt+F n"));
  ASSERT_TRUE(t.waitForText("New Story File"));
  ASSERT_TRUE(t.type(name));
  ASSERT_TRUE(t.keys("Enter"));
  ASSERT_TRUE(t.waitForText("What is the working title of the story?"));
  ASSERT_TRUE(t.type(title));
  ASSERT_TRUE(t.keys("F2"));
}

// Types `name` over the wildcard of the open file dialog and presses Enter.
void chooseName(Terminal& t, std::string_view name) {
  ASSERT_TRUE(t.type(name));
  ASSERT_TRUE(t.keys("Enter"));
}

// Opens the dialog `title` with `keys` and chooses `name` in it.
void runDialog(Terminal& t, std::string_view keys, std::string_view title, std::string_view name) {
  ASSERT_TRUE(t.keys(keys));
  ASSERT_TRUE(t.waitForText(title));
  chooseName(t, name);
}

// Cancels the dialog `title`.
void leaveDialog(Terminal& t, std::string_view title) {
  ASSERT_TRUE(t.keys("Esc"));
  ASSERT_TRUE(t.waitForTextGone(title));
}

// File > Close story: Yes to closing, then Cancel in the open dialog that follows.
void closeStory(Terminal& t) {
  ASSERT_TRUE(t.keys("Alt+F c"));
  ASSERT_TRUE(t.waitForText("Close current story file?"));
  ASSERT_TRUE(t.keys("y"));
  ASSERT_TRUE(t.waitForText("Open Story File"));
  leaveDialog(t, "Open Story File");
}

TEST(StoryFilesJourney, SaveAsCopyRenameDeleteAndRestoreLeaveTheRightFiles) {
  Terminal t({.cols = 80, .rows = 25});
  ASSERT_TRUE(t.start());
  const fs::path dir = t.home() / "Stories";
  newSavedStory(t, "first", "The Long Con");
  ASSERT_EQ(namesIn(dir), storySet("first"));

  // Save As: the whole set goes to the new name, extensions in lower case; the story stays
  // open under the new name.
  runDialog(t, "Alt+F a", "Save As Story File", "Second");
  ASSERT_TRUE(t.waitUntil([&] { return t.row(0).find("SECOND") != std::string::npos; },
                          "the story indicator shows SECOND"));
  EXPECT_EQ(namesIn(dir), joined(storySet("first"), storySet("Second")));
  expectSameStory(dir, "first", "Second", false);
  // Saving the new story refreshes its own backups only.
  ASSERT_TRUE(t.type(" II"));
  ASSERT_TRUE(t.keys("F2"));
  expectBackupsEqualSavedStory(dir, "Second");
  EXPECT_NE(fileBytes(dir / "Second.bda"), fileBytes(dir / "first.bda"));
  EXPECT_NE(fileBytes(dir / "Second.dat"), fileBytes(dir / "first.dat"));

  // The open story cannot be copied; once it is closed it can.
  runDialog(t, "Alt+F l c", "Copy Story File", "second");
  ASSERT_TRUE(t.waitForText("Can't copy current story file. Close the story first."));
  ASSERT_TRUE(t.keys("Enter Esc"));
  ASSERT_TRUE(t.waitForTextGone("Copy Story File"));
  closeStory(t);
  const auto second = filesIn(dir);

  // Copy "second" (found under its own spelling) to THIRD: the dialog stays open and lists it.
  runDialog(t, "Alt+F l c", "Copy Story File", "second");
  ASSERT_TRUE(t.waitForText("Copy Story To..."));
  ASSERT_TRUE(t.waitForText("Enter Destination Story Name"));
  chooseName(t, "THIRD.STO");
  ASSERT_TRUE(t.waitForText("THIRD.sto"));
  EXPECT_TRUE(onScreen(t, "Copy Story File"));
  leaveDialog(t, "Copy Story File");
  EXPECT_EQ(namesIn(dir), joined(joined(storySet("first"), storySet("Second")), storySet("THIRD")));
  expectSameStory(dir, "Second", "THIRD");

  // Rename THIRD to fourth: every file moves, bytes unchanged.
  runDialog(t, "Alt+F l r", "Rename Story File", "third");
  ASSERT_TRUE(t.waitForText("New Story Name..."));
  chooseName(t, "fourth");
  ASSERT_TRUE(t.waitForText("fourth.sto"));
  leaveDialog(t, "Rename Story File");
  EXPECT_EQ(namesIn(dir),
            joined(joined(storySet("first"), storySet("Second")), storySet("fourth")));
  expectSameStory(dir, "Second", "fourth");

  // Delete fourth after the confirmation.
  runDialog(t, "Alt+F l d", "Delete Story File", "fourth");
  ASSERT_TRUE(t.waitForText("Are you sure you want to delete story 'FOURTH'?"));
  ASSERT_TRUE(t.keys("y"));
  ASSERT_TRUE(t.waitForTextGone("fourth.sto"));
  leaveDialog(t, "Delete Story File");
  EXPECT_EQ(filesIn(dir), second);

  // Restore second from its backups after its files were spoilt.
  { std::ofstream(dir / "Second.sto", std::ios::binary) << "spoilt"; }
  { std::ofstream(dir / "Second.dlg", std::ios::binary | std::ios::app) << "stray line\n"; }
  runDialog(t, "Alt+F l s", "Restore Story File", "second");
  ASSERT_TRUE(t.waitForText("restore story 'SECOND'"));
  ASSERT_TRUE(t.keys("y"));
  ASSERT_TRUE(t.waitForTextGone("Are you sure"));
  leaveDialog(t, "Restore Story File");
  EXPECT_EQ(filesIn(dir), second);

  // The restored story opens with its answer.
  runDialog(t, "Alt+F o", "Open Story File", "second.sto");
  ASSERT_TRUE(t.waitForText("The Long Con II"));
  EXPECT_TRUE(onRow(t, 0, "SECOND"));
  quit(t);
}

TEST(StoryFilesJourney, RestoreWithoutACompleteBackupSetChangesNothing) {
  Terminal t({.cols = 80, .rows = 25});
  ASSERT_TRUE(t.start());
  const fs::path dir = t.home() / "Stories";
  newSavedStory(t, "tale", "Tale");
  closeStory(t);
  fs::remove(dir / "tale.bdl");
  const auto before = filesIn(dir);
  runDialog(t, "Alt+F l s", "Restore Story File", "TALE");
  ASSERT_TRUE(t.waitForText("restore story 'TALE'"));
  ASSERT_TRUE(t.keys("y"));
  ASSERT_TRUE(t.waitForText("No backups exist for story file 'TALE'"));
  ASSERT_TRUE(t.keys("Enter"));
  // A name that is no story is refused and the dialog stays.
  chooseName(t, "nothing");
  ASSERT_TRUE(t.waitForText("Can't find story file 'NOTHING'"));
  ASSERT_TRUE(t.keys("Enter"));
  EXPECT_TRUE(onScreen(t, "Restore Story File"));
  // The name line's history holds the names chosen so far (letter case aside).
  ASSERT_TRUE(t.keys("Down"));
  ASSERT_TRUE(t.waitForText(" nothing "));
  EXPECT_TRUE(onScreen(t, " tale "));
  ASSERT_TRUE(t.keys("Enter Enter"));  // the name into the line, then the line accepted
  ASSERT_TRUE(t.waitForText("Can't find story file 'NOTHING'"));
  ASSERT_TRUE(t.keys("Enter"));
  leaveDialog(t, "Restore Story File");
  EXPECT_EQ(filesIn(dir), before);
  quit(t);
}

TEST(StoryFilesJourney, OpeningANameThatIsNoStoryAsksForItsTypeAndCancelLeavesNoFiles) {
  Terminal t({.cols = 80, .rows = 25});
  ASSERT_TRUE(t.start());
  const fs::path dir = t.home() / "Stories";
  runDialog(t, "Alt+F o", "Open Story File", "ink");
  ASSERT_TRUE(t.waitForText("New Story Type"));
  leaveDialog(t, "New Story Type");
  EXPECT_TRUE(onRow(t, 0, "--------"));
  EXPECT_TRUE(fs::is_empty(dir));

  // Chosen as a Novel, the story is created with the Novel texts under "ink.sto".
  runDialog(t, "Alt+F o", "Open Story File", "Ink");
  ASSERT_TRUE(t.waitForText("New Story Type"));
  ASSERT_TRUE(t.keys("Down Space Enter"));
  ASSERT_TRUE(t.waitForText("What is the working title of the novel?"));
  EXPECT_TRUE(onRow(t, 0, "INK"));
  EXPECT_EQ(namesIn(dir), (std::vector<std::string>{"Ink.dat", "Ink.dlg", "Ink.sto"}));
  quit(t);
}

// In the New Story File dialog the cursor keys choose the story type, and Enter there
// creates the story, as the default button does.
TEST(StoryFilesJourney, NewStoryTakesTheTypeChosenWithTheCursorAndEnterThere) {
  Terminal t({.cols = 80, .rows = 25});
  ASSERT_TRUE(t.start());
  ASSERT_TRUE(t.keys("Alt+F n"));
  ASSERT_TRUE(t.waitForText("New Story File"));
  ASSERT_TRUE(t.type("Novel1"));
  ASSERT_TRUE(t.keys("Alt+T Down Enter"));
  ASSERT_TRUE(t.waitForText("What is the working title of the novel?")) << t.screen();
  EXPECT_TRUE(onRow(t, 0, "NOVEL1"));
  EXPECT_EQ(namesIn(t.home() / "Stories"),
            (std::vector<std::string>{"Novel1.dat", "Novel1.dlg", "Novel1.sto"}));
  quit(t);
}

// A name longer than the file system takes cannot be created: the error box shows it cut
// into lines of the box's width instead of a box too wide to be seen.
TEST(StoryFilesJourney, ANameTooLongToCreateIsReportedInAReadableBox) {
  Terminal t({.cols = 80, .rows = 25});
  ASSERT_TRUE(t.start());
  runDialog(t, "Alt+F o", "Open Story File", std::string(260, 'B'));
  ASSERT_TRUE(t.waitForText("New Story Type"));
  ASSERT_TRUE(t.keys("Enter"));
  ASSERT_TRUE(t.waitForText("Error opening file")) << t.screen();
  EXPECT_TRUE(onScreen(t, "BBB.sto'.")) << t.screen();
  ASSERT_TRUE(t.keys("Enter"));
  ASSERT_TRUE(t.waitForTextGone("Error opening file"));
  EXPECT_TRUE(onRow(t, 0, "--------"));
  EXPECT_TRUE(fs::is_empty(t.home() / "Stories"));
}

TEST(StoryFilesJourney, FileNamesAreListedIgnoringCaseWithControlCharactersAsBlanks) {
  Terminal t({.cols = 80, .rows = 25});
  const fs::path dir = t.home() / "Stories";
  fs::create_directories(dir / "drafts");
  for (const char* name : {"Upper.STO", "lower.sto", "notes.txt", "evil\x1b]2;pwned\x07.sto"})
    std::ofstream(dir / name) << "not a story";
  ASSERT_TRUE(t.start());
  ASSERT_TRUE(t.keys("Alt+F o"));
  ASSERT_TRUE(t.waitForText("Open Story File"));
  for (const char* listed : {"drafts/", "Upper.STO", "lower.sto", "evil ]2;pwned .sto"})
    EXPECT_TRUE(onScreen(t, listed)) << listed;
  EXPECT_TRUE(offScreen(t, "notes.txt"));
  // Chosen from the list, the file is opened under its real name (and refused: no story).
  ASSERT_TRUE(t.keys("Tab Down Down Down Enter"));  // "..", "drafts/", "Upper.STO", "evil…"
  ASSERT_TRUE(t.waitForText("damaged"));
  EXPECT_TRUE(onScreen(t, "]2;PWNED"));
  ASSERT_TRUE(t.keys("Enter"));
  EXPECT_TRUE(onRow(t, 0, "--------"));
  // A double click on a directory goes into it; on a file it chooses the file.
  ASSERT_TRUE(t.keys("Alt+F o"));
  ASSERT_TRUE(t.waitForText("Open Story File"));
  const auto drafts = t.find("drafts/");
  ASSERT_TRUE(drafts);
  t.doubleClick(drafts->col + 1, drafts->row);
  ASSERT_TRUE(t.waitForText("Stories/drafts/*.sto"));
  EXPECT_TRUE(offScreen(t, "lower.sto"));
  const auto up = t.find("../");
  ASSERT_TRUE(up);
  t.doubleClick(up->col + 1, up->row);
  ASSERT_TRUE(t.waitForText("lower.sto"));
  const auto lower = t.find("lower.sto");
  ASSERT_TRUE(lower);
  t.doubleClick(lower->col + 1, lower->row);
  ASSERT_TRUE(t.waitForText("LOWER.STO"));
  ASSERT_TRUE(t.keys("Enter"));
  quit(t);
}

TEST(StoryFilesJourney, TypedPathsGoIntoTheirDirectoryOrActOnTheFileThere) {
  Terminal t({.cols = 80, .rows = 25});
  const fs::path stories = t.home() / "Stories";
  // Deep enough that a whole typed path is longer than the name line.
  const std::string deep = "drafts-of-the-second-season-kept-apart-from-the-first-one";
  fs::create_directories(stories / deep);
  fs::create_directories(t.home() / "other");
  ASSERT_TRUE(t.start());
  ASSERT_TRUE(t.keys("Alt+F o"));
  ASSERT_TRUE(t.waitForText("Open Story File"));
  // A directory part that names no directory is refused; the dialog stays for another try.
  chooseName(t, "nowhere/tale");
  ASSERT_TRUE(t.waitForText("Invalid directory: "));
  EXPECT_TRUE(onScreen(t, "Stories/nowhere"));
  ASSERT_TRUE(t.keys("Enter"));
  ASSERT_TRUE(t.waitForTextGone("Invalid directory: "));
  EXPECT_TRUE(onScreen(t, "Open Story File"));
  EXPECT_TRUE(offScreen(t, "New Story Type"));
  // A relative directory, then a wildcard in another one, are listed.
  chooseName(t, deep + "/");
  ASSERT_TRUE(t.waitForText("Stories/drafts-of-the-sec"));
  chooseName(t, "../../other/*");
  ASSERT_TRUE(t.waitForText("/other/* "));
  // A whole absolute path names the story to create there, its extension in lower case.
  chooseName(t, (stories / deep / "Tale.STO").string());
  ASSERT_TRUE(t.waitForText("New Story Type"));
  ASSERT_TRUE(t.keys("Enter"));
  ASSERT_TRUE(t.waitForText("What is the working title of the story?"));
  EXPECT_TRUE(onRow(t, 0, "TALE"));
  EXPECT_EQ(namesIn(stories / deep),
            (std::vector<std::string>{"Tale.dat", "Tale.dlg", "Tale.sto"}));

  // Save As into a directory beside the stories.
  runDialog(t, "Alt+F a", "Save As Story File", "../other/Copy");
  ASSERT_TRUE(t.waitUntil([&] { return t.row(0).find("COPY") != std::string::npos; },
                          "the story indicator shows COPY"));
  EXPECT_EQ(namesIn(t.home() / "other"),
            (std::vector<std::string>{"Copy.dat", "Copy.dlg", "Copy.sto"}));
  closeStory(t);

  // Delete finds the story in its directory under its own spelling.
  runDialog(t, "Alt+F l d", "Delete Story File", deep + "/tale");
  ASSERT_TRUE(t.waitForText("Are you sure you want to delete story 'TALE'?"));
  ASSERT_TRUE(t.keys("y"));
  ASSERT_TRUE(t.waitForTextGone("Are you sure"));
  leaveDialog(t, "Delete Story File");
  EXPECT_TRUE(fs::is_empty(stories / deep));
  quit(t);
}

// A saved story's files, made once by the program, for the damaged-story cases.
const std::map<std::string, std::string>& savedStory() {
  static const std::map<std::string, std::string> files = [] {
    Terminal t({.cols = 80, .rows = 25});
    std::map<std::string, std::string> made;
    if (!t.start()) return made;
    newSavedStory(t, "tale", "A story of two cities");
    quit(t);
    return filesIn(t.home() / "Stories");
  }();
  return files;
}

TEST(StoryFilesJourney, ADamagedStoryChosenInTheDialogIsRefusedAndNothingIsWritten) {
  const auto& story = savedStory();
  ASSERT_EQ(story.size(), 6u);
  const std::string index = story.at("tale.sto");
  const std::string data = story.at("tale.dat");
  const struct {
    const char* what;
    std::string sto;
    std::optional<std::string> dat;  // none: the data file is missing
    bool damaged;                    // the index fails its check: the backups are offered
  } cases[] = {
      {"a text file renamed .sto", "Dear aunt,\nthis is a letter, not a story.\n", data, true},
      {"a truncated index", index.substr(0, index.size() / 2), data, true},
      {"a data file shorter than its records", index, data.substr(0, data.size() / 2), true},
      {"a missing data file", index, std::nullopt, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Terminal t({.cols = 80, .rows = 25});
    const fs::path dir = t.home() / "Stories";
    fs::create_directories(dir);
    for (const auto& [name, bytes] : story) std::ofstream(dir / name, std::ios::binary) << bytes;
    std::ofstream(dir / "tale.sto", std::ios::binary | std::ios::trunc) << c.sto;
    if (c.dat)
      std::ofstream(dir / "tale.dat", std::ios::binary | std::ios::trunc) << *c.dat;
    else
      fs::remove(dir / "tale.dat");
    const auto before = filesIn(dir);
    ASSERT_TRUE(t.start());
    ASSERT_TRUE(t.keys("Alt+F o"));
    ASSERT_TRUE(t.waitForText("Open Story File"));
    chooseName(t, "tale");
    ASSERT_TRUE(t.waitUntil(
        [&] { return t.find("Error opening file").has_value() || t.find("damaged").has_value(); },
        "the story is refused"));
    EXPECT_EQ(t.find("damaged").has_value(), c.damaged) << t.screen();
    ASSERT_TRUE(t.keys("Enter"));
    if (c.damaged) {
      // The story has backups: the writer is offered them, and declines.
      ASSERT_TRUE(t.waitForText("from its backups?"));
      ASSERT_TRUE(t.keys("n"));
      ASSERT_TRUE(t.waitForTextGone("from its backups?"));
    }
    EXPECT_TRUE(onRow(t, 0, "--------"));
    EXPECT_TRUE(offScreen(t, "What is the working title"));
    // Still running: the menus answer.
    ASSERT_TRUE(t.keys("Alt+F"));
    EXPECT_TRUE(t.waitForText("Open story"));
    ASSERT_TRUE(t.keys("Esc"));
    quit(t);
    EXPECT_EQ(filesIn(dir), before);
  }
}

}  // namespace
}  // namespace quill::e2e
