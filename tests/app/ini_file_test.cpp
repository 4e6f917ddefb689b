// The INI reader and writer: value rules, writes in place, and files that are broken.
#include "app/ini_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <random>

#include "temp_dir.h"

namespace quill {
namespace {

using testing::TempDir;

// A pair of quotes around the whole value is removed and protects the semicolon and blanks inside
// it. Without such a pair, a semicolon starts a comment and trailing blanks are cut. A lone quote
// or quotes within the value stay. Only the first equals sign divides key from value, so "Equals"
// reads "a=b".
TEST(IniFile_ReadString, AppliesQuoteSemicolonAndBlankRules) {
  const IniFile ini = IniFile::parse(
      "[General]\n"
      "Quoted = \"a; b  \"\n"
      "Plain=value ; comment\n"
      "Trailing=text   \n"
      "Empty=\n"
      "OneQuote=\"open\n"
      "Inner=say \"hi\"\n"
      "Equals=a=b\n");
  const struct {
    const char* key;
    const char* expected;
  } cases[] = {
      {"Quoted", "a; b  "},   {"Plain", "value"},      {"Trailing", "text"}, {"Empty", ""},
      {"OneQuote", "\"open"}, {"Inner", "say \"hi\""}, {"Equals", "a=b"},    {"Missing", "dflt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(ini.readString("General", c.key, "dflt", 78), c.expected);
  }
}

TEST(IniFile_Read, MatchesSectionsAndKeysWithoutCaseAndTakesTheFirstKey) {
  const IniFile ini = IniFile::parse(
      "Orphan=1\n"
      "[other]\nPortID=9\n"
      "[ printer ]\r\nportid=4\r\nPORTID=5\r\n");
  // PortID stands twice in the section and the first one, 4, wins. The blanks within "[ printer ]"
  // are not part of its name.
  EXPECT_EQ(ini.readInteger("Printer", "PortID", 3), 4);
  EXPECT_EQ(ini.readInteger("Other", "portid", 3), 9);
  // Orphan stands before any section header, so it belongs to no section and the default comes
  // back.
  EXPECT_EQ(ini.readInteger("Printer", "Orphan", 3), 3);
  EXPECT_EQ(ini.readInteger("Nowhere", "PortID", 3), 3);
}

// Digits are read up to the first character that does not fit, so "12abc" is 12 and "0x10" is 0.
// 70000 keeps only its low 16 bits: 70000 - 65536 = 4464. The default is for a missing key alone;
// a key with an empty or unreadable value gives 0.
TEST(IniFile_ReadInteger, ConvertsAsDecimalLongNarrowedTo16Bits) {
  const IniFile ini =
      IniFile::parse("[G]\na=42\nb=-1\nc=12abc\nd=abc\ne=70000\nf= 7 \ng=\nh=0x10\n");
  const struct {
    const char* key;
    int expected;
  } cases[] = {{"a", 42}, {"b", -1}, {"c", 12}, {"d", 0},  {"e", 4464},
               {"f", 7},  {"g", 0},  {"h", 0},  {"zz", 99}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(ini.readInteger("G", c.key, 99), c.expected);
  }
}

TEST(IniFile_ReadString, CutsToTheFieldWithoutSplittingACharacter) {
  const IniFile ini = IniFile::parse("[G]\nv=abcdefghijkl\nu=ab\xC3\xA9z\n");
  EXPECT_EQ(ini.readString("G", "v", "", 9), "abcdefghi");
  // The é takes two bytes, and a limit of 3 would fall between them, so the cut moves back to
  // "ab". The next check shows that a default is cut to the limit as well.
  EXPECT_EQ(ini.readString("G", "u", "", 3), "ab");
  EXPECT_EQ(ini.readString("G", "missing", "LPT1-and-more", 4), "LPT1");
}

TEST(IniFile_Parse, SurvivesGarbageBinaryAndOverlongLines) {
  std::string text = "\xFF\xFE[General\n=novalue\n[]\n\x01\x02\x03\n[General]\n";
  text += "Long=" + std::string(200000, 'x') + "\n";
  // The length is given because a string built from the bare literal would end at the zero byte.
  // On reading, the value ends there, so "cd" is dropped.
  text += std::string("Nul=ab\0cd\n", 10);
  text += "Good=yes\n";
  text += std::string(5000, '[') + "\n";
  const IniFile ini = IniFile::parse(text);
  EXPECT_EQ(ini.readString("General", "Good", "", 78), "yes");
  EXPECT_EQ(ini.readString("General", "Long", "", 78), std::string(78, 'x'));
  EXPECT_EQ(ini.readString("General", "Nul", "", 78), "ab");
  EXPECT_EQ(ini.readInteger("General", "", 5), 5);
}

TEST(IniFile_Parse, ReadsAndRewritesMutatedFilesWithoutFault) {
  const std::string seed = "[General]\r\nA=1 ; c\nB=\"q;\"\n[Printer]\nPortID=3\n";
  // The fixed seed repeats the same 3000 texts on every run, so a failing round can be reproduced
  // from its number.
  std::mt19937 random(7);
  for (int round = 0; round < 3000; ++round) {
    std::string text = seed;
    for (int edits = 1 + static_cast<int>(random() % 8); edits > 0; --edits) {
      // The position may equal the size, which is valid for an insertion at the end; the other two
      // edits have to check for it.
      const std::size_t at = random() % (text.size() + 1);
      switch (random() % 3) {
        case 0:
          text.insert(at, 1, static_cast<char>(random() % 256));
          break;
        case 1:
          if (at < text.size()) text.erase(at, 1);
          break;
        default:
          // Picks among the eight characters that matter most to a parser, the zero byte included,
          // so that edits hit section, key and quote handling often.
          if (at < text.size()) text[at] = "[]=;\"\r\n\0"[random() % 8];
          break;
      }
    }
    IniFile ini = IniFile::parse(text);
    (void)ini.readInteger("general", "a", 0);
    (void)ini.readString("Printer", "PortID", "", 12);
    ini.writeString("General", "New", "v");
    // However damaged the text, a key written to it must be found again once the result is parsed
    // anew.
    EXPECT_EQ(IniFile::parse(ini.text()).readString("General", "New", "", 78), "v") << round;
  }
}

// Replacing a key rewrites its line with the caller's spelling and drops the old comment. A new
// key goes after the last line of its section that is not blank, so the blank line before
// [Printer] stays where it was. A new section is added at the end after a blank line.
TEST(IniFile_Write, ReplacesInPlaceAddsToItsSectionOrCreatesTheSection) {
  IniFile ini = IniFile::parse(
      "; my settings\n"
      "[General]\n"
      "AutoSaveTime=10 ; minutes\n"
      "odd line\n"
      "\n"
      "[Printer]\n"
      "PortName=LPT1\n");
  ini.writeString("general", "autosavetime", "5");
  ini.writeString("General", "ClockDisplay", "1");
  ini.writeString("Extra", "Key", "v");
  EXPECT_EQ(ini.text(),
            "; my settings\n"
            "[General]\n"
            "autosavetime=5\n"
            "odd line\n"
            "ClockDisplay=1\n"
            "\n"
            "[Printer]\n"
            "PortName=LPT1\n"
            "\n"
            "[Extra]\n"
            "Key=v\n");
}

TEST(IniFile_Write, KeepsCrLfLineEndsAndCutsValuesAtLineBreaks) {
  IniFile ini = IniFile::parse("[General]\r\nA=1\r\n");
  // The value ends at the line break, since the rest would otherwise become a key line of its own.
  // The new line takes the CR LF of the file.
  ini.writeString("General", "B", "two\nC=injected");
  EXPECT_EQ(ini.text(), "[General]\r\nA=1\r\nB=two\r\n");
}

TEST(IniFile_Write, AddsAKeyToAnEmptySectionRightAfterItsHeader) {
  IniFile ini = IniFile::parse("[General]\n[Printer]\nX=1\n");
  ini.writeString("General", "A", "1");
  EXPECT_EQ(ini.text(), "[General]\nA=1\n[Printer]\nX=1\n");
}

TEST(IniFile_Files, CreatesTheFileAndReadsBackWhatWasWritten) {
  TempDir dir;
  const std::string path = dir.file("quill3.ini");
  EXPECT_EQ(readIniInteger("General", "AutoSaveTime", 10, path), 10);
  ASSERT_TRUE(writeIniString("General", "AutoSaveTime", "3", path));
  // The quotes belong to the value as passed and are stored with it. Reading removes them, and
  // they keep the semicolon and the last blank.
  ASSERT_TRUE(writeIniString("General", "StoryDir", "\"My Stories; old \"", path));
  EXPECT_EQ(readIniInteger("general", "autosavetime", 10, path), 3);
  EXPECT_EQ(readIniString("General", "StoryDir", "", 78, path), "My Stories; old ");
  // One entry in the directory means that writing left no helper file behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(IniFile_Files, ReportsUnwritablePlacesAndLeavesThemAlone) {
  TempDir dir;
  EXPECT_FALSE(writeIniString("G", "k", "v", dir.file("missing/dir/quill3.ini")));
  ::mkdir(dir.file("adir").c_str(), 0755);
  EXPECT_FALSE(writeIniString("G", "k", "v", dir.file("adir")));
  EXPECT_EQ(readIniInteger("G", "k", 7, dir.file("adir")), 7);
  // A file too large to be read is never replaced by the little that is known of it.
  dir.write("huge.ini", std::string(IniFile::kMaxFileSize + 1, ';'));
  // The file is one byte over the limit, the smallest size that must be refused.
  EXPECT_FALSE(writeIniString("G", "k", "v", dir.file("huge.ini")));
  EXPECT_EQ(dir.read("huge.ini").size(), IniFile::kMaxFileSize + 1);
}

TEST(IniFile_Files, WritesThroughASymbolicLinkAndKeepsTheLink) {
  TempDir dir;
  dir.write("real.ini", "[G]\nk=1\n");
  ASSERT_EQ(::symlink(dir.file("real.ini").c_str(), dir.file("link.ini").c_str()), 0);
  ASSERT_TRUE(writeIniString("G", "k", "2", dir.file("link.ini")));
  // Replacing the link itself with a new file would also read back correctly, so the test checks
  // that the link is still one and that its target holds the change.
  EXPECT_TRUE(std::filesystem::is_symlink(dir.file("link.ini")));
  EXPECT_EQ(dir.read("real.ini"), "[G]\nk=2\n");
}

}  // namespace
}  // namespace quill
