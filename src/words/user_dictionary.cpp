// UserDictionary: reading, sorting and the all-or-nothing rewrite of the word list.
#include "words/user_dictionary.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace quill::words {
namespace {

// Keeps a sorted word list in memory in step with its file. open() loads and sorts the list, or
// creates an empty file. add() and remove() change a copy, pass it to write(), and make it the
// current list only once write() succeeds, so memory still matches the stored file after a
// failure. write() fills a temporary file and renames it over the target.
bool lessNoCase(const std::string& a, const std::string& b) {
  const auto lower = [](unsigned char c) { return std::tolower(c); };
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const int x = lower(static_cast<unsigned char>(a[i]));
    const int y = lower(static_cast<unsigned char>(b[i]));
    if (x != y) return x < y;
  }
  // When one word begins the other, the shorter comes first: "cat" before "cats".
  if (a.size() != b.size()) return a.size() < b.size();
  // Words that differ only in case fall back to byte order, "Polish" before "polish", so only
  // identical words count as equal.
  return a < b;
}

std::string trimmed(std::string_view line) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v'; };
  while (!line.empty() && blank(line.front())) line.remove_prefix(1);
  while (!line.empty() && blank(line.back())) line.remove_suffix(1);
  return std::string(line);
}

// Writes all of `text` to `fd`; false on any failure or short write.
bool writeAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    // A signal interrupted the call before anything was written, so it is simply repeated.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Sorts words without regard to case, ties in byte order, and drops exact repeats.
void sortWords(std::vector<std::string>& words) {
  std::sort(words.begin(), words.end(), lessNoCase);
  // unique drops only neighbouring repeats, so it depends on the sort having put identical words
  // side by side.
  words.erase(std::unique(words.begin(), words.end()), words.end());
}

}  // namespace

UserDictionary UserDictionary::open(const std::string& path, std::string& error) {
  UserDictionary dictionary;
  dictionary.path_ = path;
  error.clear();
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    // A set ec means the path could not be examined, so no file is created on a guess; otherwise
    // writing an empty list creates it.
    if (ec || !dictionary.write({})) {
      error = "Error creating user dictionary.";
      return dictionary;
    }
    dictionary.open_ = true;
    return dictionary;
  }
  std::ifstream in(path, std::ios::binary);
  // The stream alone does not settle it, since opening a directory for reading can succeed on
  // Linux.
  if (!in || std::filesystem::is_directory(path, ec)) {
    error = "Error opening user dictionary.";
    return dictionary;
  }
  std::string line;
  while (std::getline(in, line)) {
    std::string word = trimmed(line);
    if (!word.empty()) dictionary.words_.push_back(std::move(word));
  }
  // Reaching the end of the file sets eof and fail but not bad, so this catches real read errors.
  // The words read so far are dropped to keep a closed dictionary empty.
  if (in.bad()) {
    error = "Error opening user dictionary.";
    dictionary.words_.clear();
    return dictionary;
  }
  sortWords(dictionary.words_);
  dictionary.open_ = true;
  return dictionary;
}

bool UserDictionary::contains(std::string_view word) const {
  // Compares exact bytes, so "paris" is not found when only "Paris" is listed.
  return std::find(words_.begin(), words_.end(), word) != words_.end();
}

UserDictionary::Change UserDictionary::add(std::string_view word) {
  if (!open_) return Change::NotOpen;
  if (contains(word)) return Change::Unchanged;
  std::vector<std::string> next = words_;
  next.emplace_back(word);
  sortWords(next);
  if (!write(next)) return Change::Failed;
  words_ = std::move(next);
  return Change::Done;
}

UserDictionary::Change UserDictionary::remove(std::string_view word) {
  if (!open_) return Change::NotOpen;
  if (!contains(word)) return Change::Unchanged;
  std::vector<std::string> next;
  for (const std::string& w : words_) {
    if (w != word) next.push_back(w);
  }
  if (!write(next)) return Change::Failed;
  words_ = std::move(next);
  return Change::Done;
}

bool UserDictionary::write(const std::vector<std::string>& words) const {
  std::string text;
  for (const std::string& w : words) text += w + "\n";
  // A list reached through a symbolic link is written where the link points, so the link
  // stays a link.
  std::error_code ec;
  std::string target = path_;
  if (std::filesystem::is_symlink(path_, ec)) {
    const auto resolved = std::filesystem::weakly_canonical(path_, ec);
    if (!ec) target = resolved.string();
  }
  // The temporary file sits in the target's own folder because rename cannot cross file systems.
  std::string temp = target + ".XXXXXX";
  // mkstemp replaces the X's in place, so temp holds the real name afterwards.
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return false;
  // The data is forced to disk before the rename, or a crash could leave the list's name on
  // incomplete content.
  bool ok = writeAll(fd, text) && ::fsync(fd) == 0;
  // close() stands first so that it runs even when writing failed.
  ok = (::close(fd) == 0) && ok;
  // The new list keeps the old one's permissions; a new file gets the usual 0644 less umask.
  struct stat old {};
  if (ok && ::stat(target.c_str(), &old) == 0) {
    ::chmod(temp.c_str(), old.st_mode & 07777);
  } else if (ok) {
    // The umask can only be read by setting it, so it is set to 0 and put back at once. With 022,
    // 0666 becomes 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::chmod(temp.c_str(), 0666 & ~mask);
  }
  if (ok) ok = std::rename(temp.c_str(), target.c_str()) == 0;
  // Also covers a failed rename, so no temporary file is left beside the list.
  if (!ok) ::unlink(temp.c_str());
  return ok;
}

}  // namespace quill::words
