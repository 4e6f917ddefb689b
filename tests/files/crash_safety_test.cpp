// A story saved in a loop and killed at random moments: afterwards the story or its backup
// always opens and passes the index check.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "db/index_checker.h"
#include "story_fixture.h"

namespace quill {
namespace {

using testing::putAnswer;
using testing::StoryDesk;

#if defined(__SANITIZE_ADDRESS__)
constexpr int kTrials = 100;  // the sanitizer build runs each trial several times slower
#else
constexpr int kTrials = 200;
#endif

// Opens the index and data file read-only and checks them; true when both are sound.
bool opensSound(const std::string& index, const std::string& data) {
  db::PosixFileSystem fs;
  if (!db::checkIndexFile(fs, index, data).ok()) return false;
  // The store opens an index with the data file beside it: probe a copy under one base name.
  const std::string probe = std::filesystem::path(index).parent_path() / "probe";
  std::filesystem::copy_file(index, probe + ".sto",
                             std::filesystem::copy_options::overwrite_existing);
  std::filesystem::copy_file(data, probe + ".dat",
                             std::filesystem::copy_options::overwrite_existing);
  testing::FixedClock clock(0);
  db::DatabaseSet dbs(fs, clock);
  if (dbs.open(db::kStoryDb, probe + ".sto", false, true) != db::kDone) return false;
  db::SaveBlockRecord save(dbs);
  const bool readable = save.read() == db::kDone;
  (void)dbs.close(db::kStoryDb, false);
  return readable;
}

// The child: opens the story and saves it over and over, each time with one more answer.
[[noreturn]] void saveForever(const std::string& path, int trial) {
  testing::RecordingPrompter prompter;
  SilentProgress progress;
  testing::RecordingDesk desk;
  db::PosixFileSystem fs;
  testing::FixedClock clock(1766404800);
  db::DatabaseSet dbs(fs, clock);
  ProgramFileCopier copier(prompter, progress);
  StoryFiles story(StoryPorts{dbs, desk, desk, prompter, progress, clock, copier});
  if (story.openStory(path, FileKind::Story) != 0) ::_exit(3);
  for (int round = 0;; ++round) {
    (void)putAnswer(dbs, 1 + round % 72,
                    "Trial " + std::to_string(trial) + " round " + std::to_string(round) +
                        std::string(round % 300, '.'));
    if (story.saveStory() != 1 || !story.isOpen()) ::_exit(4);
  }
}

TEST(CrashSafety, StoryOrItsBackupSurvivesAKillAtAnyMoment) {
  StoryDesk t;
  const std::string path = t / "tale.sto";
  ASSERT_EQ(t.story.newStory(path, 0), 0);
  ASSERT_EQ(t.story.saveStory(), 1);
  ASSERT_EQ(t.story.closeStory(), 1);

  std::mt19937 chance(20261222);
  std::uniform_int_distribution<int> delayMicros(0, 12000);
  int storySound = 0, backupNeeded = 0;
  for (int trial = 0; trial < kTrials; ++trial) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) saveForever(path, trial);
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(chance)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "trial " << trial << " child exit " << WEXITSTATUS(status);

    const bool story = opensSound(path, t / "tale.dat");
    const bool backup =
        db::backupSetComplete(t.fs, path) && opensSound(t / "tale.bto", t / "tale.bda");
    ASSERT_TRUE(story || backup) << "trial " << trial;
    if (story) {
      ++storySound;
    } else {
      ++backupNeeded;
      ASSERT_EQ(db::restoreFromBackups(t.fs, t.copier, path), db::RestoreResult::kRestored);
    }
  }
  // An interrupted copy leaves its temporary file until the next backup or restore clears it.
  int temporaries = 0;
  for (const std::string& name : t.dir.names()) temporaries += name[0] == '.';
  EXPECT_LE(temporaries, 3);
  RecordProperty("story_sound", storySound);
  RecordProperty("backup_needed", backupNeeded);
}

}  // namespace
}  // namespace quill
