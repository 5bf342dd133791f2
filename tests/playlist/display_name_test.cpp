// Display names and joined paths, with the code-page-936 lead-byte rule.
#include <gtest/gtest.h>

#include <string>

#include "playlist/display_name.h"
#include "playlist/range_bounds.h"

namespace {

struct NameCase {
  std::string path;
  std::string name;
};

class DisplayNameCases : public ::testing::TestWithParam<NameCase> {};

TEST_P(DisplayNameCases, CutsAfterTheLastBackslashLessFourBytes) {
  EXPECT_EQ(DisplayName(GetParam().path), GetParam().name) << GetParam().path;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DisplayNameCases,
    ::testing::Values(NameCase{"a.mp3", "a"}, NameCase{"bcde", ""}, NameCase{"D:\\m\\a.mp3", "a"},
                      NameCase{"D:\\m\\bcde", ""}, NameCase{"D:\\m\\song.wav", "song"},
                      NameCase{"D:\\m\\", ""}, NameCase{"", ""},
                      NameCase{"D:\\m\\歌曲.mp3", "歌曲"},
                      // 乗 ends in the byte 5C: it is no folder separator.
                      NameCase{"D:\\m\\乗.mp3", "乗"}, NameCase{"D:\\乗\\亅乗.mp3", "亅乗"},
                      NameCase{"乗.mp3", "乗"},
                      // Four bytes off would halve a character: the whole character goes.
                      NameCase{"D:\\m\\歌abc", ""}, NameCase{"D:\\m\\a歌bcd", "a"},
                      NameCase{"D:\\m\\ab歌cd", "ab"}));

TEST(JoinFolderAndName, AddsOneBackslash) {
  EXPECT_EQ(JoinFolderAndName("C:\\music", "a.mp3"), "C:\\music\\a.mp3");
  EXPECT_EQ(JoinFolderAndName("C:\\music", "*.mp3"), "C:\\music\\*.mp3");
}

TEST(JoinFolderAndName, DriveRootKeepsItsOwnBackslash) {
  EXPECT_EQ(JoinFolderAndName("C:\\", "a.mp3"), "C:\\a.mp3");
}

TEST(JoinFolderAndName, FolderEndingInTrailByte5C_StillGetsItsBackslash) {
  EXPECT_EQ(JoinFolderAndName("D:\\乗", "a.mp3"), "D:\\乗\\a.mp3");
}

struct RangeCase {
  int from, to, current, rows;
  bool clearOfCurrent, withinRows;
};

class RangeBounds : public ::testing::TestWithParam<RangeCase> {};

TEST_P(RangeBounds, AcceptsExactlyTheDesignedRanges) {
  const RangeCase& c = GetParam();
  EXPECT_EQ(RangeClearOfCurrentTrack(c.from, c.to, c.current), c.clearOfCurrent)
      << c.from << ".." << c.to << " current " << c.current;
  EXPECT_EQ(RangeWithinRows(c.from, c.to, c.rows), c.withinRows)
      << c.from << ".." << c.to << " rows " << c.rows;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RangeBounds,
    ::testing::Values(
        // 8 rows, track 5 playing.
        RangeCase{1, 3, 5, 8, true, true}, RangeCase{6, 9, 5, 8, true, true},
        RangeCase{4, 6, 5, 8, false, true}, RangeCase{5, 7, 5, 8, false, true},
        RangeCase{1, 5, 5, 8, false, true}, RangeCase{5, 5, 5, 8, false, false},
        // 8 rows, nothing playing.
        RangeCase{8, 9, 0, 8, true, false}, RangeCase{3, 3, 0, 8, true, false},
        RangeCase{2, 10, 0, 8, true, false}, RangeCase{1, 8, 0, 8, true, true},
        RangeCase{7, 9, 0, 8, true, true}, RangeCase{4, 3, 0, 8, true, false},
        // Zero and below are refused before the bounds are looked at.
        RangeCase{0, 3, 0, 8, false, true}, RangeCase{2, 0, 0, 8, false, false},
        RangeCase{-2, 3, 0, 8, false, true},
        // One row accepts no range at all.
        RangeCase{1, 2, 0, 1, true, false},
        RangeCase{1, 2147483647, 0, 2147483647, true, true}));

}  // namespace
