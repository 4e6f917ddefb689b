// Tests of the character bank: its files, its name-ordered characters, and copies of
// characters with their profiles between the bank and the story.
#include "story/character_bank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/copy_file.h"
#include "app/temp_dir.h"
#include "db/faulty_file.h"
#include "db/index_checker.h"
#include "db/story_operations.h"
#include "profile_helpers.h"
#include "questions/session_fixture.h"

namespace quill::story {
namespace {

using quill::testing::fillProfile;
using quill::testing::keysOf;
using quill::testing::profileBlocks;

// The names in a directory, sorted.
std::vector<std::string> namesIn(const quill::testing::TempDir& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir.path()))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class Bank : public quill::testing::SessionFixture {
 protected:
  CharacterBank bank{set, clock};
};

TEST_F(Bank, CharactersCopiedBothWaysSurviveAReopen) {
  ASSERT_TRUE(bank.create("cast.cbk").ok);
  EXPECT_TRUE(bank.characters().empty());
  const Added bob = bank.add("bob  ");
  const Added anna = bank.add("Anna");
  ASSERT_EQ(bob.id, 1u);
  ASSERT_EQ(anna.id, 2u);
  EXPECT_EQ(bank.add("BOB").message, "Duplicate name 'BOB' not allowed.");
  EXPECT_EQ(bank.characters(), (std::vector<BankCharacter>{{2, "Anna"}, {1, "bob"}}));
  fillProfile(set, db::kBankDb, anna.id, "Anna");

  // Bank to story: a new story ID, the bank's five parts.
  const std::uint32_t xavier = characters.newCharacter("Xavier", "Antagonist");
  fillProfile(set, db::kStoryDb, xavier, "Xavier");
  const Added inStory = bank.copyToStory(characters, anna.id, "Anna", "Protagonist");
  ASSERT_TRUE(inStory.ok());
  EXPECT_EQ(inStory.message, "");
  EXPECT_EQ(inStory.id, 2u);
  EXPECT_EQ(profileBlocks(set, db::kStoryDb, inStory.id), profileBlocks(set, db::kBankDb, anna.id));
  EXPECT_EQ(characters.characters(),
            (std::vector<Character>{{16, inStory.id, "Anna"}, {26, xavier, "Xavier"}}));
  // The story refuses its own duplicate and tells the writer itself.
  EXPECT_FALSE(bank.copyToStory(characters, bob.id, "xavier", "Protagonist").ok());
  EXPECT_EQ(prompter.errors.back(), "Duplicate name 'xavier' not allowed.");

  // Story to bank: a new bank ID, the story's five parts; the bank's own names are checked.
  EXPECT_EQ(bank.copyFromStory(xavier, "ANNA").message, "Duplicate name 'ANNA' not allowed.");
  const Added inBank = bank.copyFromStory(xavier, "Xavier");
  ASSERT_EQ(inBank.id, 3u);
  EXPECT_EQ(profileBlocks(set, db::kBankDb, inBank.id), profileBlocks(set, db::kStoryDb, xavier));

  bank.close();
  EXPECT_FALSE(bank.isOpen());
  ASSERT_TRUE(bank.open("cast.cbk").ok);
  EXPECT_EQ(bank.characters(),
            (std::vector<BankCharacter>{{2, "Anna"}, {1, "bob"}, {3, "Xavier"}}));
  EXPECT_EQ(bank.nextPointId(), 4u);
  EXPECT_EQ(profileBlocks(set, db::kBankDb, 3), profileBlocks(set, db::kStoryDb, xavier));
  db::SaveBlockRecord block(set, db::kBankDb);
  ASSERT_EQ(block.read(), db::kDone);
  EXPECT_EQ(block.u16At(db::SaveBlockRecord::kVersionAt), 30);
  EXPECT_EQ(block.u16At(db::SaveBlockRecord::kFileKindAt), 3);
  EXPECT_EQ(block.u32At(db::SaveBlockRecord::kNextPointIdAt), 4u);
  // The bank holds names, profiles and its save block, nothing of a story's.
  for (const std::string& key : keysOf(set, db::kBankDb)) {
    EXPECT_TRUE(key.rfind("POINT_ID_", 0) == 0 || key.rfind("PROFILE", 0) == 0 || key == "SAVE")
        << key;
  }
  bank.close();
  EXPECT_TRUE(db::checkIndexFile(fs, "cast.cbk", "cast.dat").ok());
  (void)set.close(db::kStoryDb, false);
  EXPECT_TRUE(db::checkIndexFile(fs, "story.sto", "story.dat").ok());
}

TEST_F(Bank, RenameAndRemoveWorkOnTheBanksRecordsOnly) {
  ASSERT_TRUE(bank.create("cast.cbk").ok);
  const std::uint32_t bob = bank.add("Bob").id;
  const std::uint32_t eve = bank.add("Eve").id;
  ASSERT_NE(characters.newCharacter("Zed", "Protagonist"), 0u);

  EXPECT_EQ(bank.rename(bob, "Bob", "BOB").message, "Duplicate name 'BOB' not allowed.");
  EXPECT_EQ(bank.rename(bob, "Bob", "").message, "Blank character name ignored.");
  EXPECT_EQ(bank.rename(99, "Nobody at all here", "Ned").message,
            "Error renaming character name: 'Nobody at all h...'");
  ASSERT_TRUE(bank.rename(bob, "Bob", "Zed").ok);  // only the bank's names count
  EXPECT_EQ(db::pointText(set, bob, db::kBankDb), "Zed");

  EXPECT_EQ(bank.remove(99, "Nobody").message,
            "Error deleting 'Nobody'. PointRecord ID 99 not found");
  ASSERT_TRUE(bank.remove(eve, "Eve").ok);
  EXPECT_EQ(bank.characters(), (std::vector<BankCharacter>{{bob, "Zed"}}));
  for (const std::string& key : keysOf(set, db::kBankDb)) {
    EXPECT_FALSE(key.ends_with("_000000000" + std::to_string(eve))) << key;
  }
  EXPECT_EQ(characters.characters().size(), 1u);
  EXPECT_EQ(bank.add("Eve").id, 3u);  // IDs are never reused
}

TEST_F(Bank, AStorysDataFileIsNeverShared) {
  const auto storyData = fs.bytes("story.dat");
  EXPECT_EQ(bank.create("story.cbk").message,
            "Character Bank 'story.cbk' not used: its data file 'story.dat' belongs to the story "
            "'story.sto'. Please choose another name.");
  EXPECT_FALSE(fs.exists("story.cbk"));
  EXPECT_EQ(fs.bytes("story.dat"), storyData);
  // Nor is any other data file emptied.
  fs.setBytes("lone.dat", {'x'});
  EXPECT_EQ(bank.create("lone.cbk").message,
            "File 'LONE.DAT' already exists, please select another name.");
  EXPECT_EQ(fs.bytes("lone.dat"), std::vector<unsigned char>{'x'});

  // Whatever its letter case, and for Reveals files too; opening is refused the same way.
  fs.setBytes("Tale.STO", {});
  fs.setBytes("seen.rev", {});
  fs.setBytes("seen.cbk", {});
  EXPECT_NE(bank.create("tale.cbk").message.find("belongs to the story 'Tale.STO'"),
            std::string::npos);
  EXPECT_NE(bank.create("seen.x").message.find("'seen.dat' belongs to the story 'seen.rev'"),
            std::string::npos);
  EXPECT_NE(bank.open("seen.cbk").message.find("belongs to the story 'seen.rev'"),
            std::string::npos);
  EXPECT_FALSE(bank.isOpen());
}

TEST_F(Bank, OpeningChecksWhatItOpens) {
  EXPECT_EQ(bank.open("none.cbk").message, "Error opening Character Bank - 'none.cbk'.");

  // A story renamed to .cbk is not taken for a bank.
  db::SaveBlockRecord storyBlock(set);
  storyBlock.initialise(1, 0, 0);
  ASSERT_EQ(storyBlock.add(), db::kDone);
  (void)set.close(db::kStoryDb, false);
  ASSERT_TRUE(fs.rename("story.sto", "plot.cbk"));
  ASSERT_TRUE(fs.rename("story.dat", "plot.dat"));
  EXPECT_EQ(bank.open("plot.cbk").message, "'plot.cbk' is a story, not a Character Bank.");
  EXPECT_FALSE(bank.isOpen());

  // A counter behind the stored IDs (a crash before the save block was rewritten) moves on.
  ASSERT_TRUE(bank.create("cast.cbk").ok);
  ASSERT_EQ(bank.add("Ann").id, 1u);
  ASSERT_EQ(bank.add("Ben").id, 2u);
  db::SaveBlockRecord block(set, db::kBankDb);
  ASSERT_EQ(block.read(), db::kDone);
  block.setU32At(db::SaveBlockRecord::kNextPointIdAt, 1);
  ASSERT_EQ(block.update(), db::kDone);
  ASSERT_TRUE(bank.reopen().ok);
  EXPECT_EQ(bank.nextPointId(), 3u);

  EXPECT_EQ(bank.create("cast.cbk").message,
            "File 'CAST.CBK' already exists, please select another name.");
  EXPECT_EQ(bank.add("Cleo").message, kNoBankOpenMessage);
}

// A story and a bank over a file system that fails chosen writes of the bank's data file.
class BankFaults : public ::testing::Test {
 protected:
  db::MemoryFileSystem memory;
  db::FaultyFileSystem faulty{memory};
  quill::testing::FixedClock clock;
  db::DatabaseSet set{faulty, clock};
  CharacterBank bank{set, clock};
};

TEST_F(BankFaults, AFailedWriteLeavesNoHalfMadeCharacter) {
  ASSERT_EQ(set.create(db::kStoryDb, "story.sto", false), db::kDone);
  ASSERT_EQ(db::createProfile(set, 5), db::kDone);
  fillProfile(set, db::kStoryDb, 5, "Story");
  ASSERT_TRUE(bank.create("cast.cbk").ok);
  ASSERT_TRUE(bank.add("Ann").ok());
  // A copy into the bank writes its name, five empty parts, the save block and five parts.
  int refused = 0;
  for (int failing = 0; failing <= 12; ++failing) {
    SCOPED_TRACE("write " + std::to_string(failing + 1) + " fails");
    const auto keys = keysOf(set, db::kBankDb);
    faulty.inject({db::FaultOp::kWrite, "cast.dat", failing, false});
    const Added copied = bank.copyFromStory(5, "Xavier " + std::to_string(failing));
    faulty.clear();
    if (copied.ok()) {
      // The fault came after the copy: everything is there.
      EXPECT_EQ(profileBlocks(set, db::kBankDb, copied.id), profileBlocks(set, db::kStoryDb, 5));
      ASSERT_TRUE(bank.remove(copied.id, "Xavier").ok);
      continue;
    }
    ++refused;
    EXPECT_EQ(copied.message.rfind("Error (6) ", 0), 0u) << copied.message;
    EXPECT_EQ(keysOf(set, db::kBankDb), keys);
    EXPECT_EQ(bank.characters().size(), 1u);
  }
  EXPECT_EQ(refused, 12);
  ASSERT_TRUE(bank.reopen().ok);
  EXPECT_EQ(bank.characters().size(), 1u);
}

// The program's copier refusing its second copy, as a full disk would.
class SecondCopyFails final : public db::FileCopier {
 public:
  explicit SecondCopyFails(db::FileCopier& real) : real_(real) {}
  std::string copyToTemporary(const std::string& source, const std::string& destination) override {
    return ++calls_ == 2 ? std::string() : real_.copyToTemporary(source, destination);
  }

