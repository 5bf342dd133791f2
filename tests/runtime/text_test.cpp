#include "runtime/text.h"

#include <gtest/gtest.h>

namespace {

TEST(ToInt, ConvertsDigitsAndRefusesEverythingElse) {
  struct Case {
    const char* text;
    int expected;
  } cases[] = {
      {"", 0},        {"0", 0},    {"37", 37},          {" 12 ", 12},
      {"-3", 0},      {"abc", 0},  {"12a", 0},          {"2147483647", 2147483647},
      {"99999999999999999999", 2147483647},
  };
  for (const Case& c : cases) EXPECT_EQ(rt::ToInt(c.text), c.expected) << c.text;
}

TEST(FindLastSeparator, SkipsTrailBytesOfDoubleByteCharacters) {
  // "表" is B1 ED; "\" as a trail byte: 0x81 0x5C is a double-byte character.
  std::string path = "C:\\music\\\x81\x5C.mp3";
  EXPECT_EQ(rt::FindLastSeparator(path, '\\'), 8u);
  EXPECT_EQ(rt::FindLastSeparator("no-separator", '\\'), std::string::npos);
  std::string bar = "\x81|x|y";
  EXPECT_EQ(rt::FindSeparator(bar, '|'), 3u);
}

TEST(Split, KeepsEmptyPieces) {
  auto parts = rt::Split("a\r\n\r\nb", "\r\n");
  ASSERT_EQ(parts.size(), 3u);
  EXPECT_EQ(parts[1], "");
  EXPECT_EQ(rt::Split("", "/").size(), 1u);
}

TEST(UpperAscii, LeavesDoubleByteCharactersAlone) {
  EXPECT_EQ(rt::UpperAscii("[main]"), "[MAIN]");
  EXPECT_EQ(rt::UpperAscii("\xB1\x61"), "\xB1\x61");
}

}  // namespace
