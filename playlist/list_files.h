#pragma once
// List files (".qrt"): display names, "|", then the paths joined by "/".
#include <string>

#include "runtime/files.h"

// "PlayList.qrt" beside the program: loaded at start, and where the exit
// saves a changed playlist that came from no other list file.
inline std::string DefaultListPath() { return rt::ProgramDirectory() + "\\PlayList.qrt"; }

// 1 when the list file was written, 0 when it could not be. A list file that
// this run could not read is first moved aside to "<path>.bad".
int SaveListFile(const std::string& path);
// A file that cannot be read, or holds no "|", gives an empty playlist.
void LoadListFile(const std::string& path);
void FillRowsFromNames(const std::string& names);
void OnSaveListAsMenu();
void OnLoadListMenu();
