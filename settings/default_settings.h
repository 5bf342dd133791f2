#pragma once
// The built-in default settings image, already in enciphered form.
#include <string>
#include <string_view>

// The image's bytes from the program's resources; empty when missing.
std::string_view DefaultSettingsImage();

// Writes the image to `path` when no file is there. An existing file is never
// replaced, whatever it holds. True when the image was written.
bool WriteDefaultSettingsIfMissing(const std::string& path);
