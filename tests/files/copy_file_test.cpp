// The program's file copy routine: progress, messages, and whole-or-nothing destinations.
#include "app/copy_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>

#include "fakes.h"

namespace quill {
namespace {

using testing::readFile;
using testing::RecordingProgress;
using testing::RecordingPrompter;
using testing::ScratchDir;
using testing::writeFile;

// Checks copyFile on real files in a scratch directory, with the prompter and progress line
// recorded. A copy either returns true with the destination holding the source's bytes, or returns
// false with one error message and the old destination untouched; the progress line ends up closed
// either way. The star counts tie the progress text to the 10240-byte buffer. Further tests cover
// leftover temporary files and a directory given as source.
std::string pattern(std::size_t size) {
  std::string bytes(size, '\0');
  // The i / 251 term keeps the buffers apart. 10240 is a multiple of 256, so i * 7 alone would
  // give the same bytes in each buffer, and a repeated or swapped buffer would go unseen.
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
  return bytes;
}

TEST(CopyFile, ThirtyThousandBytesTakeThreeBuffersAndArriveWhole) {
  ScratchDir dir;
  const std::string bytes = pattern(30000);
  writeFile(dir / "a.sto", bytes);
  RecordingPrompter prompter;
  RecordingProgress progress;
  ASSERT_TRUE(copyFile(prompter, progress, dir / "a.sto", dir / "a.bto"));
  EXPECT_EQ(readFile(dir / "a.bto"), bytes);
  ASSERT_EQ(progress.lines.size(), 1u);
  const std::string& line = progress.lines[0];
  // 30000 bytes are two buffers of 10240 and one of 9520, with a star for each.
  EXPECT_EQ(std::count(line.begin(), line.end(), '*'), 3);
  EXPECT_EQ(line.substr(0, 8), "Copying ");
  EXPECT_FALSE(progress.open);
  EXPECT_TRUE(prompter.errors.empty());
  EXPECT_EQ(dir.names(), (std::vector<std::string>{"a.bto", "a.sto"}));  // no temporary left
}

TEST(CopyFile, EmptyAndExactBufferSizesMoveEveryByte) {
  for (std::size_t size :
       {std::size_t{0}, std::size_t{1}, std::size_t{10240}, std::size_t{10241}}) {
    ScratchDir dir;
    const std::string bytes = pattern(size);
    writeFile(dir / "s", bytes);
    RecordingPrompter prompter;
    RecordingProgress progress;
    ASSERT_TRUE(copyFile(prompter, progress, dir / "s", dir / "d")) << size;
    EXPECT_EQ(readFile(dir / "d"), bytes) << size;
    const auto stars = std::count(progress.lines[0].begin(), progress.lines[0].end(), '*');
    // Rounds up to whole buffers: 0 bytes give 0 stars, 1 and 10240 give 1, and 10241 gives 2.
    EXPECT_EQ(static_cast<std::size_t>(stars), (size + 10239) / 10240) << size;
  }
}

TEST(CopyFile, ProgressTextIsCutAtSeventyNineWithTildeLast) {
  const std::string shortText = copyProgressText("/s/a.sto", "/s/a.bto");
  EXPECT_EQ(shortText, "Copying ~/s/a.sto~ to ~/s/a.bto~ ");
  const std::string longPath = "/home/writer/stories/" + std::string(60, 'x') + ".sto";
  const std::string cut = copyProgressText(longPath, longPath);
  ASSERT_EQ(cut.size(), 79u);
  EXPECT_EQ(cut.back(), '~');
  // The opening "Copying ~" takes 9 places, so 69 of the path's 85 characters fit before the
  // closing tilde.
  EXPECT_EQ(cut.substr(0, 78), ("Copying ~" + longPath).substr(0, 78));
  // Characters, not bytes, are counted, and none is cut in two.
  const std::string accented = "/home/" + std::string(40, 'x') +
                               "/Ren\xC3\xA9"
                               "e.sto";
  // Counted in characters: 9 + 56 + 6 for "~ to ~" + 7 of the second path + the last tilde = 79,
  // though the text has 80 bytes.
  EXPECT_EQ(copyProgressText(accented, accented),
            "Copying ~" + accented + "~ to ~" + accented.substr(0, 7) + "~");
  // 9 + 68 + one accented letter fill 78 places, so the second letter is dropped whole, with both
  // of its bytes.
  EXPECT_EQ(copyProgressText(std::string(68, 'x') + "\xC3\xA9\xC3\xA9", "b"),
            "Copying ~" + std::string(68, 'x') + "\xC3\xA9~");
}

TEST(CopyFile, FailuresShowTheirMessageAndLeaveTheDestinationAsItWas) {
  struct Case {
    const char* name;
    bool sourceExists;
    bool destinationDirExists;
    const char* message;
  } cases[] = {
      {"missing source", false, true, "Error opening source file"},
      {"destination directory missing", true, false, "Error creating destination file"},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    if (c.sourceExists) writeFile(dir / "s.sto", "story");
    writeFile(dir / "d.sto", "old whole copy");
    const std::string destination = c.destinationDirExists ? dir / "d.sto" : dir / "no/d.sto";
    RecordingPrompter prompter;
    RecordingProgress progress;
    EXPECT_FALSE(copyFile(prompter, progress, dir / "s.sto", destination)) << c.name;
    EXPECT_EQ(prompter.errors, std::vector<std::string>{c.message}) << c.name;
    EXPECT_FALSE(progress.open) << c.name;
    EXPECT_EQ(readFile(dir / "d.sto"), "old whole copy") << c.name;
  }
}

TEST(CopyFile, ReplacesAnExistingDestinationAndKeepsTheSourcePermissions) {
  ScratchDir dir;
  writeFile(dir / "s", "new");
  // Longer than the new content, so writing over it without cutting it off would leave a tail.
  writeFile(dir / "d", "a much longer old content");
  ::chmod((dir / "s").c_str(), 0640);
  RecordingPrompter prompter;
  RecordingProgress progress;
  ASSERT_TRUE(copyFile(prompter, progress, dir / "s", dir / "d"));
  EXPECT_EQ(readFile(dir / "d"), "new");
  struct stat info {};
  ASSERT_EQ(::stat((dir / "d").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST(CopyFile, StaleTemporariesOfOneDestinationAreClearedAndNothingElse) {
  ScratchDir dir;
  for (const char* name : {".a.bto.Xy12Zq", ".a.bto.toolong7", ".b.bto.Xy12Zq", "a.bto", ".a.bto"})
    writeFile(dir / name, "x");
  db::PosixFileSystem fs;
  db::discardStaleTemporaries(fs, dir / "a.bto");
  // A temporary is named by a dot, the destination's name, another dot and six characters. The one
  // ending in Xy12Zq fits and goes; toolong7 has eight characters, and .b.bto belongs to another
  // destination.
  EXPECT_EQ(dir.names(),
            (std::vector<std::string>{".a.bto", ".a.bto.toolong7", ".b.bto.Xy12Zq", "a.bto"}));
}

TEST(CopyFile, ADirectoryIsNoSourceFile) {
  ScratchDir dir;
  // POSIX lets a directory be opened for reading, so a successful open alone doesn't prove a
  // usable source.
  std::filesystem::create_directory(dir / "s.sto");
  RecordingPrompter prompter;
  RecordingProgress progress;
  EXPECT_FALSE(copyFile(prompter, progress, dir / "s.sto", dir / "d.sto"));
  EXPECT_EQ(prompter.errors, std::vector<std::string>{"Error opening source file"});
  EXPECT_FALSE(std::filesystem::exists(dir / "d.sto"));
}

}  // namespace
}  // namespace quill
