#include "settings/default_settings.h"

#include "resources/resource_ids.h"
#include "runtime/files.h"
#include "runtime/resources.h"

std::string_view DefaultSettingsImage() { return rt::ResourceBytes(IDR_DEFAULT_SETTINGS); }

bool WriteDefaultSettingsIfMissing(const std::string& path) {
  std::string_view image = DefaultSettingsImage();
  if (image.empty() || rt::FileExists(path)) return false;
  return rt::WriteFileAtomically(path, image, false);
}
