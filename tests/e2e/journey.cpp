// GoogleTest checks for journeys, reporting with the screen as text.
#include "journey.h"

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

namespace quill::e2e {
namespace {

::testing::AssertionResult withScreen(::testing::AssertionResult r, const Terminal& t) {
  return r << "\n--- screen ---\n" << t.screen() << "---";
}

// Strips blanks only; tabs and carriage returns stay. For a string of blanks the first erase
// empties it, and the second then gets npos + 1, which is 0, and erases nothing.
void trim(std::string& s) {
  s.erase(0, s.find_first_not_of(' '));
  s.erase(s.find_last_not_of(' ') + 1);
}

}  // namespace

::testing::AssertionResult onScreen(const Terminal& t, std::string_view needle) {
  if (t.find(needle)) return ::testing::AssertionSuccess();
  return withScreen(::testing::AssertionFailure() << "\"" << needle << "\" is not on the screen",
                    t);
}

::testing::AssertionResult offScreen(const Terminal& t, std::string_view needle) {
  auto at = t.find(needle);
  if (!at) return ::testing::AssertionSuccess();
  return withScreen(::testing::AssertionFailure()
                        << "\"" << needle << "\" is on the screen at " << at->col << "," << at->row,
                    t);
}

::testing::AssertionResult onDesktop(const Terminal& t, std::string_view needle) {
  // Leaves out row 0 and the last row, so with 25 rows it looks at rows 1 to 23. Each row is
  // searched alone, so a text wrapped over two rows is not found.
  for (int row = 1; row < t.rows() - 1; ++row) {
    if (t.row(row).find(needle) != std::string::npos) return ::testing::AssertionSuccess();
  }
  return withScreen(::testing::AssertionFailure()
                        << "\"" << needle << "\" is not between the top and bottom rows",
                    t);
}

::testing::AssertionResult onRow(const Terminal& t, int row, std::string_view needle) {
  if (t.row(row).find(needle) != std::string::npos) return ::testing::AssertionSuccess();
  return withScreen(::testing::AssertionFailure() << "\"" << needle << "\" is not on row " << row
                                                  << ": \"" << t.row(row) << "\"",
                    t);
}

std::string statusHint(const Terminal& t) {
  static const std::string kBar = "│";
  std::string row = t.row(t.rows() - 1);
  auto bar = row.rfind(kBar);
  // The separator is several bytes long in UTF-8 and rfind gives its first byte, so its whole size
  // is skipped. A row without a separator gives an empty hint.
  std::string hint = bar == std::string::npos ? "" : row.substr(bar + kBar.size());
  trim(hint);
  return hint;
}

::testing::AssertionResult showsHint(const Terminal& t, std::string_view expected) {
  std::string shown = statusHint(t);
  if (shown == expected) return ::testing::AssertionSuccess();
  // A hint cut to "Create a new st.." matches when the expected text starts with "Create a new
  // st". The size check keeps a bare ".." from passing, since its empty prefix would match any
  // text.
  if (shown.size() > 2 && shown.ends_with("..") &&
      expected.starts_with(std::string_view(shown).substr(0, shown.size() - 2))) {
    return ::testing::AssertionSuccess();
  }
  return withScreen(::testing::AssertionFailure()
                        << "status hint \"" << shown << "\", expected \"" << expected << "\"",
                    t);
}

::testing::AssertionResult returnsTo(Terminal& t, const std::string& before,
                                     std::string_view after) {
  if (t.waitUntil([&] { return t.screen() == before; },
                  "the screen as it was before " + std::string(after), Ms{3000})) {
    return ::testing::AssertionSuccess();
  }
  // Name the rows that differ: whole screens of desktop pattern hide a one-cell change.
  std::vector<std::string> was;
  // Splits at each newline, so was[row] lines up with screen row `row`; text after the last
  // newline would not be added.
  for (std::size_t at = 0, nl; (nl = before.find('\n', at)) != std::string::npos; at = nl + 1) {
    was.push_back(before.substr(at, nl - at));
  }
  auto r = ::testing::AssertionFailure();
  r << "the screen differs from the one before " << after << ":";
  for (int row = 0; row < t.rows(); ++row) {
    std::string now = t.row(row);
    // t.row pads to the full width, so trailing blanks go before the comparison with the lines of
    // `before`. A blank row becomes empty.
    now.erase(now.find_last_not_of(' ') + 1);
    // Rows beyond the end of `before` are compared with an empty line, so a screen that has grown
    // cannot index past `was`.
    const std::string then = row < int(was.size()) ? was[row] : "";
    if (now != then)
      r << "\n  row " << row << " was: \"" << then << "\"\n         now: \"" << now << "\"";
  }
  return r;
}

// `cell` may be a multi-byte character, so the result has n times its bytes, not n bytes. Zero or
// a negative n gives "".
std::string repeat(std::string_view cell, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += cell;
  return out;
}

// Section headers are not looked at: the first line whose trimmed name equals `key`, case
// included, decides. Only the first '=' splits, so "a = b=c" gives "b=c" for "a".
std::string iniValue(const std::filesystem::path& file, std::string_view key) {
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    auto eq = line.find('=');
    if (eq == std::string::npos) continue;
    std::string name = line.substr(0, eq);
    trim(name);
    if (name != key) continue;
    std::string value = line.substr(eq + 1);
    // getline leaves the '\r' of a CRLF line. It has to go before trim, which strips blanks only
    // and would stop at it.
    if (!value.empty() && value.back() == '\r') value.pop_back();
    trim(value);
    return value;
  }
  return "";
}

