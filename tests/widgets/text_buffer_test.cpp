// Gap buffer edits against a plain string model, and its line index.
#include "widgets/text_buffer.h"

#include <gtest/gtest.h>

#include <random>

namespace quill::text {
namespace {

// The tests apply the same edits to a TextBuffer and a std::string, or use texts whose offsets are
// easy to work out, and compare content and line starts. expectLinesMatch rebuilds the line starts
// from the plain string, counting a first line at 0 even for an empty text. Its ASSERT ends just
// the helper, so the calling test carries on after a mismatch.
void expectLinesMatch(const TextBuffer& buf, const std::string& model) {
  std::vector<std::size_t> starts{0};
  for (std::size_t i = 0; i < model.size(); ++i)
    if (model[i] == '\n') starts.push_back(i + 1);
  ASSERT_EQ(buf.lineCount(), starts.size());
  for (std::size_t i = 0; i < starts.size(); ++i) EXPECT_EQ(buf.lineStart(i), starts[i]);
}

TEST(TextBuffer, RandomEditsMatchStringModel) {
  std::mt19937 rng(7);
  TextBuffer buf;
  std::string model = "first line\nsecond\n\nfourth";
  buf.assign(model);
  const std::string pieces[] = {"a", "\n", "xyz\n\nq", "long piece of text without breaks", ""};
  for (int step = 0; step < 3000; ++step) {
    const std::size_t pos = rng() % (model.size() + 1);
    if (rng() % 2 == 0) {
      const std::string& p = pieces[rng() % 5];
      buf.insert(pos, p);
      model.insert(pos, p);
    } else {
      // The length is cut to what is left after pos, and it may be 0, so empty erases are tested
      // too.
      const std::size_t len = std::min<std::size_t>(rng() % 8, model.size() - pos);
      buf.erase(pos, len);
      model.erase(pos, len);
    }
    ASSERT_EQ(buf.size(), model.size());
    // Full comparisons are costly, so they run on every 97th step. The checks after the loop cover
    // the edits since the last one.
    if (step % 97 == 0) {
      ASSERT_EQ(buf.str(), model);
      expectLinesMatch(buf, model);
    }
  }
  EXPECT_EQ(buf.str(), model);
  expectLinesMatch(buf, model);
}

TEST(TextBuffer, GrowsPastItsGapAndFindsLines) {
  TextBuffer buf;
  std::string big(20000, 'x');
  for (std::size_t i = 99; i < big.size(); i += 100) big[i] = '\n';
  buf.insert(0, big);
  // Offset 5000 is a line start, so no line is split. The 400 breaks give 401 lines, the last one
  // empty at 40000.
  buf.insert(5000, big);
  EXPECT_EQ(buf.size(), 40000u);
  EXPECT_EQ(buf.lineCount(), 401u);
  EXPECT_EQ(buf.lineOf(0), 0u);
  EXPECT_EQ(buf.lineOf(99), 0u);
  EXPECT_EQ(buf.lineOf(100), 1u);
  EXPECT_EQ(buf.lineEnd(0), 99u);
  EXPECT_EQ(buf.lineEnd(400), 40000u);
}

TEST(TextBuffer, ViewAcrossTheGapUsesScratch) {
  TextBuffer buf;
  buf.assign("abcdef");
  buf.insert(3, "XY");  // gap now after "abcXY"
  std::string scratch;
  // The range runs from 1 to 7 across the gap at 5, so its bytes are not contiguous in the buffer.
  EXPECT_EQ(buf.view(1, 6, scratch), "bcXYde");
  EXPECT_EQ(buf.view(0, 2, scratch), "ab");
  EXPECT_EQ(buf.view(6, 2, scratch), "ef");
}

}  // namespace
}  // namespace quill::text
