#include "runtime/files.h"

#include <windows.h>

#include <algorithm>

#include "runtime/handles.h"
#include "runtime/text.h"

namespace rt {

static std::string ModulePath() {
  char buf[MAX_PATH * 2] = {};
  DWORD n = GetModuleFileNameA(nullptr, buf, sizeof buf);
  return std::string(buf, n);
}

// The path is cut at its last "\" of its own: in a name such as "Sonavel乗.exe"
// the byte 5C is the second half of a character, not a folder separator.
std::string ProgramDirectory() { return std::string(FolderOf(ModulePath())); }

std::string ExecutableFileName() { return std::string(NameOf(ModulePath())); }

static std::string WithBackslash(std::string dir) {
  if (dir.empty() || dir.back() != '\\') dir.push_back('\\');
  return dir;
}

std::string SystemDirectory() {
  char buf[MAX_PATH] = {};
  UINT n = GetSystemDirectoryA(buf, sizeof buf);
  return WithBackslash(std::string(buf, n < sizeof buf ? n : 0));
}

std::string TempDirectory() {
  char buf[MAX_PATH + 1] = {};
  DWORD n = GetTempPathA(sizeof buf, buf);
  return WithBackslash(std::string(buf, n < sizeof buf ? n : 0));
}

bool FileExists(const std::string& path) {
  DWORD attrs = GetFileAttributesA(path.c_str());
  return attrs != INVALID_FILE_ATTRIBUTES && (attrs & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::optional<std::string> ReadFileBytes(const std::string& path, std::size_t maxBytes) {
  OwnedHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                               nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return std::nullopt;
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file.get(), &size) || size.QuadPart < 0 ||
      static_cast<unsigned long long>(size.QuadPart) > maxBytes) {
    return std::nullopt;
  }
  std::string bytes(static_cast<std::size_t>(size.QuadPart), '\0');
  std::size_t done = 0;
  while (done < bytes.size()) {
    DWORD chunk = 0;
    DWORD want = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 24));
    if (!ReadFile(file.get(), bytes.data() + done, want, &chunk, nullptr)) return std::nullopt;
    if (chunk == 0) break;
    done += chunk;
  }
  bytes.resize(done);
  return bytes;
}

bool WriteFileAtomically(const std::string& path, std::string_view bytes, bool replace) {
  if (!replace && FileExists(path)) return false;
  std::string temp = path + ".~" + std::to_string(GetCurrentProcessId()) + ".tmp";
  {
    OwnedHandle file(CreateFileA(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                 FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    std::size_t done = 0;
    bool ok = true;
    while (ok && done < bytes.size()) {
      DWORD chunk = 0;
      DWORD want = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 24));
      ok = WriteFile(file.get(), bytes.data() + done, want, &chunk, nullptr) && chunk == want;
      done += chunk;
    }
    ok = ok && FlushFileBuffers(file.get());
    if (!ok) {
      file.reset();
      DeleteFileA(temp.c_str());
      return false;
    }
  }
  DWORD flags = MOVEFILE_WRITE_THROUGH | (replace ? MOVEFILE_REPLACE_EXISTING : 0);
  if (!MoveFileExA(temp.c_str(), path.c_str(), flags)) {
    DeleteFileA(temp.c_str());
    return false;
  }
  return true;
}

}  // namespace rt
