// Creating the real windows of a design: window classes, controls, fonts,
// and the small window procedures of pictures and labels.
#include <windows.h>
#include <commctrl.h>

#include <string>

#include "runtime/design_ids.h"
#include "runtime/identity.h"
#include "runtime/resources.h"
#include "runtime/window.h"
#include "runtime/window_internal.h"

namespace rt::detail {

namespace {

// Named after the program when the classes are first registered.
struct ClassNames {
  std::string window, owner, picture;
};

// Built once on the first call and not changed afterwards, so the pointers that c_str() gives for
// class names stay valid.
const ClassNames& Classes() {
  static const ClassNames names{Identity().name + "Window", Identity().name + "Owner",
                                Identity().name + "Picture"};
  return names;
}

// Pictures: a window class of our own that draws its bitmap at natural size
// (cut by the control's width) and reports the left button.
LRESULT CALLBACK PictureProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      // The handle is only borrowed: CreateControl puts it there, and the LiveControl's picture
      // member owns the bitmap.
      auto bitmap = reinterpret_cast<HBITMAP>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
      if (bitmap != nullptr) DrawBitmap(dc, bitmap);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_ERASEBKGND:
      // With a bitmap the erase is reported as done, so WM_PAINT draws over the old pixels without
      // a blank in between.
      return GetWindowLongPtrA(hwnd, GWLP_USERDATA) != 0 ? 1 : DefWindowProcA(hwnd, msg, wParam, lParam);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP: {
      HWND parent = GetParent(hwnd);
      // The shared_ptr keeps the window's data alive if the handler destroys the window.
      if (auto window = FindByHandle(parent)) {
        for (auto& c : window->controls) {
          if (c->hwnd == hwnd) {
            Raise(*window, c->design->name, msg == WM_LBUTTONDOWN ? Event::MouseDown : Event::MouseUp, {});
            // The loop must not go on after the handler, which may have changed the controls.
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

// A drop-down list's window is this much taller than its closed box: the
// room its list opens into.
constexpr int kComboListHeight = 240;

// Labels report the left button through a subclass (they need SS_NOTIFY to see it).
constexpr UINT_PTR kLabelSubclassId = 1;
LRESULT CALLBACK LabelSubclass(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR,
                               DWORD_PTR) {
  if (msg == WM_LBUTTONDOWN || msg == WM_LBUTTONUP) {
    if (auto window = FindByHandle(GetParent(hwnd))) {
      for (auto& c : window->controls) {
        if (c->hwnd == hwnd) {
          Event e = msg == WM_LBUTTONDOWN ? Event::MouseDown : Event::MouseUp;
          // The click is swallowed only when a handler ran and returned something other than -1;
          // otherwise the label's normal handling follows.
          if (Raise(*window, c->design->name, e, {}) != -1) return 0;
          break;
        }
      }
    }
  }
  return DefSubclassProc(hwnd, msg, wParam, lParam);
}

}  // namespace

const char* WindowClass() { return Classes().window.c_str(); }

// LoadWindow calls this each time; the flag lets only the first call register, since a class name
// can be registered just once per module.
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
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  // Windows expects a system colour index plus one here. This brush shows in windows whose design
  // has neither colour nor picture.
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  constexpr int kSmallIconSize = 16;  // pixels square: the caption's icon
  wc.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(kProgramIconId));
  // LoadIconA yields the standard large size, so the small icon is loaded at its own size.
  wc.hIconSm = static_cast<HICON>(LoadImageA(instance, MAKEINTRESOURCEA(kProgramIconId), IMAGE_ICON,
                                             kSmallIconSize, kSmallIconSize, 0));
  wc.lpszClassName = WindowClass();
  RegisterClassExA(&wc);

  WNDCLASSEXA owner{};
  owner.cbSize = sizeof owner;
  owner.lpfnWndProc = DefWindowProcA;
  owner.hInstance = instance;
  owner.lpszClassName = Classes().owner.c_str();
  RegisterClassExA(&owner);

  WNDCLASSEXA picture{};
  picture.cbSize = sizeof picture;
  picture.lpfnWndProc = PictureProc;
  picture.hInstance = instance;
  picture.hCursor = wc.hCursor;
  picture.lpszClassName = Classes().picture.c_str();
  RegisterClassExA(&picture);
}

// Top-level windows without an owner of their own are owned by this hidden
// window, so a window's taskbar button is exactly its WS_EX_APPWINDOW style.
HWND HiddenOwner() {
  static HWND owner = nullptr;
  // Created on first use, and again if the earlier one has been destroyed. It has no WS_VISIBLE
  // and no size, so nothing appears on screen.
  if (owner == nullptr || !IsWindow(owner)) {
    owner = CreateWindowExA(0, Classes().owner.c_str(), Identity().name.c_str(), WS_POPUP, 0, 0, 0,
                            0, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  }
  return owner;
}

namespace {

// A negative height asks for the height of the characters without internal leading: a design
// height of 13 is passed as -13. The caller owns the font.
HFONT MakeFont(const FontDesign& f) {
  return CreateFontA(-f.height, 0, 0, 0, f.weight, f.italic, f.underline, FALSE,
                     static_cast<DWORD>(f.charset), OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                     DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, f.face);
}

}  // namespace

// The first switch picks the window class and styles, the second sets up the finished window. The
// control joins window.controls only at the end, so notifications sent during set-up match no
// control and raise no event. Needs window.hwnd to be set, as it is the parent of the controls and
// the target of the timers.
void CreateControl(LiveWindow& window, const ControlDesign& d, int index) {
  auto control = std::make_unique<LiveControl>();
  control->design = &d;
  control->id = ControlId(index);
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
    case Kind::ComboBox: cls = "COMBOBOX"; style |= CBS_DROPDOWNLIST | WS_VSCROLL; height += kComboListHeight; break;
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
      // With LVS_OWNERDATA the list stores no cell text. It asks its parent by WM_NOTIFY, which
      // WindowProc passes to OnListViewNotify.
      style |= LVS_REPORT | LVS_OWNERDATA | LVS_SINGLESEL | LVS_SHOWSELALWAYS;
      exStyle |= WS_EX_CLIENTEDGE;
      break;
    case Kind::Slider: cls = TRACKBAR_CLASSA; style |= TBS_HORZ | TBS_NOTICKS | TBS_BOTH; break;
    case Kind::StatusBar: cls = STATUSCLASSNAMEA; style |= CCS_BOTTOM; break;
    case Kind::PictureBox:
    case Kind::Canvas: cls = Classes().picture.c_str(); break;
    // These kinds have no window: cls and hwnd stay null and the block below is skipped.
    case Kind::Timer:
    case Kind::MediaPlayer:
    case Kind::OpenDialog:
    case Kind::SaveDialog: break;
  }
  if (cls != nullptr) {
    control->hwnd = CreateWindowExA(exStyle, cls, d.text, style, d.x, d.y, d.width, height, window.hwnd,
                                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(control->id)),
                                    GetModuleHandleA(nullptr), nullptr);
    // WM_SETFONT does not copy the font, so the control's own member must hold it as long as the
    // window uses it.
    control->font.reset(MakeFont(d.font != nullptr ? *d.font : Identity().controlFont));
    SendMessageA(control->hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(control->font.get()), FALSE);
  }
  HWND h = control->hwnd;
  switch (d.kind) {
    case Kind::ListView: {
      SendMessageA(h, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT);
      for (std::size_t i = 0; i < d.columns.size(); ++i) {
        LVCOLUMNA col{};
        col.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
        // The structure wants a non-const pointer because it also serves for reading; inserting
        // does not write to the text.
        col.pszText = const_cast<char*>(d.columns[i].caption);
        col.cx = d.columns[i].width;
        col.iSubItem = static_cast<int>(i);
        SendMessageA(h, LVM_INSERTCOLUMNA, i, reinterpret_cast<LPARAM>(&col));
      }
      break;
    }
    case Kind::Slider:
      // The range must come before the position, which the slider cuts to its current range: 150
      // would end at 100 under the default range of 0 to 100.
      SendMessageA(h, TBM_SETRANGE, FALSE, MAKELPARAM(d.minimum, d.maximum));
      SendMessageA(h, TBM_SETPAGESIZE, 0, d.pageStep);
      SendMessageA(h, TBM_SETLINESIZE, 0, d.lineStep);
      SendMessageA(h, TBM_SETPOS, TRUE, d.position);
      // Without this the first scroll message could raise PositionChanged though nothing had
      // moved.
      control->lastPosition = d.position;
      break;
    case Kind::StatusBar: {
      // A right edge of -1 stretches the single part to the end of the bar.
      int right = -1;
      SendMessageA(h, SB_SETPARTS, 1, reinterpret_cast<LPARAM>(&right));
      control->statusText = d.text;
      SendMessageA(h, SB_SETTEXTA, 0, reinterpret_cast<LPARAM>(d.text));
      break;
    }
    case Kind::ComboBox:
      for (std::size_t i = 0; i < d.items.size(); ++i) {
        auto at = SendMessageA(h, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(d.items[i]));
        // The value goes to the index that CB_ADDSTRING returned; the first design item gets 1,
        // the second 2.
        SendMessageA(h, CB_SETITEMDATA, at, static_cast<LPARAM>(i + 1));
      }
      break;
    case Kind::Label:
    case Kind::TransparentLabel:
      // ReleaseControl must name the same procedure and id to undo this.
      SetWindowSubclass(h, LabelSubclass, kLabelSubclassId, 0);
      break;
    case Kind::PictureBox:
    case Kind::Canvas:
      if (d.picture != 0) {
        std::string_view bytes = ResourceBytes(d.picture);
        control->picture.reset(DecodePicture(bytes.data(), bytes.size()));
        // Lends the bitmap to PictureProc; a picture number of 0 leaves the slot null and nothing
        // is drawn.
        SetWindowLongPtrA(h, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(control->picture.get()));
      }
      break;
    case Kind::Timer:
      control->period = d.period;
      // The timer belongs to the parent window under the control's id, which WM_TIMER and
      // DestroyLive use to find it. A period of 0 starts none.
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

void ReleaseControl(LiveControl& control) {
  // Called for each control that has a window; where no label subclass was set, the call just
  // fails without effect.
  if (control.hwnd != nullptr) RemoveWindowSubclass(control.hwnd, LabelSubclass, kLabelSubclassId);
}

// Gives the window style and writes the extended one through the pointer. None of the styles
// includes WS_VISIBLE, so the window stays hidden until LoadWindow shows it after Created.
DWORD FrameStyle(const WindowDesign& d, DWORD* exStyle) {
  switch (d.frame) {
    case Frame::Fixed:
      *exStyle = WS_EX_APPWINDOW;
      // This frame alone asks for a taskbar button, which LoadWindow takes away again when an
      // owner is given.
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
  // Reached only for a value outside the listed frames; exStyle then keeps what the caller put
  // there.
  return WS_OVERLAPPEDWINDOW;
}

}  // namespace rt::detail
