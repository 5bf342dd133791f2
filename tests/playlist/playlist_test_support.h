#pragma once
// Shared pieces of the playlist tests: a timer of the test's own, and the main
// window with the playlist's rows and paths read back.
#include <windows.h>

#include <string>
#include <vector>

#include "playlist/playlist_rows.h"
#include "runtime/text.h"
#include "state/globals.h"
#include "tests/support/main_window_fixture.h"
#include "tests/support/message_window.h"

namespace playlist_test {

// A timer of the test's own: a hidden window whose 10 ms ticks, as the
// platform hands them out, each run `onTick`.
class TestTimer {
 public:
  explicit TestTimer(void (*onTick)()) {
    SetWindowLongPtrA(window_.handle(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(onTick));
    SetTimer(window_.handle(), 1, 10, nullptr);
  }
  TestTimer(const TestTimer&) = delete;
  TestTimer& operator=(const TestTimer&) = delete;

 private:
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_TIMER) return DefWindowProcA(window, message, wParam, lParam);
    reinterpret_cast<void (*)()>(GetWindowLongPtrA(window, GWLP_USERDATA))();
    return 0;
  }
  test::MessageWindow window_{"PlaylistTestTimer", Proc};
};

// The main window with nothing bound: the tests call the handlers themselves.
class PlaylistTest : public MainWindowTest {
 protected:
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (int r = 0; r < Rows().RowCount(); ++r) names.push_back(Rows().Cell(r, 1));
    return names;
  }
  // True when column 0 of every row holds its own 1-based number.
  bool NumberedInOrder() const {
    for (int r = 0; r < Rows().RowCount(); ++r) {
      if (Rows().Cell(r, 0) != rt::DecimalText(r + 1)) return false;
    }
    return true;
  }
  std::vector<std::string> Paths() const { return TrackPaths->Items(); }
};

}  // namespace playlist_test
