// The hot-key facility: global key combinations reported as events of a label.
#include <vector>

#include "runtime/win_api.h"
#include "runtime/window.h"
#include "runtime/window_internal.h"

namespace rt {

using namespace detail;

namespace {
struct Registration {
  int id;
  HWND window;
  HWND label;
};
std::vector<Registration>& Registrations() {
  static std::vector<Registration> all;
  return all;
}
// Application hot-key ids lie in 0x0000..0xBFFF; the rest belong to shared libraries.
constexpr int kLastApplicationHotkeyId = 0xBFFF;
int g_nextId = 1;
}  // namespace

int RegisterHotkey(HWND window, HWND label, UINT modifiers, UINT virtualKey) {
  if (window == nullptr || g_nextId > kLastApplicationHotkeyId) return 0;
  int id = g_nextId;
  if (!win::api().RegisterHotKey(window, id, modifiers, virtualKey)) return 0;
  ++g_nextId;
  Registrations().push_back({id, window, label});
  return id;
}

namespace detail {
void OnHotkeyMessage(LiveWindow& window, WPARAM id, LPARAM lParam) {
  for (const Registration& r : Registrations()) {
    if (r.id != static_cast<int>(id) || r.window != window.hwnd) continue;
    for (auto& c : window.controls) {
      if (c->hwnd == r.label) {
        Raise(window, c->design->name, Event::Hotkey, {r.id, static_cast<int>(LOWORD(lParam))});
        return;
      }
    }
  }
}
}  // namespace detail

}  // namespace rt
