// Reading and formatting the free-memory figure.
#include "accessories/free_memory.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace quill {
namespace {

// The largest figure that still fits six places; memoryText changes to a larger unit above it.
constexpr std::uint64_t kSixPlaces = 999'999;
// The file is a few kilobytes; anything past this is not meminfo.
constexpr std::size_t kMaxRead = 64 * 1024;

}  // namespace

// Goes line by line so that the key counts only at the start of a line. The first matching line
// decides the result, even when its number cannot be read.
std::optional<std::uint64_t> availableKilobytes(std::string_view meminfo) {
  constexpr std::string_view kKey = "MemAvailable:";
  std::size_t at = 0;
  while (at < meminfo.size()) {
    std::size_t end = meminfo.find('\n', at);
    if (end == std::string_view::npos) end = meminfo.size();
    std::string_view line = meminfo.substr(at, end - at);
    // For a last line without a newline this passes the end of the text, which ends the loop.
    at = end + 1;
    if (!line.starts_with(kKey)) continue;
    line.remove_prefix(kKey.size());
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    std::uint64_t value = 0;
    // from_chars skips no blanks itself, hence the loop above; it stops at the first character
    // after the digits, so a unit behind the number does no harm. A number too large for 64 bits
    // gives none.
    const auto result = std::from_chars(line.data(), line.data() + line.size(), value);
    if (result.ec != std::errc() || result.ptr == line.data()) return std::nullopt;
    return value;
  }
  return std::nullopt;
}

std::optional<std::uint64_t> readAvailableKilobytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text(kMaxRead, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // A file shorter than the buffer sets the fail and end-of-file bits on a normal read, so only
  // bad() signals an error here and gcount() gives the real length.
  if (in.bad()) return std::nullopt;
  text.resize(static_cast<std::size_t>(in.gcount()));
  return availableKilobytes(text);
}

std::string memoryText(std::optional<std::uint64_t> kilobytes) {
  if (!kilobytes) return "     No heap";
  constexpr char kUnits[] = {'K', 'M', 'G', 'T'};
  std::uint64_t value = *kilobytes;
  std::size_t unit = 0;
  // 1000000 kilobytes is one too many for six places and becomes 976M. Terabytes are the last
  // unit, so the value is not divided further there.
  while (value > kSixPlaces && unit + 1 < sizeof kUnits) {
    value /= 1024;
    ++unit;
  }
  char text[40];
  std::snprintf(text, sizeof text, "%*llu%c", static_cast<int>(kMemoryTextWidth - 1),
                static_cast<unsigned long long>(value), kUnits[unit]);
  return text;
}

}  // namespace quill
