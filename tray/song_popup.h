#pragma once
// The song popup that slides up above the taskbar.
#include <windows.h>

#include "runtime/design.h"
#include "runtime/events.h"

extern const rt::WindowDesign SongPopup;
const rt::EventTable& SongPopupEvents();

void SlideInPopup(const rt::WindowDesign& window, const rt::WindowDesign& parent, int step, int delay,
                  int stay, bool close);
void MakeTopmost(HWND window);
void OnSongPopupCreated();
