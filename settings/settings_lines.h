#pragma once
// Line rules of the settings file, shared by reading and writing. No Windows
// header here.
#include <string>
#include <string_view>

#include "runtime/text_lines.h"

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

// Reading from the top: the value of `key` in `section`, untrimmed, from the
// first line of exactly two "="-parts whose first part, trimmed, is the key;
// `defaultValue` when the section or such a line is missing.
std::string FindSetting(rt::LineCursor& lines, const std::string& section, const std::string& key,
                        const std::string& defaultValue);

// Stores key=value in `section`: replaces the first line of the section whose
// first part is the key (two or more parts), else adds the line at the end of
// the section, else adds the section line and the key line at the end. The
// caller has refused blank arguments.
void StoreSetting(rt::LineCursor& lines, const std::string& section, const std::string& key,
                  const std::string& value);

}  // namespace settings
