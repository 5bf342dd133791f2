#include "settings/settings_lines.h"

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

}  // namespace settings
