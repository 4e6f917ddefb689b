// The profile field table and the codec of the five part records.
#include "story/profile_fields.h"

#include <array>
#include <cstring>

namespace quill::story {
namespace {

// clang-format off
constexpr std::array<ProfileField, kProfileFieldCount> kFields = {{
    {0, 1, 0, 20, 256, "Sex:"},
    {1, 1, 256, 20, 256, "Height:"},
    {2, 1, 512, 20, 256, "Age:"},
    {3, 1, 768, 20, 256, "Weight:"},
    {4, 1, 1024, 20, 256, "Race:"},
    {5, 1, 1280, 20, 256, "Nationality:"},
    {6, 1, 1536, 20, 256, "Eyes:"},
    {7, 1, 1792, 20, 256, "Complexion:"},
    {8, 1, 2048, 20, 256, "Hair:"},
    {9, 1, 2304, 20, 256, "Health:"},
    {10, 1, 2560, 100, 256, "Distinguishing marks or scars:"},
    {11, 1, 2816, 50, 256, "Manner of speaking:"},
    {12, 1, 3072, 20, 256, "Voice:"},
    {13, 1, 3328, 100, 256, "Handicaps:"},
    {14, 1, 3584, 100, 256, "Addictions:"},
    {15, 1, 3840, 100, 256, "Manner of dress:"},
    {16, 2, 0, 100, 256, "Marital Status:"},
    {17, 2, 256, 255, 256, "Family Background:"},
    {18, 2, 512, 100, 256, "Geographical Origin:"},
    {19, 2, 768, 255, 256, "Economic Bkgnd/Status:"},
    {20, 2, 1024, 100, 256, "Chronology:"},
    {21, 2, 1280, 255, 256, "Education:"},
    {22, 2, 1536, 100, 256, "Occupation:"},
    {23, 2, 1792, 200, 256, "Professional Associations:"},
    {24, 2, 2048, 200, 256, "Past Occupations:"},
    {25, 3, 0, 200, 256, "Special Talents:"},
    {26, 3, 256, 100, 256, "Sports:"},
    {27, 3, 512, 100, 256, "Skills:"},
    {28, 3, 768, 200, 256, "Outside Interests:"},
    {29, 3, 1024, 100, 256, "Intellectual Capability:"},
    {30, 3, 1280, 50, 256, "Level of Ambition:"},
    {31, 3, 1536, 200, 256, "Social Contacts:"},
    {32, 3, 1792, 50, 256, "Religion:"},
    {33, 3, 2048, 50, 256, "Morality:"},
    {34, 3, 2304, 50, 256, "Politics:"},
    {35, 3, 2560, 20, 256, "Idealist:"},
    {36, 3, 2816, 20, 256, "Pragmatist:"},
    {37, 3, 3072, 20, 256, "Materialist:"},
    {38, 4, 0, 100, 256, "Idiosyncrasies:"},
    {39, 4, 256, 100, 256, "Sexual Preferences:"},
    {40, 4, 512, 100, 256, "Phobia:"},
    {41, 4, 768, 255, 256, "Fantasy Life:"},
    {42, 4, 1024, 255, 256, "Hang-ups or Problems:"},
    {43, 4, 1280, 100, 256, "Antisocial Behavior:"},
    {44, 4, 1536, 100, 256, "Likes:"},
    {45, 4, 1792, 100, 256, "Dislikes:"},
    {46, 4, 2048, 100, 256, "Values:"},
    {47, 5, 0, 100, 256, "Name of actor that reminds you of this character:"},
    {48, 5, 258, 2048, 2048, "Additional Character Notes:"},
    {49, 5, 2308, 2048, 2048, "Sample of Character's Dialogue:"},
}};
// clang-format on

// Where each part's fields start in kFields, and how many it has.
struct PartSpan {
  // Index into kFields, not a byte offset: part 3 starts at 25 and its 13 fields run to index 37.
  std::size_t first;
  std::size_t count;
  // Bytes in the part's block, counting a note's length word: part 5 ends at 2308 + 2048 = 4356.
  std::size_t size;
};
// These rows must be kept in step with kFields. The parts lie there back to back, so each first is
// the previous first plus its count (16 + 9 = 25, 25 + 13 = 38), and each size is the end of the
// part's last field (3840 + 256 = 4096 for part 1).
constexpr std::array<PartSpan, kProfilePartCount> kParts = {{
    {0, 16, 4096},
    {16, 9, 2304},
    {25, 13, 3328},
    {38, 9, 2304},
    {47, 3, 4356},
}};

std::size_t fieldStart(const ProfileField& field) { return static_cast<std::size_t>(field.offset); }

// The first byte a field occupies: its text, or a note's length word before it.
std::size_t fieldBegin(const ProfileField& field) {
  // Field 48 begins at 258 - 2 = 256, just where field 47 ends, and field 49 at 2308 - 2 = 2306,
  // just where the text of field 48 ends.
  return fieldStart(field) - (isProfileNote(field) ? 2 : 0);
}
// One past the field's last byte, so a block holds the field when its size is at least this value.
std::size_t fieldEnd(const ProfileField& field) {
  return fieldStart(field) + static_cast<std::size_t>(field.bytes);
}

}  // namespace

std::span<const ProfileField> profileFields() { return kFields; }

std::span<const ProfileField> profilePartFields(int part) {
  if (part < 1 || part > kProfilePartCount) return {};
  const PartSpan& p = kParts[static_cast<std::size_t>(part - 1)];
  return std::span<const ProfileField>(kFields).subspan(p.first, p.count);
}

std::size_t profilePartSize(int part) {
  if (part < 1 || part > kProfilePartCount) return 0;
  return kParts[static_cast<std::size_t>(part - 1)].size;
}

std::string profileFieldText(const ProfileField& field, std::span<const unsigned char> block) {
  // This also covers the length word read below, since a note's offset is at least 258 and the
  // word lies in front of it.
  if (block.size() < fieldEnd(field)) return std::string();
  const unsigned char* text = block.data() + fieldStart(field);
  // For a one-line field the limit is 255, so a field lacking its terminator still gives at most
  // 255 bytes and never runs into its neighbour.
  std::size_t limit = static_cast<std::size_t>(profileFieldCapacity(field));
  if (isProfileNote(field)) {
    // The low byte comes first: bytes 0x2C 0x01 give 0x012C, a length of 300.
    const std::size_t stored = static_cast<std::size_t>(text[-2] | (text[-1] << 8));
    if (stored < limit) limit = stored;
  }
  // A zero byte inside the limit ends the text early, for notes as well. With a stored length of 0
  // nothing is searched and the text is empty.
  const void* zero = std::memchr(text, 0, limit);
  const std::size_t length =
      zero != nullptr ? static_cast<std::size_t>(static_cast<const unsigned char*>(zero) - text)
                      : limit;
  return std::string(reinterpret_cast<const char*>(text), length);
}

bool setProfileFieldText(const ProfileField& field, std::string_view text,
                         std::span<unsigned char> block) {
  // Both refusals come before the first write, which is what keeps the block unchanged on failure.
  if (text.size() > static_cast<std::size_t>(profileFieldCapacity(field))) return false;
  if (block.size() < fieldEnd(field)) return false;
  unsigned char* begin = block.data() + fieldBegin(field);
  // Clearing the whole field removes the tail of a longer old text. It also supplies the
  // terminator of a one-line field, because at most 255 of its 256 bytes are filled afterwards.
  std::memset(begin, 0, fieldEnd(field) - fieldBegin(field));
  if (isProfileNote(field)) {
    // A length of 300 is stored as 0x2C, 0x01. The largest, 2048, is 0x0800 and fits the two
    // bytes.
    begin[0] = static_cast<unsigned char>(text.size() & 0xFF);
    begin[1] = static_cast<unsigned char>(text.size() >> 8);
  }
  // An empty view may have a null data pointer, which memcpy must not be given even for zero
  // bytes.
  if (!text.empty()) std::memcpy(block.data() + fieldStart(field), text.data(), text.size());
  return true;
}

std::vector<std::string> decodeProfilePart(int part, std::span<const unsigned char> block) {
  std::vector<std::string> texts;
  // An unknown part has no fields and gives an empty vector. A block that is too short still gives
  // one string per field, empty for those it does not fully hold, so positions keep matching the
  // table.
  for (const ProfileField& field : profilePartFields(part)) {
    texts.push_back(profileFieldText(field, block));
  }
  return texts;
}

ProfileEncoding encodeProfilePart(int part, std::span<const std::string> texts,
                                  std::vector<unsigned char>& block) {
  ProfileEncoding result;
  const std::span<const ProfileField> fields = profilePartFields(part);
  // An unknown part is reported as a wrong count too, even when no texts were passed.
  if (fields.empty() || texts.size() != fields.size()) {
    result.wrongCount = true;
    return result;
  }
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (texts[i].size() > static_cast<std::size_t>(profileFieldCapacity(fields[i]))) {
      // This is the index in the whole table, not the position within the part: the third text of
      // part 3 is reported as 27.
      result.tooLongField = fields[i].index;
      return result;
    }
  }
  // The extra byte lies past the last field, so it stays zero whatever the texts hold.
  std::vector<unsigned char> built(profilePartSize(part) + 1, 0);
  for (std::size_t i = 0; i < fields.size(); ++i) {
    // Each text was measured against its field above, and `built` holds the whole part.
    (void)setProfileFieldText(fields[i], texts[i], built);
  }
  // The caller's block is replaced only here, after every check has passed, and its earlier
  // content and size do not matter.
  block = std::move(built);
  return result;
}

}  // namespace quill::story