// A failed ASSERT leaves only this helper; the calling test goes on with its next line. Each wait
// makes sure the dialog or question is there before the next keys are sent.
void startNewStory(Terminal& t, std::string_view name) {
  ASSERT_TRUE(t.keys("Alt+F n"));
  ASSERT_TRUE(t.waitForText("New Story File"));
  ASSERT_TRUE(t.type(name));
  ASSERT_TRUE(t.keys("Enter"));
  ASSERT_TRUE(t.waitForText("What is the working title of the story?"));
}

void quitConfirmed(Terminal& t) {
  ASSERT_TRUE(t.keys("Alt+X"));
  ASSERT_TRUE(t.waitForText("Please confirm exit."));
  ASSERT_TRUE(t.keys("y"));
  EXPECT_EQ(t.waitExit(), 0);
}

std::string fileBytes(const std::filesystem::path& file) {
  // Binary mode keeps line endings as they are, so results can be compared byte by byte and by
  // size.
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::pair<int, std::string> quillDb(const std::string& args) {
  // The shell runs this line, so blanks in `args` separate arguments. Error output is merged into
  // the same pipe, so a caller must check the exit code before reading the text as data.
  const std::string command = std::string(QUILL_BINARY_DIR) + "/quill3-db " + args + " 2>&1";
  std::string out;
  FILE* pipe = ::popen(command.c_str(), "r");
  // When the pipe cannot be opened the code is -1, which no exit status can be, as those run from
  // 0 to 255.
  if (!pipe) return {-1, out};
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
  const int status = ::pclose(pipe);
  return {WEXITSTATUS(status), out};
}

std::string recordText(const std::filesystem::path& story, const std::string& key) {
  const auto [rc, hex] = quillDb("get " + story.string() + " " + key);
  if (rc != 0) return "";
  std::string bytes;
  // Takes two hex digits per byte and stops at the newline that ends the output.
  for (std::size_t at = 0; at + 1 < hex.size() && hex[at] != '\n'; at += 2)
    bytes += char(std::stoi(hex.substr(at, 2), nullptr, 16));
  // The first two bytes are the length and are dropped without being checked against the text:
  // "06004164756c7473" gives 06 00 and then "Adults".
  return bytes.size() >= 2 ? bytes.substr(2) : "";
}

void copyStories(const std::filesystem::path& fromHome, const std::filesystem::path& toHome) {
  namespace fs = std::filesystem;
  // An existing folder is no error. Files of the same name are overwritten below, and others
  // already in the target stay. A missing source folder throws.
  fs::create_directories(toHome / "Stories");
  for (const auto& entry : fs::directory_iterator(fromHome / "Stories"))
    fs::copy_file(entry.path(), toHome / "Stories" / entry.path().filename(),
                  fs::copy_options::overwrite_existing);
}

}  // namespace quill::e2e
