/*
 * Defines the state that the program's parts share and gives it a start and an end. ResetGlobals
 * puts each variable at its start value and creates the two heap objects. Until it has run, and
 * again after ReleaseGlobals, TrackPaths and TrayIconRecord are null and must not be dereferenced.
 */
#include "state/globals.h"

#include <cstring>


int CurrentTrack = 0;
std::unique_ptr<rt::TextArray> TrackPaths;
int PlaybackHalted = 0;
std::unique_ptr<TrayRecord> TrayIconRecord;
HANDLE OwnProcessHandle = nullptr;
int HotkeyShowName = 0;
int HotkeyPrevious = 0;
int HotkeyNext = 0;
int HotkeyPauseResume = 0;
int HotkeyVolumeUp = 0;
int HotkeyVolumeDown = 0;
HANDLE InstanceMutex = nullptr;
int ShowHelpAtStart = 0;
int ConfirmRemoveSelected = 0;
int ConfirmRemoveAll = 0;
int SkinNumber = 0;
HWND TrayWindow = nullptr;
LONG_PTR SavedWindowProc = 0;
LONG_PTR TrayEventHandler = 0;
UINT TaskbarCreatedMessage = 0;
int PlaylistModified = 0;
int ListLoadedFromFile = 0;
std::string LoadedListPath;
std::string AboutTitle;
std::string AboutName;
std::string AboutVersion;
double AboutDate = 0;
int RangeRowCount = 0;
std::string FolderPreselectPath;
int RangeSize = 0;

void ResetGlobals() {
  CurrentTrack = 0;
  TrackPaths = std::make_unique<rt::TextArray>();
  PlaybackHalted = 0;
  TrayIconRecord = std::make_unique<TrayRecord>();
  // Clears padding bytes too; TrayRecord must stay plain data for this.
  std::memset(TrayIconRecord.get(), 0, sizeof(TrayRecord));
  // Handles are set to null, not closed, so close any open one before resetting again.
  OwnProcessHandle = nullptr;
  HotkeyShowName = HotkeyPrevious = HotkeyNext = 0;
  HotkeyPauseResume = HotkeyVolumeUp = HotkeyVolumeDown = 0;
  InstanceMutex = nullptr;
  ShowHelpAtStart = ConfirmRemoveSelected = ConfirmRemoveAll = 0;
  SkinNumber = 0;
  TrayWindow = nullptr;
  SavedWindowProc = 0;
  TrayEventHandler = 0;
  TaskbarCreatedMessage = 0;
  PlaylistModified = ListLoadedFromFile = 0;
  LoadedListPath.clear();
  AboutTitle.clear();
  AboutName.clear();
  AboutVersion.clear();
  AboutDate = 0;
  RangeRowCount = 0;
  FolderPreselectPath.clear();
  RangeSize = 0;
}

// Frees objects and strings but leaves numbers and handles as they stand. Calling it twice does no
// harm.
void ReleaseGlobals() {
  TrackPaths.reset();
  TrayIconRecord.reset();
  LoadedListPath.clear();
  AboutTitle.clear();
  AboutName.clear();
  AboutVersion.clear();
  FolderPreselectPath.clear();
}
