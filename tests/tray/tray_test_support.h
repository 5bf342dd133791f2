#pragma once
// Shared pieces of the tray icon and balloon tests: a recorder of every
// Shell_NotifyIconA call (forwarded to the real shell), a hidden owner window
// of our own class whose procedure notes what reaches it, and a message pump.
#include <windows.h>
#include <shellapi.h>

#include <functional>
#include <string>
#include <vector>

#include "runtime/win_api.h"
#include "state/globals.h"

namespace tray_test {

struct ShellCall {
  DWORD operation = 0;
  DWORD cbSize = 0;
  HWND window = nullptr;
  UINT id = 0;
  UINT flags = 0;
  UINT callbackMessage = 0;
  HICON icon = nullptr;
  std::string tip;
  std::string info;
  std::string infoTitle;
  DWORD infoFlags = 0;
};

inline std::vector<ShellCall>& ShellLog() {
  static std::vector<ShellCall> log;
  return log;
}

// The texts as the shell reads them: up to the first zero inside the field.
template <std::size_t N>
std::string FieldText(const char (&field)[N]) {
  std::size_t length = 0;
  while (length < N && field[length] != '\0') ++length;
  return std::string(field, length);
}

inline BOOL WINAPI RecordShell(DWORD operation, PNOTIFYICONDATAA data) {
  ShellCall call;
  call.operation = operation;
  call.cbSize = data->cbSize;
  call.window = data->hWnd;
  call.id = data->uID;
  call.flags = data->uFlags;
  call.callbackMessage = data->uCallbackMessage;
  call.icon = data->hIcon;
  call.tip = FieldText(data->szTip);
  call.info = FieldText(data->szInfo);
  call.infoTitle = FieldText(data->szInfoTitle);
  call.infoFlags = data->dwInfoFlags;
  ShellLog().push_back(call);
  return ::Shell_NotifyIconA(operation, data);
}

// What the owner window's own procedure saw.
struct SeenMessage {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  LONG procAtTheTime;  // GWL_WNDPROC while the message was being handled
};

inline std::vector<SeenMessage>& OwnerSeen() {
  static std::vector<SeenMessage> seen;
  return seen;
}

// Returned by the owner for the tray messages, so a forwarded result shows.
constexpr LRESULT kOwnerAnswer = 0x5A5A;

inline LRESULT CALLBACK OwnerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  OwnerSeen().push_back({message, wParam, lParam, GetWindowLongA(window, GWL_WNDPROC)});
  if (message == 123456 || (message == TaskbarCreatedMessage && message != 0)) return kOwnerAnswer;
  return DefWindowProcA(window, message, wParam, lParam);
}

inline HWND CreateOwnerWindow() {
  static const char kClass[] = "SonavelTrayTestOwner";
  static bool registered = false;
  if (!registered) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = OwnerProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = kClass;
    registered = RegisterClassA(&wc) != 0;
  }
  // Hidden top-level window, as the main window is when it sits in the tray.
  return CreateWindowExA(0, kClass, "tray owner", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr,
                         nullptr, GetModuleHandleA(nullptr), nullptr);
}

inline void PumpOnce(DWORD waitMs) {
  MsgWaitForMultipleObjects(0, nullptr, FALSE, waitMs, QS_ALLINPUT);
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

// Runs the message loop until `done` holds or `limitMs` has passed; returns `done()`.
inline bool PumpUntil(const std::function<bool()>& done, DWORD limitMs) {
  const DWORD start = GetTickCount();
  while (!done()) {
    if (GetTickCount() - start >= limitMs) return done();
    PumpOnce(5);
  }
  return true;
}

inline void PumpFor(DWORD ms) {
  PumpUntil([] { return false; }, ms);
}

}  // namespace tray_test
