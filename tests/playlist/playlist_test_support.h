#pragma once
// Shared pieces of the playlist tests: a fresh temporary folder, whole-file
// bytes, a main window with the playlist's handlers, and rows filled the way
// adding fills them.
#include <windows.h>

#include <string>
#include <vector>

#include "playlist/playlist_rows.h"
#include "runtime/files.h"
#include "runtime/text.h"
#include "state/globals.h"
#include "tests/support/main_window_fixture.h"
#include "tests/support/message_window.h"
#include "tests/support/temp_folder.h"

namespace playlist_test {

using test::RemoveTree;

// Named after these tests' folders.
class TempFolder : public test::TempFolder {
 public:
  TempFolder() : test::TempFolder("playlist") {}
};

inline bool WriteBytes(const std::string& path, const std::string& bytes) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  BOOL ok = bytes.empty() || WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
  return ok && written == bytes.size();
}

inline std::string ReadBytes(const std::string& path) {
  return rt::ReadFileBytes(path, std::size_t{1} << 30).value_or("<missing>");
}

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
  // Rows "t1".."tN" with the paths "C:\m\t1.mp3".., as adding gives them.
  void FillRows(int n) {
    for (int i = 1; i <= n; ++i) {
      // Built by appending: GCC 12 warns falsely on "..." + std::string&&.
      std::string name = "t";
      name += std::to_string(i);
      std::string path = "C:\\m\\";
      path += name;
      path += ".mp3";
      AppendTrack(name, path);
    }
  }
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
  std::vector<std::string> BoxTexts() const {
    std::vector<std::string> texts;
    for (const auto& box : rt::test::ShownBoxes()) texts.push_back(box.text);
    return texts;
  }
};

}  // namespace playlist_test
