/*
 * Defines the state that the player's parts share, with flags kept as ints. The three objects held
 * by unique_ptr exist only between InitGlobals and ReleaseGlobals and are null outside that span,
 * so code that dereferences them must run in between.
 */
#include "app/globals.h"

#include <cstring>

#include "playlist/file_dialog.h"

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
std::unique_ptr<FileDialog> TheFileDialog;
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

void InitGlobals() {
  TrackPaths = std::make_unique<rt::TextArray>();
  TrayIconRecord = std::make_unique<TrayRecord>();
  std::memset(TrayIconRecord.get(), 0, sizeof(TrayRecord));
  TheFileDialog = std::make_unique<FileDialog>();
}

// Frees the owned objects and empties the texts; numbers, flags and handles keep their values.
// InstanceMutex is closed separately, by CloseInstanceMutex.
void ReleaseGlobals() {
  TrackPaths.reset();
  TrayIconRecord.reset();
  TheFileDialog.reset();
  LoadedListPath.clear();
  AboutTitle.clear();
  AboutName.clear();
  AboutVersion.clear();
  FolderPreselectPath.clear();
}
