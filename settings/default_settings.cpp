/*
 * Puts the built-in settings image on disk, but only where no file stands, so a file that yields
 * nothing has to be set aside first for the image to take its place.
 */
#include "settings/default_settings.h"

#include "resources/resource_ids.h"
#include "runtime/enciphered_file.h"
#include "runtime/files.h"
#include "runtime/resources.h"
#include "settings/settings_file.h"

std::string_view DefaultSettingsImage() { return rt::ResourceBytes(IDR_DEFAULT_SETTINGS); }

bool WriteDefaultSettingsIfMissing(const std::string& path) {
  std::string_view image = DefaultSettingsImage();
  if (image.empty() || rt::FileExists(path)) return false;
  return rt::WriteFileAtomically(path, image, false);
}

bool SetAsideUnusableSettings(const std::string& path) {
  if (!rt::FileExists(path)) return false;
  int file = rt::OpenEncipheredFile(path, SettingsPassword(), rt::CipherMode::Read);
  // A file in use by another program cannot be moved either, and stays.
  const bool usable = file != 0 && !rt::EncipheredAtEnd(file);
  // Closed before the move, since Windows may refuse to rename a file that is open.
  if (file != 0) rt::CloseEncipheredFile(file);
  return !usable && rt::SetFileAside(path);
}
