// The Fountain and Markdown exports beyond their golden files: a Fountain reader's view of
// what was written (title page keys, then sections, synopses, notes and the cast block in
// order, nothing of the writer's text leaking into the screenplay), the Markdown escapes, and
// exports that fail leaving nothing behind.
#include <gtest/gtest.h>

#include <sstream>

#include "analysis/export_text.h"
#include "analysis/report_table.h"
#include "golden_story.h"
#include "story/profile_fields.h"

namespace quill::analysis {
namespace {

using testing::ReportFixture;

// What a Fountain reader sees: the title page's keys and values, then the body's elements.
struct FountainElement {
  // kAction doubles as the sign of a leak: ordinary text, a block that is never closed and
  // anything after a closing mark all end up as kAction. The expected lists below hold none, so
  // writer's text that escapes its block fails the comparison.
  enum Kind { kSection, kSynopsis, kNote, kBoneyard, kAction } kind;
  std::string text;  // a section's text with its '#' marks, a synopsis without "= "
  bool operator==(const FountainElement&) const = default;
};
struct FountainDocument {
  std::vector<std::pair<std::string, std::string>> titlePage;  // lines of a value joined by '\n'
  std::vector<FountainElement> body;
};

// Lets gtest print an element when a comparison fails. The kind comes out as its number, so a
// synopsis shows as {1, "..."}.
std::ostream& operator<<(std::ostream& os, const FountainElement& e) {
  return os << "{" << e.kind << ", \"" << e.text << "\"}";
}

// A final '\n' adds no empty line at the end, while blank lines inside the text are kept, since
// the reader depends on them.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A reader of the Fountain elements the exports use, after the format's rules: the title page
// runs to the first blank line, a value's further lines are indented; a boneyard runs from
// "/*" to "*/" and a note from "[[" to "]]" over any lines, a blank line ending a note early.
FountainDocument parseFountain(const std::string& text) {
  FountainDocument doc;
  const std::vector<std::string> lines = linesOf(text);
  std::size_t i = 0;
  for (; i < lines.size() && !lines[i].empty(); ++i) {
    const std::string& line = lines[i];
    if (line.front() == ' ' || line.front() == '\t') {
      std::string& value = doc.titlePage.back().second;
      // A further line extends the key read last. A key with nothing after its colon takes its
      // first indented line without a leading '\n', so "Title:", "    Night", "    and Day" reads
      // as "Night\nand Day".
      value += (value.empty() ? "" : "\n") + line.substr(line.find_first_not_of(" \t"));
      continue;
    }
    // The first colon splits the line, so a value may hold colons of its own. A line without one
    // becomes both key and value (npos + 1 is 0), and so turns up as an unexpected key in keysOf.
    const std::size_t colon = line.find(':');
    std::string value = line.substr(colon + 1);
    if (!value.empty() && value.front() == ' ') value.erase(0, 1);
    doc.titlePage.emplace_back(line.substr(0, colon), value);
  }
  // Goes on from the blank line that ended the title page; a blank line between elements yields
  // nothing.
  for (; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line.empty()) continue;
    // Reads a block that opens on this line. It moves the outer loop's i past the lines it takes
    // in, so they are not read again as elements, while line still refers to the opening line.
    const auto block = [&](std::string_view open, std::string_view close,
                           FountainElement::Kind kind) {
      std::string content = line.substr(open.size());
      // Stops at the closing mark, at the last line or, for a note, before an empty line. A line
      // of two spaces is not empty, so a note runs on across it.
      while (content.find(close) == std::string::npos && i + 1 < lines.size() &&
             !(kind == FountainElement::kNote && lines[i + 1].empty())) {
        content += "\n" + lines[++i];
      }
      const std::size_t end = content.find(close);
      // Without a closing mark the content is kept whole, as substr(0, npos), but is filed as
      // action.
      doc.body.push_back(
          {end == std::string::npos ? FountainElement::kAction : kind, content.substr(0, end)});
      if (end != std::string::npos && end + close.size() < content.size()) {
        doc.body.push_back({FountainElement::kAction, content.substr(end + close.size())});
      }
    };
    if (line.starts_with("/*")) {
      block("/*", "*/", FountainElement::kBoneyard);
    } else if (line.starts_with("[[")) {
      block("[[", "]]", FountainElement::kNote);
    } else if (line.front() == '#') {
      doc.body.push_back({FountainElement::kSection, line});
    } else if (line.starts_with("= ")) {
      // The blank after '=' is required: a line such as "===" is no synopsis and falls through to
      // action.
      doc.body.push_back({FountainElement::kSynopsis, line.substr(2)});
    } else {
      doc.body.push_back({FountainElement::kAction, line});
    }
  }
  return doc;
}

std::vector<std::string> keysOf(const FountainDocument& doc) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : doc.titlePage) keys.push_back(key);
  return keys;
}

