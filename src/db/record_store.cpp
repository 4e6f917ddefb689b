// The keyed record store: database slots, the dialog file, the key list dump, and the record
// operations of DataRecord.
//
// Write order: the record's bytes reach the data file (written and flushed) before the index
// changes, so an index entry never points at bytes that were not written. On success the
// files end up exactly as when the old entry is removed, the new one inserted and the data
// written in that order.
#include "db/record_store.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace quill::db {

// Stores records in two files: an index that maps each key to an offset and length, and a data
// file with the bytes; an optional dialog file collects log text. DatabaseSet opens, logs to and
// closes numbered slots, whose indexes share one cache. DataRecord builds a key, looks it up in
// its slot's index, then reads the bytes through a RecordReader or writes them from a vector. The
// length travels inside the entry's key field, in bytes 100 and 101, low byte first, so it must be
// set after the key text.
std::uint16_t entryLength(const IndexEntry& e) {
  return static_cast<std::uint16_t>(e.key[100] | e.key[101] << 8);
}

void setEntryLength(IndexEntry& e, std::uint16_t length) {
  e.key[100] = static_cast<unsigned char>(length);
  e.key[101] = static_cast<unsigned char>(length >> 8);
}

std::string StoryDatabase::sibling(std::string_view ext) const {
  return directory_ + baseName_ + std::string(ext);
}

std::string timeStamp(std::time_t when) {
  static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::tm tm{};
  localtime_r(&when, &tm);
  char buf[64];
  // The text ends with its own line feed, so a caller that adds a line end gets an empty line
  // after the stamp.
  std::snprintf(buf, sizeof buf, "%.3s %.3s %2d %02d:%02d:%02d %d\n", kDays[tm.tm_wday % 7],
                kMonths[tm.tm_mon % 12], tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
                tm.tm_year + 1900);
  return buf;
}

// On for any non-empty value except exactly "0"; "00" therefore counts as on.
bool diagnosticsRequestedByEnvironment() {
  const char* v = std::getenv("QUILL3_DIAGNOSTICS");
  return v && *v && std::strcmp(v, "0") != 0;
}

namespace {

// Text-mode output: every line feed is stored as carriage return and line feed.
std::string textMode(const char* bytes, std::size_t n) {
  std::string out;
  out.reserve(n + n / 16 + 2);
  for (std::size_t i = 0; i < n; ++i) {
    // An existing carriage return is not recognised, so "\r\n" is stored as the three bytes 0D 0D
    // 0A.
    if (bytes[i] == '\n') out.push_back('\r');
    out.push_back(bytes[i]);
  }
  return out;
}

std::string vformat(const char* format, std::va_list args) {
  std::va_list copy;
  // Formatting uses up an argument list. The first attempt works on a copy so that args is still
  // fresh for the second one.
  va_copy(copy, args);
  char small[512];
  int n = std::vsnprintf(small, sizeof small, format, copy);
  va_end(copy);
  if (n < 0) return std::string();
  // The returned count leaves out the terminator, so 511 characters fit the small buffer and 512
  // need the second pass.
  if (static_cast<std::size_t>(n) < sizeof small)
    return std::string(small, static_cast<std::size_t>(n));
  std::string out(static_cast<std::size_t>(n) + 1, '\0');
  std::vsnprintf(out.data(), out.size(), format, args);
  out.resize(static_cast<std::size_t>(n));
  return out;
}

}  // namespace

DatabaseSet::DatabaseSet(FileSystem& fs, const Clock& clock) : fs_(fs), clock_(clock) {}

DatabaseSet::~DatabaseSet() {
  for (int i = 0; i < kDatabaseSlots; ++i) {
    if (slots_[i].open_) close(i, false);
  }
}

// A number out of range yields a freshly reset scratch database that is not open, so callers need
// only test isOpen and never index outside the array.
StoryDatabase& DatabaseSet::slot(int number) {
  if (number < 0 || number >= kDatabaseSlots) {
    scratch_ = StoryDatabase();
    return scratch_;
  }
  return slots_[number];
}

