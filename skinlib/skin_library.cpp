// SkinLib.dll: draws the calling thread's windows in the colours of a ".skn" file.
//
// How it reaches the windows:
// - Windows that exist at the call are found with EnumThreadWindows and
//   EnumChildWindows; windows created later are seen by a WH_CBT hook on the
//   calling thread at HCBT_CREATEWND.
// - Each window gets one comctl32 subclass (SetWindowSubclass, never
//   SetWindowLong, so whoever subclasses on top of us with SetWindowLongA
//   stays intact). Its reference data holds the roles the window plays:
//   a parent answers WM_CTLCOLOR* with the skin's brushes where it would
//   have given the system's, a top-level window erases in the skin's colour
//   where it would have used its class brush, and push buttons, headers and
//   status bars are painted whole (skin_paint.cpp).
// - A list view takes its colours through LVM_SETBKCOLOR and friends and
//   keeps no subclass: every message through a comctl32 subclass reads the
//   subclass data, a window property, which under Wine is three round trips
//   to the server (about 260 us against 1 us), and a playlist's bulk change
//   sends the list view thousands of messages. One created after the attach
//   is subclassed only until its WM_CREATE has run, to take the colours.
//   Its only child, the header, paints itself and asks it for no colours.
// A later call swaps the colours and brushes and reuses hook and subclasses.
#include <windows.h>
#include <commctrl.h>
#include <uxtheme.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "skinlib/skin_format.h"
#include "skinlib/skin_paint.h"

