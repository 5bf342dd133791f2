// Properties of loaded windows and their controls, read and written by name.
#include <windows.h>
#include <commctrl.h>

#include "runtime/text.h"
#include "runtime/window.h"
#include "runtime/window_internal.h"

namespace rt {

using namespace detail;

namespace {

// A player that holds nothing: what a control that is not loaded answers.
class NoPlayer final : public MediaPlayer {
 public:
  // The commands do nothing and the queries answer 0 or kClosed, so a caller of Player() can use
  // the result without testing whether the control is loaded.
  void Open(const std::string&) override {}
  void SetVolume(int, int) override {}
  int Play(int) override { return 0; }
  void Pause() override {}
  void Stop() override {}
  void Close() override {}
  int State() override { return kClosed; }
};

// A status bar reports the length of its text in 16 bits and copies the text
// out with no size given, so a longer text could be read by no buffer: one of
// 65,536 bytes reads as length 0. The runtime keeps the text itself, and the
// control is given at most this many bytes of it, whole characters only,
// more than it can ever show.
constexpr std::size_t kStatusBarShownBytes = 0xFFFF;

// A null handle leaves the rectangle all zero, so the position and size getters built on this
// answer 0 for a window that is not loaded.
RECT WindowRect(HWND h) {
  RECT rc{};
  if (h != nullptr) GetWindowRect(h, &rc);
  return rc;
}

// Sets or clears the given style bits and leaves the others as they are. Windows keeps the
// computed frame until told otherwise, so SWP_FRAMECHANGED is needed for a new caption button to
// appear or go; an unchanged style returns early and spares the redraw.
void ChangeStyle(HWND h, DWORD bits, bool on) {
  if (h == nullptr) return;
  LONG style = GetWindowLongA(h, GWL_STYLE);
  LONG next = on ? (style | static_cast<LONG>(bits)) : (style & ~static_cast<LONG>(bits));
  if (next == style) return;
  SetWindowLongA(h, GWL_STYLE, next);
  SetWindowPos(h, nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

// The control of that name when it is of `kind`, else null: a slider's
// messages never reach a combo box.
LiveControl* FindOfKind(const WindowDesign& window, const char* name, Kind kind) {
  LiveControl* c = FindControl(window, name);
  return c != nullptr && c->design->kind == kind ? c : nullptr;
}

HWND WindowOfKind(const WindowDesign& window, const char* name, Kind kind) {
  LiveControl* c = FindOfKind(window, name, kind);
  return c ? c->hwnd : nullptr;
}

// Transparent labels draw over their parent: the parent repaints beneath them.
void RepaintUnder(HWND control) {
  HWND parent = GetParent(control);
  RECT rc = WindowRect(control);
  // A null source window means screen coordinates. The RECT is passed as its two corner points,
  // hence the count of 2, and comes back in the parent's client coordinates, which InvalidateRect
  // expects.
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rc), 2);
  InvalidateRect(parent, &rc, TRUE);
}

}  // namespace

// ---- windows ----

bool Window::IsLoaded() const { return Find(*design_) != nullptr; }

// The handle is looked up at each call and not kept, so a Window object stays usable when its
// design is loaded later or destroyed in between.
HWND Window::Handle() const {
  auto w = Find(*design_);
  return w ? w->hwnd : nullptr;
}

void Window::Destroy() const {
  auto w = Find(*design_);
  if (!w) return;
  EndModal(*w);  // give input back to the other windows before this one goes
  DestroyWindow(w->hwnd);
}

bool Window::Visible() const { return IsWindowVisible(Handle()) != FALSE; }

void Window::SetVisible(bool visible) const {
  HWND h = Handle();
  if (h != nullptr) ShowWindow(h, visible ? SW_SHOW : SW_HIDE);
}

void Window::ShowWithoutActivating() const {
  HWND h = Handle();
  if (h != nullptr) ShowWindow(h, SW_SHOWNA);
}

// Minimized is tested before Maximized; a window that is not loaded counts as Normal.
WindowState Window::State() const {
  HWND h = Handle();
  if (h != nullptr && IsIconic(h)) return WindowState::Minimized;
  if (h != nullptr && IsZoomed(h)) return WindowState::Maximized;
  return WindowState::Normal;
}

void Window::SetState(WindowState state) const {
  HWND h = Handle();
  if (h == nullptr) return;
  switch (state) {
    case WindowState::Normal:
      // SW_RESTORE also shows and activates a window, so it is sent only to one that is minimised
      // or maximised; a normal window that is hidden stays hidden.
      if (IsIconic(h) || IsZoomed(h)) ShowWindow(h, SW_RESTORE);
      break;
    case WindowState::Minimized: ShowWindow(h, SW_MINIMIZE); break;
    case WindowState::Maximized: ShowWindow(h, SW_MAXIMIZE); break;
  }
}

bool Window::ShowInTaskbar() const {
  HWND h = Handle();
  return h != nullptr && (GetWindowLongA(h, GWL_EXSTYLE) & WS_EX_APPWINDOW) != 0;
}

void Window::SetShowInTaskbar(bool show) const {
  HWND h = Handle();
  // Returning when the style already fits avoids a needless hide and show, which the user would
  // see as a flicker.
  if (h == nullptr || ShowInTaskbar() == show) return;
  // The shell reads the style when the window is shown: hide, change, show again.
  bool visible = IsWindowVisible(h) != FALSE;
  if (visible) ShowWindow(h, SW_HIDE);
  LONG ex = GetWindowLongA(h, GWL_EXSTYLE);
  SetWindowLongA(h, GWL_EXSTYLE, show ? (ex | WS_EX_APPWINDOW) : (ex & ~WS_EX_APPWINDOW));
  if (visible) ShowWindow(h, SW_SHOW);
}

// Window positions are screen coordinates, unlike those of Control, which are relative to the
// parent.
int Window::Left() const { return WindowRect(Handle()).left; }
int Window::Top() const { return WindowRect(Handle()).top; }
int Window::Width() const {
  RECT rc = WindowRect(Handle());
  return rc.right - rc.left;
}
int Window::Height() const {
  RECT rc = WindowRect(Handle());
  return rc.bottom - rc.top;
}

void Window::SetLeft(int left) const {
  HWND h = Handle();
  // SetWindowPos takes both coordinates at once, so the one that must not change is read back and
  // passed again. The two zeros are the size, which SWP_NOSIZE makes it ignore.
  if (h != nullptr) SetWindowPos(h, nullptr, left, Top(), 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Window::SetTop(int top) const {
  HWND h = Handle();
  if (h != nullptr) SetWindowPos(h, nullptr, Left(), top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Window::SetControlBox(bool on) const { ChangeStyle(Handle(), WS_SYSMENU, on); }
void Window::SetMaximizeBox(bool on) const { ChangeStyle(Handle(), WS_MAXIMIZEBOX, on); }
void Window::SetMinimizeBox(bool on) const { ChangeStyle(Handle(), WS_MINIMIZEBOX, on); }

void Window::SetTopmost(bool on) const {
  HWND h = Handle();
  if (h != nullptr) {
    // SWP_NOZORDER must stay out of these flags: the place in the z-order is the very thing being
    // changed here.
    SetWindowPos(h, on ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
}

// ---- controls ----

HWND Control::Handle() const {
  LiveControl* c = FindControl(*window_, name_);
  return c ? c->hwnd : nullptr;
}

std::string Control::Text() const {
  LiveControl* c = FindControl(*window_, name_);
  if (c == nullptr || c->hwnd == nullptr) return {};
  if (c->design->kind == Kind::StatusBar) return c->statusText;
  // The buffer has two bytes for each unit reported plus one for the terminator: a length of 5
  // gives 11 bytes. The count GetWindowTextA returns leaves the terminator out, so resizing to it
  // trims the spare room, and a result of 0 gives an empty string.
  int length = GetWindowTextLengthA(c->hwnd) * 2 + 1;  // room, whatever unit it counts in
  std::string text(static_cast<std::size_t>(length), '\0');
  int got = GetWindowTextA(c->hwnd, text.data(), length);
  text.resize(static_cast<std::size_t>(got > 0 ? got : 0));
  return text;
}

void Control::SetText(const std::string& text) const {
  LiveControl* c = FindControl(*window_, name_);
  if (c == nullptr || c->hwnd == nullptr) return;
  if (c->design->kind == Kind::StatusBar) {
    // The full text is stored first because Text() answers from this copy. The control may get
    // less: of a 70,000-byte text it receives at most 65,535 bytes, and fewer if the cut would
    // fall inside a character.
    c->statusText = text;
    std::string shown = text.substr(0, WholeCharactersWithin(text, kStatusBarShownBytes));
    SendMessageA(c->hwnd, SB_SETTEXTA, 0, reinterpret_cast<LPARAM>(shown.c_str()));
    return;
  }
  SetWindowTextA(c->hwnd, text.c_str());
  if (c->design->kind == Kind::TransparentLabel) RepaintUnder(c->hwnd);
}

bool Control::Enabled() const {
  LiveControl* c = FindControl(*window_, name_);
  if (c == nullptr) return false;
  // A control without a window of its own has no state in Windows to ask for, so the flag that
  // SetEnabled stored answers instead.
  return c->hwnd != nullptr ? IsWindowEnabled(c->hwnd) != FALSE : c->enabled;
}

void Control::SetEnabled(bool enabled) const {
  LiveControl* c = FindControl(*window_, name_);
  if (c == nullptr) return;
  c->enabled = enabled;
  if (c->hwnd != nullptr) EnableWindow(c->hwnd, enabled);
}

bool Control::Visible() const {
  LiveControl* c = FindControl(*window_, name_);
  if (c == nullptr) return false;
  // The control's own style bit is read because IsWindowVisible would also answer false whenever
  // the parent is hidden, even for a control that is set to be shown.
  return c->hwnd != nullptr ? (GetWindowLongA(c->hwnd, GWL_STYLE) & WS_VISIBLE) != 0 : c->visible;
}

void Control::SetVisible(bool visible) const {
  LiveControl* c = FindControl(*window_, name_);
  if (c == nullptr) return;
  c->visible = visible;
  // SW_SHOWNA shows the control without activating it.
  if (c->hwnd != nullptr) ShowWindow(c->hwnd, visible ? SW_SHOWNA : SW_HIDE);
}

bool Control::Checked() const {
  HWND h = Handle();
  // Only BST_CHECKED counts as checked; the indeterminate state of a three-state box reads as
  // false.
  return h != nullptr && SendMessageA(h, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void Control::SetChecked(bool checked) const {
  HWND h = Handle();
  if (h != nullptr) SendMessageA(h, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

static RECT ChildRect(HWND h) {
  RECT rc = WindowRect(h);
  // Converts both corners from screen to parent client coordinates. With a null handle the
  // rectangle stays all zero.
  if (h != nullptr) MapWindowPoints(nullptr, GetParent(h), reinterpret_cast<POINT*>(&rc), 2);
  return rc;
}

int Control::Left() const { return ChildRect(Handle()).left; }
int Control::Top() const { return ChildRect(Handle()).top; }
int Control::Width() const {
  RECT rc = ChildRect(Handle());
  return rc.right - rc.left;
}
int Control::Height() const {
  RECT rc = ChildRect(Handle());
  return rc.bottom - rc.top;
}

void Control::SetWidth(int width) const {
  HWND h = Handle();
  if (h == nullptr) return;
  // A negative width becomes 0. The height is read back because both sizes are set together, and
  // SWP_NOMOVE makes the two zero coordinates irrelevant.
  SetWindowPos(h, nullptr, 0, 0, width < 0 ? 0 : width, Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Control::SetPicture(std::string_view jpegBytes) const {
  LiveControl* c = FindControl(*window_, name_);
  if (c == nullptr || c->hwnd == nullptr) return;
  if (c->design->kind != Kind::PictureBox && c->design->kind != Kind::Canvas) return;
  // The control record owns the picture and the window's user data holds a plain pointer to it.
  // Resetting frees the old picture, so the pointer has to be replaced at once, before the control
  // can paint again.
  c->picture.reset(DecodePicture(jpegBytes.data(), jpegBytes.size()));
  SetWindowLongPtrA(c->hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(c->picture.get()));
  InvalidateRect(c->hwnd, nullptr, TRUE);
}

// ---- sliders ----

int Slider::Position() const {
  HWND h = WindowOfKind(*window_, name_, Kind::Slider);
  return h != nullptr ? static_cast<int>(SendMessageA(h, TBM_GETPOS, 0, 0)) : 0;
}

void Slider::SetPosition(int position) const {
  LiveControl* c = FindOfKind(*window_, name_, Kind::Slider);
  if (c == nullptr || c->hwnd == nullptr) return;
  // A trackbar limits the position to its range: in a range of 0 to 100, asking for 150 gives 100.
  // That is why the value is read back and the argument itself is not stored.
  SendMessageA(c->hwnd, TBM_SETPOS, TRUE, position);
  // What the slider took is what a later move is told apart from.
  c->lastPosition = static_cast<int>(SendMessageA(c->hwnd, TBM_GETPOS, 0, 0));
}

// ---- combo boxes ----

int ComboBox::SelectedIndex() const {
  HWND h = WindowOfKind(*window_, name_, Kind::ComboBox);
  if (h == nullptr) return -1;
  auto index = SendMessageA(h, CB_GETCURSEL, 0, 0);
  // Nothing selected and no such combo box both answer -1.
  return index == CB_ERR ? -1 : static_cast<int>(index);
}

void ComboBox::SetSelectedIndex(int index) const {
  HWND h = WindowOfKind(*window_, name_, Kind::ComboBox);
  if (h == nullptr) return;
  int count = static_cast<int>(SendMessageA(h, CB_GETCOUNT, 0, 0));
  // An index outside the list becomes -1, which clears the selection: with 3 items, indexes 0 to 2
  // select and 3 clears.
  SendMessageA(h, CB_SETCURSEL, index >= 0 && index < count ? index : -1, 0);
}

int ComboBox::ItemValue(int index) const {
  HWND h = WindowOfKind(*window_, name_, Kind::ComboBox);
  if (h == nullptr) return 0;
  int count = static_cast<int>(SendMessageA(h, CB_GETCOUNT, 0, 0));
  // Checked beforehand so that the CB_ERR of a bad index is not handed out as if it were an item's
  // value. Design items carry values from 1, so 0 remains free to mean none.
  if (index < 0 || index >= count) return 0;
  return static_cast<int>(SendMessageA(h, CB_GETITEMDATA, index, 0));
}

// ---- timers and the media player ----

int Timer::Period() const {
  LiveControl* c = FindOfKind(*window_, name_, Kind::Timer);
  return c ? c->period : 0;
}

// The timer belongs to the window and is known by the control's id, so the window record is needed
// as well as the control's.
void Timer::SetPeriod(int ms) const {
  auto w = Find(*window_);
  LiveControl* c = w ? FindControl(*w, name_) : nullptr;
  if (c == nullptr || c->design->kind != Kind::Timer) return;
  // Stopped first in every case, since a period of 0 or less must leave no timer running. A
  // positive period then starts a full new interval, even when it equals the old one.
  KillTimer(w->hwnd, c->id);
  c->period = ms > 0 ? ms : 0;
  if (c->period > 0) SetTimer(w->hwnd, c->id, static_cast<UINT>(c->period), nullptr);
}

// Falls back to one shared NoPlayer, so the reference is valid even when the window is not loaded;
// ClosePlayer can therefore call Close during shutdown without a test.
MediaPlayer& Player(const WindowDesign& window, const char* name) {
  static NoPlayer none;
  LiveControl* c = FindControl(window, name);
  return c && c->player ? *c->player : none;
}

}  // namespace rt
