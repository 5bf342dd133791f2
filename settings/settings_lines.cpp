#include "settings/settings_lines.h"

#include <vector>

#include "runtime/text.h"

namespace settings {

bool IsSectionLine(std::string_view line) {
  std::string trimmed = rt::Trim(line);
  return !trimmed.empty() && trimmed.front() == '[' && trimmed.back() == ']';
}

bool IsLineOfSection(std::string_view line, std::string_view section) {
  std::string wanted = "[";
  wanted += section;
  wanted += "]";
  return rt::UpperAscii(line) == rt::UpperAscii(wanted);
}

std::string CompletedPath(std::string_view path, std::string_view windowsDirectory) {
  // A "\" inside a double-byte character is not a separator.
  if (rt::FindSeparator(path, '\\') != std::string_view::npos) return std::string(path);
  std::string full = rt::Trim(windowsDirectory);
  full += "\\";
  full += path;
  return full;
}

namespace {

// Reads from the top up to and including the line of `section`; false when
// the end came first.
bool FindSection(rt::LineCursor& lines, const std::string& section) {
  lines.SetPosition(0);
  while (!lines.AtEnd()) {
    if (IsLineOfSection(lines.ReadLine(), section)) return true;
  }
  return false;
}

// At the end of the text: when the last line has no line end, gives it one,
// so a line added behind it stays a line of its own.
void EndLastLine(rt::LineCursor& lines) {
  std::size_t end = lines.Position();
  if (end == 0) return;
  lines.SetPosition(end - 1);
  // The last byte reads as an empty line exactly when it is a CR or an LF.
  bool lacksEnd = !lines.ReadLine().empty();
  lines.SeekEnd();
  if (lacksEnd) lines.InsertLine("");
}

void AppendLine(rt::LineCursor& lines, const std::string& line) {
  lines.SeekEnd();
  EndLastLine(lines);
  lines.InsertLine(line);
}

}  // namespace

std::string FindSetting(rt::LineCursor& lines, const std::string& section, const std::string& key,
                        const std::string& defaultValue) {
  if (!FindSection(lines, section)) return defaultValue;
  while (!lines.AtEnd()) {
    std::string line = lines.ReadLine();
    if (IsSectionLine(line)) break;
    if (line.find('=') == std::string::npos) continue;
    std::vector<std::string> parts = rt::Split(line, "=");
    if (parts.size() == 2 && rt::Trim(parts[0]) == key) return parts[1];
  }
  return defaultValue;
}

void StoreSetting(rt::LineCursor& lines, const std::string& section, const std::string& key,
                  const std::string& value) {
  const std::string keyLine = key + "=" + value;
  if (!FindSection(lines, section)) {
    AppendLine(lines, "[" + section + "]");
    lines.InsertLine(keyLine);
    return;
  }

  bool readAny = false;
  std::size_t lineStart = 0;
  while (!lines.AtEnd()) {
    lineStart = lines.Position();
    std::string line = lines.ReadLine();
    readAny = true;
    if (IsSectionLine(line)) break;
    if (line.find('=') == std::string::npos) continue;
    std::vector<std::string> parts = rt::Split(line, "=");
    if (parts.size() < 2 || rt::Trim(parts[0]) != key) continue;
    // Remove exactly what reading took: the line and whichever line end it had.
    std::size_t consumed = lines.Position() - lineStart;
    lines.SetPosition(lineStart);
    lines.Delete(consumed);
    lines.SetPosition(lineStart);
    lines.InsertLine(parts[0] + "=" + value);
    return;
  }

  if (readAny) {
    // Before the line that ended the search: the next section's line, or the
    // last line of the text.
    lines.SetPosition(lineStart);
    lines.InsertLine(keyLine);
  } else {
    AppendLine(lines, keyLine);  // the section line is the last line
  }
}

}  // namespace settings
