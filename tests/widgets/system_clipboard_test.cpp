// The OSC 52 copy sequence and when it is offered.
#include "widgets/system_clipboard.h"

#include <gtest/gtest.h>

namespace quill::text {
namespace {

TEST(SystemClipboard, SequenceCarriesTheTextAsBase64Only) {
  EXPECT_EQ(base64(""), "");
  EXPECT_EQ(base64("f"), "Zg==");
  EXPECT_EQ(base64("fo"), "Zm8=");
  EXPECT_EQ(base64("foo"), "Zm9v");
  EXPECT_EQ(base64(std::string_view("\xff\x00\x1b", 3)), "/wAb");
  // An escape in the text travels encoded, never as a control sequence.
  EXPECT_EQ(osc52Sequence("a\x1b]0;x\x07"), "\x1b]52;c;YRtdMDt4Bw==\x07");
  EXPECT_EQ(osc52Sequence(std::string(kMaxSystemClipboardBytes + 1, 'x')), "");
}

TEST(SystemClipboard, OfferedToKnownTerminalsUnlessTheSettingSays) {
  EXPECT_TRUE(systemClipboardWanted(nullptr, "xterm-256color"));
  EXPECT_TRUE(systemClipboardWanted(nullptr, "tmux-256color"));
  EXPECT_FALSE(systemClipboardWanted(nullptr, "linux"));
  EXPECT_FALSE(systemClipboardWanted(nullptr, nullptr));
  EXPECT_FALSE(systemClipboardWanted("0", "xterm"));
  EXPECT_TRUE(systemClipboardWanted("1", "linux"));
}

}  // namespace
}  // namespace quill::text
