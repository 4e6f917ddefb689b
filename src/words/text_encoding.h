// Conversion between the program's UTF-8 and the character set an engine's word list is
// written in (a Hunspell dictionary's SET, a MyThes file's first line).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quill::words {

class EncodingConverter {
 public:
  // A converter between UTF-8 and `encoding` (an iconv name; "" or any spelling of UTF-8
  // means no conversion). Hunspell's "ISO8859-1" spellings are understood too. valid() is
  // false when the system cannot convert to or from it.
  explicit EncodingConverter(std::string_view encoding);
  ~EncodingConverter();
  EncodingConverter(const EncodingConverter&) = delete;
  EncodingConverter& operator=(const EncodingConverter&) = delete;

  bool valid() const { return identity_ || (toEngine_ != nullptr && fromEngine_ != nullptr); }

  // UTF-8 text in the engine's set; nullopt when a character has no place there or the
  // text is not valid UTF-8.
  std::optional<std::string> toEngine(std::string_view utf8) const;
  // The engine's text as UTF-8; nullopt when it is not valid in the engine's set.
  std::optional<std::string> fromEngine(std::string_view text) const;

 private:
  bool identity_ = false;
  void* toEngine_ = nullptr;    // iconv_t
  void* fromEngine_ = nullptr;  // iconv_t
};

}  // namespace quill::words
