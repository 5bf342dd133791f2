// The song popup's geometry as arithmetic, and its label.
#include "tray/popup_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// These tests check the popup's placement as plain integer arithmetic, with no window created.
// PopupEndTop and PopupLeft turn a taskbar place, a work area and the popup's size into a resting
// corner. PopupSlideTops then lists the tops passed on the way up to that corner. PopupLabelText
// picks the text the popup shows.
const PopupRect kScreen1024{0, 0, 1024, 768};

// The end is 738 - 97 = 641 and the left edge 1024 - 210 = 814. From 768 in steps of 2 the first
// top past 641 is 640, which is step (768 - 640) / 2 = 64.
TEST(PopupRulesTest, WorkedExample_1024x768TaskbarAt738_Rises64StepsTo641) {
  const TaskbarPlace taskbar{true, {0, 738, 1024, 768}};
  const int end = PopupEndTop(taskbar, kScreen1024, 97);
  EXPECT_EQ(end, 641);
  EXPECT_EQ(PopupLeft(taskbar, kScreen1024, 1024, 210), 814);
  const std::vector<int> tops = PopupSlideTops(768, end, 2);
  ASSERT_EQ(tops.size(), 64u);
  EXPECT_EQ(tops.front(), 766);
  EXPECT_EQ(tops[1], 764);
  EXPECT_EQ(tops.back(), 640) << "one pixel past the end before the snap";
}

// Fifty steps land exactly on 668, yet a 51st follows, because the slide stops only once a top
// lies above the end.
TEST(PopupRulesTest, SlideTops_DistanceAMultipleOfTheStep_OvershootsByAFullStep) {
  const std::vector<int> tops = PopupSlideTops(768, 668, 2);
  ASSERT_EQ(tops.size(), 51u);
  EXPECT_EQ(tops.back(), 666);
}

TEST(PopupRulesTest, SlideTops_StartAboveTheEnd_NoStep) {
  EXPECT_TRUE(PopupSlideTops(600, 641, 2).empty());
}

// A step of 0 or -5 counts as 1, since the top would otherwise never pass the end.
TEST(PopupRulesTest, SlideTops_StepBelowOne_StillEnds) {
  EXPECT_EQ(PopupSlideTops(10, 8, 0), (std::vector<int>{9, 8, 7}));
  EXPECT_EQ(PopupSlideTops(10, 8, -5), (std::vector<int>{9, 8, 7}));
}

struct RestCase {
  const char* what;
  TaskbarPlace taskbar;
  int endTop;
  int left;
};

// Only a taskbar with a top above 0 gives the resting place; otherwise the corner is 740 - 97 =
// 643 and 1000 - 210 = 790.
TEST(PopupRulesTest, NoUsableTaskbar_RestsAtTheWorkAreasBottomRight) {
  const PopupRect workArea{0, 0, 1000, 740};
  const std::vector<RestCase> cases = {
      {"bottom taskbar", {true, {0, 738, 1024, 768}}, 641, 814},
      {"no taskbar window", {false, {}}, 740 - 97, 1000 - 210},
      {"empty rectangle", {true, {0, 0, 0, 0}}, 740 - 97, 1000 - 210},
      {"taskbar along the top", {true, {0, 0, 1024, 30}}, 740 - 97, 1000 - 210},
      {"taskbar on the right", {true, {994, 0, 1024, 768}}, 740 - 97, 1000 - 210},
  };
  for (const RestCase& c : cases) {
    EXPECT_EQ(PopupEndTop(c.taskbar, workArea, 97), c.endTop) << c.what;
    EXPECT_EQ(PopupLeft(c.taskbar, workArea, 1024, 210), c.left) << c.what;
  }
}

// The limit counts bytes, not characters: at two bytes each, 75 Chinese characters make 150 and
// still fit.
TEST(PopupRulesTest, LabelText_Over150Bytes_IsTheTooLongNotice) {
  const std::string notice = "歌曲名有这么长吗....我放不下了~~ -_,-||";
  std::string chinese75;
  for (int i = 0; i < 75; ++i) chinese75 += "歌";
  ASSERT_EQ(chinese75.size(), 150u);
  EXPECT_EQ(PopupLabelText(std::string(150, 'a')), std::string(150, 'a'));
  EXPECT_EQ(PopupLabelText(chinese75), chinese75);
  EXPECT_EQ(PopupLabelText(std::string(151, 'a')), notice);
  EXPECT_EQ(PopupLabelText(chinese75 + "歌"), notice) << "76 Chinese characters";
  EXPECT_EQ(PopupLabelText(""), "");
}

}  // namespace
