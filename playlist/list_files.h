#pragma once
// List files (".qrt"): display names, "|", then the paths joined by "/".
#include <string>

// 1 when the list file was written, 0 when it could not be.
int SaveListFile(const std::string& path);
void LoadListFile(const std::string& path);
void FillRowsFromNames(const std::string& names);
void OnSaveListAsMenu();
void OnLoadListMenu();
