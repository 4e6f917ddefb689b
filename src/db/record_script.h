// Scripts of raw record operations (add, update, remove) replayed through the record store
// exactly as the program performs them: fixtures, repairs and conformance checks.
//
// Script lines: "add KEY HEX", "update KEY HEX", "remove KEY"; blank lines and lines
// starting with '#' are skipped. KEY has no blanks; "\xHH" in it stands for the byte HH.
// HEX is the record's bytes as pairs of hex digits (none = an empty record).
#pragma once

#include <string>
#include <vector>

#include "db/record_store.h"

namespace quill::db {

struct ScriptFailure {
  int line = 0;
  int code = 0;         // the store's result code, -1 for a line that does not parse
  std::string message;  // "line N: ..." as printed
};

struct ScriptResult {
  int applied = 0;  // operations attempted
  int failed = 0;
  std::vector<ScriptFailure> failures;
};

// Replays script on open database number. Every line is attempted; failures are collected.
ScriptResult applyScript(DatabaseSet& dbs, int number, const std::string& script);

// Bytes as lower-case hex pairs, and back (false for odd length or a non-hex digit).
std::string toHex(const std::vector<unsigned char>& bytes);
bool fromHex(const std::string& hex, std::vector<unsigned char>& bytes);
// Decodes "\xHH" escapes in a script key; false for a malformed escape.
bool decodeScriptKey(const std::string& text, std::string& key);

}  // namespace quill::db
