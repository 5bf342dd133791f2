/*
 * Works out the popup's resting place, rising path and label from plain values; y grows downwards,
 * so rising means smaller tops.
 */
#include "tray/popup_rules.h"

bool RestsOnTaskbar(const TaskbarPlace& taskbar) { return taskbar.found && taskbar.rect.top > 0; }

int PopupEndTop(const TaskbarPlace& taskbar, const PopupRect& workArea, int height) {
  return (RestsOnTaskbar(taskbar) ? taskbar.rect.top : workArea.bottom) - height;
}

int PopupLeft(const TaskbarPlace& taskbar, const PopupRect& workArea, int screenWidth, int width) {
  return (RestsOnTaskbar(taskbar) ? screenWidth : workArea.right) - width;
}

std::vector<int> PopupSlideTops(int startTop, int endTop, int step) {
  if (step < 1) step = 1;
  std::vector<int> tops;
  if (startTop >= endTop) tops.reserve(static_cast<std::size_t>((startTop - endTop) / step + 1));
  for (int y = startTop; y >= endTop;) {
    // Stepping before storing leaves startTop out and lets the last top pass endTop: 10 to 6 by 2
    // gives 8, 6, 4.
    y -= step;
    tops.push_back(y);
  }
  return tops;
}

std::string PopupLabelText(const std::string& name) {
  return name.size() > kPopupNameLimit ? std::string(kPopupNameTooLong) : name;
}