namespace {

using skin::SkinScheme;

constexpr UINT_PTR kSubclassId = 0x534B4E31;  // "SKN1"
constexpr DWORD kMaxSkinFileBytes = 64 * 1024;
constexpr const char* kUnthemedProp = "SkinLib.Unthemed";

enum RoleFlags : DWORD_PTR {
  kFrame = 1,        // top-level window: background
  kContainer = 2,    // parent of controls: WM_CTLCOLOR*
  kPushButton = 4,
  kHeader = 8,
  kStatusBar = 16,
  kListView = 32,
  kUnthemed = 64,    // check box, radio button, group box: drawn without a theme
};

// The brushes of one skin; deleted when the skin is replaced.
struct Brushes {
  HBRUSH window = nullptr;
  HBRUSH edit = nullptr;
  explicit Brushes(const SkinScheme& s)
      : window(CreateSolidBrush(s.colours[skin::kWindow])),
        edit(CreateSolidBrush(s.colours[skin::kEdit])) {}
  ~Brushes() {
    if (window) DeleteObject(window);
    if (edit) DeleteObject(edit);
  }
  Brushes(const Brushes&) = delete;
  Brushes& operator=(const Brushes&) = delete;
};

struct Live {
  SkinScheme scheme;
  std::unique_ptr<Brushes> brushes;
};

std::optional<Live> g_skin;
HHOOK g_hook = nullptr;
DWORD g_hookThread = 0;
std::set<HWND> g_subclassed;

bool ClassIs(HWND window, const char* name) {
  char cls[64] = {};
  GetClassNameA(window, cls, sizeof cls);
  return lstrcmpiA(cls, name) == 0;
}

bool IsListView(HWND window) { return window != nullptr && ClassIs(window, WC_LISTVIEWA); }

// Top-level windows that are controls or belong to the system keep their look.
bool IsSkinnableTopLevel(HWND window) {
  static const char* const kSkip[] = {
      "#32768", "#32769", "#32771", "#32772", "tooltips_class32", "ComboLBox", "IME",
      "MSCTFIME UI", "SysShadow", "OleMainThreadWndClass", "Button", "Static", "Edit",
      "ListBox", "ComboBox", "ScrollBar", WC_LISTVIEWA, WC_HEADERA, STATUSCLASSNAMEA,
      TRACKBAR_CLASSA, "Auto-Suggest Dropdown"};
  for (const char* name : kSkip) {
    if (ClassIs(window, name)) return false;
  }
  return true;
}

DWORD_PTR RolesOfControl(HWND window) {
  if (ClassIs(window, "Button")) {
    if (skin::IsTextPushButton(window)) return kPushButton;
    // A themed check box ignores the text colour of WM_CTLCOLORSTATIC
    // (Windows' visual styles); an owner-drawn button draws itself.
    return (GetWindowLongA(window, GWL_STYLE) & BS_TYPEMASK) == BS_OWNERDRAW ? 0 : DWORD_PTR{kUnthemed};
  }
  if (ClassIs(window, WC_HEADERA)) return kHeader;
  if (ClassIs(window, STATUSCLASSNAMEA)) return kStatusBar;
  if (IsListView(window)) return kListView;
  return 0;
}

void ApplyControlColours(HWND window, DWORD_PTR roles) {
  if (!g_skin) return;
  const auto& c = g_skin->scheme.colours;
  if (roles & kListView) {
    SendMessageA(window, LVM_SETBKCOLOR, 0, static_cast<LPARAM>(c[skin::kList]));
    SendMessageA(window, LVM_SETTEXTBKCOLOR, 0, static_cast<LPARAM>(c[skin::kList]));
    SendMessageA(window, LVM_SETTEXTCOLOR, 0, static_cast<LPARAM>(c[skin::kListText]));
  }
  if (roles & kStatusBar) {
    SendMessageA(window, SB_SETBKCOLOR, 0, static_cast<LPARAM>(c[skin::kStatus]));
  }
  if ((roles & kUnthemed) && GetPropA(window, kUnthemedProp) == nullptr) {
    SetPropA(window, kUnthemedProp, reinterpret_cast<HANDLE>(1));
    SetWindowTheme(window, L"", L"");
  }
}

// Gives a check box its theme back when the library goes.
void Rethemed(HWND window) {
  if (RemovePropA(window, kUnthemedProp) != nullptr) SetWindowTheme(window, nullptr, nullptr);
}

HBRUSH OnCtlColor(UINT message, HDC dc, HWND control) {
  const auto& c = g_skin->scheme.colours;
  const Brushes& b = *g_skin->brushes;
  auto editColours = [&] {
    SetTextColor(dc, c[skin::kEditText]);
    SetBkColor(dc, c[skin::kEdit]);
    return b.edit;
  };
  switch (message) {
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
      return editColours();
    case WM_CTLCOLORSTATIC:
      // Read-only and disabled edits, and a drop-down list's field, ask as statics.
      if (ClassIs(control, "Edit") || ClassIs(control, "ComboBox")) return editColours();
      SetTextColor(dc, IsWindowEnabled(control) ? c[skin::kWindowText] : c[skin::kDisabledText]);
      // A transparent label shows the background behind it: no brush.
      if (GetWindowLongA(control, GWL_EXSTYLE) & WS_EX_TRANSPARENT) {
        SetBkMode(dc, TRANSPARENT);
        return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
      }
      SetBkColor(dc, c[skin::kWindow]);
      return b.window;
    case WM_CTLCOLORBTN:
      SetTextColor(dc, c[skin::kWindowText]);
      SetBkColor(dc, c[skin::kWindow]);
      return b.window;
    default:  // WM_CTLCOLORDLG
      return b.window;
  }
}

bool IsTransparentStatic(UINT message, HWND control) {
  return message == WM_CTLCOLORSTATIC && (GetWindowLongA(control, GWL_EXSTYLE) & WS_EX_TRANSPARENT);
}

// Null, or one of the system's colour brushes, as DefWindowProc answers.
bool IsSystemBrush(LRESULT answer) {
  if (answer == 0) return true;
  for (int i = COLOR_SCROLLBAR; i <= COLOR_MENUBAR; ++i) {
    if (reinterpret_cast<LRESULT>(GetSysColorBrush(i)) == answer) return true;
  }
  return false;
}

// The window's own procedure erases, with the skin's brush standing in for
// its class brush meanwhile: a window that erases with the class brush (as
// DefWindowProc does) shows the skin, one that paints a picture or a colour
// of its own keeps it. One thread runs every window of the class, so the
// class brush is back before anything else can read it.
LRESULT EraseWithSkin(HWND window, WPARAM wParam, LPARAM lParam) {
  auto skinBrush = reinterpret_cast<ULONG_PTR>(g_skin->brushes->window);
  ULONG_PTR classBrush = SetClassLongPtrA(window, GCLP_HBRBACKGROUND, static_cast<LONG_PTR>(skinBrush));
  LRESULT result = DefSubclassProc(window, WM_ERASEBKGND, wParam, lParam);
  SetClassLongPtrA(window, GCLP_HBRBACKGROUND, static_cast<LONG_PTR>(classBrush));
  return result;
}

LRESULT PaintWhole(HWND window, WPARAM wParam, DWORD_PTR roles, bool print) {
  auto paint = [&](HDC dc) {
    if (roles & kPushButton) skin::PaintPushButton(window, dc, g_skin->scheme);
    else if (roles & kHeader) skin::PaintHeader(window, dc, g_skin->scheme);
    else skin::PaintStatusBar(window, dc, g_skin->scheme);
  };
  if (print || wParam != 0) {  // WM_PRINTCLIENT, or WM_PAINT into a given DC
    paint(reinterpret_cast<HDC>(wParam));
    return 0;
  }
  PAINTSTRUCT ps{};
  HDC dc = BeginPaint(window, &ps);
  if (dc) paint(dc);
  EndPaint(window, &ps);
  return 0;
}

// Messages after which a button's own procedure may have drawn its classic face.
bool MayRedrawButton(UINT message) {
  switch (message) {
    case BM_SETSTATE: case BM_SETSTYLE: case BM_CLICK: case WM_SETFOCUS: case WM_KILLFOCUS:
    case WM_ENABLE: case WM_SETTEXT: case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP: case WM_MOUSEMOVE: case WM_MOUSELEAVE: case WM_CAPTURECHANGED:
    case WM_KEYDOWN: case WM_KEYUP: case WM_UPDATEUISTATE: case WM_SETFONT:
      return true;
    default:
      return false;
  }
}

LRESULT CALLBACK SkinProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                          UINT_PTR id, DWORD_PTR roles) {
  if (message == WM_NCDESTROY) {
    g_subclassed.erase(window);
    RemovePropA(window, kUnthemedProp);
    RemoveWindowSubclass(window, SkinProc, id);
    return DefSubclassProc(window, message, wParam, lParam);
  }
  if (!g_skin) return DefSubclassProc(window, message, wParam, lParam);

  bool whole = (roles & (kHeader | kStatusBar)) ||
               ((roles & kPushButton) && skin::IsTextPushButton(window));
  switch (message) {
    case WM_CTLCOLORSTATIC: case WM_CTLCOLORBTN: case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX: case WM_CTLCOLORDLG:
      if (roles & kContainer) {
        auto control = reinterpret_cast<HWND>(lParam);
        auto dc = reinterpret_cast<HDC>(wParam);
        // A window that colours its controls itself keeps its colours; only
        // the system's defaults give way to the skin. A transparent label
        // keeps its window's answer only when the window also chose the text
        // colour (labels drawn over a picture of the window's own).
        constexpr COLORREF kUnchosen = RGB(1, 2, 3);
        COLORREF before = SetTextColor(dc, kUnchosen);
        LRESULT own = DefSubclassProc(window, message, wParam, lParam);
        bool choseText = GetTextColor(dc) != kUnchosen;
        if (!choseText) SetTextColor(dc, before);
        bool keep = !IsSystemBrush(own) && (choseText || !IsTransparentStatic(message, control));
        if (keep) return own;
        return reinterpret_cast<LRESULT>(OnCtlColor(message, dc, control));
      }
      break;
    case WM_ERASEBKGND:
      if (whole) return 1;  // WM_PAINT covers every pixel
      if (roles & kFrame) return EraseWithSkin(window, wParam, lParam);
      break;
    case WM_PAINT:
    case WM_PRINTCLIENT:
      if (whole) return PaintWhole(window, wParam, roles, message == WM_PRINTCLIENT);
      break;
    case WM_CREATE: {
      LRESULT result = DefSubclassProc(window, message, wParam, lParam);
      if (result != -1) ApplyControlColours(window, roles);
      if (roles == kListView) {  // the colours were all it waited for
        g_subclassed.erase(window);
        RemoveWindowSubclass(window, SkinProc, id);
      }
      return result;
    }
    default:
      break;
  }
  if ((roles & kPushButton) && whole && MayRedrawButton(message)) {
    UINT before = static_cast<UINT>(DefSubclassProc(window, BM_GETSTATE, 0, 0));
    LRESULT result = DefSubclassProc(window, message, wParam, lParam);
    UINT after = static_cast<UINT>(DefSubclassProc(window, BM_GETSTATE, 0, 0));
    if (message != WM_MOUSEMOVE || before != after) InvalidateRect(window, nullptr, FALSE);
    return result;
  }
  return DefSubclassProc(window, message, wParam, lParam);
}

