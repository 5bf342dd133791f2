#pragma once
// A fresh folder under the temporary directory for one test, removed with
// everything in it afterwards; plus plain-content helpers over the
// enciphered file form.
#include <windows.h>

#include <optional>
#include <string>

#include "runtime/enciphered_file.h"
#include "runtime/files.h"
#include "tests/support/temp_folder.h"

namespace settings_test {

using test::RemoveTree;

// Named after these tests' folders.
class TempFolder : public test::TempFolder {
 public:
  TempFolder() : test::TempFolder("settings") {}
};

inline bool WriteBytes(const std::string& path, const std::string& bytes) {
  return rt::WriteFileAtomically(path, bytes, true);
}

inline std::optional<std::string> ReadBytes(const std::string& path) {
  return rt::ReadFileBytes(path, 1u << 20);
}

// Stores `plain` at `path` in enciphered form.
inline bool WritePlain(const std::string& path, const std::string& plain,
                       const std::string& password) {
  std::optional<std::string> stored = rt::EncipherContent(plain, password);
  return stored && WriteBytes(path, *stored);
}

// The plain content stored at `path`; nothing when it does not decipher.
inline std::optional<std::string> ReadPlain(const std::string& path, const std::string& password) {
  std::optional<std::string> stored = ReadBytes(path);
  if (!stored) return std::nullopt;
  return rt::DecipherContent(*stored, password);
}

// The name under which an atomic write of `path` stages its bytes. A folder
// of that name makes the next store of `path` fail.
inline std::string StagingPathOf(const std::string& path) {
  return path + ".~" + std::to_string(GetCurrentProcessId()) + ".tmp";
}

}  // namespace settings_test
