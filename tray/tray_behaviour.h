#pragma once
// The main window's side of the notification area: the icon's mouse
// messages, hiding into the tray on close, the tray menu's status item and
// the 5000 ms refresh of icon and tip.
#include <windows.h>

#include <string>

// The tray-event handler handed to InstallTrayIcon: a left double-click shows
// the window, the right button's release pops up the tray menu.
void OnTrayEvent(int mouseMessage);
// Captions "上一曲" and "下一曲" with the neighbouring tracks' names (the part
// of a right-click that comes before the menu pops up).
void CaptionTrayStepItems();
// The close request: hides the window into the tray; false refuses the close.
bool OnMainWindowClosing();
// Brings the window back with its taskbar button and takes the icon away.
void OnTrayStatusItem();
// The tray tip: the program's name over the tray menu's status item.
std::string StatusTrayTip();
// Installs the icon on the main window with the status tip and OnTrayEvent,
// or renews icon and tip when it is installed.
void InstallStatusTrayIcon();
// Re-installs icon and tip and trims the working set.
void OnTrayRefreshTimer();
// Asks Windows to take as many pages as it can out of the process's working set.
void TrimWorkingSet(HANDLE process);
// The own process's pseudo-handle (never closed).
HANDLE GetOwnProcess();
