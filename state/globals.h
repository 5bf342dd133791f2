#pragma once
// The player's global state. Every shared value lives here, exists from the
// first step of ProgramStart until the end, and is touched only on the UI thread.
#include <windows.h>
#include <shellapi.h>

#include <memory>
#include <string>

#include "runtime/text_array.h"

// The notification record handed to the shell: NOTIFYICONDATAA up to
// dwInfoFlags. The headers' struct is longer; cbSize tells the shell how much to read.
using TrayRecord = NOTIFYICONDATAA;
constexpr DWORD kTrayRecordSize = NOTIFYICONDATAA_V2_SIZE;
static_assert(kTrayRecordSize == 488, "the shell is handed 488 bytes");

extern int CurrentTrack;
extern std::unique_ptr<rt::TextArray> TrackPaths;
extern int PlaybackHalted;
extern std::unique_ptr<TrayRecord> TrayIconRecord;
extern HANDLE OwnProcessHandle;
extern int HotkeyShowName;
extern int HotkeyPrevious;
extern int HotkeyNext;
extern int HotkeyPauseResume;
extern int HotkeyVolumeUp;
extern int HotkeyVolumeDown;
extern HANDLE InstanceMutex;
extern int ShowHelpAtStart;
extern int ConfirmRemoveSelected;
extern int ConfirmRemoveAll;
extern int SkinNumber;
extern HWND TrayWindow;
extern LONG_PTR SavedWindowProc;
extern LONG_PTR TrayEventHandler;
extern UINT TaskbarCreatedMessage;
extern int PlaylistModified;
extern int ListLoadedFromFile;
extern std::string LoadedListPath;
extern std::string AboutTitle;
extern std::string AboutName;
extern std::string AboutVersion;
extern double AboutDate;  // a date-time value: days since 30 December 1899
extern int RangeRowCount;
extern std::string FolderPreselectPath;
extern int RangeSize;

// Every global to its start value: TrackPaths a new empty array,
// TrayIconRecord a new zero-filled record, every other value 0 or empty.
void ResetGlobals();
// Releases the global state; part of the exit routine.
void ReleaseGlobals();