using E = FountainElement;
// The act headings in the order an export writes them. They appear even for acts without plot
// points, as the empty story's test shows.
const E kActOne{E::kSection, "# ACT ONE"}, kActTwo{E::kSection, "# ACT TWO"},
    kActTwoA{E::kSection, "## ACT IIA"}, kActTwoB{E::kSection, "## ACT IIB"},
    kActThree{E::kSection, "# ACT THREE"};

TEST(FountainExport, GoldenFileReadsAsTitlePageCastActsNoteAndSynopsis) {
  const FountainDocument doc = parseFountain(testing::readGolden("heist.fountain"));
  EXPECT_EQ(keysOf(doc), (std::vector<std::string>{"Title", "Credit", "Author", "Notes"}));
  EXPECT_EQ(doc.titlePage[0].second, "The Long Night");
  EXPECT_EQ(doc.titlePage[3].second, "Audience: Adults who like a heist");
  ASSERT_FALSE(doc.body.empty());
  EXPECT_EQ(doc.body[0].kind, E::kBoneyard);
  EXPECT_TRUE(doc.body[0].text.starts_with(" CAST\n")) << doc.body[0].text;
  // The cast block is checked by its opening alone; everything after it must match exactly, in
  // order and number.
  const std::vector<E> rest(doc.body.begin() + 1, doc.body.end());
  EXPECT_EQ(rest, (std::vector<E>{kActOne,
                                  {E::kSynopsis, "Vera arrives in town."},
                                  {E::kSynopsis, "The ledger goes missing"},
                                  kActTwo,
                                  kActTwoA,
                                  kActTwoB,
                                  kActThree,
                                  {E::kSynopsis, "The vault opens at midnight"},
                                  {E::kNote, "Remember the rain.\nCheck the bank hours"},
                                  {E::kSynopsis, "Vera comes home."},
                                  {E::kSynopsis, "She finds the ledger."},
                                  {E::kSynopsis, "She burns it herself."}}));
}

class Exports : public ReportFixture {
 protected:
  // Exports one row and returns the file's bytes. A failed export is recorded and gives "", which
  // parses to an empty document, so callers check the body before they index it.
  std::string written(int row) {
    const ReportPath path = writeReport(ctx, row);
    EXPECT_TRUE(path) << row;
    return path ? fileText(*path) : "";
  }
};

TEST_F(Exports, FountainKeepsTheWritersMarksFromEndingBlocksOrTheTitlePage) {
  // "\xFF\r\n" ends a paragraph, so two in a row make an empty one. Written out as a blank line it
  // would end the title page early; the expected value drops it.
  putAnswer(1, 0, 0, "Night\xFF\r\n\xFF\r\nand Day");
  putAnswer(2, 0, 0, "Adults */ mostly\xFF\r\n\xFF\r\nand teens");
  putAnswer(6, 0, 0, "Greed /* ruins [[all]]");
  const std::uint32_t ann = addCharacter("Ann */ Bob", "Protagonist");
  addPlotPoint(db::kActOne, "A [[secret]] /* opens");
  // A synopsis is a single line, so the paragraph break must come out as a blank: "Two lines".
  addPlotPoint(db::kActTwoB, "Two\xFF\r\nlines");
  putAnswer(72, 0, 0, "Ends ]] here");
  db::NotepadRecord notepad(set);
  // Here the empty paragraph is kept, but as a line of two spaces, because a truly empty line
  // would end the note before "Third".
  notepad.text = "First]]\xFF\r\n\xFF\r\nThird";
  ASSERT_EQ(notepad.add(), db::kDone);
  db::ProfilePartRecord part(set);
  part.part = 1;
  part.pointId = ann;
  // The part must be read before one field is set, so that update() writes back the rest of the
  // block as it was stored.
  ASSERT_EQ(part.read(), db::kDone);
  ASSERT_TRUE(story::setProfileFieldText(story::profileFields()[0], "F */", part.block));
  ASSERT_EQ(part.update(), db::kDone);

  const FountainDocument doc = parseFountain(written(kFountainRow));
  EXPECT_EQ(keysOf(doc), (std::vector<std::string>{"Title", "Credit", "Author", "Notes"}));
  EXPECT_EQ(doc.titlePage[0].second, "Night\nand Day");
  EXPECT_EQ(doc.titlePage[3].second,
            "Audience: Adults * / mostly\nand teens\nPremise: Greed / * ruins [ [all] ]");
  ASSERT_FALSE(doc.body.empty());
  EXPECT_EQ(doc.body[0].kind, E::kBoneyard);
  EXPECT_NE(doc.body[0].text.find("Ann * / Bob\n    Sex: F * /\n"), std::string::npos);
  const std::vector<E> rest(doc.body.begin() + 1, doc.body.end());
  EXPECT_EQ(rest, (std::vector<E>{kActOne,
                                  {E::kSynopsis, "A [ [secret] ] / * opens"},
                                  kActTwo,
                                  kActTwoA,
                                  kActTwoB,
                                  {E::kSynopsis, "Two lines"},
                                  kActThree,
                                  {E::kNote, "First] ]\n  \nThird"},
                                  {E::kSynopsis, "Ends ] ] here"}}));
}

