#pragma once
// Loaded windows and their controls, as the handlers address them: a window
// by its design, a control or menu item by its design name. Every read and
// write is total: on a window that is not loaded, a control that does not
// exist or a row that is not there, reads give 0 or the empty text and
// writes do nothing.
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
class Win {
 public:
  explicit Win(const WindowDesign& design) : design_(&design) {}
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

// A control by window design and control name.
class Ctl {
 public:
  Ctl(const WindowDesign& window, const char* name) : window_(&window), name_(name) {}
  HWND Handle() const;
  // Caption, text, label text, or the status bar's text as last set.
  std::string Text() const;
  void SetText(const std::string& text) const;
  bool Enabled() const;
  void SetEnabled(bool enabled) const;
  bool Visible() const;
  void SetVisible(bool visible) const;
  bool Checked() const;            // check box
  void SetChecked(bool checked) const;
  int Left() const;
  int Top() const;
  int Width() const;
  int Height() const;
  void SetWidth(int width) const;
  int Position() const;            // slider
  void SetPosition(int position) const;
  int Period() const;              // timer, ms
  void SetPeriod(int ms) const;    // 0 stops it
  int SelectedIndex() const;       // combo box, -1 none
  void SetSelectedIndex(int index) const;
  int ItemValue(int index) const;  // 0 for an item that does not exist
  void SetPicture(std::string_view jpegBytes) const;  // picture box, canvas
  // Common dialogs: shows the dialog modally; true when a file was chosen.
  bool ShowDialog() const;
  std::string FileName() const;
  // The media-player control; a player that does nothing when not loaded.
  MediaPlayer& Player() const;

 private:
  const WindowDesign* window_;
  const char* name_;
};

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
// Raises an event as the platform would (a click, a tick, a menu choice).
int Raise(const WindowDesign& window, const char* source, Event event, EventArgs args = {});
}  // namespace test

}  // namespace rt
