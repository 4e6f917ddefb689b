// EncodingConverter on the C library's iconv.
#include "words/text_encoding.h"

#include <iconv.h>

#include <cctype>
#include <cerrno>
#include <vector>

namespace quill::words {
namespace {

// Upper case without '-' and '_', so "utf-8", "UTF8" and "ISO8859-1" / "ISO-8859-1" compare.
std::string squeezed(std::string_view name) {
  std::string out;
  for (char c : name) {
    // The casts matter: isspace and toupper are undefined for negative values, which a plain char
    // above 127 can be.
    if (c == '-' || c == '_' || std::isspace(static_cast<unsigned char>(c))) continue;
    out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return out;
}

// Hunspell writes "ISO8859-1"; iconv knows it as "ISO-8859-1" (and both as ISO88591).
std::string iconvName(std::string_view name) {
  std::string s = squeezed(name);
  // "ISO8859-1" is squeezed to "ISO88591"; cutting the 7 characters of "ISO8859" leaves "1", which
  // gives "ISO-8859-1".
  if (s.rfind("ISO8859", 0) == 0) return "ISO-8859-" + s.substr(7);
  // "microsoft-cp1251" becomes "MICROSOFTCP1251", and without its first 11 characters "CP1251".
  if (s.rfind("MICROSOFTCP", 0) == 0) return "CP" + s.substr(11);
  return std::string(name);
}

void* openIconv(const std::string& to, const std::string& from) {
  iconv_t cd = iconv_open(to.c_str(), from.c_str());
  // iconv_open reports failure as -1, not null; mapping it to null lets valid() and the destructor
  // test the handles simply.
  return cd == reinterpret_cast<iconv_t>(-1) ? nullptr : cd;
}

std::optional<std::string> convert(void* handle, std::string_view text) {
  auto cd = static_cast<iconv_t>(handle);
  iconv(cd, nullptr, nullptr, nullptr, nullptr);  // back to the initial shift state
  // iconv wants a pointer to writable input, so the text is copied.
  std::vector<char> in(text.begin(), text.end());
  std::string out;
  // The 256 keeps the chunk from being empty, even for empty text, so the closing flush has room.
  std::vector<char> chunk(256 + text.size() * 4);
  char* inPtr = in.data();
  std::size_t inLeft = in.size();
  while (inLeft > 0) {
    char* outPtr = chunk.data();
    std::size_t outLeft = chunk.size();
    const std::size_t done = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    // Appended before the error test, because a call that stops with E2BIG has already filled part
    // of the chunk and moved inPtr on.
    out.append(chunk.data(), static_cast<std::size_t>(outPtr - chunk.data()));
    // E2BIG only means the chunk is full, so the loop goes on with the rest; an invalid or cut
    // sequence ends the conversion.
    if (done == static_cast<std::size_t>(-1) && errno != E2BIG) return std::nullopt;
  }
  char* outPtr = chunk.data();
  std::size_t outLeft = chunk.size();
  // Null input makes iconv write out what it still holds, such as the closing shift sequence of a
  // stateful character set.
  if (iconv(cd, nullptr, nullptr, &outPtr, &outLeft) == static_cast<std::size_t>(-1)) {
    return std::nullopt;
  }
  out.append(chunk.data(), static_cast<std::size_t>(outPtr - chunk.data()));
  return out;
}

}  // namespace

EncodingConverter::EncodingConverter(std::string_view encoding) {
  const std::string s = squeezed(encoding);
  if (s.empty() || s == "UTF8") {
    identity_ = true;
    return;
  }
  const std::string name = iconvName(encoding);
  toEngine_ = openIconv(name, "UTF-8");
  fromEngine_ = openIconv("UTF-8", name);
}

EncodingConverter::~EncodingConverter() {
  // Each handle is tested by itself, since one direction may have opened and the other not.
  if (toEngine_ != nullptr) iconv_close(static_cast<iconv_t>(toEngine_));
  if (fromEngine_ != nullptr) iconv_close(static_cast<iconv_t>(fromEngine_));
}

std::optional<std::string> EncodingConverter::toEngine(std::string_view utf8) const {
  if (identity_) return std::string(utf8);
  if (!valid()) return std::nullopt;
  return convert(toEngine_, utf8);
}

std::optional<std::string> EncodingConverter::fromEngine(std::string_view text) const {
  if (identity_) return std::string(text);
  if (!valid()) return std::nullopt;
  return convert(fromEngine_, text);
}

}  // namespace quill::words
