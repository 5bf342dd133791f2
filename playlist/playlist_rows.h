#pragma once
// The playlist's rows and paths, and adding tracks.
#include <windows.h>

#include <string>

// The display name of a path: the part after its last "\" less its last four bytes.
std::string DisplayName(const std::string& path);
// Appends one row (number, display name) and its path to TrackPaths.
void AppendTrack(const std::string& displayName, const std::string& path);

void OnListButton();
void OnListRightClick();
void AddTrackFiles();
void AddTrackFolder();
// Arguments left out take the defaults of the folder browser; see the source.
std::string BrowseForFolder();
int CALLBACK OnBrowseCallback(HWND window, UINT message, LPARAM lParam, LPARAM data);
