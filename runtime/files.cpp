#include "runtime/files.h"

#include <windows.h>
#include <shlobj.h>

#include <algorithm>
#include <utility>

#include "runtime/file_search.h"
#include "runtime/handles.h"
#include "runtime/text.h"
#include "runtime/win_api.h"

namespace rt {

namespace {
// The most bytes one ReadFile or WriteFile call is given; larger files take several.
constexpr std::size_t kLargestTransfer = std::size_t{1} << 24;
}  // namespace

static std::string ModulePath() {
  char buf[MAX_PATH * 2] = {};
  DWORD n = GetModuleFileNameA(nullptr, buf, sizeof buf);
  return std::string(buf, n);
}

// The path is cut at its last "\" of its own: in a name such as "歌乗.exe"
// the byte 5C is the second half of a character, not a folder separator.
std::string ProgramDirectory() { return std::string(FolderOf(ModulePath())); }

std::string ExecutableFileName() { return std::string(NameOf(ModulePath())); }

static std::string WithBackslash(std::string dir) {
  if (dir.empty() || dir.back() != '\\') dir.push_back('\\');
  return dir;
}

std::string SystemDirectory() {
  char buf[MAX_PATH] = {};
  UINT n = win::api().GetSystemDirectoryA(buf, sizeof buf);
  return WithBackslash(std::string(buf, n < sizeof buf ? n : 0));
}

std::string TempDirectory() {
  char buf[MAX_PATH + 1] = {};
  DWORD n = GetTempPathA(sizeof buf, buf);
  return WithBackslash(std::string(buf, n < sizeof buf ? n : 0));
}

std::string LocalAppDataDirectory() {
  char buf[MAX_PATH] = {};
  if (FAILED(win::api().SHGetFolderPathA(nullptr, CSIDL_LOCAL_APPDATA | CSIDL_FLAG_CREATE, nullptr,
                                         SHGFP_TYPE_CURRENT, buf)) ||
      buf[0] == '\0') {
    return {};
  }
  buf[MAX_PATH - 1] = '\0';
  return WithBackslash(buf);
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
    DWORD want = static_cast<DWORD>(std::min(bytes.size() - done, kLargestTransfer));
    if (!ReadFile(file.get(), bytes.data() + done, want, &chunk, nullptr)) return std::nullopt;
    if (chunk == 0) break;
    done += chunk;
  }
  bytes.resize(done);
  return bytes;
}

namespace {

constexpr char kTemporaryMark[] = ".~";
constexpr char kTemporaryEnd[] = ".tmp";
constexpr char kSetAsideEnd[] = ".bad";

// "<target>.~<process id>.tmp": the name a write stages its bytes under.
std::string TemporaryPathOf(const std::string& path) {
  return path + kTemporaryMark + std::to_string(GetCurrentProcessId()) + kTemporaryEnd;
}

// True when `name` is "<targetName>.~<digits>.tmp", letter case aside, as
// Windows compares names.
bool IsTemporaryNameOf(const std::string& name, const std::string& targetName) {
  const std::string upper = UpperAscii(name);
  const std::string head = UpperAscii(targetName) + kTemporaryMark;
  const std::string tail = UpperAscii(kTemporaryEnd);
  if (upper.size() <= head.size() + tail.size()) return false;
  if (upper.compare(0, head.size(), head) != 0) return false;
  if (upper.compare(upper.size() - tail.size(), tail.size(), tail) != 0) return false;
  const std::string digits = upper.substr(head.size(), upper.size() - head.size() - tail.size());
  return std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool IsReadOnly(const std::string& path) {
  DWORD attrs = GetFileAttributesA(path.c_str());
  return attrs != INVALID_FILE_ATTRIBUTES && (attrs & FILE_ATTRIBUTE_READONLY) != 0;
}

}  // namespace

bool WriteFileAtomically(const std::string& path, std::string_view bytes, bool replace) {
  if (!replace && FileExists(path)) return false;
  // A read-only file is not replaced. Windows refuses the move below and Wine
  // makes it; either way the write fails here, before anything is staged.
  if (IsReadOnly(path)) return false;
  std::string temp = TemporaryPathOf(path);
  {
    OwnedHandle file(CreateFileA(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                 FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    std::size_t done = 0;
    bool ok = true;
    while (ok && done < bytes.size()) {
      DWORD chunk = 0;
      DWORD want = static_cast<DWORD>(std::min(bytes.size() - done, kLargestTransfer));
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

bool SetFileAside(const std::string& path) {
  const std::string aside = path + kSetAsideEnd;
  return MoveFileExA(path.c_str(), aside.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

void RemoveStaleTemporaryFiles(const std::vector<std::string>& targets) {
  // One search per folder: each look into a folder costs a round trip to
  // the Wine server, and the skins' two dozen files share one folder.
  std::vector<std::pair<std::string, std::vector<std::string>>> folders;  // folder, names
  for (const std::string& target : targets) {
    std::size_t slash = FindLastSeparator(target, '\\');
    if (slash == std::string::npos) continue;
    std::string folder = target.substr(0, slash + 1);
    auto it = std::find_if(folders.begin(), folders.end(),
                           [&](const auto& f) { return UpperAscii(f.first) == UpperAscii(folder); });
    if (it == folders.end()) it = folders.insert(folders.end(), {std::move(folder), {}});
    it->second.push_back(target.substr(slash + 1));
  }
  for (const auto& [folder, names] : folders) {
    FileSearch search(folder + "*" + kTemporaryMark + "*" + kTemporaryEnd);
    for (std::string found = search.Next(); !found.empty(); found = search.Next()) {
      bool ours = std::any_of(names.begin(), names.end(),
                              [&](const std::string& name) { return IsTemporaryNameOf(found, name); });
      if (ours) DeleteFileA((folder + found).c_str());
    }
  }
}

}  // namespace rt