// Adds roles to a window's one subclass (installing it the first time).
void AddRoles(HWND window, DWORD_PTR roles) {
  if (window == nullptr || roles == 0) return;
  DWORD_PTR had = 0;
  if (GetWindowSubclass(window, SkinProc, kSubclassId, &had) && (had | roles) == had) return;
  if (SetWindowSubclass(window, SkinProc, kSubclassId, had | roles)) g_subclassed.insert(window);
}

DWORD_PTR RolesOf(HWND window) {
  DWORD_PTR roles = 0;
  return GetWindowSubclass(window, SkinProc, kSubclassId, &roles) ? roles : 0;
}

LRESULT CALLBACK OnCbt(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_CREATEWND && g_skin) {
    auto window = reinterpret_cast<HWND>(wParam);
    const CREATESTRUCTA* cs = reinterpret_cast<CBT_CREATEWNDA*>(lParam)->lpcs;
    if (cs->style & WS_CHILD) {
      if (!IsListView(cs->hwndParent)) AddRoles(cs->hwndParent, kContainer);
      AddRoles(window, RolesOfControl(window));
    } else if (cs->hwndParent != HWND_MESSAGE && IsSkinnableTopLevel(window)) {
      AddRoles(window, kFrame | kContainer);
    }
  }
  return CallNextHookEx(g_hook, code, wParam, lParam);
}

