// Story file names on a case-sensitive file system and the N.* file set operations.
#include "app/file_set.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/copy_file.h"
#include "fakes.h"

namespace quill {
namespace {

using testing::readFile;
using testing::RecordingProgress;
using testing::RecordingPrompter;
using testing::ScratchDir;
using testing::writeFile;

// Tests the naming rules for story files and the operations that treat files sharing a base name
// as one set. Names are compared without regard to case, but lookups return the spelling found on
// disk, and sets are handled in sorted order. The set tests fill a scratch directory through
// makeStory and then compare its listing, the recorded progress lines or file contents. Contents
// reveal a file's origin, since each file made there holds its first name.
void makeStory(const ScratchDir& dir, const std::string& base,
               std::initializer_list<const char*> extensions) {
  for (const char* ext : extensions) writeFile(dir / (base + "." + ext), base + "." + ext);
}

TEST(FileNames, ForceExtensionKeepsAnyCaseAndAppendsLowerCase) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"/s/draft", "/s/draft.sto"},       {"/s/draft.sto", "/s/draft.sto"},
      {"/s/Draft.STO", "/s/Draft.STO"},   {"/s/draft.StO", "/s/draft.StO"},
      {"/s/draft.v2", "/s/draft.v2.sto"}, {"/s.d/draft", "/s.d/draft.sto"},
      {"/s/.hidden", "/s/.hidden.sto"},
  };
  // The wanted extension is recognized in any case and kept as spelt; anything else, such as .v2,
  // stays and .sto is added after it. Dots in a directory name or at the start of the file name
  // don't count as extensions.
  for (const Case& c : cases) EXPECT_EQ(forceExtension(c.in, "STO"), c.out) << c.in;
}

TEST(FileNames, SplitKeepsDirectoryBaseAndExtension) {
  // The split is at the last dot, so the base keeps its own dot.
  const PathParts p = splitPath("/home/w/My.Story.sto");
  EXPECT_EQ(p.directory, "/home/w");
  EXPECT_EQ(p.base, "My.Story");
  EXPECT_EQ(p.extension, "sto");
  EXPECT_EQ(splitPath("plain").directory, ".");
  EXPECT_EQ(joinPath("/home/w", "My.Story", "bto"), "/home/w/My.Story.bto");
}

TEST(FileNames, ExistingFileIsFoundUnderItsOwnSpelling) {
  ScratchDir dir;
  writeFile(dir / "Draft.STO", "x");
  EXPECT_EQ(findExisting(dir / "draft.sto"), dir / "Draft.STO");
  EXPECT_EQ(findExisting(dir / "Draft.STO"), dir / "Draft.STO");
  EXPECT_EQ(findExisting(dir / "other.sto"), "");
  EXPECT_TRUE(sameStoryName(dir / "draft.sto", dir / "DRAFT.STO"));
  // The /./ step doesn't count in the comparison, so two spellings of one path match.
  EXPECT_TRUE(sameStoryName(dir / "draft.sto", dir.path().string() + "/./draft.sto"));
  EXPECT_FALSE(sameStoryName(dir / "draft.sto", dir / "draft2.sto"));
}

TEST(FileNames, DialogListsDirectoriesAndMatchingFilesIgnoringCase) {
  ScratchDir dir;
  for (const char* name : {"b.sto", "A.STO", "c.StO", "notes.txt", "d.sto.bak", ".hidden.sto"})
    writeFile(dir / name, "x");
  std::filesystem::create_directory(dir / "old");
  std::filesystem::create_directory(dir / "x.sto");
  const DirectoryListing listing = listForDialog(dir.path().string(), "*.sto");
  EXPECT_EQ(listing.files, (std::vector<std::string>{"A.STO", "b.sto", "c.StO"}));
  // Directories are listed whether or not they match the pattern, so old appears, and x.sto is
  // here and not among the files.
  EXPECT_EQ(listing.directories, (std::vector<std::string>{"..", "old", "x.sto"}));
  // The root has no parent to go up to, so it gets no ".." entry.
  const std::vector<std::string> root = listForDialog("/", "*").directories;
  EXPECT_EQ(std::count(root.begin(), root.end(), ".."), 0);
  EXPECT_TRUE(listForDialog(dir / "missing", "*").files.empty());
}

