#pragma once
// Ending the player from the tray menu.

// Offers to save a changed playlist, removes the tray icon, closes the mutex, ends with 0.
void ExitPlayer();
void CloseInstanceMutex();
