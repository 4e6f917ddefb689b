// Macro files: the record encoding and its field rules, the writer and reader over
// in-memory and failing files, and the record / play state machine.
#include "app/macro_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <random>
#include <string>
#include <vector>

#include "app/macro_recorder.h"
#include "db/faulty_file.h"
#include "db/memory_file.h"

namespace quill {
namespace {

using Bytes = db::MemoryFileSystem::Bytes;

// Shared by the round trip and the mutation test, so an event added here is covered by both. The
// values include the limits: positions 1 and 4096, the highest command 65535, and a character that
// needs more than 16 bits.
const std::vector<MacroEvent>& sampleEvents() {
  static const std::vector<MacroEvent> events = {
      MacroEvent::keyPress('H', kMacroShift),
      MacroEvent::keyPress(0xE9),     // é
      MacroEvent::keyPress(0x1F600),  // outside the basic plane
      MacroEvent::keyPress('x', kMacroCtrl | kMacroAlt),
      MacroEvent::keyPress(NamedKey::Right, kMacroCtrl),
      MacroEvent::keyPress(NamedKey::F12),
      MacroEvent::keyPress(0x0150012e),  // Ctrl+Home under the library's number
      MacroEvent::mouse(MouseAction::Press, kMouseLeft, 1, 1),
      MacroEvent::mouse(MouseAction::Move, kMouseLeft | kMouseRight, 4096, 4096, kMacroShift),
      MacroEvent::mouse(MouseAction::DoubleClick, kMouseMiddle, 80, 25),
      MacroEvent::mouse(MouseAction::WheelDown, 0, 10, 3),
      MacroEvent::commandEvent(133),
      MacroEvent::commandEvent(65535),
  };
  return events;
}

// Gives each test its own copy of the header, to change bytes in or to add records to.
Bytes header() { return Bytes(macroFileHeader().begin(), macroFileHeader().end()); }

// Adds the encoded record straight to the bytes without going through MacroWriter, so tests can
// place records before or after damaged data.
void append(Bytes& bytes, const MacroEvent& event) {
  const MacroRecordBytes record = encodeMacroEvent(event);
  bytes.insert(bytes.end(), record.begin(), record.end());
}

// The events a reader yields for the file, and why it stopped.
std::vector<MacroEvent> readAll(db::FileSystem& fs, const std::string& path, MacroStop* stop) {
  auto opened = MacroReader::open(fs, path);
  EXPECT_EQ(opened.status, MacroOpenStatus::kOpened);
  std::vector<MacroEvent> events;
  // Without a reader, stop is left untouched, which is why the callers initialize it.
  if (!opened.reader) return events;
  while (auto event = opened.reader->next()) events.push_back(*event);
  *stop = opened.reader->stopReason();
  EXPECT_FALSE(opened.reader->next());  // a stopped reader stays stopped
  return events;
}

TEST(MacroFile, HeaderIsTheTitleEofMarkerVersionAndZeros) {
  // The title fills bytes 0 to 19, then come the marker 26 and the version 2. Bytes 22 to 26 stay
  // zero from this fill.
  Bytes expected(27, 0);
  std::memcpy(expected.data(), "Quillmate Macro File", 20);
  expected[20] = 26;
  expected[21] = 2;
  EXPECT_EQ(header(), expected);
}

TEST(MacroFile, WriterAndReaderRoundTripEveryKindOfEvent) {
  db::MemoryFileSystem fs;
  auto created = MacroWriter::create(fs, "m.mac");
  ASSERT_EQ(created.status, MacroOpenStatus::kOpened);
  for (const auto& event : sampleEvents()) ASSERT_TRUE(created.writer->write(event));
  ASSERT_TRUE(created.writer->close());

  // A header of 27 bytes and 15 bytes for each of the 13 sample events make 222. Records have one
  // fixed size whatever their kind.
  EXPECT_EQ(fs.bytes("m.mac").size(), 27 + 15 * sampleEvents().size());
  const Bytes expected = header();
  EXPECT_TRUE(std::equal(expected.begin(), expected.end(), fs.bytes("m.mac").begin()));
  MacroStop stop{};
  EXPECT_EQ(readAll(fs, "m.mac", &stop), sampleEvents());
  EXPECT_EQ(stop, MacroStop::kEndOfFile);
}

// Bytes 0-1 hold the kind, 2-5 the key code, 6 the modifiers, 7 the mouse action, 8 the buttons,
// 9-10 the column, 11-12 the row and 13-14 the command. Fields that a kind does not use are zero.
// With the low byte first, 0x1F600 is stored as 00 F6 01 00 and column 300, which is 0x012C, as 2C
// 01. Files already recorded depend on these offsets.
TEST(MacroFile, RecordLayoutIsLittleEndianAtDocumentedOffsets) {
  const MacroRecordBytes key = encodeMacroEvent(MacroEvent::keyPress(0x1F600, kMacroAlt));
  EXPECT_EQ(key, (MacroRecordBytes{1, 0, 0x00, 0xF6, 0x01, 0x00, 4, 0, 0, 0, 0, 0, 0, 0, 0}));
  const MacroRecordBytes mouse =
      encodeMacroEvent(MacroEvent::mouse(MouseAction::Release, kMouseRight, 300, 2, kMacroCtrl));
  EXPECT_EQ(mouse, (MacroRecordBytes{2, 0, 0, 0, 0, 0, 2, 2, 2, 0x2C, 0x01, 2, 0, 0, 0}));
  const MacroRecordBytes command = encodeMacroEvent(MacroEvent::commandEvent(0x1234));
  EXPECT_EQ(command, (MacroRecordBytes{3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x34, 0x12}));
}

TEST(MacroFile, DecodeRefusesRecordsThatBreakAFieldRule) {
  struct Case {
    const char* what;
    MacroEvent base;
    // Changes a valid record in place so that it breaks one rule. The lambdas below capture
    // nothing, which lets them convert to this plain function pointer.
    void (*spoil)(MacroRecordBytes&);
  };
  const MacroEvent key = MacroEvent::keyPress('a');
  const MacroEvent press = MacroEvent::mouse(MouseAction::Press, kMouseLeft, 5, 5);
  const MacroEvent wheel = MacroEvent::mouse(MouseAction::WheelUp, 0, 5, 5);
  const MacroEvent command = MacroEvent::commandEvent(140);
  // Some limits take several bytes. Row bytes 01 and 10 make 0x1001 = 4097, one past the highest
  // row. Command 381 is 256 + 125, hence the 1 in byte 14. Key bytes 00 and D8 make 0xD800, the
  // first surrogate. The named keys lie above the last Unicode character, 0x10FFFF, so byte 4 is
  // 0x11 in the case that runs past them.
  const std::vector<Case> cases = {
      {"kind 0", key, [](MacroRecordBytes& b) { b[0] = 0; }},
      {"kind 4", key, [](MacroRecordBytes& b) { b[0] = 4; }},
      {"kind in high byte", key, [](MacroRecordBytes& b) { b[1] = 1; }},
      {"control character", key, [](MacroRecordBytes& b) { b[2] = 0x1F; }},
      {"delete", key, [](MacroRecordBytes& b) { b[2] = 0x7F; }},
      {"C1 control", key, [](MacroRecordBytes& b) { b[2] = 0x9B; }},
      {"surrogate", key, [](MacroRecordBytes& b) { b[2] = 0x00, b[3] = 0xD8; }},
      {"past the named keys", key, [](MacroRecordBytes& b) { b[2] = 0x1A, b[3] = 0, b[4] = 0x11; }},
      {"past the library's keys", key, [](MacroRecordBytes& b) { b[5] = 3; }},
      {"library key with a modifier", key, [](MacroRecordBytes& b) { b[5] = 1, b[6] = 2; }},
      {"unknown modifier", key, [](MacroRecordBytes& b) { b[6] = 8; }},
      {"key with a position", key, [](MacroRecordBytes& b) { b[9] = 1; }},
      {"key with a command", key, [](MacroRecordBytes& b) { b[13] = 1; }},
      {"mouse action 0", press, [](MacroRecordBytes& b) { b[7] = 0; }},
      {"mouse action 7", press, [](MacroRecordBytes& b) { b[7] = 7; }},
      {"press of two buttons", press, [](MacroRecordBytes& b) { b[8] = 3; }},
      {"press of no button", press, [](MacroRecordBytes& b) { b[8] = 0; }},
      {"unknown button", press, [](MacroRecordBytes& b) { b[8] = 8; }},
      {"wheel with a button", wheel, [](MacroRecordBytes& b) { b[8] = 1; }},
      {"column 0", press, [](MacroRecordBytes& b) { b[9] = 0; }},
      {"row past the screen", press, [](MacroRecordBytes& b) { b[11] = 0x01, b[12] = 0x10; }},
      {"mouse with a key code", press, [](MacroRecordBytes& b) { b[2] = 'a'; }},
      {"mouse with a command", press, [](MacroRecordBytes& b) { b[14] = 1; }},
      {"command 0", command, [](MacroRecordBytes& b) { b[13] = 0; }},
      {"command 381", command, [](MacroRecordBytes& b) { b[13] = 381 & 0xFF, b[14] = 1; }},
      {"command 382", command, [](MacroRecordBytes& b) { b[13] = 382 & 0xFF, b[14] = 1; }},
      {"command with modifiers", command, [](MacroRecordBytes& b) { b[6] = 1; }},
      {"command with a key code", command, [](MacroRecordBytes& b) { b[2] = 'a'; }},
  };
  for (const auto& c : cases) {
    MacroRecordBytes bytes = encodeMacroEvent(c.base);
    // The record must decode before it is spoilt; otherwise the refusal below could come from a
    // bad base event and prove nothing about the changed byte.
    ASSERT_TRUE(decodeMacroEvent(bytes)) << c.what << ": the unspoilt record";
    c.spoil(bytes);
    EXPECT_FALSE(decodeMacroEvent(bytes)) << c.what;
  }
}

TEST(MacroFile, WriterRefusesEventsThatCouldNotBePlayedBack) {
  db::MemoryFileSystem fs;
  auto created = MacroWriter::create(fs, "m.mac");
  ASSERT_TRUE(created.writer);
  EXPECT_FALSE(created.writer->write(MacroEvent::commandEvent(kRecordMacroCommand)));
  EXPECT_FALSE(created.writer->write(MacroEvent::keyPress(0x0D)));
  EXPECT_FALSE(created.writer->write(MacroEvent::mouse(MouseAction::Press, 0, 1, 1)));
  // A refused event must leave no trace, so the file still has just its 27 header bytes.
  EXPECT_EQ(fs.bytes("m.mac").size(), 27u);
}

// Each case differs from a good header in one respect; the cut one is a single byte short. A file
// that can be opened but is not a macro is kIncompatible, while one that is not there is
// kNotOpened. MacroRecorder treats the two differently.
TEST(MacroFile, ReaderRefusesFilesWithoutTheHeader) {
  const Bytes good = header();
  Bytes version3 = good;
  version3[21] = 3;
  Bytes lower = good;
  lower[0] = 'q';
  const Bytes text = {'H', 'e', 'l', 'l', 'o', '\n'};
  const Bytes cut(good.begin(), good.begin() + 26);
  const std::vector<std::pair<const char*, Bytes>> cases = {
      {"empty", {}},          {"text", text},    {"version 3", version3},
      {"letter case", lower}, {"26 bytes", cut},
  };
  for (const auto& [what, bytes] : cases) {
    db::MemoryFileSystem fs;
    fs.setBytes("m.mac", bytes);
    const auto opened = MacroReader::open(fs, "m.mac");
    EXPECT_EQ(opened.status, MacroOpenStatus::kIncompatible) << what;
    EXPECT_FALSE(opened.reader) << what;
  }
  db::MemoryFileSystem fs;
  EXPECT_EQ(MacroReader::open(fs, "missing.mac").status, MacroOpenStatus::kNotOpened);
}

TEST(MacroFile, ReaderComparesTheHeaderOnlyUpToItsFirstZeroByte) {
  db::MemoryFileSystem fs;
  Bytes bytes = header();
  // The first zero of the header is byte 22, so the comparison ends there and a change at byte 24
  // goes unnoticed. The first record is still expected at byte 27.
  bytes[24] = 'x';
  append(bytes, MacroEvent::keyPress('k'));
  fs.setBytes("m.mac", bytes);
  MacroStop stop{};
  EXPECT_EQ(readAll(fs, "m.mac", &stop), std::vector<MacroEvent>{MacroEvent::keyPress('k')});
}

TEST(MacroFile, ReaderPlaysGoodRecordsAndStopsAtTheFirstBadOne) {
  const MacroEvent a = MacroEvent::keyPress('a'), b = MacroEvent::commandEvent(133);
  struct Case {
    const char* what;
    Bytes tail;
    MacroStop stop;
  };
  MacroRecordBytes garbage;
  garbage.fill(0xA5);
  // The good record after the garbage must not be played: the reader stops for good at a bad
  // record and does not search for the next valid one.
  Bytes garbageThenGood(garbage.begin(), garbage.end());
  append(garbageThenGood, a);
  // A hand-made record of command 381 (the writer would refuse it), then a good record.
  MacroRecordBytes play381 = encodeMacroEvent(MacroEvent::commandEvent(1));
  // 381 is 0x017D, stored as 7D in byte 13 and 01 in byte 14.
  play381[13] = 381 & 0xFF, play381[14] = 381 >> 8;
  Bytes playCommand(play381.begin(), play381.end());
  append(playCommand, a);
  const std::vector<Case> cases = {
      {"garbage then a good record", garbageThenGood, MacroStop::kMalformed},
      {"a record of 381", playCommand, MacroStop::kMalformed},
      {"a short last record", Bytes(7, 0), MacroStop::kShortRecord},
      {"one byte", Bytes(1, 1), MacroStop::kShortRecord},
      {"nothing", {}, MacroStop::kEndOfFile},
  };
  for (const auto& c : cases) {
    db::MemoryFileSystem fs;
    Bytes bytes = header();
    append(bytes, a);
    append(bytes, b);
    bytes.insert(bytes.end(), c.tail.begin(), c.tail.end());
    fs.setBytes("m.mac", bytes);
    MacroStop stop{};
    // Whatever follows them, the two good records are played first; the tail decides only the
    // reason for stopping. Fewer than 15 bytes count as a short record whatever they contain, and
    // a clean end needs no bytes at all.
    EXPECT_EQ(readAll(fs, "m.mac", &stop), (std::vector<MacroEvent>{a, b})) << c.what;
    EXPECT_EQ(stop, c.stop) << c.what;
  }
}

TEST(MacroFile, MutatedRecordsYieldOnlyEventsThatEncodeBackToTheSameBytes) {
  std::mt19937 random(7);
  int accepted = 0, refused = 0;
  for (int round = 0; round < 20000; ++round) {
    // Good records with one or two bytes changed: the cases closest to the field rules.
    MacroRecordBytes bytes = encodeMacroEvent(sampleEvents()[random() % sampleEvents().size()]);
    for (int n = 1 + random() % 2; n > 0; --n)
      bytes[random() % bytes.size()] =
          random() % 7 ? std::uint8_t(random() % 8) : std::uint8_t(random());
    const auto event = decodeMacroEvent(bytes);
    if (!event) {
      ++refused;
      continue;
    }
    ++accepted;
    EXPECT_TRUE(isWellFormedMacroEvent(*event));
    // Encoding must give back every byte. A byte that decoding ignored would be lost on the way
    // and show up here.
    EXPECT_EQ(encodeMacroEvent(*event), bytes);
  }
  // Both outcomes must be frequent, or the loop would have tested only one side of the rules.
  EXPECT_GT(accepted, 1000);
  EXPECT_GT(refused, 1000);
}

// Appending first finds where playing would stop and writes from there. If it wrote at the end of
// the file instead, the new record would follow a short or bad one, and the reader would never
// reach it.
TEST(MacroFile, AppendContinuesAfterTheLastPlayableRecord) {
  const MacroEvent a = MacroEvent::keyPress('a'), b = MacroEvent::keyPress('b');
  const MacroEvent added = MacroEvent::commandEvent(134);
  MacroRecordBytes garbage;
  garbage.fill(0xFF);
  struct Case {
    const char* what;
    Bytes tail;
  };
  // The good record after the garbage cannot be played, so appending has to drop it too. If only
  // the garbage were overwritten, this second 'a' would be played after the added event.
  Bytes garbageThenGood(garbage.begin(), garbage.end());
  append(garbageThenGood, a);
  const std::vector<Case> cases = {
      {"whole records", {}},
      {"a short last record", Bytes(9, 0x01)},
      {"garbage then a good record", garbageThenGood},
  };
  for (const auto& c : cases) {
    db::MemoryFileSystem fs;
    Bytes bytes = header();
    append(bytes, a);
    append(bytes, b);
    bytes.insert(bytes.end(), c.tail.begin(), c.tail.end());
    fs.setBytes("m.mac", bytes);
    auto opened = MacroWriter::append(fs, "m.mac");
    ASSERT_EQ(opened.status, MacroOpenStatus::kOpened) << c.what;
    ASSERT_TRUE(opened.writer->write(added));
    ASSERT_TRUE(opened.writer->close());
    MacroStop stop{};
    EXPECT_EQ(readAll(fs, "m.mac", &stop), (std::vector<MacroEvent>{a, b, added})) << c.what;
    EXPECT_EQ(stop, MacroStop::kEndOfFile) << c.what;
  }
}

// An empty file holds nothing to lose, so it becomes a macro file. A file with other content is
// refused without changing a byte, and a missing one is not created.
TEST(MacroFile, AppendGivesAnEmptyFileTheHeaderAndLeavesForeignFilesAlone) {
  db::MemoryFileSystem fs;
  fs.setBytes("empty", {});
  auto opened = MacroWriter::append(fs, "empty");
  ASSERT_EQ(opened.status, MacroOpenStatus::kOpened);
  ASSERT_TRUE(opened.writer->write(MacroEvent::keyPress('e')));
  ASSERT_TRUE(opened.writer->close());
  MacroStop stop{};
  EXPECT_EQ(readAll(fs, "empty", &stop), std::vector<MacroEvent>{MacroEvent::keyPress('e')});

  const Bytes story = {'I', 'N', 'T', '.', ' ', 'H', 'A', 'R', 'B', 'O', 'U', 'R', '\n'};
  fs.setBytes("notes.txt", story);
  EXPECT_EQ(MacroWriter::append(fs, "notes.txt").status, MacroOpenStatus::kIncompatible);
  EXPECT_EQ(fs.bytes("notes.txt"), story);
  EXPECT_EQ(MacroWriter::append(fs, "missing").status, MacroOpenStatus::kNotOpened);
  EXPECT_FALSE(fs.exists("missing"));
}

TEST(MacroFile, FailedAndShortWritesAreReported) {
  // Runs once with a write that simply fails and once with one that stores part of its data.
  for (const bool partial : {false, true}) {
    db::MemoryFileSystem base;
    db::FaultyFileSystem fs(base);
    fs.inject({.op = db::FaultOp::kWrite, .pathSuffix = "", .skip = 0, .partial = partial});
    // Creating a file writes its header at once, so a fault in that first write means there is no
    // usable writer.
    EXPECT_EQ(MacroWriter::create(fs, "m.mac").status, MacroOpenStatus::kNotOpened);

    fs.clear();
    auto created = MacroWriter::create(fs, "m.mac");
    ASSERT_TRUE(created.writer);
    ASSERT_TRUE(created.writer->write(MacroEvent::keyPress('1')));
    fs.inject({.op = db::FaultOp::kWrite, .pathSuffix = "", .skip = 0, .partial = partial});
    EXPECT_FALSE(created.writer->write(MacroEvent::keyPress('2'))) << partial;
    MacroStop stop{};
    // Reads from the base file system, past the injected fault, and finds that the failed second
    // record has neither damaged the first nor become playable.
    EXPECT_EQ(readAll(base, "m.mac", &stop), std::vector<MacroEvent>{MacroEvent::keyPress('1')});
  }
}

// ---- the state machine ----

class ScriptedDialog final : public MacroFileDialog {
 public:
  // The answers to come, in order. An entry without a value stands for a cancelled dialog.
  std::deque<std::optional<std::string>> answers;
  std::vector<std::pair<std::string, std::string>> asked;  // (title, name)
  std::optional<std::string> choose(std::string_view title, std::string_view name) override {
    asked.emplace_back(title, name);
    // A dialog that the test did not script is cancelled instead of failing, though the question
    // is still noted in asked.
    if (answers.empty()) return std::nullopt;
    auto answer = answers.front();
    answers.pop_front();
    return answer;
  }
};

// Keeps the texts of errors and questions for the tests to compare and ignores information
// messages. An unscripted question is answered with Cancel, so a test that expects to overwrite or
// append has to queue its answer.
class ScriptedPrompter final : public Prompter {
 public:
  std::deque<Answer> answers;
  std::vector<std::string> errors, confirms;
  void error(std::string_view text) override { errors.emplace_back(text); }
  void info(std::string_view) override {}
  Answer confirm(std::string_view text) override {
    confirms.emplace_back(text);
    Answer a = answers.empty() ? Answer::Cancel : answers.front();
    if (!answers.empty()) answers.pop_front();
    return a;
  }
};

class MacroRecorderTest : public ::testing::Test {
 protected:
  // Records a whole macro: the same command starts and stops recording. The path must not exist
  // yet unless an answer is queued, because the overwrite question would otherwise be cancelled
  // and the first state check would fail.
  void recordInto(const std::string& path, const std::vector<MacroEvent>& events) {
    dialog.answers.push_back(path);
    recorder.recordCommand();
    ASSERT_EQ(recorder.state(), MacroState::Recording);
    for (const auto& e : events) recorder.record(e);
    recorder.recordCommand();
    ASSERT_EQ(recorder.state(), MacroState::Idle);
  }
  // Asks for events until none is left. The recorder has to return to Idle by itself then, with no
  // further command.
  std::vector<MacroEvent> play(const std::string& path) {
    dialog.answers.push_back(path);
    recorder.playCommand();
    EXPECT_EQ(recorder.state(), MacroState::Playing);
    std::vector<MacroEvent> played;
    while (auto e = recorder.nextToPlay()) played.push_back(*e);
    EXPECT_EQ(recorder.state(), MacroState::Idle);
    return played;
  }

