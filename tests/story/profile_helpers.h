// Profile parts for the story tests: filled with texts that differ per character, and read
// back whole so two profiles can be compared byte for byte.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "db/record_store.h"
#include "db/story_records.h"
#include "story/profile_fields.h"

namespace quill::testing {

using ProfileBlocks = std::array<std::vector<unsigned char>, 5>;

// Every field of character id's five parts set to a text naming the seed and the field, the
// notes long and several lines.
inline void fillProfile(db::DatabaseSet& set, int database, std::uint32_t id,
                        const std::string& seed) {
  for (int part = 1; part <= 5; ++part) {
    std::vector<std::string> texts;
    for (const story::ProfileField& f : story::profilePartFields(part)) {
      std::string text = seed + " " + std::to_string(f.index);
      if (story::isProfileNote(f)) {
        while (text.size() < 1900) text += "\r\nMore of " + seed + ".";
      }
      texts.push_back(text);
    }
    db::ProfilePartRecord record(set, database);
    record.part = part;
    record.pointId = id;
    ASSERT_TRUE(story::encodeProfilePart(part, texts, record.block).ok());
    ASSERT_EQ(record.add(), db::kDone);
  }
}

// The stored bytes of character id's five parts (empty where a part is missing).
inline ProfileBlocks profileBlocks(db::DatabaseSet& set, int database, std::uint32_t id) {
  ProfileBlocks blocks;
  for (int part = 1; part <= 5; ++part) {
    db::ProfilePartRecord record(set, database);
    record.part = part;
    record.pointId = id;
    if (record.read() == db::kDone) blocks[part - 1] = record.block;
  }
  return blocks;
}

// Every key of a database, in index order.
inline std::vector<std::string> keysOf(db::DatabaseSet& set, int database) {
  std::vector<std::string> all;
  db::RawRecord r(set, database);
  for (int found = r.seek(0); found == 1; found = r.seekNext(0)) all.push_back(r.key);
  return all;
}

}  // namespace quill::testing
