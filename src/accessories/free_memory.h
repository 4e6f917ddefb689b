// The free-memory figure on the status line: the memory the system still has available for
// programs (MemAvailable in /proc/meminfo), in units that keep it within six places.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quill {

inline constexpr std::string_view kMemoryInfoPath = "/proc/meminfo";
// Every text of the figure is this wide, the number right-aligned.
inline constexpr std::size_t kMemoryTextWidth = 12;

// The MemAvailable value of a meminfo text, in kilobytes; none when the line is missing or
// its number unreadable.
std::optional<std::uint64_t> availableKilobytes(std::string_view meminfo);

// Reads the meminfo file at `path` (the system's own unless a test gives another); none when
// it cannot be read or holds no figure.
std::optional<std::uint64_t> readAvailableKilobytes(
    const std::string& path = std::string(kMemoryInfoPath));

// The figure as shown: kilobytes right-aligned in six places and "K" while they fit six
// places, else megabytes with "M", gigabytes with "G" or terabytes with "T" (whole units,
// rounded down), padded on the left to 12 columns: "      482716K", "       9537M".
// "     No heap" when there is no figure.
std::string memoryText(std::optional<std::uint64_t> kilobytes);

}  // namespace quill
