#pragma once
// Pure rules of the song popup: where it comes to rest, the tops it passes on
// the way up, and what its label shows. No Windows headers.
#include <cstddef>
#include <string>
#include <vector>

// A rectangle in screen pixels, laid out as the Windows RECT.
struct PopupRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// Where the taskbar was found to be: `found` false when there is no taskbar window.
struct TaskbarPlace {
  bool found = false;
  PopupRect rect;
};

// True when the popup can rest on the taskbar's top edge. A taskbar whose top
// edge is at 0 or above (along the top or a side, or an empty rectangle) or no
// taskbar at all would send the popup up through the whole screen.
bool RestsOnTaskbar(const TaskbarPlace& taskbar);

// The top edge at rest: the bottom edge on the taskbar's top edge; otherwise
// on the bottom of the work area.
int PopupEndTop(const TaskbarPlace& taskbar, const PopupRect& workArea, int height);

// The left edge: the right edge on the screen's right edge; otherwise on the
// work area's right edge.
int PopupLeft(const TaskbarPlace& taskbar, const PopupRect& workArea, int screenWidth, int width);

// The tops the popup takes while rising from `startTop`: a step is taken while
// the top is still at or below `endTop`, so the last one passes it by up to a
// step. A step below 1 counts as 1 (the rise would otherwise never end).
std::vector<int> PopupSlideTops(int startTop, int endTop, int step);

// Names longer than this many bytes do not fit the label.
inline constexpr std::size_t kPopupNameLimit = 150;
inline constexpr char kPopupNameTooLong[] = "歌曲名有这么长吗....我放不下了~~ -_,-||";

// The label's text for a display name.
std::string PopupLabelText(const std::string& name);
