// The list file's bytes: what the writer produces and what the reader accepts.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "playlist/list_file_format.h"

namespace {

using Strings = std::vector<std::string>;

const std::string kTwoTracks(
    "\x61\x0D\x0A\x62\x7C\x44\x3A\x5C\x6D\x5C\x61\x2E\x6D\x70\x33\x2F\x44\x3A\x5C\x6D\x5C\x62\x2E\x6D"
    "\x70\x33",
    26);
const std::string kTwoTracksLenient(
    "\x61\x0D\x0A\x62\x0D\x7C\x44\x3A\x5C\x6D\x5C\x61\x2E\x6D\x70\x33\x2F\x44\x3A\x5C\x6D\x5C\x62\x2E"
    "\x6D\x70\x33\x2F",
    28);
const Strings kTwoPaths{"D:\\m\\a.mp3", "D:\\m\\b.mp3"};

TEST(ListFileFormat, Encode_TwoTracks_GivesThe26Bytes) {
  EXPECT_EQ(EncodeListFile({"a", "b"}, kTwoPaths), kTwoTracks);
}

TEST(ListFileFormat, Encode_EmptyPlaylist_IsOneBar) { EXPECT_EQ(EncodeListFile({}, {}), "|"); }

TEST(ListFileFormat, Encode_EmptyNameInTheMiddle_KeepsItsLine) {
  EXPECT_EQ(EncodeListFile({"a", "", "b"}, {"1", "2", "3"}), "a\r\n\r\nb|1/2/3");
}

TEST(ListFileFormat, Encode_SingleEmptyName_HasAnEmptyNamesPart) {
  EXPECT_EQ(EncodeListFile({""}, {"D:\\x.mp3"}), "|D:\\x.mp3");
}

struct DecodeCase {
  const char* label;
  std::string bytes;
  Strings names;
  Strings paths;
};

class ListFileDecode : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(ListFileDecode, ReadsNamesAndPaths) {
  const DecodeCase& c = GetParam();
  ListFileContents got = DecodeListFile(c.bytes);
  EXPECT_EQ(got.names, c.names);
  EXPECT_EQ(got.paths, c.paths);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ListFileDecode,
    ::testing::Values(
        DecodeCase{"written_form", kTwoTracks, {"a", "b"}, kTwoPaths},
        DecodeCase{"lone_cr_and_final_slash", kTwoTracksLenient, {"a", "b"}, kTwoPaths},
        DecodeCase{"bar_alone", "|", {}, {}},
        DecodeCase{"empty_file", "", {}, {}},
        DecodeCase{"no_bar", "a\r\nb", {}, {}},
        DecodeCase{"empty_name_in_middle", "a\r\n\r\nb|1/2/3", {"a", "", "b"}, {"1", "2", "3"}},
        DecodeCase{"single_empty_name", "|D:\\x.mp3", {}, {"D:\\x.mp3"}},
        DecodeCase{"more_paths_than_names", "a|1/2/3", {"a"}, {"1", "2", "3"}},
        DecodeCase{"more_names_than_paths", "a\r\nb\r\nc|1", {"a", "b", "c"}, {"1"}},
        DecodeCase{"second_bar_ends_the_paths", "a|1/2|junk|more", {"a"}, {"1", "2"}},
        DecodeCase{"slash_before_second_bar", "a|1/|junk", {"a"}, {"1"}},
        DecodeCase{"empty_path_between_slashes", "a\r\nb\r\nc|1//3", {"a", "b", "c"}, {"1", "", "3"}},
        DecodeCase{"zero_byte_ends_the_text", std::string("a\r\nb|1/2\0/3|x", 12), {"a", "b"}, {"1", "2"}},
        DecodeCase{"zero_byte_before_the_bar", std::string("a\0|1", 4), {}, {}},
        // "亅" is 81 7C and "乗" 81 5C in code page 936: neither byte pair separates.
        DecodeCase{"trail_bar_in_a_name", "亅\r\n乗|D:\\乗\\亅.mp3/D:\\亅\\乗.mp3",
                   {"亅", "乗"}, {"D:\\乗\\亅.mp3", "D:\\亅\\乗.mp3"}},
        DecodeCase{"trail_bar_right_before_the_bar", "亅|p", {"亅"}, {"p"}},
        DecodeCase{"trail_bar_in_the_paths", "a|D:\\亅.mp3|x", {"a"}, {"D:\\亅.mp3"}},
        // A lead byte pairs only with a trail byte (40-7E, 80-FE); before
        // anything else it stands alone and the separator after it counts.
        DecodeCase{"half_character_before_cr_lf", "a\x81\r\nb\r\nc|1/2/3",
                   {"a\x81", "b", "c"}, {"1", "2", "3"}},
        DecodeCase{"half_character_before_slash", "a\r\nb|1\x81/2", {"a", "b"}, {"1\x81", "2"}},
        DecodeCase{"half_character_at_the_end", "a|1\x81", {"a"}, {"1\x81"}},
        DecodeCase{"half_character_before_final_slash", "a|1\x81/", {"a"}, {"1\x81"}},
        // Half a character before a lone CR and the "|": dropped with the CR,
        // so the name saves and reads back.
        DecodeCase{"half_character_before_lone_cr_and_bar", "a\r\nb\xD6\r|1/2", {"a", "b"},
                   {"1", "2"}},
        DecodeCase{"lead_then_7F", "a\x81\x7F\r\nb|1/2", {"a\x81\x7F", "b"}, {"1", "2"}},
        DecodeCase{"lead_then_FF", "a\x81\xFF\r\nb|1/2", {"a\x81\xFF", "b"}, {"1", "2"}},
        // 81 40 and 81 FE are whole characters.
        DecodeCase{"trail_40", "\x81\x40\r\nb|1/2", {"\x81\x40", "b"}, {"1", "2"}},
        DecodeCase{"trail_FE", "\x81\xFE\r\nb|1/2", {"\x81\xFE", "b"}, {"1", "2"}},
        // 80 and FF open nothing.
        DecodeCase{"byte_80_then_bar", "a\x80|1", {"a\x80"}, {"1"}},
        DecodeCase{"byte_FF_then_bar", "a\xFF|1", {"a\xFF"}, {"1"}}),
    [](const ::testing::TestParamInfo<DecodeCase>& p) { return std::string(p.param.label); });

TEST(ListFileFormat, ChineseNamesWithSeparatorTrailBytes_RoundTrip) {
  const Strings names{"亅", "乗亅", "歌曲"};
  const Strings paths{"D:\\乗\\亅.mp3", "D:\\亅\\乗亅.mp3", "D:\\m\\歌曲.mp3"};
  std::string bytes = EncodeListFile(names, paths);
  // Exactly one real separator: the trail bytes 7C inside the names are not it.
  ListFileContents back = DecodeListFile(bytes);
  EXPECT_EQ(back.names, names);
  EXPECT_EQ(back.paths, paths);
}

TEST(ListFileFormat, Garbage_TwoMegabytes_DecodesWithoutTrouble) {
  std::mt19937 random(12345);
  std::string garbage(2 << 20, '\0');
  for (char& c : garbage) c = static_cast<char>(random() & 0xFF);
  // Garbage with its zero bytes made non-zero reads past them too.
  std::string noZeros = garbage;
  for (char& c : noZeros) {
    if (c == '\0') c = '|';
  }
  for (const std::string& bytes : {garbage, noZeros}) {
    ListFileParts parts = SplitListFile(bytes);
    ListFileContents got = DecodeListFile(bytes);
    EXPECT_LE(parts.names.size() + parts.paths.size(), bytes.size());
    // Every name and path is a piece of its own part, never a byte from outside it.
    std::size_t nameBytes = 0, pathBytes = 0;
    for (const auto& n : got.names) nameBytes += n.size();
    for (const auto& p : got.paths) pathBytes += p.size();
    EXPECT_LE(nameBytes, parts.names.size());
    EXPECT_LE(pathBytes, parts.paths.size());
  }
}

}  // namespace
