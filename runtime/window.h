#pragma once
// Loaded windows and their controls, as the handlers address them: a window
// by its design, a control or menu item by its design name. Every read and
// write is total: on a window that is not loaded, a control that does not
// exist (or is not of the kind its type serves) or a row that is not there,
// reads give 0 or the empty text and writes do nothing.
#include <windows.h>

#include <string>
#include <string_view>

#include "runtime/design.h"
#include "runtime/events.h"
#include "runtime/media_player.h"

namespace rt {

enum class WindowState { Normal, Minimized, Maximized };

struct LoadOptions {
  bool modal = false;     // run a loop of its own until the window is gone
  HWND owner = nullptr;   // the window it is loaded under; none when null
};

// Creates the window and its controls, raises Created before returning (for a
// modal window before its loop starts), then shows it when the design says
// visible. A modal load returns when the window has been destroyed; a window
// of the same design that is still loaded is destroyed first.
void LoadWindow(const WindowDesign& design, const EventTable& events, LoadOptions options = {});

// A window by its design.
class Window {
 public:
  explicit Window(const WindowDesign& design) : design_(&design) {}
  bool IsLoaded() const;
  HWND Handle() const;
  void Destroy() const;
  bool Visible() const;
  void SetVisible(bool visible) const;
  // Shows the window where it is without making it the active window: the
  // window the user works in keeps the keyboard.
  void ShowWithoutActivating() const;
  WindowState State() const;
  void SetState(WindowState state) const;
  bool ShowInTaskbar() const;
  void SetShowInTaskbar(bool show) const;
  int Left() const;
  int Top() const;
  int Width() const;
  int Height() const;
  void SetLeft(int left) const;
  void SetTop(int top) const;
  void SetControlBox(bool on) const;
  void SetMaximizeBox(bool on) const;
  void SetMinimizeBox(bool on) const;
  void SetTopmost(bool on) const;

 private:
  const WindowDesign* design_;
};

// A control by window design and control name, with what every control
// has: its text, state and place. The kinds with more to them have types of
// their own below (Slider, ComboBox, ListView), as do timers and the media
// player, which are not windows.
class Control {
 public:
  Control(const WindowDesign& window, const char* name) : window_(&window), name_(name) {}
  HWND Handle() const;
  // Caption, text, label text, or the status bar's text as last set.
  std::string Text() const;
  void SetText(const std::string& text) const;
  bool Enabled() const;
  void SetEnabled(bool enabled) const;
  bool Visible() const;
  void SetVisible(bool visible) const;
  bool Checked() const;  // check box
  void SetChecked(bool checked) const;
  int Left() const;
  int Top() const;
  int Width() const;
  int Height() const;
  void SetWidth(int width) const;
  // Picture box, canvas: shows the picture the bytes hold (JPEG).
  void SetPicture(std::string_view jpegBytes) const;

 protected:
  const WindowDesign* window_;
  const char* name_;
};

// A slider: a position within the design's range.
class Slider : public Control {
 public:
  using Control::Control;
  int Position() const;
  // The slider keeps the position within its range; a position written here
  // raises no PositionChanged event.
  void SetPosition(int position) const;
};

// A drop-down list whose items carry the values 1..n in design order.
class ComboBox : public Control {
 public:
  using Control::Control;
  int SelectedIndex() const;  // -1 when none
  void SetSelectedIndex(int index) const;  // an index past the items selects none
  int ItemValue(int index) const;  // 0 for an item that does not exist
};

// A timer of a loaded window: raises Tick every period while the period is not 0.
class Timer {
 public:
  Timer(const WindowDesign& window, const char* name) : window_(&window), name_(name) {}
  int Period() const;  // ms, 0 when it does not fire
  void SetPeriod(int ms) const;  // 0 stops it; a new period starts counting now

 private:
  const WindowDesign* window_;
  const char* name_;
};

// The media-player control of a loaded window; a player that does nothing
// when the window is not loaded or the control is no media player.
MediaPlayer& Player(const WindowDesign& window, const char* name);

// The list view's rows. Rows count from 0; a cell of a row that does not
// exist reads as the empty text.
class ListView {
 public:
  ListView(const WindowDesign& window, const char* name) : window_(&window), name_(name) {}
  int RowCount() const;
  int AddRow() const;  // appends an empty row; returns its index (-1 when not loaded)
  std::string Cell(int row, int column) const;
  void SetCell(int row, int column, const std::string& text) const;
  void DeleteRow(int row) const;
  void DeleteAll() const;
  int Selected() const;  // -1 when none
  void Select(int row) const;

 private:
  const WindowDesign* window_;
  const char* name_;
};

// A menu item by window design and item name.
class Item {
 public:
  Item(const WindowDesign& window, const char* name) : window_(&window), name_(name) {}
  std::string Caption() const;
  void SetCaption(const std::string& caption) const;
  bool Checked() const;
  void SetChecked(bool checked) const;
  bool Enabled() const;
  void SetEnabled(bool enabled) const;

 private:
  const WindowDesign* window_;
  const char* name_;
};

// Pops a menu up at the mouse pointer; the chosen item's handler runs as its
// own event afterwards.
void PopupMenu(const WindowDesign& window, const char* menuName);
// The notification-area form: the window comes to the foreground first, so a
// click elsewhere closes the menu.
void PopupTrayMenu(const WindowDesign& window, const char* menuName);

// Let pending events run: every message waiting now is dispatched.
void DoEvents();
// Let pending events run between the steps of a long loop, for the cost of a
// clock read. Every look at the message queue is a round trip to the window
// system (under Wine about 100 us, even when nothing waits), so the queue is
// looked at only once kEventSliceMs have passed since the last look. Handlers
// still run between steps, at most a slice late; a loop that lets events run
// this way ends with DoEvents, so what came during its last slice runs before
// its caller goes on.
void DoEventsBetweenSteps();
inline constexpr int kEventSliceMs = 10;
// Runs the message loop until WM_QUIT.
void RunMessageLoop();
// Waits; windows keep painting, no other event runs meanwhile.
void Wait(int ms);

int ScreenWidth();
int ScreenHeight();

// The hot-key facility: registers Ctrl/Alt/Shift `modifiers` + `virtualKey`
// for `window`; each press raises the Hotkey event of the control whose
// handle is `label`. Returns the identifier, 0 on failure.
int RegisterHotkey(HWND window, HWND label, UINT modifiers, UINT virtualKey);

namespace test {
// Scales every Wait (0: no waiting). Tests use it to keep slides short.
void SetWaitScale(double scale);
// The time slice of DoEventsBetweenSteps (0: every call looks at the queue).
void SetEventSlice(int ms);
// Runs whenever the queue is looked at, before what waits there is
// dispatched: a test posts an event from it to see the state at every point
// where events run. Null for none.
void SetLookHook(void (*hook)());
// Raises an event as the platform would (a click, a tick, a menu choice).
int Raise(const WindowDesign& window, const char* source, Event event, EventArgs args = {});
}  // namespace test

}  // namespace rt
