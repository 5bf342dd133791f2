#include "settings/skins.h"

#include <windows.h>

#include "resources/resource_ids.h"
#include "runtime/files.h"
#include "runtime/resources.h"

const std::array<SkinEntry, 23> SkinCatalogue = {{
    {"aero", IDR_SKIN_FIRST + 0},       {"asus", IDR_SKIN_FIRST + 1},
    {"black", IDR_SKIN_FIRST + 2},      {"compact", IDR_SKIN_FIRST + 3},
    {"darkroyale", IDR_SKIN_FIRST + 4}, {"dogmax", IDR_SKIN_FIRST + 5},
    {"elegance", IDR_SKIN_FIRST + 6},   {"enjoy", IDR_SKIN_FIRST + 7},
    {"gem", IDR_SKIN_FIRST + 8},        {"hlong", IDR_SKIN_FIRST + 9},
    {"homestead", IDR_SKIN_FIRST + 10}, {"insomnia", IDR_SKIN_FIRST + 11},
    {"itunes", IDR_SKIN_FIRST + 12},    {"longhorn", IDR_SKIN_FIRST + 13},
    {"office2007", IDR_SKIN_FIRST + 14}, {"ouframe", IDR_SKIN_FIRST + 15},
    {"pixos", IDR_SKIN_FIRST + 16},     {"qq2008", IDR_SKIN_FIRST + 17},
    {"royale", IDR_SKIN_FIRST + 18},    {"storm", IDR_SKIN_FIRST + 19},
    {"vista", IDR_SKIN_FIRST + 20},     {"wish", IDR_SKIN_FIRST + 21},
    {"xmp", IDR_SKIN_FIRST + 22},
}};

namespace {

constexpr const char* kLibraryName = "SkinLib.dll";
// The folder of the user's local application data that holds the library
// when the system directory may not be written.
constexpr const char* kUserFolderName = "Sonavel";

// Writes built-in bytes where no file stands; an existing file is kept as it
// is. Written under a temporary name and moved into place, so a failed write
// never leaves a truncated file that would later be taken as the real one.
// True when a file stands under the path afterwards.
bool WriteIfMissing(const std::string& path, int resourceId) {
  if (rt::FileExists(path)) return true;
  std::string_view bytes = rt::ResourceBytes(resourceId);
  if (bytes.empty()) return false;
  return rt::WriteFileAtomically(path, bytes, /*replace=*/false);
}

std::string SystemLibraryPath() { return rt::SystemDirectory() + kLibraryName; }
// The library's path in a folder given without a final "\".
std::string LibraryIn(const std::string& folder) { return folder + "\\" + kLibraryName; }

// Empty when the shell knows no local application-data folder.
std::string UserLibraryFolder() {
  const std::string base = rt::LocalAppDataDirectory();
  return base.empty() ? std::string() : base + kUserFolderName;
}

std::string SkinFilePath(const SkinEntry& entry) {
  return rt::TempDirectory() + entry.name + ".skn";
}

}  // namespace

int EnsureSkinLibrary() {
  if (WriteIfMissing(SystemLibraryPath(), IDR_SKIN_LIBRARY)) return 0;
  // An account that may not write the system directory (a standard account
  // under the asInvoker manifest) gets a copy of its own.
  const std::string folder = UserLibraryFolder();
  if (folder.empty()) return 0;
  CreateDirectoryA(folder.c_str(), nullptr);  // an existing folder is fine
  WriteIfMissing(LibraryIn(folder), IDR_SKIN_LIBRARY);
  return 0;
}

SkinAttachFn LoadSkinLibrary(const std::vector<std::string>& paths) {
  for (const std::string& path : paths) {
    // A full path only: the current directory and PATH are never searched
    // for the library. The altered search path makes the library's own
    // imports resolve from its folder first, not from the current directory.
    if (path.find('\\') == std::string::npos) continue;
    HMODULE module = LoadLibraryExA(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (module == nullptr) continue;
    auto attach = reinterpret_cast<SkinAttachFn>(
        reinterpret_cast<void*>(GetProcAddress(module, "Skin_Attach_Ex")));
    if (attach != nullptr) return attach;  // stays loaded for the run
    FreeLibrary(module);
  }
  return nullptr;
}

SkinAttachFn LoadSkinLibraryFromItsPlaces() {
  if (SkinAttachFn attach = LoadSkinLibrary({SystemLibraryPath()})) return attach;
  // Asked only when the system copy is missing: an ordinary start pays no
  // look-up of the user's folder.
  const std::string folder = UserLibraryFolder();
  return LoadSkinLibrary({folder.empty() ? std::string() : LibraryIn(folder),
                          LibraryIn(rt::ProgramDirectory())});
}

void ApplySkin(int number) {
  if (number < 1 || number > static_cast<int>(SkinCatalogue.size())) number = 1;
  const SkinEntry& entry = SkinCatalogue[static_cast<std::size_t>(number - 1)];
  std::string path = SkinFilePath(entry);
  WriteIfMissing(path, entry.resourceId);

  // Loaded at the first call, after EnsureSkinLibrary has run; tried again
  // on a later call while no copy would load.
  static SkinAttachFn attach = nullptr;
  if (attach == nullptr) attach = LoadSkinLibraryFromItsPlaces();
  if (attach != nullptr) attach(path.c_str(), "");
}

std::vector<std::string> SkinFilesOnDisk() {
  std::vector<std::string> files = {SystemLibraryPath()};
  // The user's own copy is written only while the system directory has none.
  if (!rt::FileExists(SystemLibraryPath())) {
    const std::string folder = UserLibraryFolder();
    if (!folder.empty()) files.push_back(LibraryIn(folder));
  }
  for (const SkinEntry& entry : SkinCatalogue) files.push_back(SkinFilePath(entry));
  return files;
}
