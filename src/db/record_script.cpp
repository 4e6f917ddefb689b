// The raw record script player.
#include "db/record_script.h"

#include <sstream>

#include "db/story_records.h"

namespace quill::db {

namespace {

// Plays a text script against the record store, one operation per line. Each line is split into
// words, its key escapes and hex bytes are decoded into a fresh RawRecord, and that record's add,
// update or remove does the work. A line that fails is noted with its number and the play goes on,
// so earlier changes stay in place.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string toHex(const std::vector<unsigned char>& bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (unsigned char b : bytes) {
    out.push_back(kDigits[b >> 4]);
    out.push_back(kDigits[b & 15]);
  }
  return out;
}

bool fromHex(const std::string& hex, std::vector<unsigned char>& bytes) {
  bytes.clear();
  if (hex.size() % 2) return false;
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    int hi = hexDigit(hex[i]), lo = hexDigit(hex[i + 1]);
    if (hi < 0 || lo < 0) return false;
    bytes.push_back(static_cast<unsigned char>(hi << 4 | lo));
  }
  return true;
}

bool decodeScriptKey(const std::string& text, std::string& key) {
  key.clear();
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'x') {
      // Both digits must be present, so "\x4" at the end of the key is malformed. The value 00 is
      // refused below because a zero byte would end the key early. A backslash not followed by x
      // is kept as it is.
      if (i + 3 >= text.size()) return false;
      int hi = hexDigit(text[i + 2]), lo = hexDigit(text[i + 3]);
      if (hi < 0 || lo < 0 || (hi == 0 && lo == 0)) return false;
      key.push_back(static_cast<char>(hi << 4 | lo));
      i += 3;
    } else {
      key.push_back(text[i]);
    }
  }
  return !key.empty() && key.size() <= static_cast<std::size_t>(kMaxKeyLength);
}

ScriptResult applyScript(DatabaseSet& dbs, int number, const std::string& script) {
  ScriptResult result;
  std::istringstream lines(script);
  std::string line;
  // The count includes blank and comment lines, so a reported number matches the line in the
  // script.
  for (int n = 1; std::getline(lines, line); ++n) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream words(line);
    std::string op, keyText, hex, extra;
    words >> op;
    if (op.empty() || op[0] == '#') continue;
    words >> keyText >> hex >> extra;
    // Counted before parsing, so a line that cannot be parsed adds to both applied and failed.
    ++result.applied;
    auto fail = [&](int code, const std::string& what) {
      ++result.failed;
      result.failures.push_back({n, code, "line " + std::to_string(n) + ": " + what});
    };
    RawRecord record(dbs, number);
    bool takesData = op == "add" || op == "update";
    // This condition also fills the record: the decoders run from left to right as its last tests.
    // An add or update without hex passes with empty bytes.
    if ((!takesData && op != "remove") || !extra.empty() || (op == "remove" && !hex.empty()) ||
        !decodeScriptKey(keyText, record.key) || (takesData && !fromHex(hex, record.bytes))) {
      fail(-1, "cannot parse \"" + line + "\"");
      continue;
    }
    int code = op == "add" ? record.add() : op == "update" ? record.update() : record.remove();
    if (code != kDone) fail(code, op + " " + keyText + " failed with code " + std::to_string(code));
  }
  return result;
}

}  // namespace quill::db
