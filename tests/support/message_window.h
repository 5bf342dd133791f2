#pragma once
// A hidden message-only window of a test, with a procedure of the test's own:
// where a test's events (posted messages, timer ticks) are dispatched.
#include <windows.h>

namespace test {

inline HWND CreateMessageWindow(const char* className, WNDPROC procedure) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = procedure;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = className;
  RegisterClassA(&wc);
  return CreateWindowExA(0, className, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
}

}  // namespace test
