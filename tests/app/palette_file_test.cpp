// The palette file: four palettes round trip through 1024 bytes, damaged files are refused
// whole, and a failed save leaves the file that was there.
#include "app/palette_file.h"

#include <gtest/gtest.h>

#include <string>

#include "db/faulty_file.h"
#include "db/memory_file.h"
#include "temp_dir.h"

namespace quill {
namespace {

using Bytes = db::MemoryFileSystem::Bytes;

PaletteSet sample(std::uint8_t seed) {
  PaletteSet set{};
  for (std::size_t p = 0; p < kPaletteCount; ++p) {
    for (std::size_t i = 0; i < kPaletteLength; ++i) {
      // The sum wraps at 256. As 7 and 256 share no factor, no two of the 255 entries in a palette
      // are equal, so an entry that moved within its palette shows up. For seed 3, entry 2 of
      // palette 1 is 3 + 31 + 14 = 48. Different seeds below 256 differ in every entry.
      set[p][i] = static_cast<std::uint8_t>(seed + 31 * p + 7 * i);
    }
  }
  return set;
}

// Copies the fixed-size array into a resizable container, so that tests can shorten or lengthen
// the file.
Bytes fileOf(const PaletteSet& set) {
  const PaletteFileBytes bytes = encodePaletteFile(set);
  return Bytes(bytes.begin(), bytes.end());
}

TEST(PaletteFile, FourPalettesEachBehindTheirLengthByte) {
  const PaletteSet set = sample(3);
  const PaletteFileBytes bytes = encodePaletteFile(set);
  // Palette p starts at byte 256 * p with its length, 255, and its entries fill the next 255
  // bytes. Four such blocks give the 1024 bytes of the file.
  for (std::size_t p = 0; p < kPaletteCount; ++p) {
    SCOPED_TRACE(p);
    EXPECT_EQ(bytes[256 * p], 255);
    EXPECT_EQ(bytes[256 * p + 1], set[p][0]);
    EXPECT_EQ(bytes[256 * p + 255], set[p][254]);
  }
  PaletteSet back{};
  EXPECT_EQ(decodePaletteFile(bytes, "x.pal", back).status, PaletteLoadStatus::kLoaded);
  EXPECT_EQ(back, set);
}

TEST(PaletteFile, SavedOnDiskAndLoadedBack) {
  testing::TempDir dir;
  db::PosixFileSystem fs;
  const std::string path = dir.file("mine.PAL");
  // The target already holds 13 bytes, so the save has to replace a file and not just create one.
  // The size check would catch leftovers of the old content, and the next one a .new file left
  // behind.
  dir.write("mine.PAL", "an older file");
  ASSERT_TRUE(savePaletteFile(fs, path, sample(9)));
  EXPECT_EQ(dir.read("mine.PAL").size(), kPaletteFileSize);
  EXPECT_FALSE(dir.exists("mine.PAL.new"));

  // Starts with other colours than the saved ones, so equality afterwards proves that the load
  // filled the set.
  PaletteSet loaded = sample(0);
  const PaletteLoad load = loadPaletteFile(fs, path, loaded);
  EXPECT_EQ(load.status, PaletteLoadStatus::kLoaded);
  EXPECT_EQ(load.message, "");
  EXPECT_EQ(loaded, sample(9));

  // A missing folder is not created; the save reports failure.
  EXPECT_FALSE(savePaletteFile(fs, dir.file("no such folder/mine.PAL"), sample(9)));
}

TEST(PaletteFile, DamagedFilesAreRefusedWholeWithAMessage) {
  const Bytes full = fileOf(sample(1));
  Bytes wrongLength = full;
  // Byte 512 is 2 * 256, the length byte of the third palette, which the message calls palette 2
  // because it counts from zero. The size is still right, so only the length check can refuse this
  // file.
  wrongLength[512] = 254;
  Bytes longer = full;
  longer.push_back(0);
  const struct {
    const char* name;
    Bytes bytes;
    const char* why;
  } cases[] = {
      {"empty", {}, "0 bytes instead of 1024"},
      {"short", Bytes(full.begin(), full.begin() + 1000), "1000 bytes instead of 1024"},
      {"one palette", Bytes(full.begin(), full.begin() + 256), "256 bytes instead of 1024"},
      {"longer", longer, "1025 bytes instead of 1024"},
      {"length byte", wrongLength, "palette 2 has the length 254 instead of 255"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    db::MemoryFileSystem fs;
    fs.setBytes("colors.pal", c.bytes);
    // These colours differ from those in the file. With the bad length byte the first two palettes
    // are intact, so a load that copied palettes before checking all of them would be noticed
    // here.
    PaletteSet palettes = sample(5);
    const PaletteLoad load = loadPaletteFile(fs, "colors.pal", palettes);
    EXPECT_EQ(load.status, PaletteLoadStatus::kDamaged);
    EXPECT_EQ(load.message, std::string("The palette file colors.pal is damaged (") + c.why +
                                "); the colours stay as they are.");
    EXPECT_EQ(palettes, sample(5));
    EXPECT_EQ(fs.bytes("colors.pal"), c.bytes);
  }
}

TEST(PaletteFile, MissingAndUnreadableFilesKeepThePalettes) {
  db::MemoryFileSystem mem;
  PaletteSet palettes = sample(5);
  // A missing file has its own status and an empty message, so a caller can tell it from a file
  // that exists but cannot be read.
  const PaletteLoad missing = loadPaletteFile(mem, "none.pal", palettes);
  EXPECT_EQ(missing.status, PaletteLoadStatus::kMissing);
  EXPECT_EQ(missing.message, "");

  mem.setBytes("colors.pal", fileOf(sample(1)));
  db::FaultyFileSystem faulty(mem);
  faulty.inject({db::FaultOp::kRead, "colors.pal"});
  const PaletteLoad unreadable = loadPaletteFile(faulty, "colors.pal", palettes);
  EXPECT_EQ(unreadable.status, PaletteLoadStatus::kUnreadable);
  EXPECT_EQ(unreadable.message, "The palette file colors.pal could not be read.");
  // The first fault is removed so that the next load meets only the short read. That has to count
  // as unreadable, not as a damaged file of the wrong size.
  faulty.clear();
  faulty.inject({db::FaultOp::kRead, "colors.pal", 0, true, true});  // a short read
  EXPECT_EQ(loadPaletteFile(faulty, "colors.pal", palettes).status, PaletteLoadStatus::kUnreadable);
  EXPECT_EQ(palettes, sample(5));
}

TEST(PaletteFile, AFailedSaveLeavesTheOldFile) {
  for (const db::FaultOp op : {db::FaultOp::kOpen, db::FaultOp::kWrite, db::FaultOp::kFlush}) {
    for (const bool partial : {false, true}) {
      // Doubling the operation and adding the partial flag gives each of the six combinations its
      // own number in a failure report.
      SCOPED_TRACE(static_cast<int>(op) * 2 + partial);
      db::MemoryFileSystem mem;
      // The old file and the attempted one have different colours throughout, so even a partly
      // overwritten file would fail the comparison.
      const Bytes old = fileOf(sample(1));
      mem.setBytes("colors.pal", old);
      db::FaultyFileSystem faulty(mem);
      faulty.inject({op, "", 0, true, partial});
      EXPECT_FALSE(savePaletteFile(faulty, "colors.pal", sample(2)));
      EXPECT_EQ(mem.bytes("colors.pal"), old);
      // The temporary file must be gone after a failure at any of the three stages, not only after
      // a successful save.
      EXPECT_FALSE(mem.exists("colors.pal.new"));
    }
  }
}

}  // namespace
}  // namespace quill
