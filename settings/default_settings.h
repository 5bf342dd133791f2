#pragma once
// The built-in default settings image, already in enciphered form.
#include <string>
#include <string_view>

// The image's bytes from the program's resources; empty when missing.
std::string_view DefaultSettingsImage();

// Writes the image to `path` when no file is there. An existing file is never
// replaced, whatever it holds. True when the image was written.
bool WriteDefaultSettingsIfMissing(const std::string& path);

// Moves a settings file that does not decipher under the settings password
// (damaged or foreign) or holds nothing to "<path>.bad", the newest kept, so
// the default image can take its place: left as it is, every read would find
// nothing and every write be refused. True when it was moved.
bool SetAsideUnusableSettings(const std::string& path);
