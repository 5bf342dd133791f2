#pragma once
// The settings store: key=value lines in sections of the enciphered settings
// file. Each call opens the file, works line by line and closes it again.
#include <string>

// The value of `key` in `section`, untrimmed; `defaultValue` when the section
// or the key is missing; the empty text when the file does not open.
std::string ReadSetting(const std::string& path, const std::string& password,
                        const std::string& section, const std::string& key,
                        const std::string& defaultValue = "");

// Stores key=value in `section`, adding the section or the key when missing
// and replacing the key's line when present. False when path, section, key or
// value is blank, when the file does not open, or when it could not be stored.
bool WriteSetting(const std::string& path, const std::string& password,
                  const std::string& section, const std::string& key, const std::string& value);
