// Tests of the plot bank's text file and of filing pad and bank texts as plot points.
#include <gtest/gtest.h>

#include "db/faulty_file.h"
#include "db/memory_file.h"
#include "plot_fixture.h"
#include "story/plot_bank_file.h"
#include "story/plot_filing.h"

namespace quill::story {
namespace {

// Exercises a plot bank as a text file, then the filing of pad and bank texts as plot points or
// into a bank. In the bank tests, calls pass from the bank through the faulty file system to the
// one in memory, so a test can plant and read raw bytes below the bank and make chosen operations
// fail in between. The members must keep their order, since faulty refers to memory and bank to
// faulty. The filing tests run on a story in memory instead.
class PlotBank : public ::testing::Test {
 protected:
  // Gives the bytes as stored, so CR LF shows here, whereas bank.text() has plain LF.
  std::string bytesOf(const std::string& path) {
    const auto& b = memory.bytes(path);
    return std::string(b.begin(), b.end());
  }
  void put(const std::string& path, const std::string& text) {
    memory.setBytes(path, std::vector<unsigned char>(text.begin(), text.end()));
  }
  db::MemoryFileSystem memory;
  db::FaultyFileSystem faulty{memory};
  PlotBankFile bank{faulty};
};

TEST_F(PlotBank, AMissingOrUnreadableBankIsNeitherOpenedNorWritten) {
  EXPECT_EQ(bank.openExisting("none.pbk").message, "Can't open existing plot bank 'none.pbk'");
  // A failed open must not create the file as a side effect.
  EXPECT_FALSE(memory.exists("none.pbk"));
  EXPECT_FALSE(bank.isOpen());

  put("ideas.pbk", "One idea\n");
  faulty.inject({db::FaultOp::kRead, "ideas.pbk", 0, true, true});  // a short read
  EXPECT_EQ(bank.openExisting("ideas.pbk").message, "Can't open existing plot bank 'ideas.pbk'");
  faulty.clear();
  EXPECT_FALSE(bank.isOpen());
  EXPECT_EQ(bytesOf("ideas.pbk"), "One idea\n");
}

TEST_F(PlotBank, ReadingNeverWrites) {
  put("ideas.pbk", "One\r\nTwo\r\n");
  faulty.inject({db::FaultOp::kWrite, "", 0, true});
  ASSERT_TRUE(bank.openExisting("ideas.pbk").ok);
  EXPECT_EQ(bank.text(), "One\nTwo\n");
  // Setting an equal text does not count as a change, so close() has nothing to save and the CR LF
  // line ends survive.
  bank.setText("One\nTwo\n");  // the editor gives back what it was given
  EXPECT_FALSE(bank.modified());
  ASSERT_TRUE(bank.close().ok);
  // The planted write fault would have been counted had a write been tried, so 0 shows that none
  // was, not even one whose error was swallowed.
  EXPECT_EQ(faulty.failures(), 0);
  EXPECT_EQ(bytesOf("ideas.pbk"), "One\r\nTwo\r\n");
  EXPECT_EQ(memory.list("").size(), 1u);
}

TEST_F(PlotBank, AppendedTextsStartOnANewLineInTheFilesOwnLineEnds) {
  // The last line has no line end, so the append must add one first; otherwise the file would read
  // "SecondThird".
  put("crlf.pbk", "First\r\nSecond");
  ASSERT_TRUE(bank.openExisting("crlf.pbk").ok);
  ASSERT_TRUE(bank.append("Third\xFF\r\nstill third  \r\n"));
  ASSERT_TRUE(bank.append(" \t"));  // blank: nothing added
  ASSERT_TRUE(bank.save().ok);
  // The 0xFF byte, the trailing blanks and the final line break are dropped, and the new breaks
  // are written as CR LF like those already in the file.
  EXPECT_EQ(bytesOf("crlf.pbk"), "First\r\nSecond\r\nThird\r\nstill third");

  put("plain.pbk", "Alpha\n");
  ASSERT_TRUE(bank.openExisting("plain.pbk").ok);
  // "Alpha" already ends its line, so no break is added before "Beta"; "Beta" does not, so "Gamma"
  // gets one.
  ASSERT_TRUE(bank.append("Beta"));
  ASSERT_TRUE(bank.append("Gamma"));
  ASSERT_TRUE(bank.openExisting("plain.pbk").ok);  // opening it again keeps what was added
  EXPECT_EQ(bank.text(), "Alpha\nBeta\nGamma");
  ASSERT_TRUE(bank.close().ok);
  EXPECT_EQ(bytesOf("plain.pbk"), "Alpha\nBeta\nGamma");
  // A closed bank takes no text and says so with false, so the caller can tell that it was not
  // kept.
  EXPECT_FALSE(bank.append("Nowhere"));
}

TEST_F(PlotBank, AFailedSaveKeepsTheTextAndTheOldFile) {
  put("ideas.pbk", "Old\n");
  ASSERT_TRUE(bank.openExisting("ideas.pbk").ok);
  ASSERT_TRUE(bank.append("New"));
  faulty.inject({db::FaultOp::kWrite, "", 0, true});
  EXPECT_EQ(bank.save().message, "The plot bank could not be saved as 'ideas.pbk'.");
  // Switching to another bank would lose the text: refused too.
  put("other.pbk", "");
  EXPECT_FALSE(bank.openExisting("other.pbk").ok);
  EXPECT_FALSE(bank.close().ok);
  faulty.clear();
  EXPECT_TRUE(bank.modified());
  // After the refused switch the bank still stands on ideas.pbk with its unsaved text, so the save
  // can be tried again.
  EXPECT_EQ(bank.path(), "ideas.pbk");
  EXPECT_EQ(bytesOf("ideas.pbk"), "Old\n");
  EXPECT_EQ(memory.list("").size(), 2u);           // no temporary file left behind
  ASSERT_TRUE(bank.openExisting("other.pbk").ok);  // saves ideas first
  EXPECT_EQ(bytesOf("ideas.pbk"), "Old\nNew");
}

TEST_F(PlotBank, NewBanksAndSaveAsNeverReplaceAFile) {
  put("ideas.pbk", "Kept");
  EXPECT_EQ(bank.openNew("ideas.pbk").message,
            "File 'IDEAS.PBK' already exists, please select another name.");
  ASSERT_TRUE(bank.openNew("fresh.pbk").ok);
  // The file is created on opening, still empty, before there is any text to save.
  EXPECT_TRUE(memory.exists("fresh.pbk"));
  ASSERT_TRUE(bank.append("An idea"));
  EXPECT_EQ(bank.saveAs("ideas.pbk").message,
            "File 'IDEAS.PBK' already exists, please select another name.");
  EXPECT_EQ(bank.path(), "fresh.pbk");
  ASSERT_TRUE(bank.saveAs("copy.pbk").ok);
  EXPECT_EQ(bank.path(), "copy.pbk");
  EXPECT_EQ(bytesOf("copy.pbk"), "An idea");
  // The added idea had not been saved when the bank moved to copy.pbk, and saveAs writes to the
  // new path alone, so fresh.pbk stays empty.
  EXPECT_EQ(bytesOf("fresh.pbk"), "");
  EXPECT_EQ(bytesOf("ideas.pbk"), "Kept");
}

class Filing : public quill::testing::PlotFixture {};

TEST_F(Filing, ASelectionOfThreeLinesBecomesOnePoint) {
  putList(45, {"Chase"});
  // The selection mixes CR LF with a lone CR. Both become LF, and the breaks at the end are
  // dropped, so no empty lines are stored.
  const Added filed = fileUnderAct(ctx, 45, "Line one\r\nLine two\rLine three\r\n\r\n",
                                   FilingSource::kBankSelection);
  ASSERT_TRUE(filed.ok()) << filed.message;
  EXPECT_EQ(storedTexts(45), (std::vector<std::string>{"Chase", "Line one\nLine two\nLine three"}));
  EXPECT_EQ(notices.sent.front().first, 246);
  EXPECT_EQ(notices.sent.back(), (std::pair<int, std::intptr_t>{242, 45}));
  EXPECT_TRUE(catalogue->answered(45));
  EXPECT_EQ(dialogLog(), asStored("ACT IIA: Plot point: Line one\nLine two\nLine three\r\n"));
}

TEST_F(Filing, PadTextsKeepTheirMemoFormAndBlankTextsAreRefused) {
  const Added pad = fileUnderAct(ctx, 39, "Idea\xFF\r\nmore  \r\n", FilingSource::kPlotPad);
  ASSERT_TRUE(pad.ok());
  // Unlike a bank selection, a pad text keeps its 0xFF and CR LF inside; just the blanks and the
  // break at its end go.
  EXPECT_EQ(storedTexts(39), (std::vector<std::string>{"Idea\xFF\r\nmore"}));

  struct Row {
    const char* text;
    FilingSource source;
    const char* message;
  };
  // The wording depends on the source, down to the full stop, and an empty selection has a message
  // apart from a blank one.
  const Row rows[] = {
      {" \t\r\n", FilingSource::kPlotPad, "No text in plot point"},
      {" \r\n ", FilingSource::kBankSelection, "No text in plot point."},
      {"", FilingSource::kBankSelection, "No text selected."},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(fileUnderAct(ctx, 51, row.text, row.source).message, row.message);
  }
  EXPECT_TRUE(storedIds(51).empty());

  putList(54, std::vector<std::string>(100, "Full"));
  EXPECT_EQ(fileUnderAct(ctx, 54, "One more", FilingSource::kPlotPad).message,
            "Maximum number of entries (100) reached for ACT III");
  EXPECT_EQ(storedIds(54).size(), 100u);
}

TEST_F(Filing, PadTextsGoToTheOpenBank) {
  db::MemoryFileSystem files;
  PlotBankFile bank(files);
  EXPECT_EQ(filePadTextInBank(bank, "Idea").message, kNoPlotBankMessage);
  ASSERT_TRUE(bank.openNew("ideas.pbk").ok);
  EXPECT_EQ(filePadTextInBank(bank, "   ").message, "No text in plot point");
  ASSERT_TRUE(filePadTextInBank(bank, "First idea\nin two lines  ").ok);
  ASSERT_TRUE(filePadTextInBank(bank, "Second idea").ok);
  // Breaks inside a text are kept and trailing blanks are not; the second text starts on a line of
  // its own.
  EXPECT_EQ(bank.text(), "First idea\nin two lines\nSecond idea");
}

}  // namespace
}  // namespace quill::story
