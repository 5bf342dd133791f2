#pragma once
// Where the player's settings live and the password they are enciphered under.
// The password is build configuration (SONAVEL_SETTINGS_PASSWORD); this is the
// one place the code takes it from.
#include <string>

#include "runtime/files.h"

#ifndef SONAVEL_SETTINGS_PASSWORD
#error "SONAVEL_SETTINGS_PASSWORD must be defined by the build"
#endif

inline const std::string& SettingsPassword() {
  static const std::string password = SONAVEL_SETTINGS_PASSWORD;
  return password;
}

// "playerset.ini" beside the program.
inline std::string SettingsFilePath() { return rt::ProgramDirectory() + "\\playerset.ini"; }
