// Reading quill3.ini into the settings block and writing the kept keys back.
#include "app/configuration.h"

#include <gtest/gtest.h>

#include "app/ini_file.h"
#include "temp_dir.h"

namespace quill {
namespace {

using testing::TempDir;

// Gives each test its own empty home and data folders. The settings file is named in the home
// folder but not created, so a test that does not write it first runs as a first start.
class ConfigurationTest : public ::testing::Test {
 protected:
  ConfigurationTest() {
    paths_.homeDir = home_.path();
    paths_.configPath = home_.file("quill3.ini");
    paths_.dataDir = data_.path();
  }
  std::string ini() const { return home_.read("quill3.ini"); }
  // Loads the file from disk again, so it sees what was saved and not what is in memory. -999
  // stands for a missing key, which keeps it apart from a stored 0 or -1.
  int fileInteger(const char* section, const char* key) const {
    return IniFile::load(paths_.configPath).readInteger(section, key, -999);
  }

  TempDir home_;
  TempDir data_;
  ProgramPaths paths_;
  Settings settings_;
};

TEST_F(ConfigurationTest, FirstStartWritesTheZeroedBlockSoKeptKeysReadBackAsZero) {
  // With no file present, the settings are saved before any key is read, while they are still
  // zero. Those keys then exist in the file and are read back as 0: AutoSaveTime is 0 here, but 10
  // when the file exists and is empty. The last argument is the palette of the command line, -1
  // for none.
  const ConfigurationRead read = readConfiguration(settings_, paths_, -1);
  EXPECT_TRUE(read.created);
  EXPECT_TRUE(read.saved);
  ASSERT_TRUE(home_.exists("quill3.ini"));
  EXPECT_EQ(settings_.autoSaveTime, 0);
  EXPECT_EQ(settings_.memDisplay, 0);
  EXPECT_EQ(settings_.autoSaveFiles, 0);
  EXPECT_EQ(settings_.version, "");
  // Keys the save routine never writes take their defaults.
  EXPECT_EQ(settings_.storyDir, home_.path() + "Stories");
  EXPECT_EQ(settings_.autoGenReports, 1);
  EXPECT_EQ(settings_.whichAutoReports, 0x00800000u);
  EXPECT_EQ(settings_.helpFile, home_.path() + "quill3.hlp");
  EXPECT_EQ(settings_.printerDataBase, home_.path() + "quill3.pdb");
  EXPECT_EQ(settings_.driverDesc, "");
  // Correcting the version afterwards saves it, and only it changes in the file.
  EXPECT_TRUE(correctSettingsVersion(settings_, paths_.configPath));
  EXPECT_EQ(IniFile::load(paths_.configPath).readString("General", "Version", "", 9), "30");
  EXPECT_EQ(fileInteger("General", "AutoSaveTime"), 0);
  // The version is already 30, so the second call has nothing to correct and returns false.
  EXPECT_FALSE(correctSettingsVersion(settings_, paths_.configPath));
}

TEST_F(ConfigurationTest, ReadsEveryKeyWithItsDefaultWhenTheFileIsEmpty) {
  home_.write("quill3.ini", "");
  const ConfigurationRead read = readConfiguration(settings_, paths_, -1);
  EXPECT_FALSE(read.created);
  EXPECT_EQ(settings_.version, "30");
  EXPECT_EQ(settings_.memDisplay, 1);
  EXPECT_EQ(settings_.autoSaveFiles, 1);
  EXPECT_EQ(settings_.autoSaveTime, 10);
  EXPECT_EQ(settings_.paletteIndex, -1);
  EXPECT_EQ(settings_.portName, "LPT1");
  EXPECT_EQ(settings_.portId, 3);
  EXPECT_EQ(settings_.baudRate, 7);
  EXPECT_EQ(settings_.dataBits, 1);
  EXPECT_EQ(settings_.stopBits, 1);
  EXPECT_EQ(settings_.printFile, "quill.prn");
  EXPECT_EQ(settings_.driverDesc, "Generic Printer");
  EXPECT_EQ(settings_.plotBankDir, home_.path() + "PlotBank");
  EXPECT_EQ(settings_.charBankDir, home_.path() + "CharBank");
  EXPECT_EQ(settings_.revealsDir, home_.path() + "Reveals");
  EXPECT_EQ(settings_.dictionaryFile, home_.path() + "quill3.dct");
  EXPECT_EQ(settings_.userDictionaryFile, home_.path() + "quill3.usr");
  EXPECT_EQ(ini(), "");  // reading alone writes nothing
}

TEST_F(ConfigurationTest, PaletteMinusOneSurvivesASave) {
  home_.write("quill3.ini", "[General]\nPaletteIndex=-1\n");
  readConfiguration(settings_, paths_, -1);
  EXPECT_EQ(settings_.paletteIndex, -1);
  ASSERT_TRUE(saveConfiguration(settings_, paths_.configPath));
  EXPECT_EQ(fileInteger("General", "PaletteIndex"), -1);
}

TEST_F(ConfigurationTest, PaletteFromTheCommandLinePersistsInTheFile) {
  home_.write("quill3.ini", "[General]\nPaletteIndex=1\n");
  // The palette of the command line wins over the 1 in the file and is saved during the read,
  // which is how the next start finds 3 without the option.
  readConfiguration(settings_, paths_, 3);
  EXPECT_EQ(settings_.paletteIndex, 3);
  EXPECT_EQ(fileInteger("General", "PaletteIndex"), 3);

  Settings next;  // the next start without /M
  readConfiguration(next, paths_, -1);
  EXPECT_EQ(next.paletteIndex, 3);
}

TEST_F(ConfigurationTest, MakesFolderAndFileSettingsAbsoluteUnlessTheyAlreadyAre) {
  // A relative value is joined to the home folder, and an absolute one is left alone. An empty
  // value counts as given: HelpFile= becomes the home folder itself, not the default quill3.hlp in
  // it.
  home_.write("quill3.ini",
              "[General]\nStoryDir=/data/stories\nRevealsDir=old/rev\nHelpFile=\n"
              "UserDictionaryFile=/home/w/my.usr\n[Printer]\nPrinterDataBase=printers.pdb\n");
  readConfiguration(settings_, paths_, -1);
  EXPECT_EQ(settings_.storyDir, "/data/stories");
  EXPECT_EQ(settings_.revealsDir, home_.path() + "old/rev");
  EXPECT_EQ(settings_.helpFile, home_.path());
  EXPECT_EQ(settings_.userDictionaryFile, "/home/w/my.usr");
  EXPECT_EQ(settings_.printerDataBase, home_.path() + "printers.pdb");
}

TEST_F(ConfigurationTest, ShippedFilesComeFromTheDataFolderWhenHomeHasNone) {
  // The default looks for the help file in the home folder first and then in the data folder, so a
  // user's own copy, added below, takes precedence over the shipped one.
  data_.write("quill3.hlp", "help");
  home_.write("quill3.ini", "");
  readConfiguration(settings_, paths_, -1);
  EXPECT_EQ(settings_.helpFile, data_.path() + "quill3.hlp");

  home_.write("quill3.hlp", "my own help");
  Settings again;
  readConfiguration(again, paths_, -1);
  EXPECT_EQ(again.helpFile, home_.path() + "quill3.hlp");
}

TEST_F(ConfigurationTest, CutsValuesToTheirFieldsAndRefusesOverlongPaths) {
  // 4097 bytes whose cut to the limit would fall inside a character and look short enough.
  std::string longPath = "a";
  // One byte plus 2048 characters of two bytes makes 4097. Cut at 4096, the last character would
  // be split and dropped, leaving 4095 bytes that pass as a valid length, so the length has to be
  // judged before any cut.
  for (int i = 0; i < 2048; ++i) longPath += "\xC3\xA9";
  home_.write("quill3.ini", "[General]\nVersion=1234567890123\nStoryDir=" + longPath +
                                "\nCharBankFile=" + std::string(300, 'c') +
                                "\n[Printer]\nPortName=ABCDEFGHIJKLMNOP\nDriverDesc=" +
                                std::string(100, 'd') + "\n");
  const ConfigurationRead read = readConfiguration(settings_, paths_, -1);
  // Texts are shortened to their field: 9 characters for the version, 12 for the port name and 78
  // for the driver description. A path that is too long would name another file if shortened, so
  // it is replaced by its default and its key is reported.
  EXPECT_EQ(settings_.version, "123456789");
  EXPECT_EQ(settings_.portName, "ABCDEFGHIJKL");
  EXPECT_EQ(settings_.driverDesc, std::string(78, 'd'));
  EXPECT_EQ(settings_.charBankFile, std::string(300, 'c'));  // a path is never cut
  EXPECT_EQ(settings_.storyDir, home_.path() + "Stories");
  EXPECT_EQ(read.refused, std::vector<std::string>{"StoryDir"});
}

TEST(RefusedSettingsMessage, NamesEveryRefusedKeyAndTheFile) {
  const struct {
    std::vector<std::string> refused;
    std::string message;
  } cases[] = {
      {{}, ""},
      {{"StoryDir"},
       "The value of StoryDir in /h/quill3.ini is too long for a path; its default is used."},
      {{"StoryDir", "HelpFile"},
       "The values of StoryDir, HelpFile in /h/quill3.ini are too long for a path; their "
       "defaults are used."},
  };
  // Without refused keys the message is empty, so a caller can tell that there is nothing to show.
  // One key takes the singular wording, and several are joined by commas with the plural.
  for (const auto& c : cases) {
    ConfigurationRead read;
    read.refused = c.refused;
    EXPECT_EQ(refusedSettingsMessage(read, "/h/quill3.ini"), c.message);
  }
}

TEST_F(ConfigurationTest, SaveWritesOnlyTheKeptKeysInTheirOrder) {
  settings_.version = "30";
  settings_.charBankFile = "/home/w/Banks/heroes.cbk";
  settings_.plotBankFile = "ideas.pbk";
  settings_.autoSaveTime = 15;
  settings_.paletteIndex = 2;
  settings_.baudRate = 4;
  settings_.driverDesc = "Laser; fast";
  // This and AutoGenReports are set but must be absent from the saved text, since they are not
  // among the keys the save writes. A read afterwards would therefore give their defaults.
  settings_.storyDir = "/somewhere";
  settings_.autoGenReports = 1;
  ASSERT_TRUE(saveConfiguration(settings_, paths_.configPath));
  EXPECT_EQ(ini(),
            "[General]\nVersion=30\nVideoDisplay=0\nMemDisplay=0\nQuestionsType=0\n"
            "CharBankFile=/home/w/Banks/heroes.cbk\nPlotBankFile=ideas.pbk\nPaletteIndex=2\n"
            "AutoSaveFiles=0\nAutoSaveTime=15\nClockDisplay=0\nClockHourType=0\n"
            "\n[Printer]\nDriverName=0\nDriverDesc=\"Laser; fast\"\nPrintFile=\nPortName=\n"
            "PortID=0\nBaudrate=4\nDataBits=0\nStopBits=0\nParity=0\n");
  Settings back;
  // The description contains a semicolon and was written in quotes; reading takes them off again,
  // so the value comes back unchanged.
  readConfiguration(back, paths_, -1);
  EXPECT_EQ(back.driverDesc, "Laser; fast");
  EXPECT_EQ(back.baudRate, 4);
  EXPECT_EQ(back.charBankFile, "/home/w/Banks/heroes.cbk");
}

TEST_F(ConfigurationTest, OldVersionIsRewrittenAsThirtyAndOtherLinesStay) {
  home_.write("quill3.ini", "; kept comment\r\n[General]\r\nVersion=20\r\nStoryDir=Mine\r\n");
  readConfiguration(settings_, paths_, -1);
  EXPECT_EQ(settings_.version, "20");
  EXPECT_TRUE(correctSettingsVersion(settings_, paths_.configPath));
  const std::string text = ini();
  // rfind with position 0 tests whether the text starts with these lines, so anything a save adds
  // after them is not compared. The comment, the \r\n line ends and the relative StoryDir must all
  // survive.
  EXPECT_EQ(text.rfind("; kept comment\r\n[General]\r\nVersion=30\r\nStoryDir=Mine\r\n", 0), 0u)
      << text;
}

TEST_F(ConfigurationTest, UnwritableFileKeepsTheSettingsInMemory) {
  // The folder does not exist, so the file can be neither found nor written. The two flags tell
  // this apart: created says that there was no file, saved says whether the write worked.
  paths_.configPath = home_.file("no/such/folder/quill3.ini");
  const ConfigurationRead read = readConfiguration(settings_, paths_, 3);
  EXPECT_TRUE(read.created);
  EXPECT_FALSE(read.saved);
  EXPECT_EQ(settings_.paletteIndex, 3);
  EXPECT_EQ(settings_.autoSaveTime, 10);  // nothing was written, so the defaults hold
  EXPECT_FALSE(saveConfiguration(settings_, paths_.configPath));
}

TEST_F(ConfigurationTest, BinaryGarbageFileReadsWhatItCan) {
  const char header[] = {'\x7F', 'E', 'L', 'F', '\x01', '\x01', '\0', '\0', '\n'};
  // The length is passed because the bytes include zeros, at which a string built from a plain
  // pointer would end; the same goes for the six bytes appended below.
  std::string text(header, sizeof header);
  text += "[General]\nAutoSaveTime=3\n";
  text += std::string("\0\0\0\xFF\xFF\n", 6) + "MemDisplay=\xFF\xFE\n[Printer\nPortID=8\n";
  home_.write("quill3.ini", text);
  readConfiguration(settings_, paths_, -1);
  EXPECT_EQ(settings_.autoSaveTime, 3);
  // The key is present but its value has no digits, so it reads as 0 and not as the default 1.
  // "[Printer" lacks its bracket and opens no section, so the PortID=8 under it is not taken and
  // the port keeps its default 3.
  EXPECT_EQ(settings_.memDisplay, 0);
  EXPECT_EQ(settings_.portId, 3);
}

}  // namespace
}  // namespace quill
