// Loading windows from their designs, the window procedure and the message loops.
#include "runtime/window.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstring>

#include "runtime/resources.h"
#include "runtime/window_internal.h"

namespace rt {
namespace detail {
namespace {

// The list holds each window from just before its creation until WM_NCDESTROY. Code that runs
// handlers keeps its own shared_ptr, because a handler may destroy the window and so drop the
// list's one.
std::vector<std::shared_ptr<LiveWindow>>& Windows() {
  static std::vector<std::shared_ptr<LiveWindow>> windows;
  return windows;
}

double g_waitScale = 1.0;

// The performance counter, which a look at the clock reads without leaving the process.
LONGLONG CounterNow() {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return now.QuadPart;
}

// Multiplies before dividing so that short times are not rounded away: at 10,000,000 ticks a
// second, 10 ms gives 100,000 ticks.
LONGLONG CounterTicks(int ms) {
  static const LONGLONG perSecond = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f.QuadPart;
  }();
  return perSecond * ms / 1000;
}

LONGLONG g_eventSlice = CounterTicks(kEventSliceMs);
LONGLONG g_lastLook = 0;  // counter value when DoEvents last looked at the queue
void (*g_lookHook)() = nullptr;

// Only windows that are enabled and visible now are disabled and noted. One that was already
// disabled, for instance by an outer modal window, is left out, so EndModal does not enable it too
// early.
BOOL CALLBACK DisableForModal(HWND h, LPARAM p) {
  auto* w = reinterpret_cast<LiveWindow*>(p);
  if (h != w->hwnd && IsWindowEnabled(h) && IsWindowVisible(h)) {
    EnableWindow(h, FALSE);
    w->disabledByModal.push_back(h);
  }
  return TRUE;
}

void DisableOthersForModal(LiveWindow& window, HWND owner) {
  if (owner != nullptr) {
    DisableForModal(owner, reinterpret_cast<LPARAM>(&window));
    return;
  }
  // No owner given: every other window of the program takes no input meanwhile.
  EnumThreadWindows(GetCurrentThreadId(), DisableForModal, reinterpret_cast<LPARAM>(&window));
}

// Dispatch uses this to give dialog key handling to this program's own top-level windows only;
// others, such as system dialogs, get plain dispatch.
bool IsOurWindow(HWND h) {
  char cls[257] = {};  // a class name holds at most 256 characters
  GetClassNameA(h, cls, sizeof cls);
  return std::strcmp(cls, WindowClass()) == 0;
}

// One message through the loop: tab and arrow keys move between controls.
void Dispatch(MSG& msg) {
  // A message for a control must be tested against its top-level window. A message posted to the
  // thread has no window and skips the dialog handling.
  HWND root = msg.hwnd != nullptr ? GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
  if (root != nullptr && IsOurWindow(root) && IsDialogMessageA(root, &msg)) return;
  TranslateMessage(&msg);
  DispatchMessageA(&msg);
}

// An lParam of 0 marks a menu choice; otherwise the low word of wParam is the control's id and the
// high word its notification. Each branch returns straight after Raise, since the handler may have
// changed or destroyed what the loop walks over.
LRESULT OnCommand(LiveWindow& window, WPARAM wParam, LPARAM lParam) {
  int id = LOWORD(wParam);
  int code = HIWORD(wParam);
  if (lParam == 0) {
    for (auto& item : window.items) {
      if (item.command == static_cast<UINT>(id)) {
        Raise(window, item.design->name, Event::Selected, {});
        return 0;
      }
    }
    return 0;
  }
  for (auto& c : window.controls) {
    if (c->id != id) continue;
    if (c->design->kind == Kind::Button && code == BN_CLICKED) {
      Raise(window, c->design->name, Event::Clicked, {});
    } else if (c->design->kind == Kind::ComboBox && code == CBN_SELCHANGE) {
      Raise(window, c->design->name, Event::ItemSelected, {});
    }
    return 0;
  }
  return 0;
}

}  // namespace

// WM_NCCREATE stores the LiveWindow passed by LoadWindow. Other messages that arrive while
// CreateWindowExA is still running get default handling, because the LiveWindow's hwnd is set only
// after that call returns and FindByHandle cannot find it before.
LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_NCCREATE) {
    auto* cs = reinterpret_cast<CREATESTRUCTA*>(lParam);
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
    return DefWindowProcA(hwnd, msg, wParam, lParam);
  }
  auto* raw = reinterpret_cast<LiveWindow*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  // This reference keeps the LiveWindow alive to the end of the call, even when a handler destroys
  // the window and WM_NCDESTROY takes it off the list.
  std::shared_ptr<LiveWindow> keep = raw != nullptr ? FindByHandle(hwnd) : nullptr;
  if (!keep) return DefWindowProcA(hwnd, msg, wParam, lParam);
  LiveWindow& window = *keep;
  switch (msg) {
    case WM_COMMAND:
      return OnCommand(window, wParam, lParam);
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lParam);
      for (auto& c : window.controls) {
        if (c->hwnd == header->hwndFrom && c->design->kind == Kind::ListView) {
          return OnListViewNotify(window, *c, header);
        }
      }
      break;
    }
    case WM_HSCROLL: {
      for (auto& c : window.controls) {
        if (c->hwnd != reinterpret_cast<HWND>(lParam) || c->design->kind != Kind::Slider) continue;
        int pos = static_cast<int>(SendMessageA(c->hwnd, TBM_GETPOS, 0, 0));
        // One drag can send several scroll messages for the same position; only a changed position
        // raises the event.
        if (pos != c->lastPosition) {
          c->lastPosition = pos;
          Raise(window, c->design->name, Event::PositionChanged, {pos});
        }
        return 0;
      }
      break;
    }
    case WM_TIMER:
      if (OnListPaintTimer(window, wParam)) return 0;
      for (auto& c : window.controls) {
        // Timer controls use their control id as the timer id, so wParam leads straight back to
        // the control.
        if (c->design->kind == Kind::Timer && c->id == static_cast<int>(wParam)) {
          Raise(window, c->design->name, Event::Tick, {});
          return 0;
        }
      }
      break;
    case WM_HOTKEY:
      OnHotkeyMessage(window, wParam, lParam);
      return 0;
    case WM_CTLCOLORSTATIC: {
      auto child = reinterpret_cast<HWND>(lParam);
      if (GetWindowLongA(child, GWL_EXSTYLE) & WS_EX_TRANSPARENT) {
        auto dc = reinterpret_cast<HDC>(wParam);
        SetBkMode(dc, TRANSPARENT);
        // Over a background of the window's own (a picture, a colour) its
        // labels keep the plain text colour, whatever skin is on.
        if (window.backgroundBrush || window.backgroundPicture) SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        // The hollow brush leaves the background behind a transparent label as it is.
        return reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
      }
      if (window.backgroundBrush) {
        SetBkColor(reinterpret_cast<HDC>(wParam), window.design->background);
        return reinterpret_cast<LRESULT>(window.backgroundBrush.get());
      }
      break;
    }
    case WM_ERASEBKGND: {
      auto dc = reinterpret_cast<HDC>(wParam);
      RECT rc;
      GetClientRect(hwnd, &rc);
      if (window.backgroundBrush) FillRect(dc, &rc, static_cast<HBRUSH>(window.backgroundBrush.get()));
      if (window.backgroundPicture) {
        DrawBitmap(dc, static_cast<HBITMAP>(window.backgroundPicture.get()));
        return 1;
      }
      // Returning 1 tells Windows the background is done. With neither brush nor picture, the
      // default handling fills it with the class brush.
      if (window.backgroundBrush) return 1;
      break;
    }
    case WM_CLOSE: {
      int result = Raise(window, window.design->name, Event::CloseRequest, {});
      // Raise gives -1 when no handler is bound, so a window without a CloseRequest handler does
      // close.
      if (result == 0) return 0;  // the handler refused the close
      // The disabled windows must be enabled before this one goes; otherwise Windows finds no
      // enabled owner to activate and may bring another program to the front.
      EndModal(window);
      DestroyWindow(hwnd);
      return 0;
    }
    case WM_QUERYENDSESSION:
      // Logging off or shutting down is never refused.
      return TRUE;
    case WM_DESTROY:
      // DestroyWindow can also be called without WM_CLOSE. After WM_CLOSE the list is already
      // empty and this does nothing.
      EndModal(window);
      // The child windows still exist at WM_DESTROY, so their subclasses can still be removed
      // here.
      DestroyLive(window);
      break;
    case WM_NCDESTROY: {
      auto& all = Windows();
      all.erase(std::remove(all.begin(), all.end(), keep), all.end());
      SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
      break;
    }
    default:
      break;
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

