#pragma once
// The runtime's live state of loaded windows; shared by the files of the
// window layer only. Handlers use window.h.
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/design.h"
#include "runtime/events.h"
#include "runtime/handles.h"
#include "runtime/media_player.h"

namespace rt::detail {

// Timer ids of the list views' held painting: this base plus the control's id.
constexpr UINT_PTR kListPaintTimerBase = 0x6000;

struct LiveControl {
  const ControlDesign* design = nullptr;
  HWND hwnd = nullptr;  // none for timers, media players and dialogs
  int id = 0;           // child-window id, or timer id
  bool enabled = true;  // controls without a window keep their state here
  bool visible = true;
  int period = 0;
  int lastPosition = 0;  // slider: the position last reported
  // List view (list_view.cpp): rows are changing and the control waits to hear of them.
  bool paintingHeld = false;
  bool changedInHold = false;    // a change since the hold's timer last ran
  DWORD holdStart = 0;           // GetTickCount when the hold began
  std::size_t toldRowCount = 0;  // the row count the control was last told
  std::unique_ptr<MediaPlayer> player;
  std::string statusText;                     // status bar: its text, whole (controls.cpp)
  std::vector<std::vector<std::string>> rows;  // list view
  OwnedGdiObject font;
  OwnedGdiObject picture;  // picture box, canvas: the decoded bitmap
};

struct LiveItem {
  const MenuItemDesign* design = nullptr;
  HMENU menu = nullptr;
  UINT command = 0;
  std::string caption;
  bool enabled = true;
  bool checked = false;
};

struct LiveWindow {
  const WindowDesign* design = nullptr;
  const EventTable* events = nullptr;
  HWND hwnd = nullptr;
  bool alive = true;
  bool modal = false;
  std::vector<HWND> disabledByModal;  // windows a modal load disabled
  std::vector<std::unique_ptr<LiveControl>> controls;
  std::vector<OwnedMenu> menus;
  std::vector<std::string> menuNames;
  std::vector<LiveItem> items;
  OwnedGdiObject backgroundBrush;
  OwnedGdiObject backgroundPicture;
};

// The loaded window of a design, or null.
std::shared_ptr<LiveWindow> Find(const WindowDesign& design);
std::shared_ptr<LiveWindow> FindByHandle(HWND hwnd);
LiveControl* FindControl(LiveWindow& window, const char* name);
LiveControl* FindControl(const WindowDesign& design, const char* name);
LiveItem* FindItem(const WindowDesign& design, const char* name);
HMENU FindMenu(LiveWindow& window, const char* name);

// Runs the handler bound to (source, event); -1 when none is bound.
int Raise(LiveWindow& window, const char* source, Event event, EventArgs args);

// Creating windows and controls (window_create.cpp).
// The class of every loaded window.
const char* WindowClass();
LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
void RegisterClasses();
HWND HiddenOwner();
DWORD FrameStyle(const WindowDesign& design, DWORD* exStyle);
void CreateControl(LiveWindow& window, const ControlDesign& design, int index);
void ReleaseControl(LiveControl& control);

// Parts of the window procedure that live beside their controls.
void CreateMenus(LiveWindow& window);
LRESULT OnListViewNotify(LiveWindow& window, LiveControl& control, NMHDR* header);
// The held painting of a list view is due: the rows are shown again.
bool OnListPaintTimer(LiveWindow& window, UINT_PTR timerId);
void OnHotkeyMessage(LiveWindow& window, WPARAM id, LPARAM lParam);
// Re-enables the windows a modal load disabled (before the modal one goes).
void EndModal(LiveWindow& window);
void DestroyLive(LiveWindow& window);

// A bitmap from JPEG (or other picture) bytes, decoded by the platform.
HBITMAP DecodePicture(const void* bytes, std::size_t size);
SIZE BitmapSize(HBITMAP bitmap);
// Draws a bitmap at its natural size at the top left of `dc`.
void DrawBitmap(HDC dc, HBITMAP bitmap);

}  // namespace rt::detail
