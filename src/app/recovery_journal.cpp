// The recovery journal: its file, and putting its texts into the story.
//
// Journal file (little-endian), beside the story as NAME.jnl:
//
// | offset | size | field                                                              |
// |--------|------|--------------------------------------------------------------------|
// |   0    |  8   | "QMJRNL\r\n"                                                       |
// |   8    |  2   | version: 1                                                         |
// |  10    |  2   | number of texts n (0 to 1000)                                      |
// |  12    |      | n texts, one after the other:                                      |
// |        |  2   |   kind: 1 answer, 2 follow-up reply, 3 point                       |
// |        |  2   |   question: 1 to 72 (a point: its list question)                   |
// |        |  2   |   first qualifier (answers, replies; else 0)                       |
// |        |  2   |   second qualifier (answers, replies; else 0)                      |
// |        |  2   |   follow-up number (replies: 1 to 32766; else 0)                   |
// |        |  4   |   point ID (points; else 0)                                        |
// |        |  4   |   length a of the question as shown, then its a bytes              |
// |        |  4   |   length t of the text, then its t bytes (1 to 65535)              |
// |  end   |  4   | CRC-32 (IEEE) of every byte before it                              |
//
// Invariants the reader checks: the magic and version, every length inside the file, the
// fields' ranges, and the CRC; the file ends right after the CRC. Anything else is no journal.
// The file is only ever replaced whole (a temporary file renamed over it), so a crash leaves
// the old journal or the new one.
#include "app/recovery_journal.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "base/notice_numbers.h"
#include "db/story_operations.h"
#include "db/story_records.h"
#include "questions/catalogue.h"
#include "questions/placeholders.h"
#include "questions/session.h"