// Designs are compared by address, so callers must pass the same object that was loaded, not a
// copy. A window already in destruction is passed over.
std::shared_ptr<LiveWindow> Find(const WindowDesign& design) {
  for (auto& w : Windows()) {
    if (w->design == &design && w->alive) return w;
  }
  return nullptr;
}

// Unlike Find, this also returns a window that is no longer alive, so the last messages of a
// destruction still reach it. The null check matters because an entry has a null handle while its
// window is being created.
std::shared_ptr<LiveWindow> FindByHandle(HWND hwnd) {
  if (hwnd == nullptr) return nullptr;
  for (auto& w : Windows()) {
    if (w->hwnd == hwnd) return w;
  }
  return nullptr;
}

LiveControl* FindControl(LiveWindow& window, const char* name) {
  for (auto& c : window.controls) {
    if (std::strcmp(c->design->name, name) == 0) return c.get();
  }
  return nullptr;
}

LiveControl* FindControl(const WindowDesign& design, const char* name) {
  auto window = Find(design);
  return window ? FindControl(*window, name) : nullptr;
}

// Runs the first binding that matches both event and source name and returns the handler's result;
// later matches are not tried. With no table or no match the result is -1, which WM_CLOSE and the
// label subclass rely on.
int Raise(LiveWindow& window, const char* source, Event event, EventArgs args) {
  if (window.events == nullptr) return -1;
  for (const Binding& b : *window.events) {
    if (b.event == event && std::strcmp(b.source, source) == 0 && b.handler) {
      Handler handler = b.handler;  // the table outlives the call; the copy guards re-entry
      return handler(args);
    }
  }
  return -1;
}

