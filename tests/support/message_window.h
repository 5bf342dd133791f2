#pragma once
// A hidden message-only window with a procedure the test gives: a message
// posted to it runs as an event when the code under test lets events run.
#include <windows.h>

namespace test {

class MessageWindow {
 public:
  MessageWindow(const char* className, WNDPROC procedure) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = procedure;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = className;
    RegisterClassA(&wc);  // a class left from an earlier test is the same class
    hwnd_ = CreateWindowExA(0, className, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance,
                            nullptr);
  }
  ~MessageWindow() {
    if (hwnd_ != nullptr) DestroyWindow(hwnd_);
  }
  MessageWindow(const MessageWindow&) = delete;
  MessageWindow& operator=(const MessageWindow&) = delete;

  HWND handle() const { return hwnd_; }
  void Post(UINT message) const { PostMessageA(hwnd_, message, 0, 0); }

 private:
  HWND hwnd_ = nullptr;
};

}  // namespace test