  // The order of these members matters: fs is built on base, and the recorder takes fs, prompter
  // and dialog. Members are constructed in the order of declaration, so the recorder has to stay
  // last.
  db::MemoryFileSystem base;
  db::FaultyFileSystem fs{base};
  ScriptedPrompter prompter;
  ScriptedDialog dialog;
  MacroRecorder recorder{fs, prompter, dialog};
};

TEST_F(MacroRecorderTest, RecordsEventsButNeverTheMacroCommandsAndPlaysThemBackInOrder) {
  const MacroEvent a = MacroEvent::keyPress('a'), next = MacroEvent::commandEvent(133);
  recordInto("/m/one.mac",
             {a, MacroEvent::commandEvent(kPlayMacroCommand), next,
              MacroEvent::commandEvent(kRecordMacroCommand), MacroEvent::keyPress(0x07)});
  // Five events are offered and two are stored, which makes 27 + 30 = 57 bytes. The two macro
  // commands and the control character are left out, and recording goes on after each of them.
  EXPECT_EQ(base.bytes("/m/one.mac").size(), 27u + 2 * 15);
  EXPECT_EQ(play("/m/one.mac"), (std::vector<MacroEvent>{a, next}));
  EXPECT_FALSE(recorder.nextToPlay());
  EXPECT_TRUE(prompter.errors.empty());
  EXPECT_TRUE(prompter.confirms.empty());
}

TEST_F(MacroRecorderTest, DialogsStartOnTheRememberedFullPath) {
  EXPECT_EQ(recorder.rememberedName(), "");
  // No answer is queued, so the dialog is cancelled. The cancelled call remembers nothing: the
  // next dialog still starts with an empty name.
  recorder.playCommand();  // cancelled
  recordInto("/m/one.mac", {});
  dialog.answers.push_back(std::nullopt);
  recorder.playCommand();
  ASSERT_EQ(dialog.asked.size(), 3u);
  EXPECT_EQ(dialog.asked[0], (std::pair<std::string, std::string>{"Play Macro", ""}));
  EXPECT_EQ(dialog.asked[1], (std::pair<std::string, std::string>{"Record Macro", ""}));
  EXPECT_EQ(dialog.asked[2], (std::pair<std::string, std::string>{"Play Macro", "/m/one.mac"}));
  EXPECT_EQ(recorder.state(), MacroState::Idle);
  // Cancelling the last dialog has not cleared the name remembered from the recording.
  EXPECT_EQ(recorder.rememberedName(), "/m/one.mac");
}

TEST_F(MacroRecorderTest, ExistingFileAsksToOverwrite) {
  const MacroEvent oldEvent = MacroEvent::keyPress('o'), newEvent = MacroEvent::keyPress('n');
  struct Case {
    Answer answer;
    std::vector<MacroEvent> played;
  };
  // Yes starts the file anew, No appends to it, and Cancel leaves it as it was and starts no
  // recording. The events played afterwards tell the three apart.
  for (const Case& c : {Case{Answer::Yes, {newEvent}}, Case{Answer::No, {oldEvent, newEvent}},
                        Case{Answer::Cancel, {oldEvent}}}) {
    // Removes the file of the round before, so that the first recording below is not met with the
    // overwrite question.
    base.remove("/m/two.mac");
    recordInto("/m/two.mac", {oldEvent});
    prompter.answers.push_back(c.answer);
    dialog.answers.push_back("/m/two.mac");
    recorder.recordCommand();
    ASSERT_EQ(prompter.confirms.back(), "File exists. OVERWRITE?");
    if (c.answer == Answer::Cancel) {
      EXPECT_EQ(recorder.state(), MacroState::Idle);
    } else {
      ASSERT_EQ(recorder.state(), MacroState::Recording);
      recorder.record(newEvent);
      recorder.recordCommand();
    }
    EXPECT_EQ(play("/m/two.mac"), c.played) << int(c.answer);
  }
  EXPECT_TRUE(prompter.errors.empty());
}

TEST_F(MacroRecorderTest, AppendingToAForeignFileIsRefusedAndLeavesItUntouched) {
  const Bytes notes = {'n', 'o', 't', 'e', 's'};
  base.setBytes("/m/notes.txt", notes);
  // No asks to append, and appending checks the header first. Yes would have replaced the file
  // without looking at its content.
  prompter.answers.push_back(Answer::No);
  dialog.answers.push_back("/m/notes.txt");
  recorder.recordCommand();
  EXPECT_EQ(recorder.state(), MacroState::Idle);
  EXPECT_EQ(prompter.errors, std::vector<std::string>{"Incompatible macro file"});
  EXPECT_EQ(base.bytes("/m/notes.txt"), notes);
}

TEST_F(MacroRecorderTest, PlayingAnIncompatibleOrMissingFileStaysIdle) {
  // At 40 bytes the file is long enough for a header, so it is refused for its content and not for
  // its length.
  base.setBytes("/m/bad.mac", Bytes(40, 'x'));
  dialog.answers.push_back("/m/bad.mac");
  recorder.playCommand();
  EXPECT_EQ(recorder.state(), MacroState::Idle);
  EXPECT_EQ(prompter.errors, std::vector<std::string>{"Incompatible macro file"});

  dialog.answers.push_back("/m/missing.mac");
  recorder.playCommand();
  EXPECT_EQ(recorder.state(), MacroState::Idle);
  EXPECT_EQ(prompter.errors.size(), 1u);  // a file that cannot be opened says nothing
  // The name is remembered as soon as it is chosen, even if the file then fails to open, so the
  // next dialog starts from it.
  EXPECT_EQ(recorder.rememberedName(), "/m/missing.mac");
}

TEST_F(MacroRecorderTest, PlayIsIgnoredUnlessIdleAndRecordStopsPlaying) {
  recordInto("/m/three.mac", {MacroEvent::keyPress('1'), MacroEvent::keyPress('2')});
  dialog.answers.push_back("/m/four.mac");
  recorder.recordCommand();
  ASSERT_EQ(recorder.state(), MacroState::Recording);
  // The number of dialogs so far. An ignored play command must not open one, so the count has to
  // stay the same.
  const std::size_t asked = dialog.asked.size();
  recorder.playCommand();
  EXPECT_EQ(recorder.state(), MacroState::Recording);
  EXPECT_EQ(dialog.asked.size(), asked);
  recorder.recordCommand();

  dialog.answers.push_back("/m/three.mac");
  recorder.playCommand();
  // Takes one of the two events, so the macro is still playing when the record command arrives.
  ASSERT_EQ(recorder.nextToPlay(), MacroEvent::keyPress('1'));
  recorder.recordCommand();  // stops the playing macro without a dialog
  EXPECT_EQ(recorder.state(), MacroState::Idle);
  // The one new dialog is that of the play command. Stopping asks nothing and starts no recording.
  EXPECT_EQ(dialog.asked.size(), asked + 1);
  EXPECT_FALSE(recorder.nextToPlay());
}

TEST_F(MacroRecorderTest, FailedWriteStopsRecordingAndTellsTheWriter) {
  dialog.answers.push_back("/m/full.mac");
  recorder.recordCommand();
  recorder.record(MacroEvent::keyPress('1'));
  // The fault is set only now, after the header and the first event have been written, so it hits
  // the second event.
  fs.inject({.op = db::FaultOp::kWrite, .pathSuffix = ""});
  recorder.record(MacroEvent::keyPress('2'));
  EXPECT_EQ(recorder.state(), MacroState::Idle);
  // One failure gives one message. Recording has already stopped, so the writer is not told again
  // at each further key.
  ASSERT_EQ(prompter.errors.size(), 1u);
  EXPECT_EQ(prompter.errors[0], "Error writing macro file '/m/full.mac'. Recording stopped.");
  fs.clear();
  // What was recorded before the failure stays playable.
  EXPECT_EQ(play("/m/full.mac"), std::vector<MacroEvent>{MacroEvent::keyPress('1')});
}

TEST_F(MacroRecorderTest, FileThatCannotBeCreatedLeavesTheStateIdleSilently) {
  // The fault hits the opening of the file, before anything is written. The recorder then stays
  // silent, unlike after a failed write during recording, which is reported.
  fs.inject({.op = db::FaultOp::kOpen, .pathSuffix = ""});
  dialog.answers.push_back("/m/locked.mac");
  recorder.recordCommand();
  EXPECT_EQ(recorder.state(), MacroState::Idle);
  EXPECT_TRUE(prompter.errors.empty());
}

}  // namespace
}  // namespace quill