void EndModal(LiveWindow& window) {
  for (HWND h : window.disabledByModal) {
    // A window noted here may have been destroyed while the modal one was open.
    if (IsWindow(h)) EnableWindow(h, TRUE);
  }
  window.disabledByModal.clear();
}

// Clearing alive ends the modal loop in LoadWindow and hides the window from Find. The control
// objects themselves stay until the last shared_ptr goes, so a handler still running can reach
// them.
void DestroyLive(LiveWindow& window) {
  window.alive = false;
  for (auto& c : window.controls) {
    if (c->design->kind == Kind::Timer && c->period > 0) KillTimer(window.hwnd, c->id);
    if (c->player) c->player->Close();
    ReleaseControl(*c);
  }
}

}  // namespace detail

using namespace detail;

// Keeps the addresses of design and events, so both must outlive the window.
void LoadWindow(const WindowDesign& design, const EventTable& events, LoadOptions options) {
  RegisterClasses();
  // DestroyWindow sends its messages before it returns, so the old entry is off the list before
  // the new one is added.
  if (auto old = Find(design)) DestroyWindow(old->hwnd);

  auto window = std::make_shared<LiveWindow>();
  window->design = &design;
  window->events = &events;
  window->modal = options.modal;
  if (design.background != CLR_INVALID) window->backgroundBrush.reset(CreateSolidBrush(design.background));
  if (design.backgroundPicture != 0) {
    std::string_view bytes = ResourceBytes(design.backgroundPicture);
    window->backgroundPicture.reset(DecodePicture(bytes.data(), bytes.size()));
  }
  Windows().push_back(window);

  DWORD exStyle = 0;
  DWORD style = FrameStyle(design, &exStyle);
  HWND owner = options.owner != nullptr ? options.owner : HiddenOwner();
  // A window with an owner gets no taskbar button unless this style forces one.
  if (options.owner != nullptr) exStyle &= ~static_cast<DWORD>(WS_EX_APPWINDOW);
  window->hwnd = CreateWindowExA(exStyle | WS_EX_CONTROLPARENT, WindowClass(), design.title, style,
                                 design.x, design.y, design.width, design.height, owner, nullptr,
                                 GetModuleHandleA(nullptr), window.get());
  if (window->hwnd == nullptr) {
    // The hwnd was not stored, so WM_NCDESTROY could not find and remove this entry.
    Windows().pop_back();
    return;
  }
  for (std::size_t i = 0; i < design.controls.size(); ++i) {
    CreateControl(*window, design.controls[i], static_cast<int>(i));
  }
  CreateMenus(*window);
  // Comes before Created, so events that the handler lets run already find the other windows
  // disabled.
  if (options.modal) DisableOthersForModal(*window, options.owner);

  Raise(*window, design.name, Event::Created, {});
  // The Created handler may have destroyed the window; the local shared_ptr keeps alive readable.
  if (!window->alive) return;
  if (design.visible) ShowWindow(window->hwnd, SW_SHOW);

  if (options.modal) {
    MSG msg;
    // Takes the messages of the whole thread, so timers of other windows go on firing meanwhile.
    while (window->alive) {
      BOOL got = GetMessageA(&msg, nullptr, 0, 0);
      if (got == 0) {
        // GetMessageA has consumed WM_QUIT; posting it again lets the outer loops end too.
        PostQuitMessage(static_cast<int>(msg.wParam));
        break;
      }
      if (got < 0) break;
      Dispatch(msg);
    }
    // Needed when the loop ended by WM_QUIT or an error and the window still exists.
    EndModal(*window);
  }
}

