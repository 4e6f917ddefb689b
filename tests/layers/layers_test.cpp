// The layers of the house: the repository's includes keep to the table of arrows beside this
// test, the table itself is a plan without cycles in which no core folder reaches the screen,
// and the checker finds each kind of stray include.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "layers/include_arrows.h"

namespace quill::layers {
namespace {

// A path that cannot be opened gives an empty string and no error of its own; shippedTable() then
// reports the refusal or the missing rows.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Uses EXPECT rather than ASSERT because a fatal assertion cannot stand in a function that returns
// a value. After a failure the caller goes on with an empty table, so one bad arrows.txt can bring
// further failures in the same test.
ArrowTable shippedTable() {
  std::string error;
  const std::string path = std::string(QUILL_SOURCE_DIR) + "/tests/layers/arrows.txt";
  auto table = parseArrowTable(readFile(path), &error);
  EXPECT_TRUE(table) << path << ": " << error;
  // The test of `table` comes first so that a refused table, already reported above, is not
  // dereferenced.
  EXPECT_FALSE(table && table->rows.empty()) << path << " holds no arrows";
  return table.value_or(ArrowTable{});
}

// The size check keeps `folder.size() - 3` from wrapping round on short names. "widgets/ui" ends
// in "/ui" and counts as a screen folder; a bare "ui" would not.
bool isScreenFolder(const std::string& folder) {
  return folder == "final" || folder == "main" ||
         (folder.size() >= 3 && folder.compare(folder.size() - 3, 3, "/ui") == 0);
}

TEST(Layers, EverySourceIncludesOnlyAlongAnArrow) {
  const ArrowTable table = shippedTable();
  const std::vector<SourceFile> sources = readRepositorySources(QUILL_SOURCE_DIR);
  // With no sources there would be no stray includes either, and the test would pass without
  // having checked anything; the fatal floor rules that out.
  ASSERT_GT(sources.size(), 100u) << "the sources were not found under " << QUILL_SOURCE_DIR;
  std::string report;
  // The strays are joined into one text so that a single failure shows the whole list.
  for (const std::string& line : findStrayIncludes(sources, table)) report += line + "\n";
  EXPECT_EQ(report, "") << "includes across arrows that tests/layers/arrows.txt does not draw";
}

TEST(Layers, TheTableNamesKnownFoldersAndKeepsTheCoreOffTheScreen) {
  const ArrowTable table = shippedTable();
  for (const auto& [from, allowed] : table.rows) {
    for (const std::string& to : allowed) {
      // "*" is a wildcard and not a folder, and "final" may be a target without a row of its own.
      // Any other target needs a row, which catches a misspelt folder name.
      if (to != "*" && to != "final") {
        EXPECT_TRUE(table.hasRow(to)) << from << " -> " << to << ": no row for " << to;
      }
      // A wildcard arrow permits every include, so it is kept to the two folders that put the
      // program together.
      if (to == "*") {
        EXPECT_TRUE(from == "app/ui" || from == "main") << from << " may not include anything";
      }
      // The wildcard counts as a screen target here, since it would let a core folder reach the
      // screen without naming it.
      if (!isScreenFolder(from)) {
        EXPECT_FALSE(isScreenFolder(to) || to == "*") << "core folder " << from << " -> " << to;
      }
      if (from != "main") {
        EXPECT_NE(to, "app/ui") << from << " includes the shell";
      }
    }
  }
}

// Walks the arrows depth first. Meeting a folder that is still on the current path means that the
// arrows lead back to it.
TEST(Layers, TheArrowsHaveNoCycle) {
  const ArrowTable table = shippedTable();
  std::map<std::string, int> state;  // 1 on the current path, 2 done
  std::vector<std::string> path;
  // A std::function gives the lambda a name that it can call itself by.
  std::function<bool(const std::string&)> visit = [&](const std::string& folder) {
    int& s = state[folder];
    if (s == 2) return true;
    if (s == 1) return false;
    s = 1;
    path.push_back(folder);
    const auto row = table.rows.find(folder);
    // A target without a row, such as "final", is the end of a path. The early return skips
    // pop_back(), so that `path` still holds the way round for the message: with db -> base and
    // base -> db it prints "db -> base -> ".
    if (row != table.rows.end())
      for (const std::string& to : row->second)
        if (to != "*" && !visit(to)) return false;
    path.pop_back();
    state[folder] = 2;
    return true;
  };
  for (const auto& row : table.rows) {
    std::string cycle;
    if (!visit(row.first))
      for (const std::string& folder : path) cycle += folder + " -> ";
    EXPECT_EQ(cycle, "") << "the arrows go round";
  }
}

// The small table and the sources below are made up, so this test does not depend on the arrows of
// the real repository.
TEST(Layers, TheCheckerNamesEachKindOfStrayInclude) {
  std::string error;
  const auto table = parseArrowTable(R"(
    base:
    db: base            # comments and blank lines are ignored

    widgets/ui: base final
    app/ui: *
    main: *
    tools: db base
  )",
                                     &error);
  ASSERT_TRUE(table) << error;
  // The ok.cpp files and src/main.cpp must pass: they include their own folder, a drawn arrow, a
  // system header or anything under "*". In src/base/local.cpp, "local.h" names no folder and the
  // other include is commented out, so neither is reported.
  const std::vector<SourceFile> sources = {
      {"src/db/ok.cpp", "#include \"db/ok.h\"\n#include \"base/ports.h\"\n#include <vector>\n"},
      {"src/db/up.h", "#pragma once\n\n#  include \"app/ports.h\"\n"},
      {"src/db/screen.cpp", "#include <final/final.h>\n"},
      {"src/widgets/ui/ok.cpp", "#include <final/final.h>\n#include \"base/x.h\"\n"},
      {"src/app/ui/ok.cpp", "#include \"db/x.h\"\n#include \"story/ui/y.h\"\n"},
      {"src/main.cpp", "#include \"app/ui/quill_app.h\"\n"},
      {"src/newfolder/x.cpp", "#include \"base/x.h\"\n"},
      {"tools/tool.cpp", "#include \"db/x.h\"\n#include \"app/ui/quill_app.h\"\n"},
      {"src/base/local.cpp", "#include \"local.h\"\n// #include \"db/x.h\"\n"},
  };
  const std::vector<std::string> expected = {
      "src/db/up.h:3: includes app/ports.h, but there is no arrow db -> app",
      "src/db/screen.cpp:1: includes final/final.h, but there is no arrow db -> final",
      "src/newfolder/x.cpp: folder newfolder has no row in the arrow table",
      "tools/tool.cpp:2: includes app/ui/quill_app.h, but there is no arrow tools -> app/ui",
  };
  EXPECT_EQ(findStrayIncludes(sources, *table), expected);
}

TEST(Layers, ABadTableIsRefusedWithItsLine) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"db base\n", "line 1: expected \"folder: folders\""},
      {"base:\n: base\n", "line 2: expected \"folder: folders\""},
      {"db: base\ndb: base questions\n", "line 2: folder db has a second row"},
      {"# plan\n\nstory: story db\n", "line 3: folder story names itself"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(parseArrowTable(c.text, &error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

// Under src the whole folder path is kept, and a file directly in src goes by its stem, "main".
// Under tools and bench the top folder alone counts, so bench/deep is still "bench".
TEST(Layers, SourcesBelongToTheFolderTheyLieIn) {
  const struct {
    const char* path;
    const char* folder;
  } cases[] = {{"src/db/record_store.h", "db"},
               {"src/widgets/ui/memo.cpp", "widgets/ui"},
               {"src/main.cpp", "main"},
               {"tools/quill3_db.cpp", "tools"},
               {"bench/deep/store_bench.cpp", "bench"}};
  for (const auto& c : cases) EXPECT_EQ(folderOfSource(c.path), c.folder) << c.path;
}

}  // namespace
}  // namespace quill::layers
