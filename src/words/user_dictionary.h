// The writer's own words (setting UserDictionaryFile, default "quill3.usr"): a plain UTF-8
// list, one word a line, kept sorted. Every change is written through a temporary file
// renamed over the list, so a failed write leaves the list as it was stored.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quill::words {

class UserDictionary {
 public:
  // A dictionary that is not open: words() is empty and every change is refused.
  UserDictionary() = default;

  // Opens the list at `path`, creating an empty one when there is no file. On failure the
  // dictionary stays closed and `error` says why: "Error creating user dictionary." or
  // "Error opening user dictionary.". Lines are trimmed of blanks and CR; empty lines
  // and repeats are dropped.
  static UserDictionary open(const std::string& path, std::string& error);

  bool isOpen() const { return open_; }
  const std::string& path() const { return path_; }

  // The words, sorted without regard to case.
  const std::vector<std::string>& words() const { return words_; }

  // True when `word` is in the list (exact spelling).
  bool contains(std::string_view word) const;

  // What add() and remove() did.
  enum class Change {
    Done,       // the list changed and was written
    Unchanged,  // already there (add) or not there (remove): nothing written
    Failed,     // the file could not be written: the list is as it was stored
    NotOpen,    // the dictionary is not open
  };

  // Adds `word` and writes the list.
  [[nodiscard]] Change add(std::string_view word);
  // Removes `word` and writes the list.
  [[nodiscard]] Change remove(std::string_view word);

 private:
  // Writes `words` to the file; true when the whole list is on disk under its name.
  bool write(const std::vector<std::string>& words) const;

  std::string path_;
  std::vector<std::string> words_;
  bool open_ = false;
};

}  // namespace quill::words
