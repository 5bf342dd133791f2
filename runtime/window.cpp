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

constexpr char kWindowClass[] = "SonavelWindow";
constexpr char kOwnerClass[] = "SonavelOwner";
constexpr char kPictureClass[] = "SonavelPicture";

std::vector<std::shared_ptr<LiveWindow>>& Windows() {
  static std::vector<std::shared_ptr<LiveWindow>> windows;
  return windows;
}

double g_waitScale = 1.0;

LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Pictures: a window class of our own that draws its bitmap at natural size
// (cut by the control's width) and reports the left button.
LRESULT CALLBACK PictureProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      auto bitmap = reinterpret_cast<HBITMAP>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
      if (bitmap != nullptr) {
        HDC mem = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(mem, bitmap);
        SIZE size = BitmapSize(bitmap);
        BitBlt(dc, 0, 0, size.cx, size.cy, mem, 0, 0, SRCCOPY);
        SelectObject(mem, old);
        DeleteDC(mem);
      }
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_ERASEBKGND:
      return GetWindowLongPtrA(hwnd, GWLP_USERDATA) != 0 ? 1 : DefWindowProcA(hwnd, msg, wParam, lParam);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP: {
      HWND parent = GetParent(hwnd);
      if (auto window = FindByHandle(parent)) {
        for (auto& c : window->controls) {
          if (c->hwnd == hwnd) {
            Raise(*window, c->design->name, msg == WM_LBUTTONDOWN ? Event::MouseDown : Event::MouseUp, {});
            break;
          }
        }
      }
      return 0;
    }
    default:
      return DefWindowProcA(hwnd, msg, wParam, lParam);
  }
}

// Labels report the left button through a subclass (they need SS_NOTIFY to see it).
LRESULT CALLBACK LabelSubclass(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR,
                               DWORD_PTR) {
  if (msg == WM_LBUTTONDOWN || msg == WM_LBUTTONUP) {
    if (auto window = FindByHandle(GetParent(hwnd))) {
      for (auto& c : window->controls) {
        if (c->hwnd == hwnd) {
          Event e = msg == WM_LBUTTONDOWN ? Event::MouseDown : Event::MouseUp;
          if (Raise(*window, c->design->name, e, {}) != -1) return 0;
          break;
        }
      }
    }
  }
  return DefSubclassProc(hwnd, msg, wParam, lParam);
}

void RegisterClasses() {
  static bool done = false;
  if (done) return;
  done = true;
  HINSTANCE instance = GetModuleHandleA(nullptr);
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = WindowProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));  // IDC_ARROW
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(1));
  wc.hIconSm = static_cast<HICON>(LoadImageA(instance, MAKEINTRESOURCEA(1), IMAGE_ICON, 16, 16, 0));
  wc.lpszClassName = kWindowClass;
  RegisterClassExA(&wc);

  WNDCLASSEXA owner{};
  owner.cbSize = sizeof owner;
  owner.lpfnWndProc = DefWindowProcA;
  owner.hInstance = instance;
  owner.lpszClassName = kOwnerClass;
  RegisterClassExA(&owner);

  WNDCLASSEXA picture{};
  picture.cbSize = sizeof picture;
  picture.lpfnWndProc = PictureProc;
  picture.hInstance = instance;
  picture.hCursor = wc.hCursor;
  picture.lpszClassName = kPictureClass;
  RegisterClassExA(&picture);
}

// Top-level windows without an owner of their own are owned by this hidden
// window, so a window's taskbar button is exactly its WS_EX_APPWINDOW style.
HWND HiddenOwner() {
  static HWND owner = nullptr;
  if (owner == nullptr || !IsWindow(owner)) {
    owner = CreateWindowExA(0, kOwnerClass, "Sonavel", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                            GetModuleHandleA(nullptr), nullptr);
  }
  return owner;
}

HFONT MakeFont(const FontDesign& f) {
  return CreateFontA(-f.height, 0, 0, 0, f.weight, f.italic, f.underline, FALSE,
                     static_cast<DWORD>(f.charset), OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                     DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, f.face);
}

// Controls without a font of their own use the classic Chinese UI face.
const FontDesign kDefaultFont{"宋体", 12, FW_NORMAL, false, false, GB2312_CHARSET};

