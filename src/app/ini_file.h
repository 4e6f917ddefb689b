// A small reader and writer of INI files ([Section] headers and key=value lines). Sections
// and keys compare without regard to case; unknown or broken lines are kept as they are.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quill {

class IniFile {
 public:
  // Files larger than this are not read (treated as unreadable) and never overwritten.
  static constexpr std::size_t kMaxFileSize = 4 * 1024 * 1024;

  // An empty document (as for a missing file).
  IniFile() = default;

  // Reads `path`. A missing or unreadable file gives an empty document with exists() false.
  static IniFile load(const std::string& path);

  // Parses text (LF or CR LF line ends, any bytes).
  static IniFile parse(std::string_view text);

  // True when load found and read the file.
  bool exists() const { return exists_; }

  // The raw value of the first `key` in a `section` (case-insensitive), blanks around it
  // trimmed and cut at the first NUL byte; nullopt when section or key is missing.
  std::optional<std::string> rawValue(std::string_view section, std::string_view key) const;

  // The value as a decimal long narrowed to 16 bits; `fallback` when the key is missing.
  std::int16_t readInteger(std::string_view section, std::string_view key,
                           std::int16_t fallback) const;

  // The value with surrounding double quotes removed, or, unquoted, cut at the first ';' and
  // stripped of trailing blanks; then cut to `maxLength` bytes (never inside a UTF-8
  // character). `fallback` when the key is missing.
  std::string readString(std::string_view section, std::string_view key, std::string_view fallback,
                         std::size_t maxLength) const;

  // Replaces the key's line, adds the key at the end of its section, or adds the section.
  // A value with line breaks or NUL bytes is cut before the first of them.
  void writeString(std::string_view section, std::string_view key, std::string_view value);

  // The document as text, lines ending as they were read (new lines in the file's style).
  std::string text() const;

  // Writes the document to `path` through a temporary file renamed over it. False on any
  // failure (the old file, if any, is left untouched).
  [[nodiscard]] bool save(const std::string& path) const;

 private:
  struct Line {
    std::string text;  // without the line end
  };
  // Index of the line holding `key` in `section`, or -1; `sectionEnd` gets the line index
  // after the last line of the first matching section (-1 when there is none).
  int findKey(std::string_view section, std::string_view key, int* sectionEnd) const;

  std::vector<Line> lines_;
  bool crlf_ = false;
  bool finalNewline_ = true;
  bool exists_ = false;
};

// The three operations of the configuration store, each on the file at `path` (last
// argument, as the callers are used to). writeIniString returns false when the file could
// not be written; the caller keeps its values in memory.
std::int16_t readIniInteger(std::string_view section, std::string_view key, std::int16_t fallback,
                            const std::string& path);
std::string readIniString(std::string_view section, std::string_view key, std::string_view fallback,
                          std::size_t maxLength, const std::string& path);
[[nodiscard]] bool writeIniString(std::string_view section, std::string_view key,
                                  std::string_view value, const std::string& path);

}  // namespace quill
