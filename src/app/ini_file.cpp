// INI files as a list of lines, so that a write changes one line and leaves comments, odd
// lines and the order of everything else as the writer left them.
#include "app/ini_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/no_case_strings.h"

namespace quill {
namespace {

// Parses INI text into lines, looks keys up by scanning those lines, and writes a change back by
// replacing or inserting lines. Loading runs through readWholeFile and parse; findKey is the one
// scan behind both reading and writing, so both agree on which line holds a key. Saving renders
// the lines with text() into a temporary file that is renamed over the target. The free functions
// at the end load the file anew on each call, so nothing is cached between them.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view trim(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

bool sameName(std::string_view a, std::string_view b) { return compareNoCase(a, b) == 0; }

// The section name of a "[Name]" line, or nullopt for any other line.
std::optional<std::string_view> sectionName(std::string_view line) {
  line = trim(line);
  if (line.size() < 2 || line.front() != '[') return std::nullopt;
  // The first ']' ends the name and the rest of the line is ignored, so "[Main] ; note" yields
  // "Main".
  const auto close = line.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  return trim(line.substr(1, close - 1));
}

// Splits a "key=value" line; false for comments and lines without '='.
bool splitEntry(std::string_view line, std::string_view* key, std::string_view* value) {
  const std::string_view trimmed = trim(line);
  if (trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '#') return false;
  // Only the first '=' splits, so "path=a=b" gives the value "a=b".
  const auto eq = trimmed.find('=');
  if (eq == std::string_view::npos) return false;
  *key = trim(trimmed.substr(0, eq));
  *value = trim(trimmed.substr(eq + 1));
  // "key=" is an entry with an empty value, but "=5" is none.
  return !key->empty();
}

// Cuts at the first byte that would break the line structure or a C string.
std::string_view oneLine(std::string_view value) {
  // The explicit length 3 is needed to include the NUL, where a plain literal would end.
  const auto stop = value.find_first_of(std::string_view("\r\n\0", 3));
  return stop == std::string_view::npos ? value : value.substr(0, stop);
}

// Cuts `text` to at most `maxLength` bytes without splitting a UTF-8 character.
std::string cutTo(std::string_view text, std::size_t maxLength) {
  if (text.size() <= maxLength) return std::string(text);
  // text[end] is the first byte dropped. While it is a continuation byte the cut moves back: "aé"
  // is 3 bytes, and a limit of 2 leaves "a".
  std::size_t end = maxLength;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return std::string(text.substr(0, end));
}

bool readWholeFile(const std::string& path, std::string* text) {
  // O_NONBLOCK keeps the open from hanging on a FIFO without a writer; the S_ISREG test then turns
  // it away.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat info {};
  bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
            static_cast<std::size_t>(info.st_size) <= IniFile::kMaxFileSize;
  if (ok) {
    text->clear();
    char buffer[8192];
    for (;;) {
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        ok = false;
        break;
      }
      if (n == 0) break;
      text->append(buffer, static_cast<std::size_t>(n));
      // Checked again because the file can grow after fstat.
      if (text->size() > IniFile::kMaxFileSize) {
        ok = false;
        break;
      }
    }
  }
  ::close(fd);
  return ok;
}

bool writeAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0 && errno == EINTR) continue;
    // Zero counts as failure, so the loop cannot spin without progress.
    if (n <= 0) return false;
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

IniFile IniFile::parse(std::string_view text) {
  IniFile file;
  file.finalNewline_ = text.empty() || text.back() == '\n';
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    const bool last = end == std::string_view::npos;
    if (last) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') {
      line.remove_suffix(1);
      // One CRLF line is enough to make text() end every line with CRLF.
      file.crlf_ = true;
    }
    file.lines_.push_back(Line{std::string(line)});
    // After an unterminated last line this is size + 1, which also ends the loop. "a\n" gives one
    // line, not a second empty one.
    start = end + 1;
  }
  return file;
}

IniFile IniFile::load(const std::string& path) {
  std::string text;
  if (!readWholeFile(path, &text)) return IniFile();
  IniFile file = parse(text);
  file.exists_ = true;
  return file;
}

// Returns the index of the first matching entry in any section of that name, or -1. The insertion
// point in `sectionEnd` always belongs to the first such section, and is -1 if there is none.
int IniFile::findKey(std::string_view section, std::string_view key, int* sectionEnd) const {
  int found = -1;
  int firstEnd = -1;  // after the last non-blank line of the first matching section
  int matching = 0;   // matching sections seen so far
  bool inSection = false;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const std::string_view line = lines_[i].text;
    const int next = static_cast<int>(i) + 1;
    if (auto name = sectionName(line)) {
      inSection = sameName(*name, section);
      if (inSection && ++matching == 1) firstEnd = next;
      continue;
    }
    if (!inSection) continue;
    // Blank lines do not move the end: for "[A]", "x=1", "", "[B]" it is 2, so a new key lands
    // before the blank line.
    if (matching == 1 && !trim(line).empty()) firstEnd = next;
    std::string_view k, v;
    if (found < 0 && splitEntry(line, &k, &v) && sameName(k, key)) found = static_cast<int>(i);
  }
  if (sectionEnd != nullptr) *sectionEnd = firstEnd;
  return found;
}

