#pragma once
// List files (".qrt"): display names, "|", then the paths joined by "/".
#include <string>

void SaveListFile(const std::string& path);
void LoadListFile(const std::string& path);
void FillRowsFromNames(const std::string& names);
void OnSaveListAsMenu();
void OnLoadListMenu();
