#pragma once
// The playlist's rows and paths, and adding tracks.
#include <windows.h>

#include <optional>
#include <string>

#include "playlist/display_name.h"

// The playlist holds rows: the button "移除" and the list menu's "移除" work.
void EnableRemoveControls();
// Appends one row: its 1-based number and the display name.
void AppendRow(const std::string& displayName);
// Appends one row (number, display name) and its path to TrackPaths.
void AppendTrack(const std::string& displayName, const std::string& path);

void OnListButton();
void OnListRightClick();
void AddTrackFiles();
void AddTrackFolder();

// The shell's folder browser, modal; the chosen folder's path trimmed, or the
// empty text when cancelled or when the choice has no file-system path.
// Omitted arguments: title "请选择一个文件夹", no preselection, no files,
// an edit box, the new dialog style.
std::string BrowseForFolder(const std::optional<std::string>& title = std::nullopt,
                            const std::optional<std::string>& preselect = std::nullopt,
                            std::optional<bool> includeFiles = std::nullopt,
                            std::optional<bool> editBox = std::nullopt,
                            std::optional<bool> newStyle = std::nullopt);
int CALLBACK OnBrowseCallback(HWND window, UINT message, LPARAM lParam, LPARAM data);
