#pragma once
// The program's start and its main window's creation sequence.

// The entry point: creates the global state, runs the two module
// initialisers, loads the main window and runs the message loop; ends with 0.
void ProgramStart();
// What comes before any window: the runtime given the player's name and
// font, the common controls and OLE on this thread.
void InitPlatform();
// Creates the global state that needs creating: TrackPaths, TrayIconRecord
// and the file-dialog object with its defaults.
void InitGlobals();
// Releases all of it; registered as the exit routine.
void ReleaseAllGlobals();
// The main window's created event: the nine start-up steps in order.
void OnMainWindowCreated();
// 1 when another copy runs; 0 when this is the first, holding InstanceMutex.
int IsAlreadyRunning();