bool DatabaseSet::isOpen(int number) const {
  return number >= 0 && number < kDatabaseSlots && slots_[number].open_;
}

int DatabaseSet::create(int number, const std::string& path, bool withDialog) {
  return openFiles(number, path, withDialog, false, true);
}

int DatabaseSet::open(int number, const std::string& path, bool withDialog, bool readOnly) {
  return openFiles(number, path, withDialog, readOnly, false);
}

int DatabaseSet::openFiles(int number, const std::string& path, bool withDialog, bool readOnly,
                           bool creating) {
  const int indexFailure = creating ? kIndexNotCreated : kIndexNotOpened;
  if (number < 0 || number >= kDatabaseSlots) return indexFailure;
  // The slot's old database is closed before the new path is checked, so a refused path still
  // leaves the slot closed.
  if (slots_[number].open_) close(number, false);
  StoryDatabase& db = slots_[number];
  db = StoryDatabase();
  // Paths are never cut: one that is too long, or names a directory, is refused.
  if (path.empty() || path.size() > kMaxPathLength || path.back() == '/') return indexFailure;
  db.path_ = path;
  db.directory_ = directoryOf(path);
  std::string name = path.substr(db.directory_.size());
  // Only the last dot splits the name: "tale.v2.idx" has the base name "tale.v2", and its data
  // file is "tale.v2.dat".
  auto dot = name.rfind('.');
  db.baseName_ = dot == std::string::npos ? name : name.substr(0, dot);
  db.extension_ = dot == std::string::npos ? std::string() : name.substr(dot);
  db.readOnly_ = readOnly;

  db.index_ = std::make_unique<IndexFile>(cache_);
  int r =
      creating ? db.index_->create(fs_, path, false) : db.index_->open(fs_, path, false, readOnly);
  if (r != kIndexDone) {
    db = StoryDatabase();
    return indexFailure;
  }
  db.dataPath_ = creating ? db.sibling(".dat") : resolveCaseInsensitive(fs_, db.sibling(".dat"));
  db.data_ = fs_.open(db.dataPath_, creating ? OpenMode::kCreate : OpenMode::kReadWrite);
  // Even a read-only open tries read-write first and falls back here. The data handle may thus be
  // writable, and what keeps a read-only database unchanged is the readOnly_ test in writeRecord
  // and remove.
  if (!db.data_ && readOnly && !creating) db.data_ = fs_.open(db.dataPath_, OpenMode::kReadOnly);
  if (!db.data_) {
    (void)db.index_->close();
    // Each failure closes what was opened so far and resets the slot, so no half-open database
    // remains.
    db = StoryDatabase();
    return kDataNotOpened;
  }
  if (withDialog) {
    db.dialogPath_ =
        creating ? db.sibling(".dlg") : resolveCaseInsensitive(fs_, db.sibling(".dlg"));
    // Append mode applies even when creating, so an existing dialog file is continued while the
    // data file starts empty.
    db.dialog_ = fs_.open(db.dialogPath_, OpenMode::kAppend);
    if (!db.dialog_) {
      (void)db.index_->close();
      (void)db.data_->close();
      db = StoryDatabase();
      return kDialogNotOpened;
    }
  }
  // This must be set before the opening line is logged, since vlog refuses a slot that is not
  // open.
  db.open_ = true;
  if (withDialog) {
    // A read-only database logs nothing, its opening line included.
    (void)log(number, "Dialog File Opened on: %s\r\n", timeStamp(clock_.now()).c_str());
  }
  return kDone;
}

int DatabaseSet::close(int number, bool makeBackup) {
  if (number < 0 || number >= kDatabaseSlots || !slots_[number].open_) return 1;
  StoryDatabase& db = slots_[number];
  if (db.index_) (void)db.index_->close();
  if (db.data_) (void)db.data_->close();
  if (db.dialog_) (void)db.dialog_->close();
  // The path and the backup decision are saved before the reset wipes them. The hook then runs
  // with the files closed and the slot free.
  std::string path = db.path_;
  bool backup = makeBackup && !db.readOnly_;
  db = StoryDatabase();
  if (backup && backupHook_) (void)backupHook_(path);
  return 1;
}

