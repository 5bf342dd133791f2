#pragma once
// Events of loaded windows and the table that binds them to handlers.
#include <functional>
#include <vector>

namespace rt {

enum class Event {
  Created,          // the window: raised inside the load, before it returns
  CloseRequest,     // the window: the handler's result 0 refuses the close
  TrayEvent,        // the window: the platform's own tray facility (raised by nothing yet)
  Clicked,          // buttons
  RightClick,       // list view
  DoubleClick,      // list view: row, column, 0
  PositionChanged,  // slider
  Tick,             // timers
  Hotkey,           // a label that hot keys are registered on: identifier, modifiers
  Selected,         // menu items
  ItemSelected,     // combo box: an item picked in the list
  MouseDown,        // labels and pictures, left button
  MouseUp,
};

struct EventArgs {
  int first = 0, second = 0, third = 0;
};

// A handler returns its result as an integer; most results are not read.
using Handler = std::function<int(const EventArgs&)>;

inline Handler Call(void (*f)()) { return [f](const EventArgs&) { f(); return 1; }; }
inline Handler Call(bool (*f)()) { return [f](const EventArgs&) { return f() ? 1 : 0; }; }
inline Handler Call(void (*f)(int)) {
  return [f](const EventArgs& a) { f(a.first); return 1; };
}
inline Handler Call(void (*f)(int, int)) {
  return [f](const EventArgs& a) { f(a.first, a.second); return 1; };
}
inline Handler Call(void (*f)(int, int, int)) {
  return [f](const EventArgs& a) { f(a.first, a.second, a.third); return 1; };
}

struct Binding {
  const char* source;  // the window's, a control's or a menu item's design name
  Event event;
  Handler handler;
};

using EventTable = std::vector<Binding>;

}  // namespace rt
