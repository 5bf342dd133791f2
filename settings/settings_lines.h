#pragma once
// Line rules of the settings file, shared by reading and writing. No Windows
// header here.
#include <string>
#include <string_view>

namespace settings {

// A line that, trimmed of blanks, begins with "[" and ends with "]". Any such
// line ends the section above it.
bool IsSectionLine(std::string_view line);

// The line of `section`: the whole line, untrimmed, equals "[" + section + "]"
// once both have their ASCII letters upper-cased.
bool IsLineOfSection(std::string_view line, std::string_view section);

// The path as the store opens it: a path without any "\" is taken to lie in
// the Windows directory (given as reported, blanks trimmed here).
std::string CompletedPath(std::string_view path, std::string_view windowsDirectory);

}  // namespace settings