void DoEvents() {
  // Noted before dispatching, so time spent in handlers counts towards the next slice.
  g_lastLook = CounterNow();
  if (g_lookHook != nullptr) g_lookHook();
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      // Going on would fetch the WM_QUIT just posted again and again.
      return;
    }
    Dispatch(msg);
  }
}

void DoEventsBetweenSteps() {
  // With a slice of 0 the difference is not below it, so each call looks at the queue.
  if (CounterNow() - g_lastLook < g_eventSlice) return;
  DoEvents();
}

void RunMessageLoop() {
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) Dispatch(msg);
}

// Sleeps until a paint is due or the time is up, paints, then works out what is left. With a scale
// of 0.25, 1000 ms become 250.
void Wait(int ms) {
  if (ms <= 0) return;
  DWORD total = static_cast<DWORD>(ms * g_waitScale);
  DWORD start = GetTickCount();
  for (;;) {
    // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is 32
    // ms.
    DWORD elapsed = GetTickCount() - start;
    if (elapsed >= total) break;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, total - elapsed, QS_PAINT);
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE | PM_QS_PAINT)) DispatchMessageA(&msg);
  }
}

int ScreenWidth() { return GetSystemMetrics(SM_CXSCREEN); }
int ScreenHeight() { return GetSystemMetrics(SM_CYSCREEN); }

namespace test {
void SetWaitScale(double scale) { g_waitScale = scale; }
void SetEventSlice(int ms) { g_eventSlice = CounterTicks(ms); }
void SetLookHook(void (*hook)()) { g_lookHook = hook; }
// Takes the same path as a real event; -1 means the window is not loaded or nothing is bound.
int Raise(const WindowDesign& window, const char* source, Event event, EventArgs args) {
  auto live = Find(window);
  return live ? detail::Raise(*live, source, event, args) : -1;
}
}  // namespace test

}  // namespace rt
