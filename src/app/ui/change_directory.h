// Change directory (command 125): a modal box with the working directory in a line; OK makes
// the typed directory the working one, where the file dialogs then start.
#pragma once

#include <final/final.h>

#include <string>

#include "base/ports.h"
#include "widgets/ui/kit_dialog.h"

namespace quill::ui {

// Runs the box in `parent`, its line carrying its help context in `help`. A directory that
// cannot be entered is named in an error through `prompter` and the working directory stays.
// True when the directory changed.
bool changeDirectory(finalcut::FWidget* parent, Prompter& prompter, widgets::HelpContexts& help);

// Where `typed` leads from `current`: an absolute path as it is, "~" and "~/..." under `home`,
// anything else below `current`. Empty when nothing was typed.
std::string directoryTarget(const std::string& typed, const std::string& current,
                            const std::string& home);

}  // namespace quill::ui