std::optional<std::string> IniFile::rawValue(std::string_view section, std::string_view key) const {
  const int index = findKey(section, key, nullptr);
  if (index < 0) return std::nullopt;
  std::string_view k, v;
  splitEntry(lines_[static_cast<std::size_t>(index)].text, &k, &v);
  const auto nul = v.find('\0');
  // Trimmed again because blanks before the NUL have now become trailing ones.
  if (nul != std::string_view::npos) v = trim(v.substr(0, nul));
  return std::string(v);
}

std::int16_t IniFile::readInteger(std::string_view section, std::string_view key,
                                  std::int16_t fallback) const {
  const auto value = rawValue(section, key);
  // The fallback covers a missing key only; a value without leading digits, such as "abc", reads
  // as 0.
  if (!value) return fallback;
  // strtol saturates at the long range; the narrowing to 16 bits keeps the low bits.
  const long number = std::strtol(value->c_str(), nullptr, 10);
  // 70000 comes back as 4464 (70000 - 65536), and 40000 as -25536.
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(number));
}

std::string IniFile::readString(std::string_view section, std::string_view key,
                                std::string_view fallback, std::size_t maxLength) const {
  const auto value = rawValue(section, key);
  if (!value) return cutTo(fallback, maxLength);
  std::string_view text = *value;
  // Quotes protect semicolons: "a;b" in quotes stays whole, while unquoted it gives "a". The size
  // test keeps a lone quote from counting as a pair.
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
    text = text.substr(1, text.size() - 2);
  } else {
    const auto semicolon = text.find(';');
    if (semicolon != std::string_view::npos) text = text.substr(0, semicolon);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  }
  return cutTo(text, maxLength);
}

void IniFile::writeString(std::string_view section, std::string_view key, std::string_view value) {
  value = oneLine(value);
  int sectionEnd = -1;
  const int index = findKey(section, key, &sectionEnd);
  std::string entry(key);
  entry += '=';
  entry += value;
  if (index >= 0) {
    // The whole line is replaced, including the key's old spelling and any comment after the
    // value.
    lines_[static_cast<std::size_t>(index)].text = entry;
    return;
  }
  if (sectionEnd >= 0) {
    lines_.insert(lines_.begin() + sectionEnd, Line{entry});
    return;
  }
  // Sets the new section off with a blank line, unless the file is empty or already ends in one.
  if (!lines_.empty() && !trim(lines_.back().text).empty()) lines_.push_back(Line{""});
  std::string header = "[";
  header += section;
  header += ']';
  lines_.push_back(Line{header});
  lines_.push_back(Line{entry});
  finalNewline_ = true;
}

std::string IniFile::text() const {
  const std::string_view end = crlf_ ? "\r\n" : "\n";
  std::string out;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    out += lines_[i].text;
    if (i + 1 < lines_.size() || finalNewline_) out += end;
  }
  return out;
}

bool IniFile::save(const std::string& path) const {
  // A file too large to read is not replaced by the little of it that is known.
  // A file the user made read-only stays as it is, although the folder would allow a rename.
  // A symbolic link is followed so that the link itself survives.
  std::string target = path;
  // realpath gives null for a file that does not exist yet; the path is then used as it stands.
  if (char* real = ::realpath(path.c_str(), nullptr)) {
    target = real;
    std::free(real);
  }
  struct stat info {};
  mode_t mode = 0644;
  if (::stat(target.c_str(), &info) == 0) {
    if (!S_ISREG(info.st_mode) || static_cast<std::size_t>(info.st_size) > kMaxFileSize ||
        ::access(target.c_str(), W_OK) != 0) {
      return false;
    }
    mode = info.st_mode & 07777;
  }
  // The temporary file sits in the target's folder, so the rename stays within one file system and
  // replaces the file in one step.
  std::string temp = target + ".XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return false;
  // mkstemp creates the file with mode 0600, hence the fchmod. The fsync comes before the rename
  // so that the name does not point to unwritten data after a crash.
  const bool written = ::fchmod(fd, mode) == 0 && writeAll(fd, text()) && ::fsync(fd) == 0;
  // A separate statement, so the descriptor is closed even when writing failed.
  const bool closed = ::close(fd) == 0;
  if (!written || !closed || std::rename(temp.c_str(), target.c_str()) != 0) {
    ::unlink(temp.c_str());
    return false;
  }
  return true;
}

std::int16_t readIniInteger(std::string_view section, std::string_view key, std::int16_t fallback,
                            const std::string& path) {
  return IniFile::load(path).readInteger(section, key, fallback);
}

std::string readIniString(std::string_view section, std::string_view key, std::string_view fallback,
                          std::size_t maxLength, const std::string& path) {
  return IniFile::load(path).readString(section, key, fallback, maxLength);
}

bool writeIniString(std::string_view section, std::string_view key, std::string_view value,
                    const std::string& path) {
  IniFile file = IniFile::load(path);
  // A missing file may be created, but one that could not be loaded must not be replaced by a
  // single entry.
  if (!file.exists() && ::access(path.c_str(), F_OK) == 0) return false;  // there but unreadable
  file.writeString(section, key, value);
  return file.save(path);
}

}  // namespace quill
