#pragma once
// Balloon notifications over the tray icon, with an optional timer that clears
// the balloon again. They share TrayIconRecord and TrayWindow with the icon.
#include <windows.h>

#include <optional>
#include <string>

// The clearing timer of TrayWindow.
constexpr UINT_PTR kBalloonTimerId = 741852;
// uFlags of balloon operations: NIF_INFO alone, so the call carries only the balloon.
constexpr UINT kBalloonFlags = 16;
// dwInfoFlags values the player uses.
constexpr DWORD kBalloonNoIcon = 0;    // NIIF_NONE
constexpr DWORD kBalloonInfoIcon = 1;  // NIIF_INFO

// Shows a balloon (title cut to 63 bytes, text to 255; an empty text removes
// the balloon). Returns the shell's success flag.
int ShowTrayBalloon(const std::string& title, const std::string& text, DWORD kind);

// Shows a balloon; with a duration, clears it again after that many milliseconds
// (a new call with a duration starts the period again).
void ShowTrayBalloonFor(const std::string& title, const std::string& text, DWORD kind,
                        std::optional<int> durationMs = std::nullopt);

// Stops the clearing timer and empties the balloon.
void ClearTrayBalloon();

// The clearing timer's procedure; its arguments are not used.
VOID CALLBACK OnBalloonTimer(HWND window, UINT message, UINT_PTR timerId, DWORD time);
