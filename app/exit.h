#pragma once
// Ending the player from the tray menu.

// Offers to save a changed playlist, removes the tray icon, closes the mutex, ends with 0.
// When the save fails the user is asked again; "否" keeps the player running.
// A request made while an exit is under way does nothing.
void ExitPlayer();
void CloseInstanceMutex();
