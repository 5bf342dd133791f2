#pragma once
// Shared by the skin tests: the built-in schemes, a window with one control
// of every kind the skins colour, and colour read-backs.
#include <windows.h>
#include <commctrl.h>

#include <string>

#include "settings/skins.h"
#include "skinlib/skin_format.h"

namespace skintest {

// The built-in scheme of skin `number` (1..23), parsed from the program's data.
skin::SkinScheme BuiltInScheme(int number);
std::string BuiltInBytes(int number);

// A top-level window holding the controls of the main window's kinds.
struct TestWindow {
  HWND frame = nullptr;
  HWND label = nullptr;
  HWND transparentLabel = nullptr;
  HWND button = nullptr;
  HWND checkBox = nullptr;
  HWND edit = nullptr;
  HWND combo = nullptr;
  HWND list = nullptr;
  HWND slider = nullptr;
  HWND status = nullptr;
  TestWindow();
  ~TestWindow();
  TestWindow(const TestWindow&) = delete;
  TestWindow& operator=(const TestWindow&) = delete;
};

struct CtlColorAnswer {
  HBRUSH brush = nullptr;
  COLORREF brushColour = CLR_INVALID;  // CLR_INVALID for the null brush
  COLORREF textColour = CLR_INVALID;
  COLORREF backColour = CLR_INVALID;
  int backMode = 0;
};
// What `parent` answers to WM_CTLCOLOR* `message` for `control`.
CtlColorAnswer AskColours(HWND parent, UINT message, HWND control);

// The colour at (x, y) of what `window` paints into a bitmap on `message`
// (WM_PRINTCLIENT, or WM_ERASEBKGND for a window's background).
COLORREF PrintedPixel(HWND window, int x, int y, UINT message = WM_PRINTCLIENT);

// Modification time of a file; 0 when it is missing.
unsigned long long WriteTime(const std::string& path);

// Skin_Attach_Ex of the library the program would use (after EnsureSkinLibrary).
SkinAttachFn Attach();

}  // namespace skintest
