/*
 * Tests the small text rules under the settings code on plain strings, with no file involved. Two
 * of them differ on purpose: recognising any section line trims blanks around it, while matching a
 * named section compares the line as it stands. So "  [main]" with leading blanks is a section
 * line, yet not the line of "main".
 */
#include "settings/settings_lines.h"

#include <gtest/gtest.h>

namespace {

TEST(IsSectionLine, TrimmedBracketsMakeASectionLine) {
  struct Case {
    const char* line;
    bool expected;
  } cases[] = {
      {"[main]", true},  {"  [main]\t", true}, {"[]", true},     {"[a=b]", true},
      {"[main", false},  {"main]", false},     {"[", false},     {"]", false},
      {"", false},       {"x[main]", false},   {"[main]x", false},
  };
  for (const Case& c : cases) EXPECT_EQ(settings::IsSectionLine(c.line), c.expected) << c.line;
}

TEST(IsLineOfSection, ComparesTheWholeLineWithoutCase) {
  struct Case {
    const char* line;
    const char* section;
    bool expected;
  } cases[] = {
      {"[main]", "main", true},   {"[MAIN]", "main", true},  {"[Main]", "MAIN", true},
      {" [main]", "main", false}, {"[main] ", "main", false}, {"[main]", "mai", false},
      {"[]", "", true},           {"[中文]", "中文", true},    {"[main]", " main", false},
  };
  // Both texts are printed on failure, because several rows share the same line and differ only in
  // the section.
  for (const Case& c : cases) {
    EXPECT_EQ(settings::IsLineOfSection(c.line, c.section), c.expected)
        << c.line << " / " << c.section;
  }
}

// The directory is trimmed before it is joined, and an empty one still gets the separator, so
// "a.ini" becomes "\a.ini".
TEST(CompletedPath, OnlyAPathWithoutBackslashGoesToTheWindowsDirectory) {
  struct Case {
    const char* path;
    const char* windowsDirectory;
    const char* expected;
  } cases[] = {
      {"playerset.ini", "C:\\windows", "C:\\windows\\playerset.ini"},
      {"playerset.ini", "  C:\\windows \t", "C:\\windows\\playerset.ini"},
      {"C:\\app\\playerset.ini", "C:\\windows", "C:\\app\\playerset.ini"},
      {"\\playerset.ini", "C:\\windows", "\\playerset.ini"},
      // 0x81 0x5C is one double-byte character, not a folder separator.
      {"\x81\x5C.ini", "C:\\windows", "C:\\windows\\\x81\x5C.ini"},
      {"a.ini", "", "\\a.ini"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(settings::CompletedPath(c.path, c.windowsDirectory), c.expected) << c.path;
  }
}

}  // namespace
