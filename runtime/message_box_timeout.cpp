// A message box that really closes by itself: a thread timer ends the box
// that a CBT hook saw being activated. Works on Windows and under Wine.
#include "runtime/win_api.h"

namespace win {
namespace {

// One timed box runs at a time per thread; nested boxes (a timer handler
// showing a box under a box) each keep their own slot on this small stack.
struct TimedBox {
  HWND box = nullptr;
  HHOOK hook = nullptr;
  UINT_PTR timer = 0;
  bool timedOut = false;
};
constexpr int kMaxNested = 16;
TimedBox g_boxes[kMaxNested];
int g_depth = 0;

LRESULT CALLBACK OnCbt(int code, WPARAM wParam, LPARAM lParam) {
  TimedBox& top = g_boxes[g_depth - 1];
  if (code == HCBT_ACTIVATE && top.box == nullptr) {
    char cls[16] = {};
    GetClassNameA(reinterpret_cast<HWND>(wParam), cls, sizeof cls);
    if (lstrcmpA(cls, "#32770") == 0) top.box = reinterpret_cast<HWND>(wParam);
  }
  return CallNextHookEx(top.hook, code, wParam, lParam);
}

void CALLBACK OnTimeout(HWND, UINT, UINT_PTR timerId, DWORD) {
  for (int i = g_depth - 1; i >= 0; --i) {
    TimedBox& b = g_boxes[i];
    if (b.timer != timerId) continue;
    KillTimer(nullptr, b.timer);
    b.timer = 0;
    if (b.box != nullptr && IsWindow(b.box)) {
      b.timedOut = true;
      EndDialog(b.box, 32000);
    }
    return;
  }
}

}  // namespace

int WINAPI MessageBoxWithTimeout(HWND owner, LPCSTR text, LPCSTR caption, UINT style,
                                 WORD language, DWORD timeoutMs) {
  if (timeoutMs == 0 || g_depth >= kMaxNested) {
    return MessageBoxExA(owner, text, caption, style, language);
  }
  TimedBox& b = g_boxes[g_depth++];
  b = TimedBox{};
  b.hook = SetWindowsHookExA(WH_CBT, OnCbt, nullptr, GetCurrentThreadId());
  b.timer = SetTimer(nullptr, 0, timeoutMs, OnTimeout);
  int r = MessageBoxExA(owner, text, caption, style, language);
  if (b.timer != 0) KillTimer(nullptr, b.timer);
  if (b.hook != nullptr) UnhookWindowsHookEx(b.hook);
  bool timedOut = b.timedOut;
  --g_depth;
  return timedOut ? 32000 : r;
}

}  // namespace win
