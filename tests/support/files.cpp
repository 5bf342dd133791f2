/*
 * Gives tests direct Win32 access to disk: whole-file writes and reads, resizing, exclusive holds
 * and recursive deletion. Temporary folders build on these: the constructor clears and creates a
 * uniquely named folder, and the destructor deletes it. The private variant also points TMP and
 * TEMP at its folder, which redirects TempRoot too while it lives.
 */
#include "tests/support/files.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace test {
namespace {

std::string TempRoot() {
  char buffer[MAX_PATH + 1] = {};
  const DWORD n = GetTempPathA(sizeof buffer, buffer);
  std::string root(buffer, n < sizeof buffer ? n : 0);
  if (!root.empty() && root.back() != '\\') root += '\\';
  return root;
}

// The first call returns the size with the terminator, the second the length without it: a
// four-character value gives 5, then 4. A result not below `needed` yields an empty string.
std::optional<std::string> Variable(const char* name) {
  const DWORD needed = GetEnvironmentVariableA(name, nullptr, 0);
  if (needed == 0) return std::nullopt;
  std::vector<char> value(needed);
  const DWORD n = GetEnvironmentVariableA(name, value.data(), needed);
  return std::string(value.data(), n < needed ? n : 0);
}

// No value deletes the variable, so one that was unset before becomes unset again.
void SetVariable(const char* name, const std::optional<std::string>& value) {
  SetEnvironmentVariableA(name, value ? value->c_str() : nullptr);
}

}  // namespace

bool WriteBytes(const std::string& path, std::string_view bytes) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  std::size_t done = 0;
  bool ok = true;
  while (ok && done < bytes.size()) {
    DWORD written = 0;
    // Chunks of at most 16 MiB keep the size within a DWORD; 40 MiB goes out as 16, 16 and 8.
    // Empty content skips the loop and leaves an empty file.
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 24));
    ok = WriteFile(file, bytes.data() + done, chunk, &written, nullptr) && written == chunk;
    done += written;
  }
  CloseHandle(file);
  return ok;
}

std::optional<std::string> ReadBytes(const std::string& path) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  std::string bytes;
  char chunk[1 << 16];
  DWORD read = 0;
  bool ok = true;
  // At the end of the file ReadFile succeeds with zero bytes, so `ok` tells a finished read from a
  // failed one. An empty file gives an empty string, not nothing.
  while ((ok = ReadFile(file, chunk, sizeof chunk, &read, nullptr)) && read > 0) {
    bytes.append(chunk, read);
  }
  CloseHandle(file);
  if (!ok) return std::nullopt;
  return bytes;
}

bool SetFileSize(const std::string& path, long long size) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER end;
  end.QuadPart = size;
  // SetEndOfFile cuts or extends at the current file pointer, so the pointer must move first.
  const bool ok = SetFilePointerEx(file, end, nullptr, FILE_BEGIN) && SetEndOfFile(file);
  CloseHandle(file);
  return ok;
}

HeldFile::HeldFile(const std::string& path) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  // A failed open leaves handle_ null, so held() reports false and Release has nothing to close.
  if (file != INVALID_HANDLE_VALUE) handle_ = file;
}

void HeldFile::Release() {
  if (handle_ != nullptr) CloseHandle(handle_);
  handle_ = nullptr;
}

void RemoveTree(const std::string& folder) {
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::string name = found.cFileName;
      // In a do-while, continue still runs FindNextFileA; skipping these two entries keeps the
      // recursion from looping or climbing to the parent.
      if (name == "." || name == "..") continue;
      const std::string full = folder + "\\" + name;
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveTree(full);
      } else {
        // DeleteFileA refuses read-only files, so the attribute is cleared first.
        SetFileAttributesA(full.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(full.c_str());
      }
    } while (FindNextFileA(search, &found));
    // An open search keeps the folder in use, so it is closed before the folder is removed.
    FindClose(search);
  }
  RemoveDirectoryA(folder.c_str());
}

TempFolder::TempFolder(const char* kind) {
  static int counter = 0;
  path_ = TempRoot() + "sonavel_" + kind + "_" + std::to_string(GetCurrentProcessId()) + "_" +
          std::to_string(++counter);
  RemoveTree(path_);  // left by an earlier run whose process had this id
  if (!CreateDirectoryA(path_.c_str(), nullptr)) ADD_FAILURE() << "cannot make " << path_;
}

TempFolder::~TempFolder() {
  // A file dialog may have left the folder as the current directory, and the
  // current directory cannot be removed.
  char current[MAX_PATH + 1] = {};
  const DWORD n = GetCurrentDirectoryA(sizeof current, current);
  // Comparing only the leading part also catches a current directory below the folder.
  const std::string start = std::string(current, n < sizeof current ? n : 0).substr(0, path_.size());
  if (lstrcmpiA(start.c_str(), path_.c_str()) == 0) SetCurrentDirectoryA(TempRoot().c_str());
  RemoveTree(path_);
}

std::string TempFolder::Write(const std::string& name, std::string_view bytes) const {
  const std::string file = File(name);
  if (!WriteBytes(file, bytes)) ADD_FAILURE() << "cannot write " << file;
  return file;
}

// The base makes its folder and the old values are saved before the body changes either variable.
PrivateTempFolder::PrivateTempFolder(const char* kind)
    : TempFolder(kind), oldTmp_(Variable("TMP")), oldTemp_(Variable("TEMP")) {
  SetVariable("TMP", path());
  SetVariable("TEMP", path());
}

// This runs before ~TempFolder, so TempRoot there again names a directory outside the folder being
// removed.
PrivateTempFolder::~PrivateTempFolder() {
  SetVariable("TMP", oldTmp_);
  SetVariable("TEMP", oldTemp_);
}

std::string StagingPathOf(const std::string& path) {
  return path + ".~" + std::to_string(GetCurrentProcessId()) + ".tmp";
}

}  // namespace test
