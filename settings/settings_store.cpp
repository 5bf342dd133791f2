#include "settings/settings_store.h"

#include <string_view>
#include <vector>

#include "runtime/enciphered_file.h"
#include "runtime/text.h"
#include "runtime/win_api.h"
#include "settings/settings_lines.h"

namespace {

std::string CompletePath(const std::string& path) {
  char dir[256] = {};
  UINT n = win::api().GetWindowsDirectoryA(dir, sizeof dir);
  // A result past the buffer is the size it would need: no directory then.
  std::string_view windowsDirectory(dir, n < sizeof dir ? n : 0);
  return settings::CompletedPath(path, windowsDirectory);
}

// Reads from the top up to and including the line of `section`; false when
// the end came first.
bool FindSection(int file, const std::string& section) {
  while (!rt::EncipheredAtEnd(file)) {
    if (settings::IsLineOfSection(rt::EncipheredReadLine(file), section)) return true;
  }
  return false;
}

// At the end of the file: when the last line has no line end, gives it one,
// so a line added behind it stays a line of its own.
void EndLastLine(int file) {
  std::size_t end = rt::EncipheredPosition(file);
  if (end == 0) return;
  rt::EncipheredSetPosition(file, end - 1);
  // The last byte reads as an empty line exactly when it is a CR or an LF.
  bool lacksEnd = !rt::EncipheredReadLine(file).empty();
  rt::EncipheredSeekEnd(file);
  if (lacksEnd) rt::EncipheredInsertLine(file, "");
}

void AppendLine(int file, const std::string& line) {
  rt::EncipheredSeekEnd(file);
  EndLastLine(file);
  rt::EncipheredInsertLine(file, line);
}

}  // namespace

std::string ReadSetting(const std::string& path, const std::string& password,
                        const std::string& section, const std::string& key,
                        const std::string& defaultValue) {
  int file = rt::OpenEncipheredFile(CompletePath(path), password, rt::CipherMode::Read);
  if (file == 0) return std::string();
  std::string result = defaultValue;
  if (FindSection(file, section)) {
    while (!rt::EncipheredAtEnd(file)) {
      std::string line = rt::EncipheredReadLine(file);
      if (settings::IsSectionLine(line)) break;
      if (line.find('=') == std::string::npos) continue;
      std::vector<std::string> parts = rt::Split(line, "=");
      if (parts.size() == 2 && rt::Trim(parts[0]) == key) {
        result = parts[1];
        break;
      }
    }
  }
  rt::CloseEncipheredFile(file);
  return result;
}

bool WriteSetting(const std::string& path, const std::string& password,
                  const std::string& section, const std::string& key, const std::string& value) {
  if (rt::Trim(path).empty() || rt::Trim(section).empty() || rt::Trim(key).empty() ||
      rt::Trim(value).empty()) {
    return false;
  }
  int file = rt::OpenEncipheredFile(CompletePath(path), password, rt::CipherMode::ReadWrite);
  if (file == 0) return false;
  const std::string keyLine = key + "=" + value;

  if (!FindSection(file, section)) {
    AppendLine(file, "[" + section + "]");
    rt::EncipheredInsertLine(file, keyLine);
    return rt::CloseEncipheredFile(file);
  }

  bool readAny = false;
  std::size_t lineStart = 0;
  while (!rt::EncipheredAtEnd(file)) {
    lineStart = rt::EncipheredPosition(file);
    std::string line = rt::EncipheredReadLine(file);
    readAny = true;
    if (settings::IsSectionLine(line)) break;
    if (line.find('=') == std::string::npos) continue;
    std::vector<std::string> parts = rt::Split(line, "=");
    if (parts.size() < 2 || rt::Trim(parts[0]) != key) continue;
    // Remove exactly what reading took: the line and whichever line end it had.
    std::size_t consumed = rt::EncipheredPosition(file) - lineStart;
    rt::EncipheredSetPosition(file, lineStart);
    rt::EncipheredDelete(file, consumed);
    rt::EncipheredSetPosition(file, lineStart);
    rt::EncipheredInsertLine(file, parts[0] + "=" + value);
    return rt::CloseEncipheredFile(file);
  }

  if (readAny) {
    // Before the line that ended the search: the next section's line, or the
    // file's last line.
    rt::EncipheredSetPosition(file, lineStart);
    rt::EncipheredInsertLine(file, keyLine);
  } else {
    AppendLine(file, keyLine);  // the section line is the file's last line
  }
  return rt::CloseEncipheredFile(file);
}