namespace quill {
namespace {

constexpr char kMagic[8] = {'Q', 'M', 'J', 'R', 'N', 'L', '\r', '\n'};
constexpr std::uint16_t kVersion = 1;
constexpr std::size_t kMaxTexts = 1000;
constexpr std::size_t kMaxTextBytes = 0xFFFF;

std::uint32_t crc32(std::span<const unsigned char> bytes) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  std::uint32_t crc = 0xFFFFFFFFu;
  for (const unsigned char b : bytes) crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

void put16(std::vector<unsigned char>& out, std::uint16_t v) {
  out.push_back(static_cast<unsigned char>(v));
  out.push_back(static_cast<unsigned char>(v >> 8));
}
void put32(std::vector<unsigned char>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
void putText(std::vector<unsigned char>& out, const std::string& text) {
  put32(out, static_cast<std::uint32_t>(text.size()));
  out.insert(out.end(), text.begin(), text.end());
}

// Reads the journal's fields in order; any read past the end spoils the whole reading.
class Reader {
 public:
  explicit Reader(std::span<const unsigned char> bytes) : bytes_(bytes) {}
  bool ok() const { return ok_; }
  std::size_t left() const { return bytes_.size() - at_; }
  std::uint32_t get(int size) {
    if (!ok_ || left() < std::size_t(size)) {
      ok_ = false;
      return 0;
    }
    std::uint32_t v = 0;
    for (int i = 0; i < size; ++i) v |= std::uint32_t(bytes_[at_ + std::size_t(i)]) << (8 * i);
    at_ += std::size_t(size);
    return v;
  }
  std::string text(std::size_t limit) {
    const std::uint32_t n = get(4);
    if (!ok_ || n > limit || n > left()) {
      ok_ = false;
      return {};
    }
    std::string s(reinterpret_cast<const char*>(bytes_.data() + at_), n);
    at_ += n;
    return s;
  }

 private:
  std::span<const unsigned char> bytes_;
  std::size_t at_ = 0;
  bool ok_ = true;
};

bool plausible(const UnsavedText& t) {
  if (!questions::isQuestionNumber(t.question) || t.text.empty()) return false;
  switch (t.kind) {
    case UnsavedText::Kind::Answer:
      return t.followUp == 0 && t.pointId == 0;
    case UnsavedText::Kind::FollowUpReply:
      return t.followUp >= 1 && t.followUp < 32767 && t.pointId == 0;
    case UnsavedText::Kind::Point:
      return questions::isListQuestion(t.question) && t.pointId != 0 && t.followUp == 0;
  }
  return false;
}

// What the story holds where `t` would go; nullopt when it holds nothing there.
std::optional<std::string> storedText(db::DatabaseSet& set, const UnsavedText& t) {
  switch (t.kind) {
    case UnsavedText::Kind::Answer: {
      db::QuestionAnswerRecord answer(set);
      answer.question = t.question;
      answer.firstId = t.firstId;
      answer.secondId = t.secondId;
      if (answer.read() != db::kDone) return std::nullopt;
      return answer.text;
    }
    case UnsavedText::Kind::FollowUpReply: {
      db::FollowUpRecord reply(set);
      reply.question = t.question;
      reply.firstId = t.firstId;
      reply.secondId = t.secondId;
      reply.followUp = t.followUp;
      if (reply.read() != db::kDone) return std::nullopt;
      return reply.reply;
    }
    case UnsavedText::Kind::Point: {
      db::PointRecord point(set);
      point.pointId = t.pointId;
      if (point.read() != db::kDone) return std::nullopt;
      return point.text;
    }
  }
  return std::nullopt;
}

// The window a recovered answer goes through: it holds the text, shows nothing.
class RecoveryView final : public questions::QuestionView {
 public:
  void setTitle(std::string_view) override {}
  void setQuestionText(std::string_view) override {}
  std::string answerText() const override { return answer; }
  void setAnswerText(std::string_view text) override { answer = text; }
  void showEntries(const std::vector<questions::ListEntry>&, int) override {}
  void setListMode(bool) override {}
  void setHelpContext(int) override {}
  void setModified(bool) override {}
  void commitEntryEditors() override {}
  void closeEntryEditors() override {}
  std::string answer;
};

bool storeAnswerOrReply(questions::QuestionContext& ctx, const UnsavedText& t) {
  RecoveryView view;
  questions::QuestionSession session(ctx, view);
  if (!session.showAnswerOf(t.question, t.firstId, t.secondId)) return false;
  if (t.kind == UnsavedText::Kind::FollowUpReply) session.showFollowUpAsked(t.followUp, t.asked);
  view.answer = t.text;
  session.markModified();
  return session.saveAnswer();
}

bool storePoint(questions::QuestionContext& ctx, const UnsavedText& t) {
  // A point whose editor was never saved has no record: its list never named it, and there
  // is no place to put its text back.
  if (!storedText(ctx.databases, t)) return false;
  if (db::writePointText(ctx.databases, t.pointId, t.text) != db::kDone) return false;
  const bool character = questions::isCharacterListQuestion(t.question);
  questions::logToDialog(ctx.databases, {(character ? "Character: " : "Plot point: ") + t.text});
  ctx.notices.notify(notice::AnswerChangedToo, t.question);
  return true;
}

}  // namespace

std::string journalPath(const std::string& storyPath) {
  const std::size_t slash = storyPath.find_last_of('/');
  const std::size_t dot = storyPath.find_last_of('.');
  const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  return (hasExtension ? storyPath.substr(0, dot) : storyPath) + ".jnl";
}

std::vector<unsigned char> encodeJournal(std::span<const UnsavedText> texts) {
  std::vector<unsigned char> out(std::begin(kMagic), std::end(kMagic));
  put16(out, kVersion);
  put16(out, static_cast<std::uint16_t>(texts.size()));
  for (const UnsavedText& t : texts) {
    put16(out, static_cast<std::uint16_t>(t.kind));
    put16(out, static_cast<std::uint16_t>(t.question));
    put16(out, static_cast<std::uint16_t>(t.firstId));
    put16(out, static_cast<std::uint16_t>(t.secondId));
    put16(out, static_cast<std::uint16_t>(t.followUp));
    put32(out, t.pointId);
    putText(out, t.asked);
    putText(out, t.text);
  }
  put32(out, crc32(out));
  return out;
}

std::optional<std::vector<UnsavedText>> decodeJournal(std::span<const unsigned char> bytes) {
  if (bytes.size() < sizeof kMagic + 8 || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
    return std::nullopt;
  const std::span<const unsigned char> body = bytes.first(bytes.size() - 4);
  Reader crc(bytes.last(4));
  if (crc.get(4) != crc32(body)) return std::nullopt;
  Reader in(body.subspan(sizeof kMagic));
  if (in.get(2) != kVersion) return std::nullopt;
  const std::size_t count = in.get(2);
  if (count > kMaxTexts) return std::nullopt;
  std::vector<UnsavedText> texts;
  for (std::size_t i = 0; i < count && in.ok(); ++i) {
    UnsavedText t;
    t.kind = static_cast<UnsavedText::Kind>(in.get(2));
    t.question = static_cast<std::int16_t>(in.get(2));
    t.firstId = static_cast<std::int16_t>(in.get(2));
    t.secondId = static_cast<std::int16_t>(in.get(2));
    t.followUp = static_cast<std::int16_t>(in.get(2));
    t.pointId = in.get(4);
    t.asked = in.text(kMaxTextBytes);
    t.text = in.text(kMaxTextBytes);
    if (!in.ok() || !plausible(t)) return std::nullopt;
    texts.push_back(std::move(t));
  }
  if (!in.ok() || in.left() != 0) return std::nullopt;
  return texts;
}

bool writeJournal(const std::string& path, std::span<const UnsavedText> texts) {
  if (texts.empty()) return removeJournal(path);
  const std::vector<unsigned char> bytes = encodeJournal(texts);
  const std::string temporary = path + ".tmp";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += std::size_t(n);
  }
  const bool written = done == bytes.size() && ::fsync(fd) == 0;
  if (::close(fd) != 0 || !written || std::rename(temporary.c_str(), path.c_str()) != 0) {
    (void)std::remove(temporary.c_str());
    return false;
  }
  // The rename itself reaches the disk with the directory.
  const std::size_t slash = path.find_last_of('/');
  const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  if (const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dfd >= 0) {
    (void)::fsync(dfd);
    (void)::close(dfd);
  }
  return true;
}

std::optional<std::vector<UnsavedText>> readJournal(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return std::nullopt;
  std::vector<unsigned char> bytes;
  unsigned char buffer[8192];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
    bytes.insert(bytes.end(), buffer, buffer + n);
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) return std::nullopt;
  return decodeJournal(bytes);
}

bool removeJournal(const std::string& path) {
  return std::remove(path.c_str()) == 0 || errno == ENOENT;
}

std::vector<UnsavedText> textsToRecover(questions::QuestionContext& ctx,
                                        std::span<const UnsavedText> journal) {
  std::vector<UnsavedText> wanted;
  for (const UnsavedText& t : journal) {
    const std::optional<std::string> stored = storedText(ctx.databases, t);
    if (stored && *stored == t.text) continue;
    wanted.push_back(t);
  }
  return wanted;
}

std::string describeUnsaved(const UnsavedText& t) {
  std::string name = std::string(questions::questionTitle(t.question));
  switch (t.kind) {
    case UnsavedText::Kind::Answer:
      break;
    case UnsavedText::Kind::FollowUpReply:
      name += " (follow-up " + std::to_string(t.followUp) + ")";
      break;
    case UnsavedText::Kind::Point:
      name += questions::isCharacterListQuestion(t.question) ? " (name)" : " (plot point)";
      break;
  }
  return name;
}

std::vector<UnsavedText> storeRecovered(questions::QuestionContext& ctx,
                                        std::span<const UnsavedText> texts) {
  std::vector<UnsavedText> left;
  for (const UnsavedText& t : texts) {
    const bool stored =
        t.kind == UnsavedText::Kind::Point ? storePoint(ctx, t) : storeAnswerOrReply(ctx, t);
    if (!stored) left.push_back(t);
  }
  return left;
}

}  // namespace quill