 private:
  db::FileCopier& real_;
  int calls_ = 0;
};

// A bank on real files (Save As copies them with the program's copier), holding Ann.
class BankFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(bank.create(dir.file("first.cbk")).ok);
    ASSERT_TRUE(bank.add("Ann").ok());
  }
  quill::testing::TempDir dir;
  db::PosixFileSystem fs;
  quill::testing::FixedClock clock;
  db::DatabaseSet set{fs, clock};
  quill::testing::RecordingPrompter prompter;
  SilentProgress progress;
  ProgramFileCopier copier{prompter, progress};
  CharacterBank bank{set, clock};
};

TEST_F(BankFiles, SaveAsGoesOnWithTheCopy) {
  EXPECT_EQ(bank.saveAs(dir.file("first.cbk"), copier).message,
            "File 'FIRST.CBK' already exists, please select another name.");
  ASSERT_TRUE(bank.saveAs(dir.file("second.cbk"), copier).ok);
  EXPECT_EQ(bank.path(), dir.file("second.cbk"));
  ASSERT_TRUE(bank.add("Ben").ok());
  EXPECT_EQ(bank.characters().size(), 2u);

  ASSERT_TRUE(bank.open(dir.file("first.cbk")).ok);
  EXPECT_EQ(bank.characters(), (std::vector<BankCharacter>{{1, "Ann"}}));
  EXPECT_EQ(namesIn(dir),
            (std::vector<std::string>{"first.cbk", "first.dat", "second.cbk", "second.dat"}));
  bank.close();
  for (const char* name : {"first", "second"}) {
    EXPECT_TRUE(db::checkIndexFile(fs, dir.file(std::string(name) + ".cbk"),
                                   dir.file(std::string(name) + ".dat"))
                    .ok());
  }
}

TEST_F(BankFiles, AFailedSaveAsKeepsTheOldBankOpen) {
  SecondCopyFails failing{copier};
  EXPECT_EQ(bank.saveAs(dir.file("second.cbk"), failing).message,
            "The Character Bank was not saved as 'second.cbk'.");
  EXPECT_EQ(bank.path(), dir.file("first.cbk"));
  EXPECT_EQ(bank.characters().size(), 1u);
  EXPECT_EQ(namesIn(dir), (std::vector<std::string>{"first.cbk", "first.dat"}));
}

}  // namespace
}  // namespace quill::story
