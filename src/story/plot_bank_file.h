// The plot bank: a plain text file of plot ideas (NAME.pbk) shared between stories, which the
// writer may also edit in any other editor. Reading it never changes it; it is written only
// when saved with changes, through a temporary file renamed over it, so a failed save leaves
// the file as it was.
#pragma once

#include <string>
#include <string_view>

#include "db/file_io.h"
#include "story/outcome.h"

namespace quill::story {

// "Can't open existing plot bank '<path>'"
std::string plotBankOpenMessage(const std::string& path);
// The text with CR LF and lone CR as line feeds.
std::string withLineFeeds(std::string_view text);

inline constexpr const char* kNoPlotBankMessage = "No plot bank is open. Open or create one first.";

class PlotBankFile {
 public:
  // fs outlives the bank.
  explicit PlotBankFile(db::FileSystem& fs) : fs_(fs) {}

  bool isOpen() const { return !path_.empty(); }
  // The open bank's path; "" when none is open.
  const std::string& path() const { return path_; }
  // The bank's text with '\n' line ends (a file whose every line ends in CR LF is shown with
  // plain line ends and written back with CR LF; any other file keeps its bytes).
  const std::string& text() const { return text_; }
  bool modified() const { return modified_; }

  // Opens the existing bank at path. The open bank is saved first; when that fails nothing
  // changes. A missing or unreadable file gives plotBankOpenMessage and the open bank stays
  // open; the file is only read.
  Outcome openExisting(const std::string& path);
  // Starts a new, empty bank at path and writes it, so that it can be opened later. Refused
  // when the file exists. The open bank is saved first.
  Outcome openNew(const std::string& path);
  // Writes the text when modified. On failure the bank stays modified and says why.
  Outcome save();
  // Writes the text under newPath (refused when that file exists) and goes on with it there.
  Outcome saveAs(const std::string& newPath);
  // Saves when modified, then forgets the bank; on a failed save the bank stays open.
  Outcome close();

  // The editor's text after the writer changed it ('\n', CR LF or CR line ends).
  void setText(std::string_view text);
  // Adds text on a line of its own at the end of the bank: paragraph markers (255) dropped,
  // CR LF and CR taken as line ends, trailing white space cut. Nothing is added for an empty
  // text. False when no bank is open.
  bool append(std::string_view text);

 private:
  Outcome write(const std::string& path);
  // Saves the open bank before another takes its place.
  Outcome leave();

  db::FileSystem& fs_;
  std::string path_;
  std::string text_;
  bool crlf_ = false;
  bool modified_ = false;
};

}  // namespace quill::story
