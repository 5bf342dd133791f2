#pragma once
// A fresh folder under the temporary directory for one test, removed with
// everything in it afterwards; plus plain-content helpers over the
// enciphered file form.
#include <windows.h>

#include <optional>
#include <string>

#include "runtime/enciphered_file.h"
#include "runtime/files.h"

namespace settings_test {

inline void RemoveTree(const std::string& dir) {
  WIN32_FIND_DATAA data;
  HANDLE find = FindFirstFileA((dir + "\\*").c_str(), &data);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      std::string name = data.cFileName;
      if (name == "." || name == "..") continue;
      std::string full = dir + "\\" + name;
      if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveTree(full);
      } else {
        SetFileAttributesA(full.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(full.c_str());
      }
    } while (FindNextFileA(find, &data));
    FindClose(find);
  }
  RemoveDirectoryA(dir.c_str());
}

class TempFolder {
 public:
  TempFolder() {
    static int counter = 0;
    path_ = rt::TempDirectory() + "sonavel_settings_" + std::to_string(GetCurrentProcessId()) +
            "_" + std::to_string(++counter);
    RemoveTree(path_);
    CreateDirectoryA(path_.c_str(), nullptr);
  }
  ~TempFolder() { RemoveTree(path_); }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "\\" + name; }

 private:
  std::string path_;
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
