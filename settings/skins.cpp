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

// Writes built-in bytes where no file stands; an existing file is kept as it
// is. Written under a temporary name and moved into place, so a failed write
// never leaves a truncated file that would later be taken as the real one.
void WriteIfMissing(const std::string& path, int resourceId) {
  if (rt::FileExists(path)) return;
  std::string_view bytes = rt::ResourceBytes(resourceId);
  if (bytes.empty()) return;
  rt::WriteFileAtomically(path, bytes, /*replace=*/false);
}

std::string SkinFilePath(const SkinEntry& entry) {
  return rt::TempDirectory() + entry.name + ".skn";
}

}  // namespace

int EnsureSkinLibrary() {
  WriteIfMissing(rt::SystemDirectory() + kLibraryName, IDR_SKIN_LIBRARY);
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

void ApplySkin(int number) {
  if (number < 1 || number > static_cast<int>(SkinCatalogue.size())) number = 1;
  const SkinEntry& entry = SkinCatalogue[static_cast<std::size_t>(number - 1)];
  std::string path = SkinFilePath(entry);
  WriteIfMissing(path, entry.resourceId);

  // Loaded at the first call, after EnsureSkinLibrary has run; tried again
  // on a later call while no copy would load.
  static SkinAttachFn attach = nullptr;
  if (attach == nullptr) {
    attach = LoadSkinLibrary({rt::SystemDirectory() + kLibraryName,
                              rt::ProgramDirectory() + "\\" + kLibraryName});
  }
  if (attach != nullptr) attach(path.c_str(), "");
}

std::vector<std::string> SkinFilesOnDisk() {
  std::vector<std::string> files = {rt::SystemDirectory() + kLibraryName};
  for (const SkinEntry& entry : SkinCatalogue) files.push_back(SkinFilePath(entry));
  return files;
}
