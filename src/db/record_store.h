// The keyed record store: numbered database slots, each an index file mapping keys to
// (offset, length) in a data file, with an optional dialog file (the story's text log), and
// DataRecord, the base of every stored record kind.
//
// Index entry use: record position = the record's offset in the data file (u32); key field
// bytes 0..99 = the key (at most 99 characters, NUL, zero padded), bytes 100..101 = the
// record length (u16, entry bytes 108 and 109). The data file has no header and no framing.
#pragma once

#include <array>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/ports.h"
#include "db/bplus_index.h"
#include "db/file_io.h"

namespace quill::db {

// Result codes of the store (16-bit values in the story's callers).
inline constexpr int kDone = 0;
inline constexpr int kIndexNotCreated = 1;
inline constexpr int kIndexNotOpened = 2;
inline constexpr int kDialogNotOpened = 4;
inline constexpr int kDataNotOpened = 5;
inline constexpr int kDataPositionFailed = 6;  // also: a data or index transfer failed
inline constexpr int kShortTextRead = 11;
inline constexpr int kNoMemoryForText = 14;
inline constexpr int kIndexRefused = 15;
inline constexpr int kNoSuchRecord = 16;
inline constexpr int kIndexNotRemoved = 17;
inline constexpr int kDatabaseNotOpen = 21;
inline constexpr int kDatabaseReadOnly = 22;

inline constexpr int kDatabaseSlots = 5;
inline constexpr int kStoryDb = 0;  // the open story
inline constexpr int kBankDb = 1;   // a character bank
inline constexpr int kMaxKeyLength = 99;
inline constexpr std::size_t kMaxPathLength = 4095;  // longer paths are refused, never cut

// The record length kept in an entry's key field.
std::uint16_t entryLength(const IndexEntry& e);
void setEntryLength(IndexEntry& e, std::uint16_t length);

// One database slot: its files and the parts of its index path.
class StoryDatabase {
 public:
  bool isOpen() const { return open_; }
  bool readOnly() const { return readOnly_; }
  bool hasDialog() const { return dialog_ != nullptr; }
  const std::string& path() const { return path_; }
  const std::string& directory() const { return directory_; }  // with its final '/'
  const std::string& baseName() const { return baseName_; }
  const std::string& extension() const { return extension_; }  // with its dot
  // directory + base name + ext (ext with its dot): the slot's sibling files.
  std::string sibling(std::string_view ext) const;
  // The paths actually used for the data and dialog files while open.
  const std::string& dataPath() const { return dataPath_; }
  const std::string& dialogPath() const { return dialogPath_; }
  IndexFile* index() { return index_.get(); }
  File* data() { return data_.get(); }

 private:
  friend class DatabaseSet;
  friend class DataRecord;
  bool open_ = false;
  bool readOnly_ = false;
  std::string path_, directory_, baseName_, extension_, dataPath_, dialogPath_;
  std::unique_ptr<IndexFile> index_;
  std::unique_ptr<File> data_;
  std::unique_ptr<File> dialog_;
};

// The five database slots with the block cache their indexes share. One per process (built
// in main), or one per test.
class DatabaseSet {
 public:
  // fs and clock must outlive the set.
  DatabaseSet(FileSystem& fs, const Clock& clock);
  ~DatabaseSet();  // closes open slots without backups
  DatabaseSet(const DatabaseSet&) = delete;
  DatabaseSet& operator=(const DatabaseSet&) = delete;

  // Creates the index at path (truncating), the data file base.dat, and when withDialog the
  // dialog file base.dlg with its opening line. 0, 1, 5 or 4; a failure leaves the slot closed.
  int create(int number, const std::string& path, bool withDialog);
  // Opens an existing database. 0, 2, 5 or 4; a failure leaves the slot closed. A read-only
  // database refuses every write (add, update, remove, log, backup) with 22.
  int open(int number, const std::string& path, bool withDialog, bool readOnly);
  // Closes the slot's files, then makes the backup when asked and writable. Always 1.
  int close(int number, bool makeBackup);
  // Appends printf-formatted text to the dialog file and flushes it; each line feed is stored
  // as CR LF. 0 (also without a dialog file), 22 read-only, 21 not open, 6 write failed.
  int log(int number, const char* format, ...) __attribute__((format(printf, 3, 4)));
  int vlog(int number, const char* format, std::va_list args);
  // Appends count items of size bytes to the dialog file, then flushes. The number of items
  // written; 22 read-only; -1 without a dialog file (or not open).
  int logBytes(int number, const void* bytes, std::size_t size, std::size_t count);
  // Makes the one-generation backup of a database's files once they are closed (the story
  // file layer installs it); close(number, true) calls it with the index path.
  using BackupHook = std::function<int(const std::string& indexPath)>;
  void setBackupHook(BackupHook hook) { backupHook_ = std::move(hook); }
  // Writes database 0's key list to its .dmp sibling when diagnostics are on. 0 = written,
  // 1 = switched off or not open, 6 = the dump file could not be written.
  int dumpKeyList(bool append);
  // The key-list dump switch, off unless set (main sets it from QUILL3_DIAGNOSTICS).
  void setDiagnostics(bool on) { diagnostics_ = on; }
  bool diagnostics() const { return diagnostics_; }

