// The help file reader: topics by context, cross-references, errors with line numbers, and
// the shipped help file checked against the menu bar of the shipped resource file.
#include "app/help_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "app/resource_file.h"
#include "app/resource_names.h"

namespace quill {
namespace {

// The check is an EXPECT, so a refused text is reported together with the parser's message but the
// null pointer is still returned. An ASSERT_TRUE after the call is what keeps a test from
// dereferencing it.
std::unique_ptr<HelpFile> parseOk(std::string_view text) {
  std::string error;
  auto file = HelpFile::parse(text, &error);
  EXPECT_TRUE(file) << error;
  return file;
}

// The numbers that lead a @topic line are contexts and the rest is the title, so the first topic
// answers to both 1000 and 1. The second topic ends its lines with CR LF to show that the CR
// reaches neither title nor body.
TEST(HelpFile, ReadsTopicsWithSeveralContextsAndDropsCommentsAndTrailingBlankLines) {
  auto file = parseOk(
      "# heading comment\n"
      "\n"
      "@topic 1000 1 Quillmate III\n"
      "First line.\n"
      "# a comment inside the body\n"
      "\tIndented.\n"
      "\n"
      "\n"
      "@topic 1009 File menu\r\n"
      "Stories.\r\n");
  ASSERT_TRUE(file);
  ASSERT_EQ(file->topics().size(), 2u);
  const HelpTopic* first = file->find(1);
  ASSERT_TRUE(first);
  // Both contexts must give the same topic object, not two equal copies, hence the comparison of
  // pointers.
  EXPECT_EQ(first, file->find(1000));
  EXPECT_EQ(first->title, "Quillmate III");
  // The tab at the start of the line becomes eight blanks, and that indent keeps the line from
  // being joined to "First line.". The two blank lines before the next @topic are gone.
  EXPECT_EQ(first->lines, (std::vector<std::string>{"First line.", "        Indented."}));
  EXPECT_EQ(file->find(1009)->lines, std::vector<std::string>{"Stories."});
  EXPECT_EQ(file->find(1009)->title, "File menu");
}

TEST(HelpFile, CrossReferencesArePlacedInCharactersAndBracesCanBeLiteral) {
  auto file = parseOk(
      "@topic 1000 Contents\n"
      "Öpen {the File menu|1009} or {{braces}} then {Save|1011}.\n"
      "@topic 1009 File\n"
      "x\n"
      "@topic 1011 Save\n"
      "y\n");
  ASSERT_TRUE(file);
  const HelpTopic& topic = *file->find(1000);
  ASSERT_EQ(topic.lines.size(), 1u);
  EXPECT_EQ(topic.lines[0], "Öpen the File menu or {braces} then Save.");
  ASSERT_EQ(topic.links.size(), 2u);
  EXPECT_EQ(topic.links[0].target, 1009);
  // Columns count characters of the text as shown, after the markup is taken out: Ö, p, e, n and a
  // blank put the link at 5, where a count of bytes would give 6.
  EXPECT_EQ(topic.links[0].column, 5u);  // "Ö" is one character of two bytes
  EXPECT_EQ(topic.links[0].length, 13u);
  EXPECT_EQ(topic.links[1].target, 1011);
  // The first link ends at 5 + 13 = 18, " or " leads to 22, "{braces}" with its doubled braces
  // reduced to single ones leads to 30, and " then " to 36.
  EXPECT_EQ(topic.links[1].column, 36u);
  EXPECT_TRUE(file->danglingLinks().empty());
}

// A line without indent is joined to the one before it with one blank. An indented line or a blank
// line ends the paragraph, and a blank line between paragraphs is kept as an empty string.
TEST(HelpFile, ConsecutiveLinesJoinIntoParagraphsKeepingLinkPlaces) {
  auto file = parseOk(
      "@topic 1000 Contents\n"
      "One two\n"
      "three {four|1000} five.\n"
      "  an indented line stays apart\n"
      "\n"
      "New paragraph.\n");
  ASSERT_TRUE(file);
  const HelpTopic& topic = *file->find(1000);
  EXPECT_EQ(topic.lines,
            (std::vector<std::string>{"One two three four five.", "  an indented line stays apart",
                                      "", "New paragraph."}));
  ASSERT_EQ(topic.links.size(), 1u);
  EXPECT_EQ(topic.links[0].line, 0u);
  EXPECT_EQ(topic.links[0].column, 14u);
  EXPECT_EQ(topic.links[0].length, 4u);
}

// The text of an item marked "  - " starts at column 4, so a following line indented by exactly 4
// continues it, while an indent of 6 starts a new line. The line that begins with the File link
// has no marker, so the line indented by 4 below it stays apart.
TEST(HelpFile, LinesIndentedToAListItemsTextContinueTheItem) {
  auto file = parseOk(
      "@topic 1000 Contents\n"
      "  - The menu bar holds every command. Press F10, or Alt with\n"
      "    the letter of a menu. See {The menu bar|1000}.\n"
      "  - Next item\n"
      "      deeper: a line of its own\n"
      "  {File|1000}      stories\n"
      "    not an item: a line of its own\n");
  ASSERT_TRUE(file);
  const HelpTopic& topic = *file->find(1000);
  EXPECT_EQ(topic.lines, (std::vector<std::string>{
                             "  - The menu bar holds every command. Press F10, or Alt with the "
                             "letter of a menu. See The menu bar.",
                             "  - Next item", "      deeper: a line of its own",
                             "  File      stories", "    not an item: a line of its own"}));
  ASSERT_EQ(topic.links.size(), 2u);
  EXPECT_EQ(topic.links[0].line, 0u);
  // The first source line has 60 characters, the joining blank makes 61, and "the letter of a
  // menu. See " adds 26, so the link begins at 87.
  EXPECT_EQ(topic.links[0].column, 87u);
  EXPECT_EQ(topic.links[0].length, 12u);
}

TEST(HelpFile, WrappedRowsBreakAtBlanksAndLineUpUnderTheText) {
  const struct {
    std::wstring_view text;
    std::size_t width;
    // A row is the index of its first character, its number of characters, and the indent to show
    // it with. The first row holds its own leading blanks, so its indent is 0. The blank at a
    // break belongs to neither row: at width 9, "one two" covers 0 to 6 and "three" starts at 8.
    // An empty line still gives one empty row. In the last case the text starts at column 10 of a
    // width of 10, so a hanging indent would leave no room and is dropped.
    std::vector<HelpRow> rows;
  } cases[] = {
      {L"", 10, {{0, 0, 0}}},
      {L"one two three", 9, {{0, 7, 0}, {8, 5, 0}}},
      {L"  - one two three", 12, {{0, 11, 0}, {12, 5, 4}}},  // under "one", past the marker
      {L"    indented text here", 12, {{0, 12, 0}, {13, 4, 4}, {18, 4, 4}}},
      {L"abcdefghij", 4, {{0, 4, 0}, {4, 4, 0}, {8, 2, 0}}},  // no blank: cut at the width
      {L"        - deep item", 10, {{0, 9, 0}, {10, 9, 0}}},  // too deep to hang
  };
  for (const auto& c : cases)
    EXPECT_EQ(wrapHelpLine(c.text, c.width), c.rows)
        << std::string(c.text.begin(), c.text.end()) << " at " << c.width;
}

TEST(HelpFile, UnknownContextFallsBackToContentsThenFirstTopic) {
  auto with_contents = parseOk("@topic 5 Five\na\n@topic 1000 Contents\nb\n");
  // No topic claims 4242, so the topic with context 1000 is taken although it stands second in the
  // text. Without a 1000, the first topic in file order answers.
  EXPECT_EQ(with_contents->topicFor(4242).title, "Contents");
  EXPECT_EQ(with_contents->topicFor(5).title, "Five");
  auto without = parseOk("@topic 5 Five\na\n@topic 6 Six\nb\n");
  EXPECT_EQ(without->topicFor(4242).title, "Five");
}

TEST(HelpFile, DanglingLinksAreReportedWithTheirLine) {
  auto file = parseOk("@topic 1000 Contents\nok\nsee {nowhere|4321}\n");
  ASSERT_TRUE(file);
  EXPECT_EQ(file->danglingLinks(), (std::vector<std::pair<int, int>>{{3, 4321}}));
}

TEST(HelpFile, RefusesMalformedTextNamingTheLine) {
  const struct {
    const char* text;
    // Only the start of the message is compared, so its wording after the line number can change
    // freely. An empty text has no line to blame and gets a message of its own.
    const char* error_start;
  } cases[] = {
      {"", "the help file holds no topic"},
      {"stray text\n@topic 1 A\n", "line 1:"},
      {"@topic\n", "line 1:"},
      {"@topic 12\n", "line 1:"},                    // no title
      {"@topic 99999 Big\n", "line 1:"},             // context out of range
      {"@topic 1 A\nx\n@topic 2 1 B\n", "line 3:"},  // context used twice
      {"@topic 1 A\nopen {link|2\n", "line 2:"},
      {"@topic 1 A\nno {bar}\n", "line 2:"},
      {"@topic 1 A\nbad {x|abc}\n", "line 2:"},
      {"@topic 1 A\nempty {|2}\n", "line 2:"},
      {"@topic 1 A\nstray } brace\n", "line 2:"},
      {"@topic 1 A\nbell \a here\n", "line 2:"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(HelpFile::parse(c.text, &error)) << c.text;
    // Searching backwards from position 0 can match only at the very start, so this is a test for
    // a prefix.
    EXPECT_EQ(error.rfind(c.error_start, 0), 0u) << c.text << " gave: " << error;
  }
}

TEST(HelpFile, OpenReportsMissingFileAndReadsARealOne) {
  const auto dir = std::filesystem::temp_directory_path() / "quill_help_file_test";
  std::filesystem::create_directories(dir);
  const auto missing = HelpFile::open((dir / "missing.hlp").string());
  EXPECT_EQ(missing.status, HelpOpenStatus::kFailed);
  EXPECT_FALSE(missing.file);

  const auto path = dir / "small.hlp";
  // The stream is a temporary that is destroyed at the end of the statement, which flushes and
  // closes the file before it is opened for reading below.
  std::ofstream(path) << "@topic 1000 Contents\nHello\n";
  const auto opened = HelpFile::open(path.string());
  ASSERT_EQ(opened.status, HelpOpenStatus::kDone) << opened.error;
  EXPECT_EQ(opened.file->find(1000)->lines, std::vector<std::string>{"Hello"});

  const auto broken = dir / "broken.hlp";
  std::ofstream(broken) << "nothing here\n";
  // A file that can be read but does not parse gives the same status as a missing one.
  EXPECT_EQ(HelpFile::open(broken.string()).status, HelpOpenStatus::kFailed);
  std::filesystem::remove_all(dir);
}

// Walks the node and everything below it. A help value of 0 counts the same as none, and the set
// merges items that share a context.
void collectHelpContexts(const ResourceNode& node, std::set<int>* contexts) {
  if (const int help = node.integer("help", 0); help != 0) contexts->insert(help);
  for (const ResourceNode& child : node.children) collectHelpContexts(child, contexts);
}

// The installed help file is every resources/*.hlp joined in name order.
std::string shippedHelpText() {
  std::vector<std::filesystem::path> parts;
  for (const auto& entry : std::filesystem::directory_iterator(QUILL_SOURCE_DIR "/resources"))
    if (entry.path().extension() == ".hlp") parts.push_back(entry.path());
  // A directory iterator promises no order, so the names are sorted to make the joined text, and
  // the line numbers in its errors, the same on every run.
  std::sort(parts.begin(), parts.end());
  std::string text;
  for (const auto& part : parts) {
    std::ifstream in(part, std::ios::binary);
    text.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // Without a line end here, the first line of the next part would be glued to the last line of
    // this one, and a @topic there would be lost in body text.
    if (!text.empty() && text.back() != '\n') text.push_back('\n');
  }
  return text;
}

TEST(HelpFile, ShippedFileParsesHasNoDanglingLinksAndCoversEveryMenuItemWindowAndDialog) {
  std::string parse_error;
  const auto parsed = HelpFile::parse(shippedHelpText(), &parse_error);
  ASSERT_TRUE(parsed) << parse_error;
  const HelpFile& help = *parsed;
  // Each dangling link is a failure of its own, so one run lists them all. The line number counts
  // through the joined text, not within a single part.
  for (const auto& [line, target] : help.danglingLinks())
    ADD_FAILURE() << "line " << line << " refers to help context " << target;
  ASSERT_TRUE(help.find(kHelpContentsContext));

  std::string error;
  const auto resources = ResourceFile::load(QUILL_SOURCE_DIR "/resources/quill3.rsc", &error);
  ASSERT_TRUE(resources) << error;
  const ResourceNode* bar = resources->find(resource::kMenuBar);
  ASSERT_TRUE(bar);
  std::set<int> contexts;
  collectHelpContexts(*bar, &contexts);
  // Guards against a walk that finds next to nothing, which would let the loop below pass without
  // testing much. It is checked before the dialogs are added, so it speaks for the menu bar alone.
  EXPECT_GT(contexts.size(), 80u);
  // The dialogs of the resource file, and the windows and dialogs built in code: the story
  // file dialogs, Change directory, the text file and report windows, the point editor.
  for (const std::string& name : resources->names())
    collectHelpContexts(*resources->find(name), &contexts);
  contexts.insert({2000, 2001, 2002, 2034, 2035, 2036, 2058, 2059, 2065, 2066, 3108, 3111, 3127});
  for (int context : contexts) EXPECT_TRUE(help.find(context)) << "no topic for " << context;

  // The program's own topic and the Questions menu lead to both question indexes.
  for (int from : {kHelpContentsContext, 1035}) {
    const HelpTopic* topic = help.find(from);
    ASSERT_TRUE(topic) << from;
    for (int index : {6000, 7000})
      EXPECT_TRUE(std::any_of(topic->links.begin(), topic->links.end(),
                              [&](const HelpLink& link) { return link.target == index; }))
          << from << " has no link to " << index;
  }
}

// The help contexts of the menu items that send a command, and of the dialogs.
void collectCommandContexts(const ResourceNode& node, std::set<int>* contexts) {
  // An item with no command, or command 0, does not count by itself, but its children are still
  // visited. A dialog counts without a command.
  const bool command = node.kind == "MenuItem" && node.integer("command", 0) != 0;
  if (const int help = node.integer("help", 0); help != 0 && (command || node.kind == "Dialog"))
    contexts->insert(help);
  for (const ResourceNode& child : node.children) collectCommandContexts(child, contexts);
}

// Counts the steps from blank to non-blank, starting afresh on each line, so "Save  the story" is
// 3 words in spite of the double blank. A list marker counts as a word, and the title is left out.
std::size_t wordsOf(const HelpTopic& topic) {
  std::size_t words = 0;
  for (const std::string& line : topic.lines) {
    bool in_word = false;
    for (char c : line) {
      const bool blank = c == ' ' || c == '\t';
      if (!blank && !in_word) ++words;
      in_word = !blank;
    }
  }
  return words;
}

// A menu command or a dialog is explained, not just named: a one-line topic that repeats the
// item's own text tells the writer nothing.
TEST(HelpFile, EveryMenuCommandAndDialogTopicSaysEnoughToActOn) {
  std::string parse_error;
  const auto help = HelpFile::parse(shippedHelpText(), &parse_error);
  ASSERT_TRUE(help) << parse_error;
  std::string error;
  const auto resources = ResourceFile::load(QUILL_SOURCE_DIR "/resources/quill3.rsc", &error);
  ASSERT_TRUE(resources) << error;
  std::set<int> contexts;
  for (const std::string& name : resources->names())
    collectCommandContexts(*resources->find(name), &contexts);
  EXPECT_GT(contexts.size(), 80u);
  for (int context : contexts) {
    // The lookup is find and not topicFor, because topicFor would answer a missing context with
    // the contents topic and hide the gap.
    const HelpTopic* topic = help->find(context);
    ASSERT_TRUE(topic) << context;
    EXPECT_GE(wordsOf(*topic), 20u) << context << " " << topic->title;
  }
}

}  // namespace
}  // namespace quill
