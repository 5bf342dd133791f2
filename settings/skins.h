#pragma once
// The 23 built-in skins and the skin library that draws them.
#include <array>
#include <string>
#include <vector>

struct SkinEntry {
  const char* name;  // also the skin file's name, less ".skn"
  int resourceId;    // RCDATA holding the ".skn" bytes
};

// Catalogue order: skin number n is SkinCatalogue[n - 1].
extern const std::array<SkinEntry, 23> SkinCatalogue;

// Start-up step: writes the built-in SkinLib.dll into the system directory
// when no file stands there; when it cannot be written there, into the
// "Sonavel" folder of the user's local application data instead. Never
// replaces a file; reports nothing; returns 0.
int EnsureSkinLibrary();

// Draws the program's windows in skin `number` (outside 1..23: skin 1). The
// skin file in the temporary-files directory is written only when missing,
// and an existing one is handed to the library as it is.
void ApplySkin(int number);

// Every file the skins are written to: the library in the system directory
// (or, while that has none, the user's own copy) and each skin's file in the
// temporary-files directory.
std::vector<std::string> SkinFilesOnDisk();

// Skin_Attach_Ex: skin file path, password, both code page 936.
using SkinAttachFn = int(__stdcall*)(const char*, const char*);

// Loads the first of `paths` (full paths, never a bare name) that is a
// library exporting Skin_Attach_Ex; nothing when none is.
SkinAttachFn LoadSkinLibrary(const std::vector<std::string>& paths);
// The library ApplySkin uses, from the first of its places that holds one:
// the system directory, the user's "Sonavel" folder of local application
// data, the program directory.
SkinAttachFn LoadSkinLibraryFromItsPlaces();
