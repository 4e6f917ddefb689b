// Reading and writing the plot bank's text file.
#include "story/plot_bank_file.h"

#include <memory>

#include "questions/placeholders.h"

namespace quill::story {

// Holds the plot bank's text in memory and moves it to and from disk. Opening reads the whole file
// and notes in crlf_ whether it uses CR LF throughout; edits change text_ and raise modified_;
// write restores the noted line ends and replaces the file through a temporary one. openExisting,
// openNew and close save pending changes first, and a failure at any step leaves the open bank in
// use.
std::string withLineFeeds(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r') {
      out += text[i];
      continue;
    }
    out += '\n';
    // Skips the LF of a pair, so "a\r\nb\rc" becomes "a\nb\nc" without an extra blank line.
    if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
  }
  return out;
}

namespace {

// True when the text has line ends and every one is CR LF.
bool allCrLf(std::string_view bytes) {
  // Stays false for a text without line ends. One bare LF or CR also gives false, since writing
  // such a file back with CR LF throughout would alter it.
  bool any = false;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n') {
      if (i == 0 || bytes[i - 1] != '\r') return false;
      any = true;
    } else if (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n')) {
      return false;
    }
  }
  return any;
}

// The whole file, or false when it cannot be opened or read whole.
bool readAll(db::FileSystem& fs, const std::string& path, std::string& out) {
  std::unique_ptr<db::File> file = fs.open(path, db::OpenMode::kReadOnly);
  if (!file) return false;
  const std::int64_t size = file->size();
  if (size < 0) return false;
  out.assign(static_cast<std::size_t>(size), '\0');
  // An empty file has nothing to read, so it succeeds without calling readAt.
  return out.empty() || db::readAt(*file, 0, out.data(), out.size());
}

}  // namespace

std::string plotBankOpenMessage(const std::string& path) {
  return "Can't open existing plot bank '" + path + "'";
}

Outcome PlotBankFile::leave() {
  if (!isOpen()) return Outcome::done();
  return save();
}

Outcome PlotBankFile::openExisting(const std::string& path) {
  // Saving first also matters when path is the bank already open: the read below then finds the
  // latest text.
  if (Outcome left = leave(); !left.ok) return left;
  const std::string found = db::resolveCaseInsensitive(fs_, path);
  std::string bytes;
  if (!readAll(fs_, found, bytes)) return Outcome::failed(plotBankOpenMessage(path));
  crlf_ = allCrLf(bytes);
  text_ = crlf_ ? withLineFeeds(bytes) : std::move(bytes);
  path_ = found;
  modified_ = false;
  return Outcome::done();
}

Outcome PlotBankFile::openNew(const std::string& path) {
  // Checked ahead of leave, so a refused name does not cause a save.
  if (fs_.exists(db::resolveCaseInsensitive(fs_, path))) {
    return Outcome::failed(fileExistsMessage(path));
  }
  if (Outcome left = leave(); !left.ok) return left;
  // write takes its text and line ends from the members, so these are reset for the new file and
  // put back if writing fails; path_ still names the old bank until then.
  const std::string previousText = text_;
  const bool previousCrlf = crlf_;
  text_.clear();
  crlf_ = false;
  if (Outcome written = write(path); !written.ok) {
    text_ = previousText;
    crlf_ = previousCrlf;
    return written;
  }
  path_ = path;
  modified_ = false;
  return Outcome::done();
}

Outcome PlotBankFile::save() {
  if (!isOpen() || !modified_) return Outcome::done();
  if (Outcome written = write(path_); !written.ok) return written;
  modified_ = false;
  return Outcome::done();
}

Outcome PlotBankFile::saveAs(const std::string& newPath) {
  if (!isOpen()) return Outcome::failed(kNoPlotBankMessage);
  if (fs_.exists(db::resolveCaseInsensitive(fs_, newPath))) {
    return Outcome::failed(fileExistsMessage(newPath));
  }
  // Written even when unmodified, because the new file does not exist yet. The old file keeps its
  // last saved text.
  if (Outcome written = write(newPath); !written.ok) return written;
  path_ = newPath;
  modified_ = false;
  return Outcome::done();
}

Outcome PlotBankFile::close() {
  if (Outcome saved = save(); !saved.ok) return saved;
  path_.clear();
  text_.clear();
  crlf_ = false;
  modified_ = false;
  return Outcome::done();
}

void PlotBankFile::setText(std::string_view text) {
  std::string plain = withLineFeeds(text);
  // Compared after conversion, so an editor that returns "a\r\nb" for a held "a\nb" leaves the
  // bank unmodified.
  if (plain == text_) return;
  text_ = std::move(plain);
  modified_ = true;
}

bool PlotBankFile::append(std::string_view text) {
  if (!isOpen()) return false;
  std::string addition = withLineFeeds(text);
  questions::removeParagraphMarkers(addition);
  questions::trimTrailingSpace(addition);
  if (addition.empty()) return true;
  // Adding "B" to "A" gives "A\nB"; an empty bank or one ending in a line feed gets no extra line
  // end.
  if (!text_.empty() && text_.back() != '\n') text_ += '\n';
  text_ += addition;
  modified_ = true;
  return true;
}

Outcome PlotBankFile::write(const std::string& path) {
  std::string bytes;
  if (crlf_) {
    for (char c : text_) {
      // While crlf_ is set text_ holds no CR, so a line feed becomes exactly one CR LF.
      if (c == '\n') bytes += '\r';
      bytes += c;
    }
  } else {
    bytes = text_;
  }
  const std::string temporary = path + ".~quill";
  std::unique_ptr<db::File> file = fs_.open(temporary, db::OpenMode::kCreate);
  bool ok = file != nullptr;
  if (ok && !bytes.empty()) ok = db::writeAt(*file, 0, bytes.data(), bytes.size());
  if (ok) ok = file->flush();
  // Closed even after a failed write, and before the rename. A failed close counts as a failed
  // save, since the data may not have reached the file.
  if (file && !file->close()) ok = false;
  if (ok) ok = fs_.rename(temporary, path);
  if (!ok) {
    // The bank file itself is untouched; a temporary copy left behind is only clutter.
    (void)fs_.remove(temporary);
    return Outcome::failed("The plot bank could not be saved as '" + path + "'.");
  }
  return Outcome::done();
}

}  // namespace quill::story
