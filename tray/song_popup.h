#pragma once
// The song popup: a small window that rises at the screen's right edge, rests
// above the taskbar showing the playing track's name, and closes again.
#include <windows.h>

#include "runtime/design.h"
#include "runtime/events.h"

extern const rt::WindowDesign SongPopup;
const rt::EventTable& SongPopupEvents();

// The popup's one label.
inline constexpr char kPopupLabel[] = "透明标签1";

// Slides `window` up from below the screen under `parent`, `step` pixels
// every `delay` ms, letting pending events run before each step; rests it for
// `stay` ms and destroys it when `close` is set. A window of the design that
// is still loaded is destroyed first.
void SlideInPopup(const rt::WindowDesign& window, const rt::WindowDesign& parent, int step, int delay,
                  int stay, bool close);
// The song popup over the main window as playback shows it: 2 pixels every
// 20 ms, resting 2000 ms, then closed.
void SlideSongPopup();
// Puts the window above all others without activating it.
void MakeTopmost(HWND window);
// The popup's created event: the label shows the playing row's name.
void OnSongPopupCreated();