// Flushes after each message. A short write counts as a failure, measured against the translated
// text, which can be longer than n.
int DatabaseSet::writeDialog(StoryDatabase& db, const char* bytes, std::size_t n) {
  std::string text = textMode(bytes, n);
  if (db.dialog_->write(text.data(), text.size()) != static_cast<std::int64_t>(text.size()))
    return kDataPositionFailed;
  return db.dialog_->flush() ? kDone : kDataPositionFailed;
}

int DatabaseSet::log(int number, const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  int r = vlog(number, format, args);
  va_end(args);
  return r;
}

int DatabaseSet::vlog(int number, const char* format, std::va_list args) {
  if (!isOpen(number)) return kDatabaseNotOpen;
  StoryDatabase& db = slots_[number];
  if (db.readOnly_) return kDatabaseReadOnly;
  // Without a dialog file, logging succeeds and does nothing, so callers need not know whether one
  // was requested. The read-only test comes first and is reported as an error.
  if (!db.dialog_) return kDone;
  std::string text = vformat(format, args);
  return writeDialog(db, text.data(), text.size());
}

int DatabaseSet::logBytes(int number, const void* bytes, std::size_t size, std::size_t count) {
  if (!isOpen(number)) return -1;
  StoryDatabase& db = slots_[number];
  if (db.readOnly_) return kDatabaseReadOnly;
  if (!db.dialog_) return -1;
  const char* p = static_cast<const char*>(bytes);
  std::size_t written = 0;
  // Works like fwrite: the result is the number of whole items written. Items are translated one
  // by one so that an item cut short is not counted.
  for (; written < count; ++written) {
    std::string text = textMode(p + written * size, size);
    if (db.dialog_->write(text.data(), text.size()) != static_cast<std::int64_t>(text.size()))
      break;
  }
  (void)db.dialog_->flush();
  return static_cast<int>(written);
}

int DatabaseSet::dumpKeyList(bool append) {
  if (!diagnostics_ || !isOpen(kStoryDb)) return 1;
  StoryDatabase& db = slots_[kStoryDb];
  auto out = fs_.open(db.sibling(".dmp"), append ? OpenMode::kAppend : OpenMode::kCreate);
  if (!out) return 1;
  const char* kStars = "**********************************\r\n";
  std::string text =
      std::string("\r\n") + kStars + "Key list at: " + timeStamp(clock_.now()) + "\r\n" + kStars;
  IndexEntry e;
  char line[200];
  for (int r = db.index_->first(e); r == kIndexDone; r = db.index_->next(e)) {
    std::string key(e.keyText().substr(0, kMaxKeyLength + 1));
    // The offset goes through an unsigned 32-bit type first. Otherwise one with its top bit set
    // would be sign-extended where long has 64 bits and print 16 digits instead of 8.
    std::snprintf(line, sizeof line, "%s:\tsize = %04X;\tloc: %08lX\r\n", key.c_str(),
                  static_cast<unsigned>(entryLength(e)),
                  static_cast<unsigned long>(static_cast<std::uint32_t>(e.record)));
    text += line;
  }
  text += kStars;
  std::string stored = textMode(text.data(), text.size());
  bool ok = out->write(stored.data(), stored.size()) == static_cast<std::int64_t>(stored.size());
  // The call stands before ok so that flush, and close below, still run after an earlier failure.
  ok = out->flush() && ok;
  ok = out->close() && ok;
  return ok ? kDone : kDataPositionFailed;
}

RecordReader::RecordReader(File& data, std::int64_t offset, std::size_t lengthHint)
    : data_(data), pos_(offset), hint_(lengthHint) {}

