// Reading the settings block from quill3.ini and writing its kept keys back.
#pragma once

#include <string>
#include <vector>

#include "app/program_paths.h"
#include "app/settings.h"

namespace quill {

// The settings version this program writes.
inline constexpr const char* kSettingsVersion = "30";

struct ConfigurationRead {
  bool created = false;              // the file was missing and was created from the block
  bool saved = true;                 // every write this read made reached the file
  std::vector<std::string> refused;  // keys whose value was refused (path too long)
};

// Fills `settings` from paths.configPath. When the file is missing it is first written from
// what `settings` holds (a fresh block is zeroed, so the kept keys then read back as 0 or
// empty). `paletteChoice` is the /M palette (-1 none): -1 reads "PaletteIndex" into
// settings.paletteIndex (-1 there leaves the colours to the windowing library); any other
// choice is stored as the palette in use and written to the file instead. Command 300 passes
// -1, so that a palette edited in the file takes effect. The folder and file settings are made
// absolute against the home directory (absolute values stay as they are); HelpFile, DictionaryFile
// and PrinterDataBase fall back to paths.dataDir when the file is not in the home directory. An
// unreadable or unwritable file is no error: the settings stay in memory.
ConfigurationRead readConfiguration(Settings& settings, const ProgramPaths& paths,
                                    int paletteChoice);

// Writes the kept keys (in their fixed order) to `configPath`. False when the file could not
// be written; nothing is reported, the settings stay in memory.
[[nodiscard]] bool saveConfiguration(const Settings& settings, const std::string& configPath);

// What the writer is told about refused keys of `configPath`: "" when there are none.
std::string refusedSettingsMessage(const ConfigurationRead& read, const std::string& configPath);

// Sets "Version" to "30" and saves when it holds anything else. True when it changed it.
bool correctSettingsVersion(Settings& settings, const std::string& configPath);

}  // namespace quill
