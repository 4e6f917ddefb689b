// The resource file parser and the shipped quill3.rsc.
#include "app/resource_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "app/hints.h"
#include "app/resource_names.h"

namespace quill {
namespace {

// Feeds resource text to ResourceFile and checks what comes back: a tree of ResourceNode values on
// success, or a null result with a message in the string passed in. The parse tests use literals
// and mutated copies of the shipped file to cover grammar, line numbers and refusals. The
// ShippedResources fixture loads the shipped file again for each of its tests and compares its
// commands, keys and hints with tables written out here. Those tables have to change together with
// the resource file.
TEST(ResourceFile_Parse, BuildsNamedTreesWithPropertiesChildrenAndLines) {
  std::string error;
  // The literals join into one text, and the \n at the end of each piece sets the line numbers
  // checked below.
  const auto file = ResourceFile::parse(
      "# comment\n"
      "Dialog Ask title=\"Say \\\"hi\\\"\\nnow\" bounds=\"0 0 40 10\" help=2079 {\n"
      "  InputLine bounds=\"2 2 30 1\" maxlen=79   # trailing comment\n"
      "  RadioButtons bounds=\"2 4 20 2\" {\n"
      "    Item text=\"~S~creenplay\"\n"
      "    Item text=\"~N~ovel\"\n"
      "  }\n"
      "}\n"
      "\n"
      "MenuBar Bar {\n"
      "  Menu text=\"~F~ile\" {\n"
      "    MenuItem text=\"E~x~it\" command=127 key=Alt+X\n"
      "    Separator\n"
      "  }\n"
      "}\n",
      &error);
  ASSERT_TRUE(file) << error;
  EXPECT_EQ(file->names(), (std::vector<std::string>{"Ask", "Bar"}));
  // The resource is named "Ask", so this fails if lookup ever starts to ignore case.
  EXPECT_EQ(file->find("ask"), nullptr);

  const ResourceNode* ask = file->find("Ask");
  ASSERT_NE(ask, nullptr);
  EXPECT_EQ(ask->kind, "Dialog");
  EXPECT_EQ(ask->line, 2);
  EXPECT_EQ(ask->text("title"), "Say \"hi\"\nnow");
  EXPECT_EQ(ask->integer("help"), 2079);
  ASSERT_EQ(ask->children.size(), 2u);
  // A comment follows maxlen=79 on its line and must not leak into the value.
  EXPECT_EQ(ask->children[0].integer("maxlen"), 79);
  const auto bounds = ask->children[1].bounds();
  ASSERT_TRUE(bounds);
  EXPECT_EQ(bounds->x, 2);
  EXPECT_EQ(bounds->y, 4);
  EXPECT_EQ(bounds->width, 20);
  EXPECT_EQ(bounds->height, 2);
  ASSERT_EQ(ask->children[1].children.size(), 2u);
  EXPECT_EQ(ask->children[1].children[1].text("text"), "~N~ovel");
  // Lines count from 1 and include the comment: comment 1, Dialog 2, InputLine 3, RadioButtons 4,
  // first Item 5, second Item 6.
  EXPECT_EQ(ask->children[1].children[1].line, 6);

  const ResourceNode& exit = file->find("Bar")->children[0].children[0];
  EXPECT_EQ(exit.text("key"), "Alt+X");
  EXPECT_EQ(exit.integer("command"), 127);
  // The item has no help property, so integer returns the fallback it was given. Using -1 keeps
  // that apart from a stored 0.
  EXPECT_EQ(exit.integer("help", -1), -1);
  EXPECT_FALSE(exit.property("help"));
}

TEST(ResourceFile_Parse, RejectsBrokenTextNamingTheLine) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"", "holds no resource"},
      {"# nothing\n\n", "holds no resource"},
      {"MenuBar\n", "line 1: a resource needs a kind and a name"},
      {"MenuBar A {\n", "line 1: \"MenuBar\" is never closed"},
      {"}\n", "line 1: '}' without an open resource"},
      {"MenuBar A\nMenuBar A\n", "line 2: resource \"A\" twice"},
      {"Dialog D bounds=\"0 0 9 9\" {\n  Button bounds=\"1 1 5 1\" text=OK command=x\n}\n",
       "line 2: command must be an integer"},
      {"Dialog D bounds=\"0 0 9\"\n", "line 1: bounds must be"},
      {"Dialog D bounds=\"0 0 9 9\" {\n  StaticText text=hi\n}\n",
       "line 2: \"StaticText\" needs bounds="},
      {"Dialog D\n", "line 1: \"Dialog\" needs bounds="},
      {"MenuBar M {\n  MenuItem text=Go\n}\n", "line 2: \"MenuItem\" needs command="},
      {"MenuBar M {\n  StatusKey key=F1\n}\n", "line 2: \"StatusKey\" cannot stand here"},
      {"Dialog D bounds=\"0 0 9 9\" {\n  Separator bounds=\"0 0 1 1\"\n}\n",
       "line 2: \"Separator\" cannot stand here"},
      {"Dialog D bounds=\"0 0 9 9\" {\n  Item text=x\n}\n", "line 2: \"Item\" cannot stand here"},
      {"Dialog D bounds=\"0 0 9 9\" {\n  CheckBoxes bounds=\"1 1 5 2\" {\n    Item\n  }\n}\n",
       "line 3: \"Item\" needs text="},
      {"MenuBar M text=\"open\n", "line 1: text without its closing quote"},
      {"MenuBar M text=\"a\\q\"\n", "line 1: unknown escape"},
      {"MenuBar M {  }\n", "line 1: nothing may follow '{'"},
      {"MenuBar M text=\n", "line 1: a value is missing"},
      {"MenuBar M {\n  Menu text=F } \n}\n", "line 2:"},
      {"MenuBar M x=1 y\n", "line 1: \"y\" needs =value"},
      {"Menu 9lives text=x\n", "line 1: bad name \"9lives\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    EXPECT_FALSE(ResourceFile::parse(c.text, &error));
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
  }
}

