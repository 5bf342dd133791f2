#pragma once
// The file dialog's byte rules, free of Windows headers so they can be built
// and fuzzed natively: the filter bytes, the initial name's bytes and the
// parse of the dialog's answer. Texts are code-page-936 bytes.
#include <string>
#include <string_view>
#include <vector>

// The filter text as the dialog wants it: every "|" becomes a zero byte and
// two zero bytes close the list. A "|" that is the trail byte of a
// double-byte character stays, so a Chinese description is never cut.
std::vector<char> FileDialogFilterBytes(std::string_view filter);

// The initial name as the dialog's buffer starts with it: every ";" becomes
// a zero byte (";" is never a trail byte in code page 936).
std::string FileDialogNameBytes(std::string_view name);

// Runs after each name of a multiple selection is added ("let pending events run").
using FileDialogNamePump = void (*)();

// Turns the dialog's buffer into the chosen full paths, in the dialog's
// order. The answer ends at the first pair of zero bytes (or at the buffer's
// end). With `multiSelect` and a zero inside the answer it is a folder
// followed by names: each name gets the folder with one "\" between.
// Otherwise the answer is one full path, up to its first zero byte. An empty
// answer gives no path.
std::vector<std::string> ParseFileDialogAnswer(std::string_view buffer, bool multiSelect,
                                               FileDialogNamePump afterEachName);