// With no answers the title falls back to the story file's name, "heist", and the Notes key is
// left out. The act headings still appear in both formats.
TEST_F(Exports, AnEmptyStoryStillGivesATitledScreenplayAndAHeadedMarkdownFile) {
  const FountainDocument doc = parseFountain(written(kFountainRow));
  EXPECT_EQ(keysOf(doc), (std::vector<std::string>{"Title", "Credit", "Author"}));
  EXPECT_EQ(doc.titlePage[0].second, "heist");
  EXPECT_EQ(doc.body, (std::vector<E>{kActOne, kActTwo, kActTwoA, kActTwoB, kActThree}));
  EXPECT_EQ(written(kMarkdownRow),
            "# heist\n\n## Questions\n\n## Characters\n\n## Outline\n\n### ACT I\n\n"
            "### ACT IIA\n\n### ACT IIB\n\n### ACT III\n\n");
}

TEST_F(Exports, AFailedExportLeavesNoFileAndTheEarlierOneWhole) {
  putAnswer(1, 0, 0, "The Long Night");
  for (const int row : {kFountainRow, kMarkdownRow}) {
    const std::string earlier = written(row);
    const std::string ext = "." + std::string(reportRow(row)->extension);
    // A different title, so that a file overwritten by the failing export could not equal the
    // earlier one.
    putAnswer(1, 0, 0, "Another Night");
    // The fault is aimed at the ".~quill" name beside the report, where the export does its
    // writing, and not at the report itself.
    fs.inject({db::FaultOp::kWrite, ext + ".~quill"});
    EXPECT_FALSE(writeReport(ctx, row)) << row;
    fs.clear();
    EXPECT_EQ(fileText("stories/heist" + ext), earlier) << row;
    putAnswer(1, 0, 0, "The Long Night");
  }
  // Lists whatever else is in the story folder, so a leftover ".~quill" file would show up here.
  EXPECT_EQ(reportFiles(), (std::vector<std::string>{"heist.fountain", "heist.md"}));
}

// Marks such as '*', '|' and '$' are escaped anywhere, but '#', '>', '-', '+', '=', ':' and '@'
// just where they open the line. A number's '.' or ')' counts at the start too: "1984. Orwell" is
// escaped, "a full stop." is not.
TEST(MarkdownEscapes, TheWritersTextReadsBackAsTyped) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"plain words, and a full stop.", "plain words, and a full stop."},
      {"  trimmed  ", "trimmed"},
      {"*bold* _it_ `code` [link](x) <b>", "\\*bold\\* \\_it\\_ \\`code\\` \\[link\\](x) \\<b>"},
      {"a|b $5 H~2~O x^2 back\\slash", "a\\|b \\$5 H\\~2\\~O x\\^2 back\\\\slash"},
      {"# not a heading", "\\# not a heading"},
      {"> not a quote", "\\> not a quote"},
      {"- not a bullet", "\\- not a bullet"},
      {"+ nor this", "\\+ nor this"},
      {"===", "\\==="},
      {": not a definition", "\\: not a definition"},
      {"1984. Orwell", "1984\\. Orwell"},
      {"2) second", "2\\) second"},
      {"mid-line # - + = : > stay", "mid-line # - + = : > stay"},
      {"@vera wrote to ann@example.com", "\\@vera wrote to ann@example.com"},
      {"caf\xC3\xA9 \xE2\x80\x94 na\xC3\xAFve", "caf\xC3\xA9 \xE2\x80\x94 na\xC3\xAFve"},
  };
  for (const auto& [line, escaped] : cases) EXPECT_EQ(markdownEscaped(line), escaped) << line;
}

}  // namespace
}  // namespace quill::analysis
