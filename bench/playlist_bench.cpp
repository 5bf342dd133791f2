// Playlist timings on the real main window under Wine: adding a folder of
// 10,000 MP3 files, saving and loading a list file of 100,000 entries, and a
// list view of 100,000 rows (select, scroll, renumber after a removal).
#include <windows.h>
#include <commctrl.h>
#include <objbase.h>
#include <psapi.h>
#include <shlobj.h>

#include <cstdio>
#include <string>

#include "app/globals.h"
#include "app/main_window_design.h"
#include "playlist/list_files.h"
#include "playlist/playlist_rows.h"
#include "playlist/remove_tracks.h"
#include "runtime/files.h"
#include "runtime/message_box.h"
#include "runtime/text.h"
#include "runtime/win_api.h"
#include "runtime/window.h"

#include "bench/bench_clock.h"

namespace {

constexpr int kFolderFiles = 10000;
constexpr int kListEntries = 100000;

double WorkingSetMb() {
  PROCESS_MEMORY_COUNTERS pmc{};
  GetProcessMemoryInfo(GetCurrentProcess(), &pmc, sizeof pmc);
  return static_cast<double>(pmc.WorkingSetSize) / (1024.0 * 1024.0);
}

void Report(const char* what, double ms) { std::printf("%-52s %10.1f ms\n", what, ms); }

std::string g_folder;
PIDLIST_ABSOLUTE WINAPI ChooseBenchFolder(LPBROWSEINFOA) { return ILCreateFromPathA(g_folder.c_str()); }

void RemoveTree(const std::string& dir) {
  WIN32_FIND_DATAA data;
  HANDLE find = FindFirstFileA((dir + "\\*").c_str(), &data);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      std::string name = data.cFileName;
      if (name != "." && name != "..") DeleteFileA((dir + "\\" + name).c_str());
    } while (FindNextFileA(find, &data));
    FindClose(find);
  }
  RemoveDirectoryA(dir.c_str());
}

void ClearPlaylist() {
  rt::ListView(MainWindow, kPlaylistView).DeleteAll();
  TrackPaths->Clear();
}