void CreateControl(LiveWindow& window, const ControlDesign& d, int index) {
  auto control = std::make_unique<LiveControl>();
  control->design = &d;
  control->id = kFirstControlId + index;
  control->enabled = d.enabled;
  control->visible = d.visible;
  const char* cls = nullptr;
  DWORD style = WS_CHILD | (d.visible ? WS_VISIBLE : 0) | (d.enabled ? 0 : WS_DISABLED) |
                (d.tabStop ? WS_TABSTOP : 0);
  DWORD exStyle = 0;
  int height = d.height;
  switch (d.kind) {
    case Kind::Button: cls = "BUTTON"; style |= BS_PUSHBUTTON; break;
    case Kind::CheckBox: cls = "BUTTON"; style |= BS_AUTOCHECKBOX; break;
    case Kind::ComboBox: cls = "COMBOBOX"; style |= CBS_DROPDOWNLIST | WS_VSCROLL; height += 240; break;
    case Kind::Edit: cls = "EDIT"; style |= ES_AUTOHSCROLL; exStyle |= WS_EX_CLIENTEDGE; break;
    case Kind::Label: cls = "STATIC"; style |= SS_LEFT | SS_NOTIFY; break;
    case Kind::TransparentLabel:
      cls = "STATIC";
      style |= SS_LEFT | SS_NOTIFY;
      exStyle |= WS_EX_TRANSPARENT;
      break;
    case Kind::Shape: cls = "STATIC"; style |= SS_ETCHEDHORZ; break;
    case Kind::ListView:
      cls = WC_LISTVIEWA;
      style |= LVS_REPORT | LVS_OWNERDATA | LVS_SINGLESEL | LVS_SHOWSELALWAYS;
      exStyle |= WS_EX_CLIENTEDGE;
      break;
    case Kind::Slider: cls = TRACKBAR_CLASSA; style |= TBS_HORZ | TBS_NOTICKS | TBS_BOTH; break;
    case Kind::StatusBar: cls = STATUSCLASSNAMEA; style |= CCS_BOTTOM; break;
    case Kind::PictureBox:
    case Kind::Canvas: cls = kPictureClass; break;
    case Kind::Timer:
    case Kind::MediaPlayer:
    case Kind::OpenDialog:
    case Kind::SaveDialog: break;
  }
  if (cls != nullptr) {
    control->hwnd = CreateWindowExA(exStyle, cls, d.text, style, d.x, d.y, d.width, height, window.hwnd,
                                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(control->id)),
                                    GetModuleHandleA(nullptr), nullptr);
    control->font.reset(MakeFont(d.font != nullptr ? *d.font : kDefaultFont));
    SendMessageA(control->hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(control->font.get()), FALSE);
  }
  HWND h = control->hwnd;
  switch (d.kind) {
    case Kind::ListView: {
      SendMessageA(h, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT);
      for (std::size_t i = 0; i < d.columns.size(); ++i) {
        LVCOLUMNA col{};
        col.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
        col.pszText = const_cast<char*>(d.columns[i].caption);
        col.cx = d.columns[i].width;
        col.iSubItem = static_cast<int>(i);
        SendMessageA(h, LVM_INSERTCOLUMNA, i, reinterpret_cast<LPARAM>(&col));
      }
      break;
    }
    case Kind::Slider:
      SendMessageA(h, TBM_SETRANGE, FALSE, MAKELPARAM(d.minimum, d.maximum));
      SendMessageA(h, TBM_SETPAGESIZE, 0, d.pageStep);
      SendMessageA(h, TBM_SETLINESIZE, 0, d.lineStep);
      SendMessageA(h, TBM_SETPOS, TRUE, d.position);
      control->lastPosition = d.position;
      break;
    case Kind::StatusBar: {
      int right = -1;
      SendMessageA(h, SB_SETPARTS, 1, reinterpret_cast<LPARAM>(&right));
      SendMessageA(h, SB_SETTEXTA, 0, reinterpret_cast<LPARAM>(d.text));
      break;
    }
    case Kind::ComboBox:
      for (std::size_t i = 0; i < d.items.size(); ++i) {
        auto at = SendMessageA(h, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(d.items[i]));
        SendMessageA(h, CB_SETITEMDATA, at, static_cast<LPARAM>(i + 1));
      }
      break;
    case Kind::Label:
    case Kind::TransparentLabel:
      SetWindowSubclass(h, LabelSubclass, 1, 0);
      break;
    case Kind::PictureBox:
    case Kind::Canvas:
      if (d.picture != 0) {
        std::string_view bytes = ResourceBytes(d.picture);
        control->picture.reset(DecodePicture(bytes.data(), bytes.size()));
        SetWindowLongPtrA(h, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(control->picture.get()));
      }
      break;
    case Kind::Timer:
      control->period = d.period;
      if (d.period > 0) SetTimer(window.hwnd, control->id, static_cast<UINT>(d.period), nullptr);
      break;
    case Kind::MediaPlayer:
      control->player = MakeMediaPlayer();
      break;
    default:
      break;
  }
  window.controls.push_back(std::move(control));
}

DWORD FrameStyle(const WindowDesign& d, DWORD* exStyle) {
  switch (d.frame) {
    case Frame::Fixed:
      *exStyle = WS_EX_APPWINDOW;
      return WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | (d.minimizeBox ? WS_MINIMIZEBOX : 0);
    case Frame::ToolWindow:
      *exStyle = WS_EX_TOOLWINDOW;
      return WS_POPUP | WS_CAPTION | WS_SYSMENU;
    case Frame::Dialog:
      *exStyle = WS_EX_DLGMODALFRAME;
      return WS_POPUP | WS_CAPTION | WS_SYSMENU;
    case Frame::None:
      *exStyle = 0;
      return WS_POPUP;
  }
  return WS_OVERLAPPEDWINDOW;
}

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