TEST(FileSet, MatchesEveryExtensionOfTheBaseIgnoringCaseAndNothingElse) {
  ScratchDir dir;
  makeStory(dir, "Anna", {"sto", "dat", "dlg", "bto", "BDA", "out"});
  // A base in lower case on disk still belongs to the set of Anna.
  makeStory(dir, "anna", {"chr"});
  makeStory(dir, "Anna.v2", {"sto"});
  makeStory(dir, "Annabel", {"sto"});
  writeFile(dir / "Anna", "no extension");
  std::filesystem::create_directory(dir / "Anna.dir");
  std::vector<std::string> expected;
  // Sorted by byte value, where capitals come first: Anna.BDA precedes Anna.bto, and anna.chr ends
  // the list.
  for (const char* n :
       {"Anna.BDA", "Anna.bto", "Anna.dat", "Anna.dlg", "Anna.out", "Anna.sto", "anna.chr"})
    expected.push_back(dir / n);
  EXPECT_EQ(findFileSet(dir / "ANNA.STO"), expected);
}

TEST(FileSet, DeleteRemovesEveryFileOfTheSetAndNothingElse) {
  ScratchDir dir;
  makeStory(dir, "n", {"sto", "dat", "dlg", "bto", "bda", "bdl", "out", "chr"});
  makeStory(dir, "m", {"sto", "dat", "dlg"});
  makeStory(dir, "n.v2", {"sto"});
  RecordingProgress progress;
  ASSERT_TRUE(deleteFileSet(progress, dir / "N.STO"));
  EXPECT_EQ(dir.names(), (std::vector<std::string>{"m.dat", "m.dlg", "m.sto", "n.v2.sto"}));
  ASSERT_EQ(progress.lines.size(), 8u);
  // Files go in sorted order, so bda is the first of the eight.
  EXPECT_EQ(progress.lines[0], "Deleting file ~" + (dir / "n.bda") + "~");
  EXPECT_FALSE(progress.open);
}

TEST(FileSet, CopyGivesEachFileTheNewBaseWithALowerCaseExtension) {
  ScratchDir dir;
  makeStory(dir, "N", {"STO", "dat", "DLG"});
  std::filesystem::create_directory(dir / "other");
  RecordingPrompter prompter;
  RecordingProgress progress;
  ProgramFileCopier copier(prompter, progress);
  std::vector<std::string> made;
  ASSERT_TRUE(copyFileSet(copier, dir / "N.STO", dir / "other/M.sto", &made));
  EXPECT_EQ(made.size(), 3u);
  EXPECT_EQ(readFile(dir / "other/M.sto"), "N.STO");
  EXPECT_EQ(readFile(dir / "other/M.dat"), "N.dat");
  EXPECT_EQ(readFile(dir / "other/M.dlg"), "N.DLG");
  EXPECT_EQ(progress.lines.size(), 3u);
}

TEST(FileSet, RenameMovesTheWholeSetAndPutsItBackWhenOneFails) {
  ScratchDir dir;
  makeStory(dir, "n", {"sto", "dat", "dlg"});
  RecordingProgress progress;
  ASSERT_TRUE(renameFileSet(progress, dir / "n.sto", dir / "m.sto"));
  EXPECT_EQ(dir.names(), (std::vector<std::string>{"m.dat", "m.dlg", "m.sto"}));
  EXPECT_EQ(progress.lines[0], "Renaming ~" + (dir / "n.dat") + "~ to ~" + (dir / "m.dat") + "~");

  // A directory in the way of the last file makes its rename fail.
  std::filesystem::create_directory(dir / "k.sto");
  writeFile(dir / "k.sto/keep", "x");
  // dat and dlg come before sto in the order, so two files have already moved when the third
  // fails, and they have to be moved back.
  EXPECT_FALSE(renameFileSet(progress, dir / "m.sto", dir / "k.sto"));
  EXPECT_EQ(dir.names(), (std::vector<std::string>{"k.sto", "m.dat", "m.dlg", "m.sto"}));
  // The content keeps the name given by makeStory, so n.dat here means the right file came back.
  EXPECT_EQ(readFile(dir / "m.dat"), "n.dat");
  EXPECT_FALSE(progress.open);
}

}  // namespace
}  // namespace quill
