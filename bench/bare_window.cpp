// A bare one-window program for the start-up figures: one window of the main
// window's class, title and size, a message loop, and the tray menu's 退出
// command as its only one, which startup_launcher.cpp sends to end it.
// Built twice: plain (what any Win32 program pays under Wine), and with
// SONAVEL_BARE_WITH_IMPORTS, importing the libraries the player imports and
// making the player's first two calls (InitCommonControlsEx, OleInitialize):
// the difference is what those libraries cost a start.
#include <windows.h>
#ifdef SONAVEL_BARE_WITH_IMPORTS
#include <bcrypt.h>
#include <commctrl.h>
#include <ole2.h>
#include <olectl.h>
#include <shellapi.h>
#endif

namespace {

constexpr UINT kTrayExitCommand = 40008;
constexpr char kMainTitle[] = "Sonavel   ♀Kelm制作♂";

LRESULT CALLBACK BareProc(HWND h, UINT msg, WPARAM w, LPARAM l) {
  if (msg == WM_COMMAND && LOWORD(w) == kTrayExitCommand) DestroyWindow(h);
  if (msg == WM_DESTROY) PostQuitMessage(0);
  return DefWindowProcA(h, msg, w, l);
}

}  // namespace

#ifdef SONAVEL_BARE_WITH_IMPORTS
const void* volatile g_imported = nullptr;
#endif

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
#ifdef SONAVEL_BARE_WITH_IMPORTS
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};
  InitCommonControlsEx(&icc);
  OleInitialize(nullptr);
  // One function of each other library, so that each stays imported.
  g_imported = reinterpret_cast<const void*>(&BCryptOpenAlgorithmProvider);
  g_imported = reinterpret_cast<const void*>(&OleLoadPicture);
  g_imported = reinterpret_cast<const void*>(&Shell_NotifyIconA);
  g_imported = reinterpret_cast<const void*>(&CreateSolidBrush);
#endif
  WNDCLASSA wc{};
  wc.lpfnWndProc = BareProc;
  wc.hInstance = instance;
  wc.lpszClassName = "SonavelWindow";
  RegisterClassA(&wc);
  CreateWindowA(wc.lpszClassName, kMainTitle, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 305, 471, nullptr,
                nullptr, instance, nullptr);
  MSG m;
  while (GetMessageA(&m, nullptr, 0, 0) > 0) DispatchMessageA(&m);
  return 0;
}