bool IsOurWindow(HWND h) {
  char cls[32] = {};
  GetClassNameA(h, cls, sizeof cls);
  return std::strcmp(cls, kWindowClass) == 0;
}

// One message through the loop: tab and arrow keys move between controls.
void Dispatch(MSG& msg) {
  HWND root = msg.hwnd != nullptr ? GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
  if (root != nullptr && IsOurWindow(root) && IsDialogMessageA(root, &msg)) return;
  TranslateMessage(&msg);
  DispatchMessageA(&msg);
}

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

LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_NCCREATE) {
    auto* cs = reinterpret_cast<CREATESTRUCTA*>(lParam);
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
    return DefWindowProcA(hwnd, msg, wParam, lParam);
  }
  auto* raw = reinterpret_cast<LiveWindow*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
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
        if (pos != c->lastPosition) {
          c->lastPosition = pos;
          Raise(window, c->design->name, Event::PositionChanged, {pos});
        }
        return 0;
      }
      break;
    }
    case WM_TIMER:
      for (auto& c : window.controls) {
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
        SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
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
        auto bitmap = static_cast<HBITMAP>(window.backgroundPicture.get());
        HDC mem = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(mem, bitmap);
        SIZE size = BitmapSize(bitmap);
        BitBlt(dc, 0, 0, size.cx, size.cy, mem, 0, 0, SRCCOPY);
        SelectObject(mem, old);
        DeleteDC(mem);
        return 1;
      }
      if (window.backgroundBrush) return 1;
      break;
    }
    case WM_CLOSE: {
      int result = Raise(window, window.design->name, Event::CloseRequest, {});
      if (result == 0) return 0;  // the handler refused the close
      EndModal(window);
      DestroyWindow(hwnd);
      return 0;
    }
    case WM_QUERYENDSESSION:
      // Logging off or shutting down is never refused.
      return TRUE;
    case WM_DESTROY:
      EndModal(window);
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

}  // namespace

std::shared_ptr<LiveWindow> Find(const WindowDesign& design) {
  for (auto& w : Windows()) {
    if (w->design == &design && w->alive) return w;
  }
  return nullptr;
}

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
    if (IsWindow(h)) EnableWindow(h, TRUE);
  }
  window.disabledByModal.clear();
}

void DestroyLive(LiveWindow& window) {
  window.alive = false;
  for (auto& c : window.controls) {
    if (c->design->kind == Kind::Timer && c->period > 0) KillTimer(window.hwnd, c->id);
    if (c->player) c->player->Close();
    if (c->hwnd != nullptr) RemoveWindowSubclass(c->hwnd, LabelSubclass, 1);
  }
}

}  // namespace detail

using namespace detail;

void LoadWindow(const WindowDesign& design, const EventTable& events, LoadOptions options) {
  RegisterClasses();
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
  if (options.owner != nullptr) exStyle &= ~static_cast<DWORD>(WS_EX_APPWINDOW);
  window->hwnd = CreateWindowExA(exStyle | WS_EX_CONTROLPARENT, kWindowClass, design.title, style,
                                 design.x, design.y, design.width, design.height, owner, nullptr,
                                 GetModuleHandleA(nullptr), window.get());
  if (window->hwnd == nullptr) {
    Windows().pop_back();
    return;
  }
  for (std::size_t i = 0; i < design.controls.size(); ++i) {
    CreateControl(*window, design.controls[i], static_cast<int>(i));
  }
  CreateMenus(*window);
  if (options.modal) DisableOthersForModal(*window, options.owner);

  Raise(*window, design.name, Event::Created, {});
  if (!window->alive) return;
  if (design.visible) ShowWindow(window->hwnd, SW_SHOW);

  if (options.modal) {
    MSG msg;
    while (window->alive) {
      BOOL got = GetMessageA(&msg, nullptr, 0, 0);
      if (got == 0) {
        PostQuitMessage(static_cast<int>(msg.wParam));
        break;
      }
      if (got < 0) break;
      Dispatch(msg);
    }
    EndModal(*window);
  }
}

void DoEvents() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    Dispatch(msg);
  }
}

void RunMessageLoop() {
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) Dispatch(msg);
}

void Wait(int ms) {
  if (ms <= 0) return;
  DWORD total = static_cast<DWORD>(ms * g_waitScale);
  DWORD start = GetTickCount();
  for (;;) {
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
int Raise(const WindowDesign& window, const char* source, Event event, EventArgs args) {
  auto live = Find(window);
  return live ? detail::Raise(*live, source, event, args) : -1;
}
}  // namespace test

}  // namespace rt