// Grows the buffer, which starts at the record's offset, to at least need bytes. The hint makes
// the first call fetch the whole record at once and is not an upper limit: with a hint of 10,
// reading 2 bytes loads 10, and a later need of 14 loads 4 more from offset + 10. After a short
// read the buffer shrinks to what arrived.
bool RecordReader::fill(std::size_t need) {
  std::size_t have = buffer_.size();
  std::size_t want = need > hint_ ? need : hint_;
  buffer_.resize(want);
  std::int64_t got = -1;
  if (data_.seek(pos_ + static_cast<std::int64_t>(have)))
    got = data_.read(buffer_.data() + have, want - have);
  buffer_.resize(have + static_cast<std::size_t>(got > 0 ? got : 0));
  return buffer_.size() >= need;
}

bool RecordReader::read(void* out, std::size_t n) {
  // A failed read leaves used_ where it was, so nothing is consumed and a smaller read can still
  // succeed.
  if (used_ + n > buffer_.size() && !fill(used_ + n)) return false;
  if (n) std::memcpy(out, buffer_.data() + used_, n);
  used_ += n;
  return true;
}

bool RecordReader::readU16(std::uint16_t& v) {
  unsigned char b[2];
  if (!read(b, 2)) return false;
  v = static_cast<std::uint16_t>(b[0] | b[1] << 8);
  return true;
}

bool RecordReader::readI16(std::int16_t& v) {
  std::uint16_t u = 0;
  if (!readU16(u)) return false;
  // The same 16 bits are taken as signed: the bytes FE FF give 65534, then -2.
  v = static_cast<std::int16_t>(u);
  return true;
}

bool RecordReader::readU32(std::uint32_t& v) {
  unsigned char b[4];
  if (!read(b, 4)) return false;
  v = static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
      static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
  return true;
}

// Failure to allocate the text is turned into a result code, distinct from the one for missing
// bytes. The text is left empty in both cases.
int RecordReader::readText(std::size_t n, std::string& out) {
  try {
    out.resize(n);
  } catch (const std::bad_alloc&) {
    out.clear();
    return kNoMemoryForText;
  }
  if (!read(out.data(), n)) {
    out.clear();
    return kShortTextRead;
  }
  return kDone;
}

void putU16(std::vector<unsigned char>& out, std::uint16_t v) {
  out.push_back(static_cast<unsigned char>(v));
  out.push_back(static_cast<unsigned char>(v >> 8));
}