  // The slot of number (0..4); numbers outside give a closed scratch slot.
  StoryDatabase& slot(int number);
  bool isOpen(int number) const;
  BlockCache& cache() { return cache_; }
  FileSystem& fileSystem() { return fs_; }
  const Clock& clock() const { return clock_; }

 private:
  int openFiles(int number, const std::string& path, bool withDialog, bool readOnly, bool creating);
  int writeDialog(StoryDatabase& db, const char* bytes, std::size_t n);

  FileSystem& fs_;
  const Clock& clock_;
  BlockCache cache_;
  std::array<StoryDatabase, kDatabaseSlots> slots_;
  StoryDatabase scratch_;
  bool diagnostics_ = false;
  BackupHook backupHook_;
};

// True when the environment asks for the diagnostics switch (QUILL3_DIAGNOSTICS set to
// anything but "" or "0").
bool diagnosticsRequestedByEnvironment();

// The 24-character local time form "Wed Jun 30 21:49:08 1993" followed by a line feed.
std::string timeStamp(std::time_t when);

// Reads a record's bytes from the data file at the record's offset. Reads past the end of
// the file are short reads.
class RecordReader {
 public:
  RecordReader(File& data, std::int64_t offset, std::size_t lengthHint);
  // Exactly n bytes into out, or false (a short read).
  [[nodiscard]] bool read(void* out, std::size_t n);
  [[nodiscard]] bool readU16(std::uint16_t& v);
  [[nodiscard]] bool readI16(std::int16_t& v);
  [[nodiscard]] bool readU32(std::uint32_t& v);
  // A text of n bytes: 0, kShortTextRead or kNoMemoryForText.
  int readText(std::size_t n, std::string& out);
  // The record length the index gives.
  std::size_t lengthHint() const { return hint_; }

 private:
  bool fill(std::size_t n);
  File& data_;
  std::int64_t pos_;  // file position of buffer_[0]
  std::size_t hint_;
  std::vector<unsigned char> buffer_;
  std::size_t used_ = 0;
};

// Little-endian writers for writeData.
void putU16(std::vector<unsigned char>& out, std::uint16_t v);
void putU32(std::vector<unsigned char>& out, std::uint32_t v);
void putBytes(std::vector<unsigned char>& out, const void* bytes, std::size_t n);

// The base of every record kind: bound to one database number, builds its key from its key
// fields, writes and reads its data bytes. The caller sets the key fields, then calls the
// record operations. Copyable (a copy is bound to the same database).
class DataRecord {
 public:
  DataRecord(DatabaseSet& set, int database, int fullKeyLevel);
  virtual ~DataRecord() = default;
  DataRecord(const DataRecord&) = default;
  DataRecord& operator=(const DataRecord&) = default;

  // After a search: 1 when the entry's key matches the key text at the current level.
  virtual int matchesKey() const { return 0; }
  // Parses the entry's key into the kind's key fields.
  virtual void decodeKey() {}
  // Formats the key text from the key fields with level components, sets the current level
  // and copies the key text into the entry.
  virtual void buildKey(int level) { currentLevel_ = level; }
  // Appends the record's bytes (dataSize() of them) to out. 0, or a store code that stops
  // the write.
  virtual int writeData(std::vector<unsigned char>& out) const {
    (void)out;
    return kDone;
  }
  // Reads the record's bytes into the kind's fields: 0, 11 or 14.
  virtual int readData(RecordReader& in) {
    (void)in;
    return kDone;
  }
  virtual void clearData() {}
  virtual std::size_t dataSize() const { return 0; }

  // 1 when a record whose key matches at level exists (its key fields decoded), else 0.
  int seek(int level);
  // 1 and the next record matching at level after the current one, else 0.
  int seekNext(int level);
  // The record with the complete key: 0, 16, 6, 11 or 14 (21 when the database is closed).
  int read();
  // Writes the record under its complete key, replacing any record with that key:
  // 0, 22, 6 or 15 (21). A failed write leaves the previous record as it was.
  int add();
  // Rewrites the record with its complete key: 0, 22, 16, 6, 17 or 15 (21).
  int update();
  // Removes the record with its complete key: 0, 22, 16 or 17 (21).
  int remove();

  bool notFound() const { return notFound_; }
  int currentLevel() const { return currentLevel_; }
  int fullKeyLevel() const { return fullKeyLevel_; }
  int database() const { return database_; }
  const IndexEntry& entry() const { return entry_; }
  std::string_view keyText() const { return std::string_view(keyText_.data()); }
  DatabaseSet& databases() const { return *set_; }

 protected:
  // Formats the key text (cut at 99 characters) and copies it into the entry's key.
  void formatKey(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void setKeyText(std::string_view text);
  // The found entry's key.
  std::string_view foundKey() const { return entry_.keyText(); }
  // matchesKey helpers: the first n characters (strncmp-like), or the whole strings.
  int prefixMatches(std::size_t n) const;
  int wholeMatches() const;
  void setCurrentLevel(int level) { currentLevel_ = level; }

 private:
  StoryDatabase* openSlot();
  int writeRecord(bool replacing);
  void copyKeyToEntry();

  DatabaseSet* set_;
  int database_;
  int fullKeyLevel_;
  int currentLevel_ = 0;
  bool notFound_ = false;
  IndexEntry entry_;
  std::array<char, kMaxKeyLength + 1> keyText_{};
};

}  // namespace quill::db