BOOL CALLBACK OnChild(HWND child, LPARAM) {
  DWORD_PTR roles = RolesOfControl(child);
  if (roles == kListView) {
    ApplyControlColours(child, roles);
    return TRUE;
  }
  AddRoles(child, roles);
  HWND parent = GetParent(child);
  if (parent != nullptr && !IsListView(parent)) AddRoles(parent, kContainer);
  ApplyControlColours(child, RolesOf(child));
  return TRUE;
}

BOOL CALLBACK OnTopLevel(HWND window, LPARAM) {
  if (!IsSkinnableTopLevel(window)) return TRUE;
  AddRoles(window, kFrame | kContainer);
  EnumChildWindows(window, OnChild, 0);
  RedrawWindow(window, nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN);
  return TRUE;
}

std::optional<std::string> ReadSkinFile(const char* path) {
  HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  std::optional<std::string> bytes;
  DWORD high = 0;
  DWORD size = GetFileSize(file, &high);
  if (size != INVALID_FILE_SIZE && high == 0 && size <= kMaxSkinFileBytes) {
    std::string data(size, '\0');
    DWORD got = 0;
    if (size == 0 || (ReadFile(file, data.data(), size, &got, nullptr) && got == size)) {
      bytes = std::move(data);
    }
  }
  CloseHandle(file);
  return bytes;
}

void Detach() {
  if (g_hook) UnhookWindowsHookEx(g_hook);
  g_hook = nullptr;
  std::vector<HWND> windows(g_subclassed.begin(), g_subclassed.end());
  g_subclassed.clear();
  for (HWND w : windows) {
    Rethemed(w);
    RemoveWindowSubclass(w, SkinProc, kSubclassId);
  }
  g_skin.reset();
}

}  // namespace

// Skins the calling thread's windows, open and future, in the colours of the
// skin file at `path` (code page 936). `password` is reserved for enciphered
// skins; our files are plain, and any password is accepted. Returns 1 when
// the skin was applied; 0 (and nothing changed) when the file is missing,
// unreadable or not a skin this library knows.
extern "C" int __stdcall Skin_Attach_Ex(const char* path, const char* password) {
  (void)password;
  if (path == nullptr) return 0;
  std::optional<std::string> bytes = ReadSkinFile(path);
  if (!bytes) return 0;
  std::optional<SkinScheme> scheme = skin::ParseSkin(*bytes);
  if (!scheme) return 0;

  auto brushes = std::make_unique<Brushes>(*scheme);
  if (!brushes->window || !brushes->edit) return 0;
  // The old brushes go when this one takes their place; the repaint below
  // asks every control for the new ones.
  g_skin = Live{std::move(*scheme), std::move(brushes)};

  DWORD thread = GetCurrentThreadId();
  if (g_hook && g_hookThread != thread) {
    UnhookWindowsHookEx(g_hook);
    g_hook = nullptr;
  }
  if (!g_hook) {
    g_hook = SetWindowsHookExA(WH_CBT, OnCbt, nullptr, thread);
    g_hookThread = thread;
  }
  EnumThreadWindows(thread, OnTopLevel, 0);
  return 1;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID reserved) {
  // Unloaded by FreeLibrary: take hook, subclasses and brushes away, since
  // the procedures they point at are about to go. At process exit the
  // system ends everything anyway.
  if (reason == DLL_PROCESS_DETACH && reserved == nullptr) Detach();
  return TRUE;
}