TEST(ResourceFile_Parse, RefusesNestingBeyondItsDepthLimit) {
  std::string text = "MenuBar M {\n";
  for (int i = 0; i < 100; ++i) text += "Menu text=x {\n";
  std::string error;
  EXPECT_FALSE(ResourceFile::parse(text, &error));
  // The menus are also left unclosed, so a refusal alone would not show that depth was the reason.
  // The message has to name the limit.
  EXPECT_NE(error.find("nested too deeply"), std::string::npos) << error;
}

TEST(ResourceFile_Parse, ParsesOrRefusesMutationsOfTheShippedFileWithoutFault) {
  std::string error;
  // The unchanged file must parse first; otherwise the rounds below would only mutate text that is
  // already broken.
  const auto shipped = ResourceFile::load(QUILL_SOURCE_DIR "/resources/quill3.rsc", &error);
  ASSERT_TRUE(shipped) << error;
  std::ifstream in(QUILL_SOURCE_DIR "/resources/quill3.rsc", std::ios::binary);
  // The extra parentheses keep this from being read as a function declaration, and {} is the
  // end-of-stream iterator.
  const std::string original((std::istreambuf_iterator<char>(in)), {});
  // A fixed seed makes a failing round come back on the next run.
  std::mt19937 random(11);
  for (int round = 0; round < 500; ++round) {
    std::string text = original;
    // Each round makes one to four edits: random() % 4 gives 0 to 3, plus 1.
    for (int edits = 1 + static_cast<int>(random() % 4); edits > 0; --edits) {
      const std::size_t at = random() % text.size();
      // The literal holds ten characters before its terminator, matching % 10, and most of them
      // mean something to the parser. Overwriting keeps the length, but a newline put in or lost
      // shifts the lines after it, so no exact line number can be expected.
      text[at] = "{}=\"\\\n #x9"[random() % 10];
    }
    const auto file = ResourceFile::parse(text, &error);
    if (!file) {
      // Either outcome is fine for a mutated text, but a refusal must name a line unless the
      // complaint is about the file as a whole.
      EXPECT_TRUE(error.rfind("line ", 0) == 0 || error == "holds no resource") << error;
    }
  }
}

TEST(ResourceFile_Load, NamesTheFileItCannotRead) {
  std::string error;
  EXPECT_FALSE(ResourceFile::load("/nonexistent/quill3.rsc", &error));
  EXPECT_EQ(error, "/nonexistent/quill3.rsc: cannot be opened");
  // The root directory exists but is not a regular file, so its message differs from that of a
  // failed open.
  EXPECT_FALSE(ResourceFile::load("/", &error));
  EXPECT_EQ(error, "/: is not a file");
}

