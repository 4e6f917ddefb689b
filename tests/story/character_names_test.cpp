// Tests of the character name rules: checks, ordering, the profile title, the roster prefix.
#include "story/character_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace quill::story {
namespace {

TEST(CharacterNames, TypedNamesAreCheckedAgainstTheTakenOnes) {
  const std::vector<std::string> taken = {"Bob", "Anna Karenina the Second", "ève"};
  struct Row {
    std::string typed;
    bool strip;
    std::string name;     // what would be stored
    std::string message;  // "" = accepted
  };
  const Row rows[] = {
      {"Ann  \t\r\n", true, "Ann", ""},
      {"   ", true, "", "Blank character name ignored."},
      {"", false, "", "Blank character name ignored."},
      {"bob", true, "bob", "Duplicate name 'bob' not allowed."},
      {"BOB", false, "BOB", "Duplicate name 'BOB' not allowed."},
      {"bob  ", true, "bob", "Duplicate name 'bob' not allowed."},
      // A rename takes the name as typed, so a trailing blank makes it another name.
      {"Bob ", false, "Bob ", ""},
      {"anna karenina THE SECOND", true, "anna karenina THE SECOND",
       "Duplicate name 'anna karenina T...' not allowed."},
      // Only ASCII letters fold: accented capitals are other letters.
      {"ÈVE", true, "ÈVE", ""},
      {std::string(255, 'x'), true, std::string(255, 'x'), ""},
      {std::string(256, 'x'), true, std::string(256, 'x'),
       "A character name holds at most 255 characters; 'xxxxxxxxxxxxxxx...' is longer."},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE("typed '" + row.typed + "'");
    const NameCheck check = checkName(row.typed, taken, row.strip);
    EXPECT_EQ(check.name, row.name);
    EXPECT_EQ(check.message, row.message);
    EXPECT_EQ(check.ok(), row.message.empty());
  }
}

TEST(CharacterNames, OrderIgnoresAsciiCaseOnly) {
  std::vector<std::string> names = {"bob", "Anna", "carl", "Bea", "anna", "Zed", "_x", "Ábel"};
  std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    return compareNames(a, b) < 0;
  });
  // Letters compare as lower case, so "_" (95) comes before all of them; bytes past ASCII last.
  EXPECT_EQ(names,
            (std::vector<std::string>{"_x", "Anna", "anna", "Bea", "bob", "carl", "Zed", "Ábel"}));
  EXPECT_TRUE(sameName("MacLeod", "macleod"));
  EXPECT_FALSE(sameName("Mac", "MacLeod"));
  EXPECT_LT(compareNames("Mac", "macleod"), 0);
}

TEST(CharacterNames, ProfileTitleCutsLongNamesAt245) {
  const std::string prefix20 = "Profile Page 2 of 5:";
  ASSERT_EQ(prefix20.size(), 20u);
  const std::string name250 = std::string(200, 'a') + std::string(50, 'b');
  EXPECT_EQ(profileTitle(prefix20, name250), prefix20 + " - " + name250.substr(0, 225));
  EXPECT_EQ(profileTitle("Page 1", "Ann"), "Page 1 - Ann");
  // 224 + 20 = 244 stays whole; 225 + 20 = 245 is cut to 225 (itself).
  EXPECT_EQ(profileTitle(prefix20, std::string(224, 'n')).size(), 20u + 3 + 224);
  EXPECT_EQ(profileTitle(prefix20, std::string(226, 'n')).size(), 20u + 3 + 225);
  EXPECT_EQ(profileTitle("Page\t1", "A\x01nn\x7f"), "Page 1 - A nn ");
  // The cut backs off to the start of a character instead of splitting it.
  const std::string accented = std::string(224, 'e') + "é" + "tail";
  EXPECT_EQ(profileTitle(prefix20, accented), prefix20 + " - " + std::string(224, 'e'));
  // A prefix of 245 bytes or more leaves no room for the name.
  EXPECT_EQ(profileTitle(std::string(250, 'p'), "Ann"), std::string(250, 'p') + " - ");
}

TEST(CharacterNames, RosterPrefixNamesTheType) {
  EXPECT_EQ(rosterPrefix(16), "Prot \xE2\x94\x82 ");
  EXPECT_EQ(rosterPrefix(26), "Antg \xE2\x94\x82 ");
  EXPECT_EQ(rosterPrefix(34), "Love \xE2\x94\x82 ");
  EXPECT_EQ(rosterPrefix(36), "Addl \xE2\x94\x82 ");
  EXPECT_EQ(rosterPrefix(0), "");
  EXPECT_EQ(rosterPrefix(39), "");
}

}  // namespace
}  // namespace quill::story
