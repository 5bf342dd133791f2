#pragma once
// The main window's side of the notification area.
#include <windows.h>

void OnTrayEvent(int mouseMessage);
bool OnMainWindowClosing();
void OnTrayStatusItem();
void OnTrayRefreshTimer();
void TrimWorkingSet(HANDLE process);
HANDLE GetOwnProcess();
