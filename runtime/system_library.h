#pragma once
// Functions of system libraries that start-up does not need, found at their
// first call. Every library a program imports is loaded before its first
// line runs; under Wine the common dialogs alone cost a start about 11 ms and
// MCI about 7 ms, for a dialog or a track the user may never open.
#include <windows.h>

namespace rt {

// The function `name` of the library `library` of the Windows system
// directory, loaded by its full path when it is not loaded yet (it stays
// loaded for the run); null when either is missing.
FARPROC SystemFunction(const char* library, const char* name);

}  // namespace rt
