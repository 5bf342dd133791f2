#pragma once
// The player's one notification-area icon: subclasses the owning window, adds,
// renews and removes the icon from TrayIconRecord, hands the icon's mouse
// messages to a handler, re-adds the icon when the taskbar is re-created and
// ends the program when the owning window is destroyed.
#include <windows.h>
#include <shellapi.h>

#include <string>

// Receives the icon's mouse message (WM_LBUTTONDBLCLK, WM_RBUTTONUP, ...).
using TrayHandler = void (*)(int mouseMessage);

// The message the icon sends to TrayWindow; its lParam is the mouse message.
constexpr UINT kTrayCallbackMessage = 123456;
constexpr UINT kTrayIconId = 1;
// uFlags of icon and tip operations: NIF_MESSAGE | NIF_ICON | NIF_TIP.
constexpr UINT kTrayIconFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
static_assert(kTrayIconFlags == 7);

// TaskbarCreatedMessage := the registered "TaskbarCreated" message.
void RegisterTaskbarCreated();

// Installs the icon on `window`, or renews icon and tip when it is installed.
// Null arguments are omitted ones.
void InstallTrayIcon(HWND window, const std::string* icoBytes = nullptr,
                     const std::string* tip = nullptr, TrayHandler handler = nullptr);

// Sends a new tip (cut to 127 bytes); returns the shell's success flag.
int SetTrayTip(const std::string& tip);

// Sends a new icon made from ICO bytes; 0 when no icon could be made (nothing
// is changed then), else the shell's success flag.
int SetTrayIcon(const std::string& icoBytes);

// An icon from image `index` of ICO file bytes, at the image's own size; 0 when
// the image is not there.
// The caller owns the icon.
HICON IconFromIcoBytes(const std::string& bytes, int index = 0);

// Takes the icon out of the notification area and gives the window its
// previous procedure back. Does nothing when the icon is not installed.
void RemoveTrayIcon();

// The subclass procedure of TrayWindow.
LRESULT TrayWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// What SetWindowLongA installs: the standard window-procedure shape around TrayWindowProc.
LRESULT CALLBACK TrayWindowProcThunk(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Calls the handler stored at `routine` with the mouse message.
void InvokeTrayHandler(LONG_PTR routine, int mouseMessage);

// Destroys the icon this module made, and clears hIcon when the record shows
// it. For the program's end (and tests); the shell should no longer show it.
void DestroyOwnTrayIcon();
