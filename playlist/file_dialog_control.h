#pragma once
// The common file dialogs that a window design holds as controls (the kinds
// OpenDialog and SaveDialog): shown when asked for, with the design's filter
// and default extension, owned by the loaded window. The filter and the
// answer follow the file dialog's byte rules (file_dialog_answer.h).
#include <optional>
#include <string>

#include "runtime/design.h"

// Shows the dialog `name` of the loaded `window` modally and returns the
// chosen full path; none when the user chose nothing, the window is not
// loaded or the control is no file dialog. An open dialog takes only a file
// that exists; a save dialog asks before a file is replaced.
std::optional<std::string> ShowFileDialogControl(const rt::WindowDesign& window, const char* name);