// `premade`: a folder that already holds the files (Wine makes files in a
// large folder slowly, so the script makes them on the host).
void BenchFolder(const char* premade) {
  const bool own = premade == nullptr;
  if (own) {
    g_folder = rt::TempDirectory() + "sonavel_bench_" + std::to_string(GetCurrentProcessId());
    RemoveTree(g_folder);
    CreateDirectoryA(g_folder.c_str(), nullptr);
    double t0 = Now();
    for (int i = 0; i < kFolderFiles; ++i) {
      char name[64];
      std::snprintf(name, sizeof name, "\\track %05d.mp3", i);
      HANDLE f = CreateFileA((g_folder + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
      CloseHandle(f);
    }
    Report("making 10,000 empty MP3 files (setup)", Now() - t0);
  } else {
    g_folder = premade;
  }

  {
    // What one change of the row count costs the visible list view, with
    // painting on and held back (as the runtime's list view holds it while rows change).
    HWND list = rt::Ctl(MainWindow, kPlaylistView).Handle();
    double p0 = Now();
    for (int i = 1; i <= 50; ++i) SendMessageA(list, LVM_SETITEMCOUNT, i, LVSICF_NOINVALIDATEALL | LVSICF_NOSCROLL);
    Report("LVM_SETITEMCOUNT on the visible view, mean of 50", (Now() - p0) / 50);
    SendMessageA(list, WM_SETREDRAW, FALSE, 0);
    p0 = Now();
    for (int i = 1; i <= 50; ++i) SendMessageA(list, LVM_SETITEMCOUNT, i, LVSICF_NOINVALIDATEALL | LVSICF_NOSCROLL);
    Report("LVM_SETITEMCOUNT with redraw held back, mean of 50", (Now() - p0) / 50);
    SendMessageA(list, WM_SETREDRAW, TRUE, 0);
    SendMessageA(list, LVM_SETITEMCOUNT, 0, 0);
  }
  win::api().SHBrowseForFolderA = ChooseBenchFolder;
  rt::test::QueueBoxAnswer(IDOK);  // the count message
  double t0 = Now();
  AddTrackFolder();
  Report("AddTrackFolder, 10,000 files", Now() - t0);
  std::printf("  rows %d, paths %d\n", rt::ListView(MainWindow, kPlaylistView).RowCount(),
              TrackPaths->Count());
  win::ResetApi();
  ClearPlaylist();
  if (own) RemoveTree(g_folder);
}

void BenchListFile() {
  double t0 = Now();
  for (int i = 1; i <= kListEntries; ++i) {
    std::string name = "歌曲 " + rt::DecimalText(i);
    AppendTrack(name, "D:\\音乐\\专辑\\" + name + ".mp3");
  }
  Report("appending 100,000 tracks (rows and paths)", Now() - t0);
  std::printf("  working set with 100,000 rows: %.1f MB\n", WorkingSetMb());

  const std::string file = rt::TempDirectory() + "sonavel_bench.qrt";
  t0 = Now();
  SaveListFile(file);
  Report("SaveListFile, 100,000 entries", Now() - t0);
  std::printf("  file size %lld bytes\n",
              static_cast<long long>(rt::ReadFileBytes(file, std::size_t{1} << 30).value_or("").size()));

  ClearPlaylist();
  t0 = Now();
  LoadListFile(file);
  Report("LoadListFile, 100,000 entries", Now() - t0);
  std::printf("  rows %d, paths %d\n", rt::ListView(MainWindow, kPlaylistView).RowCount(),
              TrackPaths->Count());
  DeleteFileA(file.c_str());
}

void BenchListView() {
  rt::ListView rows(MainWindow, kPlaylistView);
  HWND list = rt::Ctl(MainWindow, kPlaylistView).Handle();
  HWND window = rt::Win(MainWindow).Handle();
  RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);

  double t0 = Now();
  rows.Select(kListEntries / 2);
  UpdateWindow(list);
  Report("select row 50,000 (and show it)", Now() - t0);

  constexpr int kScrolls = 200;
  t0 = Now();
  for (int i = 0; i < kScrolls; ++i) {
    int row = static_cast<int>((static_cast<long long>(i) * 7919) % kListEntries);
    SendMessageA(list, LVM_ENSUREVISIBLE, row, FALSE);
    UpdateWindow(list);
  }
  Report("LVM_ENSUREVISIBLE + paint, mean of 200 jumps", (Now() - t0) / kScrolls);

  t0 = Now();
  for (int row = 0; row < 50; ++row) rows.Select(row * 1999);
  Report("select (and show), mean of 50 rows", (Now() - t0) / 50);

  rows.Select(0);
  rt::test::QueueBoxAnswer(IDOK);  // "成功移除"
  t0 = Now();
  RemoveSelectedTrack();
  Report("RemoveSelectedTrack row 1 (renumbers 99,999 rows)", Now() - t0);
  std::printf("  rows %d, first %s, last %s\n", rows.RowCount(), rows.Cell(0, 0).c_str(),
              rows.Cell(rows.RowCount() - 1, 0).c_str());

  t0 = Now();
  rows.DeleteAll();
  TrackPaths->Clear();
  Report("delete all 99,999 rows", Now() - t0);
}

}  // namespace

int main(int argc, char** argv) {
  setvbuf(stdout, nullptr, _IONBF, 0);
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&icc);
  InitGlobals();
  static const rt::EventTable kNoEvents;
  rt::LoadWindow(MainWindow, kNoEvents);
  rt::DoEvents();
  std::printf("working set at start: %.1f MB\n", WorkingSetMb());
  BenchFolder(argc > 1 ? argv[1] : nullptr);
  BenchListFile();
  BenchListView();
  std::printf("working set at end: %.1f MB\n", WorkingSetMb());
  rt::Win(MainWindow).Destroy();
  ReleaseGlobals();
  return 0;
}