class ShippedResources : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    file_ = ResourceFile::load(QUILL_SOURCE_DIR "/resources/quill3.rsc", &error);
    // A fatal failure in SetUp skips the test body, which is why the tests use file_ without
    // checking it.
    ASSERT_TRUE(file_) << error;
  }
  // Every MenuItem and StatusKey below `node`, depth first.
  static void collect(const ResourceNode& node, std::vector<const ResourceNode*>& out) {
    // A node is added before its own children are visited, so the result follows the order of the
    // file. The pointers lead into the tree and are valid only while file_ lives.
    for (const ResourceNode& child : node.children) {
      if (child.kind == "MenuItem" || child.kind == "StatusKey") out.push_back(&child);
      collect(child, out);
    }
  }
  std::unique_ptr<ResourceFile> file_;
};

TEST_F(ShippedResources, HoldEveryResourceTheProgramAsksFor) {
  for (std::string_view name : resource::kRequired) {
    EXPECT_NE(file_->find(name), nullptr) << name;
  }
}

TEST_F(ShippedResources, MenuBarSendsEveryCommandOnceWithAHintWhereOneIsGiven) {
  const ResourceNode* bar = file_->find(resource::kMenuBar);
  ASSERT_NE(bar, nullptr);
  std::vector<const ResourceNode*> items;
  collect(*bar, items);

  // A set, because the order of the menus does not matter here. A new menu command has to be added
  // to this list as well.
  const std::set<int> expected = {
      100, 101, 103, 104, 105, 106, 107, 108, 112, 113, 114, 115, 116, 119, 118, 120, 121, 122, 123,
      124, 125, 126, 127, 23,  20,  21,  22,  24,  128, 129, 130, 131, 132, 133, 134, 358, 140, 141,
      142, 143, 144, 145, 147, 148, 146, 152, 188, 189, 190, 191, 184, 185, 186, 187, 153, 154, 165,
      156, 157, 158, 159, 172, 173, 174, 175, 160, 161, 162, 163, 164, 170, 171, 176, 192, 194, 195,
      177, 178, 6,   5,   25,  26,  7,   8,   4,   373, 111, 374, 382, 381, 300, 117};
  std::set<int> seen;
  for (const ResourceNode* item : items) {
    const int command = item->integer("command");
    // insert returns false in second for a command already seen. The comparison of sets below
    // could not show a repeat.
    EXPECT_TRUE(seen.insert(command).second) << "command " << command << " twice";
    // An item without help yields 0 and is skipped; a nonzero number must lead to a hint text.
    const int help = item->integer("help", 0);
    if (help != 0) {
      EXPECT_NE(hintFor(help), "") << "line " << item->line;
    }
  }
  // Equality catches a command missing from the file as well as one that is there but not listed.
  EXPECT_EQ(seen, expected);

  // Spot checks against the published layout.
  const ResourceNode& file = bar->children[1];
  EXPECT_EQ(file.text("text"), "~F~ile");
  EXPECT_EQ(file.integer("help"), 1009);
  // File is child 1 of the bar, so this is the first item of the menu standing before it.
  const ResourceNode& first = bar->children[0].children[0];
  EXPECT_EQ(first.integer("command"), 100);
  EXPECT_EQ(first.integer("help"), 1003);
  for (const ResourceNode* item : items) {
    // The spaces belong to the value, one before the word and two after it; trimming by the parser
    // would break this check.
    if (item->integer("command") == 358) {
      EXPECT_EQ(item->text("param"), " One  ");
    }
    if (item->integer("command") == 114) {
      EXPECT_EQ(item->text("key"), "F2");
    }
    if (item->integer("command") == 127) {
      EXPECT_EQ(item->text("key"), "Alt+X");
    }
  }
}

TEST_F(ShippedResources, StatusLineOffersHelpSaveMenuAndExitAndTheSummaryInQuickCheck) {
  const ResourceNode* status = file_->find(resource::kStatusLine);
  ASSERT_NE(status, nullptr);
  // A vector rather than a set: the status keys must appear in exactly the order listed.
  std::vector<std::tuple<std::string, int, int>> keys;
  for (const ResourceNode& key : status->children) {
    keys.emplace_back(key.text("key"), key.integer("command"), key.integer("context"));
  }
  // F3 sends 5002 only while the QuickCheck dialog (help context 3124) has the keyboard.
  const std::vector<std::tuple<std::string, int, int>> expected = {
      {"F1", 9, 0},  {"F2", 114, 0},    {"F3", 5002, 3124},
      {"F10", 3, 0}, {"Alt+X", 127, 0}, {"Ctrl+Left", 0, 0}};
  EXPECT_EQ(keys, expected);
}

}  // namespace
}  // namespace quill
