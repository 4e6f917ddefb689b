// The configuration file quill3.ini: which keys are read with which defaults and field
// widths, which are written back, and how file and folder settings become absolute paths.
#include "app/configuration.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "app/ini_file.h"

namespace quill {
namespace {

constexpr std::string_view kGeneral = "General";
constexpr std::string_view kPrinter = "Printer";

// Field widths: the characters a value keeps when read.
constexpr std::size_t kVersionLength = 9;
constexpr std::size_t kPortNameLength = 12;
constexpr std::size_t kTextLength = 78;
// Paths are never cut into the name of another file: a longer value is refused.
constexpr std::size_t kPathLength = 4095;

bool isFile(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

// Reads a path-valued key; a value too long for a path is refused in favour of the default.
std::string readPath(const IniFile& ini, std::string_view section, std::string_view key,
                     std::string_view fallback, ConfigurationRead& report) {
  const std::string value = ini.readString(section, key, fallback, std::string::npos);
  if (value.size() <= kPathLength) return value;
  report.refused.emplace_back(key);
  return std::string(fallback);
}

std::string inHome(const ProgramPaths& paths, const std::string& value) {
  if (isAbsolutePath(value)) return value;
  return paths.homeDir + value;
}

// A shipped file (help, dictionary, printer database) named relative to the home directory
// is looked for in the data folder when the home directory has none.
std::string shippedFile(const ProgramPaths& paths, const std::string& value) {
  if (isAbsolutePath(value)) return value;
  const std::string home = paths.homeDir + value;
  if (!isFile(home) && !value.empty() && isFile(paths.dataDir + value)) {
    return paths.dataDir + value;
  }
  return home;
}

// A value is quoted when reading it back unquoted would change it.
std::string quotedIfNeeded(const std::string& value) {
  const bool needs =
      !value.empty() &&
      (value.find(';') != std::string::npos || value.front() == ' ' || value.front() == '\t' ||
       value.back() == ' ' || value.back() == '\t' || value.front() == '"');
  return needs ? "\"" + value + "\"" : value;
}

void writeInteger(IniFile& ini, std::string_view section, std::string_view key, int value) {
  ini.writeString(section, key, std::to_string(value));
}

}  // namespace

ConfigurationRead readConfiguration(Settings& settings, const ProgramPaths& paths,
                                    int paletteChoice) {
  ConfigurationRead report;
  IniFile ini = IniFile::load(paths.configPath);
  if (!ini.exists() && !std::filesystem::exists(paths.configPath)) {
    report.created = true;
    report.saved = saveConfiguration(settings, paths.configPath);
    ini = IniFile::load(paths.configPath);
  }

  settings.version = ini.readString(kGeneral, "Version", kSettingsVersion, kVersionLength);
  settings.videoDisplay = ini.readInteger(kGeneral, "VideoDisplay", 0);
  settings.memDisplay = ini.readInteger(kGeneral, "MemDisplay", 1);
  settings.autoGenReports = ini.readInteger(kGeneral, "AutoGenReports", 1);
  const std::string mask = ini.readString(kGeneral, "WhichAutoReports", "00800000", 8);
  settings.whichAutoReports = static_cast<std::uint32_t>(std::strtoul(mask.c_str(), nullptr, 16));
  settings.questionsType = ini.readInteger(kGeneral, "QuestionsType", 0);
  settings.charBankFile = readPath(ini, kGeneral, "CharBankFile", "", report);
  settings.plotBankFile = readPath(ini, kGeneral, "PlotBankFile", "", report);
  settings.plotBankDir = readPath(ini, kGeneral, "PlotBankDir", "PlotBank", report);
  settings.charBankDir = readPath(ini, kGeneral, "CharBankDir", "CharBank", report);
  settings.storyDir = readPath(ini, kGeneral, "StoryDir", "Stories", report);
  settings.revealsDir = readPath(ini, kGeneral, "RevealsDir", "Reveals", report);
  settings.dictionaryFile = readPath(ini, kGeneral, "DictionaryFile", "quill3.dct", report);
  settings.userDictionaryFile = readPath(ini, kGeneral, "UserDictionaryFile", "quill3.usr", report);
  settings.helpFile = readPath(ini, kGeneral, "HelpFile", "quill3.hlp", report);
  settings.autoSaveFiles = ini.readInteger(kGeneral, "AutoSaveFiles", 1);
  settings.autoSaveTime = ini.readInteger(kGeneral, "AutoSaveTime", 10);
  settings.clockDisplay = ini.readInteger(kGeneral, "ClockDisplay", 0);
  settings.clockHourType = ini.readInteger(kGeneral, "ClockHourType", 0);

  if (paletteChoice == -1) {
    // -1 (no palette of our own) is kept too, so that saving writes it back unchanged.
    settings.paletteIndex = ini.readInteger(kGeneral, "PaletteIndex", -1);
  } else {
    // The /M choice persists: it becomes the file's palette.
    settings.paletteIndex = static_cast<std::int16_t>(paletteChoice);
    ini.writeString(kGeneral, "PaletteIndex", std::to_string(paletteChoice));
    if (!ini.save(paths.configPath)) report.saved = false;
  }

  settings.paletteFile = readPath(ini, kGeneral, "PaletteFile", "", report);
  settings.portName = ini.readString(kPrinter, "PortName", "LPT1", kPortNameLength);
  settings.printerDataBase = readPath(ini, kPrinter, "PrinterDataBase", "quill3.pdb", report);
  settings.portId = ini.readInteger(kPrinter, "PortID", 3);
  settings.baudRate = ini.readInteger(kPrinter, "BaudRate", 7);
  settings.dataBits = ini.readInteger(kPrinter, "DataBits", 1);
  settings.stopBits = ini.readInteger(kPrinter, "StopBits", 1);
  settings.parity = ini.readInteger(kPrinter, "Parity", 0);
  settings.printFile = readPath(ini, kPrinter, "PrintFile", "quill.prn", report);
  settings.driverName = ini.readInteger(kPrinter, "DriverName", 0);
  settings.driverDesc = ini.readString(kPrinter, "DriverDesc", "Generic Printer", kTextLength);

  settings.helpFile = shippedFile(paths, settings.helpFile);
  settings.revealsDir = inHome(paths, settings.revealsDir);
  settings.storyDir = inHome(paths, settings.storyDir);
  settings.charBankDir = inHome(paths, settings.charBankDir);
  settings.plotBankDir = inHome(paths, settings.plotBankDir);
  settings.printerDataBase = shippedFile(paths, settings.printerDataBase);
  settings.dictionaryFile = shippedFile(paths, settings.dictionaryFile);
  settings.userDictionaryFile = inHome(paths, settings.userDictionaryFile);
  return report;
}

bool saveConfiguration(const Settings& settings, const std::string& configPath) {
  IniFile ini = IniFile::load(configPath);
  if (!ini.exists() && std::filesystem::exists(configPath)) return false;  // unreadable
  ini.writeString(kGeneral, "Version", quotedIfNeeded(settings.version));
  writeInteger(ini, kGeneral, "VideoDisplay", settings.videoDisplay);
  writeInteger(ini, kGeneral, "MemDisplay", settings.memDisplay);
  writeInteger(ini, kGeneral, "QuestionsType", settings.questionsType);
  // Bank paths are written as they are on disk: upper-casing them would lose the file on a
  // case-sensitive file system.
  ini.writeString(kGeneral, "CharBankFile", quotedIfNeeded(settings.charBankFile));
  ini.writeString(kGeneral, "PlotBankFile", quotedIfNeeded(settings.plotBankFile));
  writeInteger(ini, kGeneral, "PaletteIndex", settings.paletteIndex);
  writeInteger(ini, kGeneral, "AutoSaveFiles", settings.autoSaveFiles);
  writeInteger(ini, kGeneral, "AutoSaveTime", settings.autoSaveTime);
  writeInteger(ini, kGeneral, "ClockDisplay", settings.clockDisplay);
  writeInteger(ini, kGeneral, "ClockHourType", settings.clockHourType);
  writeInteger(ini, kPrinter, "DriverName", settings.driverName);
  ini.writeString(kPrinter, "DriverDesc", quotedIfNeeded(settings.driverDesc));
  ini.writeString(kPrinter, "PrintFile", quotedIfNeeded(settings.printFile));
  ini.writeString(kPrinter, "PortName", quotedIfNeeded(settings.portName));
  writeInteger(ini, kPrinter, "PortID", settings.portId);
  writeInteger(ini, kPrinter, "Baudrate", settings.baudRate);
  writeInteger(ini, kPrinter, "DataBits", settings.dataBits);
  writeInteger(ini, kPrinter, "StopBits", settings.stopBits);
  writeInteger(ini, kPrinter, "Parity", settings.parity);
  return ini.save(configPath);
}

std::string refusedSettingsMessage(const ConfigurationRead& read, const std::string& configPath) {
  if (read.refused.empty()) return "";
  std::string keys;
  for (const std::string& key : read.refused) keys += (keys.empty() ? "" : ", ") + key;
  const bool one = read.refused.size() == 1;
  return std::string(one ? "The value of " : "The values of ") + keys + " in " + configPath +
         (one ? " is too long for a path; its default is used."
              : " are too long for a path; their defaults are used.");
}

bool correctSettingsVersion(Settings& settings, const std::string& configPath) {
  if (settings.version == kSettingsVersion) return false;
  settings.version = kSettingsVersion;
  // Corrected in memory either way; an unwritable file is corrected again at the next start.
  (void)saveConfiguration(settings, configPath);
  return true;
}

}  // namespace quill
