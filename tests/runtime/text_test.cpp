/*
 * Checks the text helpers, chiefly that they step through strings by character and not by byte. In
 * the encoding used, a lead byte from 81 to FE joins the next byte only if that is 40 to FE and
 * not 7F. A trail byte may therefore equal a backslash, a bar or a letter, and a plain byte search
 * would cut or change a character there. CharacterLength pins down that pairing rule, and the
 * tests for searching, cutting, splitting and upper-casing check its consequences.
 */
#include "runtime/text.h"

#include <gtest/gtest.h>

namespace {

// The whole text must be digits, apart from blanks around them: "12a" gives 0, not 12, and a minus
// sign is refused as well. A number too large for int stops at 2147483647 instead of wrapping.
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
  // Index 8 is the backslash after "music". The last 5C byte is at index 10, but it belongs to the
  // character that starts at 9.
  EXPECT_EQ(rt::FindLastSeparator(path, '\\'), 8u);
  EXPECT_EQ(rt::FindLastSeparator("no-separator", '\\'), std::string::npos);
  std::string bar = "\x81|x|y";
  // The bar at index 1 is the trail byte of 81 7C, so the first real one is at 3.
  EXPECT_EQ(rt::FindSeparator(bar, '|'), 3u);
}

TEST(CharacterLength, LeadBytePairsOnlyWithARealTrailByte) {
  struct Case {
    const char* what;
    // A std::string keeps the case with a zero byte at its full two bytes; a C string would end at
    // the zero.
    std::string text;
    std::size_t length;
  } cases[] = {
      {"ascii", "a", 1},
      {"lead then 40, the first trail byte", "\x81\x40", 2},
      {"lead then 5C, a trail byte", "\x81\x5C", 2},
      {"lead then 7C, a trail byte", "\x81\x7C", 2},
      {"lead then 7E, the last trail byte below 7F", "\xFE\x7E", 2},
      {"lead then 7F: no trail byte", "\x81\x7F", 1},
      {"lead then 80, a trail byte", "\x81\x80", 2},
      {"lead then FE, the last trail byte", "\x81\xFE", 2},
      {"lead then FF: no trail byte", "\x81\xFF", 1},
      {"lead then 3F: no trail byte", "\x81\x3F", 1},
      {"lead then CR", "\x81\r", 1},
      {"lead then slash", "\x81/", 1},
      {"lead then zero", std::string("\x81\0", 2), 1},
      {"lead at the end", "\x81", 1},
      {"80 opens nothing", "\x80\x40", 1},
      {"FF opens nothing", "\xFF\x40", 1},
  };
  for (const Case& c : cases) EXPECT_EQ(rt::CharacterLength(c.text, 0), c.length) << c.what;
}

TEST(FolderOfAndNameOf, ModulePathsCutAtTheirLastOwnBackslash) {
  // 乗 is 81 5C: its second byte is no folder separator, in the name or in a folder.
  struct Case {
    std::string path, folder, name;
  } cases[] = {
      {"C:\\Sonavel\\Sonavel.exe", "C:\\Sonavel", "Sonavel.exe"},
      {"C:\\Sonavel\\Sonavel乗.exe", "C:\\Sonavel", "Sonavel乗.exe"},
      {"C:\\音乐乗\\Sonavel.exe", "C:\\音乐乗", "Sonavel.exe"},
      {"C:\\乗\\乗乗.exe", "C:\\乗", "乗乗.exe"},
      {"C:\\Sonavel.exe", "C:", "Sonavel.exe"},
      {"Sonavel乗.exe", "", "Sonavel乗.exe"},
      {"C:\\a\\", "C:\\a", ""},
      // 81 81 is one character; the "\" after it is a separator.
      {"C:\\\x81\x81\\x.exe", "C:\\\x81\x81", "x.exe"},
      {"", "", ""},
  };
  // Folder and name leave out the backslash between them, so a file in the root of a drive gives
  // "C:". The folder must not seem to end in a backslash even where its last byte is 5C, as in
  // "C:\乗".
  for (const Case& c : cases) {
    EXPECT_EQ(rt::FolderOf(c.path), c.folder) << c.path;
    EXPECT_EQ(rt::NameOf(c.path), c.name) << c.path;
    EXPECT_EQ(rt::EndsWithBackslash(c.folder), false) << c.path;
  }
  EXPECT_TRUE(rt::EndsWithBackslash("C:\\"));
  EXPECT_FALSE(rt::EndsWithBackslash("D:\\乗"));
}

// The result is the longest length within the limit that splits no character. In "a中b" with limit
// 2, the second character would end at 3, so the length is 1. A lead byte without a trail byte
// counts as one byte.
TEST(WholeCharactersWithin, NeverEndsInsideACharacter) {
  struct Case {
    std::string text;
    std::size_t limit, length;
  } cases[] = {
      {"abc", 5, 3},         {"abc", 2, 2},         {"a中b", 2, 1},
      {"a中b", 3, 3},        {"中中", 3, 2},        {"a\x81\r", 2, 2},
      {"a\x81", 2, 2},       {"\x81\x81\x81", 2, 2}, {"", 4, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(rt::WholeCharactersWithin(c.text, c.limit), c.length) << c.text << " " << c.limit;
  }
}

// The last byte alone cannot decide this: in 81 81 it has a lead byte's value but completes a
// character. The text has to be walked from its start.
TEST(EndsInLoneLeadByte, OnlyAHalfCharacterAtTheEnd) {
  EXPECT_TRUE(rt::EndsInLoneLeadByte("ab\x81"));
  EXPECT_TRUE(rt::EndsInLoneLeadByte("中\xD6"));
  EXPECT_FALSE(rt::EndsInLoneLeadByte("ab中"));
  EXPECT_FALSE(rt::EndsInLoneLeadByte("\x81\x81"));  // one whole character
  EXPECT_FALSE(rt::EndsInLoneLeadByte("a\x80"));      // 80 opens nothing
  EXPECT_FALSE(rt::EndsInLoneLeadByte(""));
}

TEST(Split, LeadByteBeforeTheSeparatorDoesNotHideIt) {
  EXPECT_EQ(rt::Split("a\x81\r\nb", "\r\n"), (std::vector<std::string>{"a\x81", "b"}));
  EXPECT_EQ(rt::Split("p\x81/q", "/"), (std::vector<std::string>{"p\x81", "q"}));
  // 81 2F is no character, but 81 7C is: that "|" stays inside it.
  EXPECT_EQ(rt::Split("a\x81|b", "|"), (std::vector<std::string>{"a\x81|b"}));
}

TEST(Split, KeepsEmptyPieces) {
  auto parts = rt::Split("a\r\n\r\nb", "\r\n");
  ASSERT_EQ(parts.size(), 3u);
  EXPECT_EQ(parts[1], "");
  // An empty text still gives one piece, the empty one.
  EXPECT_EQ(rt::Split("", "/").size(), 1u);
}

TEST(UpperAscii, LeavesDoubleByteCharactersAlone) {
  EXPECT_EQ(rt::UpperAscii("[main]"), "[MAIN]");
  // The second byte, 61, is an "a" by value but a trail byte here; raising it to 41 would turn the
  // character into another one.
  EXPECT_EQ(rt::UpperAscii("\xB1\x61"), "\xB1\x61");
}

}  // namespace
