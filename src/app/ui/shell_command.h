// The shell command: leaves the full screen, runs the writer's command interpreter until
// it exits, and takes the screen back.
#pragma once

#include <string>

#include "app/program_paths.h"

namespace quill::ui {

// The interpreter to run: COMSPEC when set and not empty, else SHELL, else /bin/sh.
std::string shellProgram(const EnvLookup& env);

// Restores the terminal the program started on, clears it, writes "Type EXIT to
// return...", runs `program` with no arguments and waits for it, then puts the terminal
// back into full-screen mode. The caller redraws. Returns false when the program could not
// be started (the screen is restored all the same).
bool runShell(const std::string& program);

}  // namespace quill::ui