// Low byte first, as readU32 expects: 0x01020304 is stored as 04 03 02 01.
void putU32(std::vector<unsigned char>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

void putBytes(std::vector<unsigned char>& out, const void* bytes, std::size_t n) {
  const auto* p = static_cast<const unsigned char*>(bytes);
  out.insert(out.end(), p, p + n);
}

DataRecord::DataRecord(DatabaseSet& set, int database, int fullKeyLevel)
    : set_(&set), database_(database), fullKeyLevel_(fullKeyLevel) {}

void DataRecord::formatKey(const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  // Text too long for the key buffer is cut here, with the terminator kept.
  std::vsnprintf(keyText_.data(), keyText_.size(), format, args);
  va_end(args);
  copyKeyToEntry();
}

// The entry's key field takes the key text; the record length kept after it stays.
void DataRecord::copyKeyToEntry() {
  // The length lies in the same key array that setKey writes, so it is taken out first and put
  // back afterwards.
  std::uint16_t length = entryLength(entry_);
  entry_.setKey(keyText_.data());
  setEntryLength(entry_, length);
}

void DataRecord::setKeyText(std::string_view text) {
  std::size_t n = text.size() < kMaxKeyLength ? text.size() : kMaxKeyLength;
  // Clearing the whole buffer first removes the tail of a longer earlier key and leaves the new
  // text terminated.
  keyText_.fill(0);
  std::memcpy(keyText_.data(), text.data(), n);
  copyKeyToEntry();
}

int DataRecord::prefixMatches(std::size_t n) const {
  // strncmp semantics over the found key, which need not be terminated within its field.
  std::string_view found = foundKey(), mine = keyText();
  for (std::size_t i = 0; i < n; ++i) {
    char a = i < mine.size() ? mine[i] : '\0', b = i < found.size() ? found[i] : '\0';
    if (a != b) return 0;
    // Both keys ended together before n characters, which counts as a match. With "S12" against
    // "S123", n = 3 matches, while n = 4 compares the end of one with '3' and fails.
    if (a == '\0') return 1;
  }
  return 1;
}

int DataRecord::wholeMatches() const { return foundKey() == keyText() ? 1 : 0; }

StoryDatabase* DataRecord::openSlot() {
  StoryDatabase& db = set_->slot(database_);
  return db.isOpen() ? &db : nullptr;
}

// At the full key level only an exact hit counts. At other levels locate may stop on a later
// entry, and matchesKey decides whether that entry still belongs to the wanted group. The lookup
// uses a copy, so a failed find leaves entry_ holding the key just built.
int DataRecord::seek(int level) {
  buildKey(level);
  StoryDatabase* db = openSlot();
  int found = 0;
  if (db) {
    IndexEntry e = entry_;
    if (level == fullKeyLevel_) {
      if (db->index_->find(e) == kIndexDone) {
        entry_ = e;
        found = 1;
      }
    } else {
      int r = db->index_->locate(e);
      if (r == kIndexDone || r == kIndexNotFound) {
        entry_ = e;
        found = matchesKey();
      }
    }
  }
  if (found) decodeKey();
  notFound_ = !found;
  return found;
}

int DataRecord::seekNext(int level) {
  StoryDatabase* db = openSlot();
  int found = 0;
  if (db) {
    // When the current record was removed meanwhile, locate lands on the record after it,
    // so an iteration that removes as it goes still moves on.
    IndexEntry e = entry_;
    IndexFile& index = *db->index_;
    int r = index.cursorOn(e) ? kIndexDone : index.locate(e);
    // Only an exact position needs the step forward. When locate reports kIndexNotFound it already
    // stands on the following entry, and another step would skip that one.
    if (r == kIndexDone) r = index.next(e);
    if (r == kIndexDone || r == kIndexNotFound) {
      entry_ = e;
      // The key is not rebuilt here, because entry_ must still hold the last key found as the
      // place to continue from.
      setCurrentLevel(level);
      found = matchesKey();
    }
  }
  if (found) decodeKey();
  notFound_ = !found;
  return found;
}

int DataRecord::read() {
  StoryDatabase* db = openSlot();
  if (!db) return kDatabaseNotOpen;
  buildKey(fullKeyLevel_);
  IndexEntry e = entry_;
  int r = db->index_->find(e);
  if (r == kIndexFailed) return kDataPositionFailed;
  if (r != kIndexDone) return kNoSuchRecord;
  entry_ = e;
  // Offsets use all 32 bits: a stored -2147483648 means 2147483648. Widening without the unsigned
  // step would give a negative position.
  auto offset = static_cast<std::int64_t>(static_cast<std::uint32_t>(e.record));
  if (!db->data_->seek(offset)) return kDataPositionFailed;
  // The old contents are dropped only after the lookup and the seek succeed, so a missing record
  // leaves the object's data as it was.
  clearData();
  RecordReader in(*db->data_, offset, entryLength(e));
  return readData(in);
}

int DataRecord::add() { return writeRecord(true); }

int DataRecord::update() { return writeRecord(false); }

// add (replacing) and update share one path: bytes first, then the index, then its flush.
int DataRecord::writeRecord(bool replacing) {
  StoryDatabase* db = openSlot();
  if (!db) return kDatabaseNotOpen;
  if (db->readOnly_) return kDatabaseReadOnly;
  buildKey(fullKeyLevel_);
  IndexFile& index = *db->index_;
  File& data = *db->data_;

  std::vector<unsigned char> bytes;
  bytes.reserve(dataSize());
  // The record is encoded fully in memory first, so an encoding error returns before either file
  // is touched.
  if (int w = writeData(bytes); w != kDone) return w;
  // The entry keeps the length in 16 bits; a longer record cannot be described.
  if (bytes.size() > 0xFFFF) return kIndexRefused;

  IndexEntry old = entry_;
  int found = index.find(old);
  if (found == kIndexFailed) return kDataPositionFailed;
  if (!replacing && found != kIndexDone) return kNoSuchRecord;

  std::int64_t end = data.size();
  if (end < 0) return kDataPositionFailed;
  // Only an update whose new bytes fit the old length is rewritten in place: 40 bytes replaced by
  // 30 keep their offset, while 41 go to the end of the file. An add appends even when the key
  // exists. The old length is meaningful here because an update without a found entry has already
  // returned.
  bool inPlace = !replacing && entryLength(old) >= bytes.size();
  std::int64_t offset = inPlace ? static_cast<std::uint32_t>(old.record) : end;
  // The end of the record must also fit in 32 bits, since the index entry keeps the offset in that
  // width.
  if (offset + static_cast<std::int64_t>(bytes.size()) > 0xFFFFFFFFLL) return kDataPositionFailed;

  // Keep the bytes an in-place rewrite covers, to put them back if the write fails.
  std::vector<unsigned char> previous;
  if (inPlace && !bytes.empty()) {
    previous.resize(bytes.size());
    // If the old bytes cannot be read in full, the copy is emptied so that the failure path below
    // does not write back a partial one.
    if (!readAt(data, offset, previous.data(), previous.size())) previous.clear();
  }
  // An empty record has nothing to write, so only the seek and the flush are tested.
  bool written =
      (bytes.empty() ? data.seek(offset) : writeAt(data, offset, bytes.data(), bytes.size())) &&
      data.flush();
  if (!written) {
    // A failed rewrite gets its old bytes back, and a failed append is cut off at the former end.
    // The index has not changed yet, so the old entry still describes the old record.
    if (!previous.empty()) {
      (void)writeAt(data, offset, previous.data(), previous.size());
      (void)data.flush();
    } else if (!inPlace) {
      (void)data.truncate(end);
    }
    return kDataPositionFailed;
  }

  if (found == kIndexDone) {
    // The old entry goes before the new one with the same key is inserted. After an append the old
    // bytes stay in the data file with no entry pointing to them.
    int r = index.remove(old);
    if (r != kIndexDone) return replacing ? kDataPositionFailed : kIndexNotRemoved;
  }
  IndexEntry fresh;
  fresh.setKey(keyText());
  setEntryLength(fresh, static_cast<std::uint16_t>(bytes.size()));
  fresh.record = static_cast<std::int32_t>(static_cast<std::uint32_t>(offset));
  int r = index.insert(fresh);
  // This result is reported as kIndexRefused for add and update alike; for other failures the code
  // depends on the operation.
  if (r == kIndexNotFound) return kIndexRefused;
  if (r != kIndexDone) return replacing ? kDataPositionFailed : kIndexRefused;
  if (index.flush() != kIndexDone) return kDataPositionFailed;
  // Taken over only after the flush, so entry_ does not describe a record whose index change
  // failed.
  entry_ = fresh;
  return kDone;
}

// Removes only the index entry; the record's bytes stay in the data file and the file does not
// shrink. entry_ keeps the removed key, which lets a following seekNext find its place again.
int DataRecord::remove() {
  StoryDatabase* db = openSlot();
  if (!db) return kDatabaseNotOpen;
  if (db->readOnly_) return kDatabaseReadOnly;
  buildKey(fullKeyLevel_);
  IndexEntry e = entry_;
  int r = db->index_->find(e);
  if (r == kIndexFailed) return kIndexNotRemoved;
  if (r != kIndexDone) return kNoSuchRecord;
  if (db->index_->remove(e) != kIndexDone) return kIndexNotRemoved;
  if (db->index_->flush() != kIndexDone) return kIndexNotRemoved;
  clearData();
  return kDone;
}

}  // namespace quill::db
