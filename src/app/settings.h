// The process-wide settings block: one field per configuration key plus the two run-time
// values that are never stored. It starts zeroed; readConfiguration fills it.
#pragma once

#include <cstdint>
#include <string>

namespace quill {

struct Settings {
  // Section "General".
  std::string version;                 // "Version", kept; corrected to "30"
  std::int16_t videoDisplay = 0;       // 0 current text mode, 1 tall mode
  std::int16_t memDisplay = 0;         // non-zero: free-memory indicator
  std::int16_t autoGenReports = 0;     // not kept
  std::uint32_t whichAutoReports = 0;  // hexadecimal in the file, not kept
  std::int16_t questionsType = 0;      // 0 Screenplay, 1 Novel
  std::string charBankFile;            // last character bank, kept as on disk
  std::string plotBankFile;            // last plot bank, kept as on disk
  std::string plotBankDir;             // absolute after reading, not kept
  std::string charBankDir;             // absolute after reading, not kept
  std::string storyDir;                // absolute after reading, not kept
  std::string revealsDir;              // absolute after reading, not kept
  std::string dictionaryFile;          // absolute after reading, not kept
  std::string userDictionaryFile;      // absolute after reading, not kept
  std::string helpFile;                // absolute after reading, not kept
  std::int16_t autoSaveFiles = 0;      // non-zero: automatic save of the open story
  std::int16_t autoSaveTime = 0;       // minutes between automatic saves
  std::int16_t clockDisplay = 0;       // non-zero: show the clock
  std::int16_t clockHourType = 0;      // 0 12-hour, else 24-hour
  std::int16_t paletteIndex = 0;       // palette in use: -1 library's choice, 0..3
  std::string paletteFile;             // not kept

  // Section "Printer".
  std::string portName;         // at most 12 characters
  std::string printerDataBase;  // absolute after reading, not kept
  std::int16_t portId = 0;
  std::int16_t baudRate = 0;  // written under the key "Baudrate"
  std::int16_t dataBits = 0;
  std::int16_t stopBits = 0;
  std::int16_t parity = 0;
  std::string printFile;
  std::int16_t driverName = 0;
  std::string driverDesc;

  // Not in the file.
  std::int16_t openFileState = 0;  // 0 none, 1 a story, 2 a Reveals file
  std::int16_t followUpCount = 1;  // follow-up questions after an answer, 0..3
};

}  // namespace quill
