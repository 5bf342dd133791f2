#include "tray/song_popup.h"

#include <string>

#include "runtime/win_api.h"
#include "runtime/window.h"
#include "state/globals.h"
#include "state/main_window_design.h"
#include "state/program_identity.h"
#include "tray/popup_rules.h"

// A tool window: a small caption with a close box and never a taskbar button.
// clang-format off
const rt::WindowDesign SongPopup{
    .name = "SongPopup",
    .title = "",
    .x = 50,
    .y = 50,
    .width = 210,
    .height = 97,
    .frame = rt::Frame::ToolWindow,
    .visible = false,  // shown only once it stands below the screen
    .controls =
        {
            {.kind = rt::Kind::TransparentLabel, .name = kPopupLabel, .x = 11, .y = 10, .width = 181,
             .height = 54, .text = "", .font = &kUiFont},
        },
};
// clang-format on

const rt::EventTable& SongPopupEvents() {
  static const rt::EventTable table{
      {SongPopup.name, rt::Event::Created, rt::Call(&OnSongPopupCreated)},
  };
  return table;
}

namespace {

const rt::EventTable& EventsOf(const rt::WindowDesign& window) {
  static const rt::EventTable kNone;
  return &window == &SongPopup ? SongPopupEvents() : kNone;
}

TaskbarPlace FindTaskbar() {
  // The window name is the empty text, not a null pointer: the call matches
  // only a taskbar window whose title is empty.
  static char kEmptyName[] = "";
  TaskbarPlace place;
  RECT rect{};
  HWND taskbar = win::api().FindWindowA("Shell_TrayWnd", kEmptyName);
  win::api().GetWindowRect(taskbar, &rect);  // without a taskbar the rectangle stays zero
  place.found = taskbar != nullptr;
  place.rect = {rect.left, rect.top, rect.right, rect.bottom};
  return place;
}

PopupRect WorkArea() {
  RECT rect{};
  if (!SystemParametersInfoA(SPI_GETWORKAREA, 0, &rect, 0)) {
    rect = {0, 0, rt::ScreenWidth(), rt::ScreenHeight()};
  }
  return {rect.left, rect.top, rect.right, rect.bottom};
}

}  // namespace

void SlideInPopup(const rt::WindowDesign& window, const rt::WindowDesign& parent, int step, int delay,
                  int stay, bool close) {
  const rt::Window popup(window);
  if (popup.IsLoaded()) popup.Destroy();

  const TaskbarPlace taskbar = FindTaskbar();
  const PopupRect workArea = WorkArea();
  // The design height: the window is not loaded yet.
  const int endTop = PopupEndTop(taskbar, workArea, window.height);

  rt::LoadWindow(window, EventsOf(window), {.owner = rt::Window(parent).Handle()});
  MakeTopmost(popup.Handle());
  popup.SetLeft(PopupLeft(taskbar, workArea, rt::ScreenWidth(), popup.Width()));
  const int startTop = rt::ScreenHeight();
  popup.SetTop(startTop);  // wholly below the screen before it becomes visible
  popup.SetControlBox(true);
  popup.SetMaximizeBox(false);
  popup.SetMinimizeBox(false);
  popup.SetShowInTaskbar(false);
  // A hot key shows the popup while the user types in another program: the
  // keystrokes that follow must still go there.
  popup.ShowWithoutActivating();

  // Pending events run before every step: a hot key pressed meanwhile may
  // destroy this popup and slide a fresh one; the writes below then do nothing.
  for (int top : PopupSlideTops(startTop, endTop, step)) {
    rt::DoEvents();
    popup.SetTop(top);
    rt::Wait(delay);
  }
  popup.SetTop(endTop);  // the last step went past the end by up to one step

  if (close) {
    rt::Wait(stay);
    if (popup.IsLoaded()) popup.Destroy();
  }
}

void SlideSongPopup() { SlideInPopup(SongPopup, MainWindow, 2, 20, 2000, true); }

void MakeTopmost(HWND window) {
  // Above every other window, without taking the activation from the one in use.
  win::api().SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0,
                          SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
}

void OnSongPopupCreated() {
  const std::string name = PlaylistRows().Cell(CurrentTrack - 1, 1);
  rt::Control(SongPopup, kPopupLabel).SetText(PopupLabelText(name));
}
