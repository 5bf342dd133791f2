#pragma once
// Shared by the benchmarks that run the player's main window in their own
// process: the skin library it loads from the system directory.
#include <windows.h>

#include <string>
#include <string_view>

#include "resources/resource_ids.h"
#include "runtime/files.h"
#include "runtime/resources.h"
#include "settings/skins.h"

// This build's skin library in the system directory (an older copy there is
// replaced), or, unskinned, none at all, so the window runs without a skin.
inline void PrepareSkinLibrary(bool skinned) {
  const std::string path = rt::SystemDirectory() + "SkinLib.dll";
  std::string_view built = rt::ResourceBytes(IDR_SKIN_LIBRARY);
  if (!skinned || rt::ReadFileBytes(path, 16 << 20).value_or("") != built) DeleteFileA(path.c_str());
  if (skinned) EnsureSkinLibrary();
}
