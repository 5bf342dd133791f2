#pragma once
// Shared pieces of the playlist tests: a fresh temporary folder, whole-file
// bytes, a main window with the playlist's handlers, and rows filled the way
// adding fills them.
#include <windows.h>

#include <string>
#include <vector>

#include "app/globals.h"
#include "playlist/playlist_rows.h"
#include "runtime/files.h"
#include "runtime/text.h"
#include "tests/support/main_window_fixture.h"

namespace playlist_test {

inline void RemoveTree(const std::string& dir) {
  WIN32_FIND_DATAA data;
  HANDLE find = FindFirstFileA((dir + "\\*").c_str(), &data);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      std::string name = data.cFileName;
      if (name == "." || name == "..") continue;
      std::string full = dir + "\\" + name;
      if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveTree(full);
      } else {
        SetFileAttributesA(full.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(full.c_str());
      }
    } while (FindNextFileA(find, &data));
    FindClose(find);
  }
  RemoveDirectoryA(dir.c_str());
}

class TempFolder {
 public:
  TempFolder() {
    static int counter = 0;
    path_ = rt::TempDirectory() + "sonavel_playlist_" + std::to_string(GetCurrentProcessId()) + "_" +
            std::to_string(++counter);
    RemoveTree(path_);
    CreateDirectoryA(path_.c_str(), nullptr);
  }
  ~TempFolder() { RemoveTree(path_); }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "\\" + name; }

 private:
  std::string path_;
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
