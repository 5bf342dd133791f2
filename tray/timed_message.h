#pragma once
// The message box that can close itself: short notices with a time-out, and
// the start-up help question without one.
#include <windows.h>

#include <string>

#include "runtime/win_api.h"

// The caption of a box given no title, or an empty one.
extern const char* const kTimedMessageCaption;

// What a box that its time-out ended returns: kTimedOutPlainAnswer for the
// plain OK styles 0, 16, 32, 48 and 64, which keep the button rule (the id
// minus one), kTimedOutAnswer for every other style.
inline constexpr int kTimedOutAnswer = win::kMessageBoxTimedOut;
inline constexpr int kTimedOutPlainAnswer = kTimedOutAnswer - 1;

// Shows a modal box owned by the active window (none when the thread has
// none) and returns when it has closed. A non-zero `timeoutMs` closes it by
// itself. Returns the pressed button's id minus one (rt::kAnswerOk, ...), or
// one of the time-out answers above.
int ShowTimedMessage(const std::string& text, UINT style = 0, const std::string& title = "",
                     DWORD timeoutMs = 0);
