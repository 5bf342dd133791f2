// A message box that really closes by itself: a thread timer ends the box
// that a CBT hook saw being created. Works on Windows and under Wine.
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

// The box is the first top-level dialog made on this thread once the hook is
// in; it is caught when it is created, so a box that never becomes active
// (another program has the foreground) is still found.
bool IsTopLevelDialog(HWND window, LONG style) {
  // The system's dialog class, which message boxes are made of.
  static constexpr char kDialogClass[] = "#32770";
  if (style & WS_CHILD) return false;
  char cls[16] = {};
  GetClassNameA(window, cls, sizeof cls);
  return lstrcmpA(cls, kDialogClass) == 0;
}

LRESULT CALLBACK OnCbt(int code, WPARAM wParam, LPARAM lParam) {
  if (g_depth == 0) return CallNextHookEx(nullptr, code, wParam, lParam);
  TimedBox& top = g_boxes[g_depth - 1];
  HWND window = reinterpret_cast<HWND>(wParam);
  if (top.box == nullptr) {
    if (code == HCBT_CREATEWND) {
      const CBT_CREATEWNDA* create = reinterpret_cast<const CBT_CREATEWNDA*>(lParam);
      if (IsTopLevelDialog(window, create->lpcs->style)) top.box = window;
    } else if (code == HCBT_ACTIVATE) {
      if (IsTopLevelDialog(window, GetWindowLongA(window, GWL_STYLE))) top.box = window;
    }
  }
  return CallNextHookEx(top.hook, code, wParam, lParam);
}

void CALLBACK OnTimeout(HWND, UINT, UINT_PTR timerId, DWORD) {
  for (int i = g_depth - 1; i >= 0; --i) {
    TimedBox& b = g_boxes[i];
    if (b.timer != timerId) continue;
    // Not seen yet: keep the timer, so the box still closes on a later tick
    // instead of staying open for good.
    if (b.box == nullptr) return;
    KillTimer(nullptr, b.timer);
    b.timer = 0;
    if (IsWindow(b.box)) {
      b.timedOut = true;
      EndDialog(b.box, kMessageBoxTimedOut);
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
  return timedOut ? kMessageBoxTimedOut : r;
}

}  // namespace win
