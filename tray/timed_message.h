#pragma once
// The message box that can close itself: short notices with a time-out, and
// the start-up help question without one.
#include <windows.h>

#include <string>

// The caption of a box given no title, or an empty one.
extern const char* const kTimedMessageCaption;

// Shows a modal box owned by the active window (none when the thread has
// none) and returns when it has closed. A non-zero `timeoutMs` closes it by
// itself. Returns the pressed button's id minus one; a time-out gives 31999
// for the plain OK styles 0, 16, 32, 48 and 64 and 32000 for every other style.
int ShowTimedMessage(const std::string& text, UINT style = 0, const std::string& title = "",
                     DWORD timeoutMs = 0);
