// Playlist timings on the main window as users have it: the real event table,
// so its created event applies the stored settings and the skin, installs the
// tray icon and registers the hot keys. Run with --unskinned, the skin library
// is taken away first and the same window runs without a skin.
//
//   playlist_bench [--unskinned] FOLDER_OF_10000_MP3S
//
// Each operation is timed, and a 10 ms timer of the bench's own records when
// its ticks are handled: the longest gap between two handled ticks across the
// operation shows how long the player kept its events waiting.
#include <windows.h>
#include <commctrl.h>
#include <psapi.h>
#include <shlobj.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "player/exit.h"
#include "playlist/list_files.h"
#include "playlist/playlist_rows.h"
#include "playlist/remove_tracks.h"
#include "program/program_start.h"
#include "runtime/exit.h"
#include "runtime/files.h"
#include "runtime/message_box.h"
#include "runtime/text.h"
#include "runtime/win_api.h"
#include "runtime/window.h"
#include "settings/default_settings.h"
#include "settings/settings_file.h"
#include "settings/settings_store.h"
#include "state/globals.h"
#include "state/main_window_design.h"
#include "tray/notify_icon.h"

#include "bench/bench_clock.h"
#include "bench/bench_player.h"
#include "program/main_window_events.h"

namespace {

constexpr int kListEntries = 100000;
constexpr int kRangeRows = 10000;
constexpr UINT kTickMs = 10;

// --- the tick monitor -------------------------------------------------------

std::vector<double> g_ticks;

LRESULT CALLBACK TickProc(HWND h, UINT msg, WPARAM w, LPARAM l) {
  if (msg == WM_TIMER) {
    g_ticks.push_back(Now());
    return 0;
  }
  return DefWindowProcA(h, msg, w, l);
}

HWND StartTicks() {
  WNDCLASSA wc{};
  wc.lpfnWndProc = TickProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "SonavelBenchTicks";
  RegisterClassA(&wc);
  HWND h = CreateWindowExA(0, wc.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
  SetTimer(h, 1, kTickMs, nullptr);
  return h;
}

// Runs the message loop until the next tick has been handled.
void UntilNextTick() {
  const std::size_t had = g_ticks.size();
  while (g_ticks.size() == had) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }
}

struct Timed {
  double ms = 0;
  double longestGapMs = 0;
  double gapStartMs = 0;  // where the longest gap began, from the operation's start
};

// Times `op` from a handled tick to the first tick handled after it.
template <class Op>
Timed Measure(Op op) {
  UntilNextTick();
  g_ticks.erase(g_ticks.begin(), g_ticks.end() - 1);
  const double t0 = Now();
  op();
  const double t1 = Now();
  UntilNextTick();
  Timed result;
  result.ms = t1 - t0;
  for (std::size_t i = 1; i < g_ticks.size(); ++i) {
    if (g_ticks[i] - g_ticks[i - 1] <= result.longestGapMs) continue;
    result.longestGapMs = g_ticks[i] - g_ticks[i - 1];
    result.gapStartMs = g_ticks[i - 1] - t0;
  }
  return result;
}

void Report(const char* what, const Timed& t) {
  std::printf("%-46s %8.1f ms   longest gap between ticks %6.1f ms (from %.1f ms)\n", what, t.ms,
              t.longestGapMs, t.gapStartMs);
}

// A figure of work that lets no events run by design: its time only.
void ReportTime(const char* what, const Timed& t) { std::printf("%-46s %8.1f ms\n", what, t.ms); }

double WorkingSetMb() {
  PROCESS_MEMORY_COUNTERS pmc{};
  GetProcessMemoryInfo(GetCurrentProcess(), &pmc, sizeof pmc);
  return static_cast<double>(pmc.WorkingSetSize) / (1024.0 * 1024.0);
}

// --- the player as users have it --------------------------------------------

std::string g_folder;
PIDLIST_ABSOLUTE WINAPI ChooseBenchFolder(LPBROWSEINFOA) { return ILCreateFromPathA(g_folder.c_str()); }

int WINAPI UnexpectedBox(HWND, LPCSTR text, LPCSTR, UINT) {
  std::printf("  (a box nobody expected: %s)\n", text != nullptr ? text : "");
  return IDOK;
}
int WINAPI UnexpectedTimedBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style, WORD, DWORD) {
  return UnexpectedBox(owner, text, caption, style);
}
void IgnoreEnd(int) {}

// The default settings, with the help question already answered; no start-up list.
void PrepareProgramFolder() {
  DeleteFileA(SettingsFilePath().c_str());
  DeleteFileA(DefaultListPath().c_str());
  WriteDefaultSettingsIfMissing(SettingsFilePath());
  WriteSetting(SettingsFilePath(), SettingsPassword(), "main", "start", "n");
}

void ClearPlaylist() {
  PlaylistRows().DeleteAll();
  TrackPaths->Clear();
}

void AppendTracks(int count) {
  for (int i = 1; i <= count; ++i) {
    std::string name = "歌曲 " + rt::DecimalText(i);
    AppendTrack(name, "D:\\音乐\\专辑\\" + name + ".mp3");
  }
}

bool NumberedInOrder() {
  rt::ListView rows = PlaylistRows();
  for (int r = 0; r < rows.RowCount(); ++r) {
    if (rows.Cell(r, 0) != rt::DecimalText(r + 1)) return false;
  }
  return true;
}

void PrintRows(const char* after) {
  rt::ListView rows = PlaylistRows();
  std::printf("  %s: rows %d, paths %d, numbered in order: %s\n", after, rows.RowCount(), TrackPaths->Count(),
              NumberedInOrder() ? "yes" : "NO");
}

// --- the operations -----------------------------------------------------------

void BenchExitSave() {
  AppendTracks(kListEntries);
  std::printf("working set with %d rows: %.1f MiB\n", kListEntries, WorkingSetMb());
  PlaylistModified = 1;
  rt::test::QueueBoxAnswer(IDYES);  // "播放列表被改动，需要保存吗？"
  Report("exit save of 100,000 entries", Measure(ExitPlayer));
  const std::string file = DefaultListPath();
  std::printf("  PlayList.qrt: %zu bytes\n", rt::ReadFileBytes(file, std::size_t{1} << 30).value_or("").size());
}

void BenchStartupLoad() {
  ClearPlaylist();
  Report("loading the 100,000 entries (the start-up step)",
         Measure([] { LoadListFile(DefaultListPath()); }));
  PrintRows("after the load");
}

void BenchRemoveFirstRow() {
  PlaylistRows().Select(0);
  rt::test::QueueBoxAnswer(IDOK);  // "成功移除"
  Report("remove row 1 of 100,000", Measure(RemoveSelectedTrack));
  PrintRows("after the removal");
}

void BenchListView() {
  rt::ListView rows = PlaylistRows();
  HWND list = rt::Control(MainWindow, kPlaylistView).Handle();
  ReportTime("select row 50,000 and show it", Measure([&] {
           rows.Select(kListEntries / 2);
           UpdateWindow(list);
         }));
  constexpr int kJumps = 200;
  Timed jumps = Measure([&] {
    for (int i = 0; i < kJumps; ++i) {
      SendMessageA(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>((i * 7919LL) % rows.RowCount()), FALSE);
      UpdateWindow(list);
    }
  });
  jumps.ms /= kJumps;
  ReportTime("jump and paint, mean of 200", jumps);
}

void BenchRange() {
  ClearPlaylist();
  AppendTracks(kRangeRows);
  rt::LoadWindow(RangeRemovalWindow, RangeRemovalWindowEvents());
  rt::Control(RangeRemovalWindow, kRangeFromEdit).SetText("2");
  rt::Control(RangeRemovalWindow, kRangeToEdit).SetText("9000");
  PlaylistRows().Select(0);  // the row last clicked
  Report("remove rows 2..9000 of 10,000, row 1 selected", Measure([] {
           rt::test::Raise(RangeRemovalWindow, kRangeOkButton, rt::Event::Clicked);
         }));
  PrintRows("after the range");
}

void BenchFolder() {
  ClearPlaylist();
  win::api().SHBrowseForFolderA = ChooseBenchFolder;
  rt::test::QueueBoxAnswer(IDOK);  // "添加后共有…首歌曲"
  Report("add a folder of 10,000 MP3s", Measure(AddTrackFolder));
  PrintRows("after the folder");
}

}  // namespace

int main(int argc, char** argv) {
  setvbuf(stdout, nullptr, _IONBF, 0);
  bool skinned = true;
  int arg = 1;
  if (arg < argc && std::strcmp(argv[arg], "--unskinned") == 0) {
    skinned = false;
    ++arg;
  }
  if (arg >= argc) {
    std::fprintf(stderr, "usage: playlist_bench [--unskinned] FOLDER_OF_10000_MP3S\n");
    return 2;
  }
  g_folder = argv[arg];

  win::api().MessageBoxA = UnexpectedBox;
  win::api().MessageBoxTimeoutA = UnexpectedTimedBox;
  rt::test::SetEndProgramHook(IgnoreEnd);
  PrepareSkinLibrary(skinned);
  PrepareProgramFolder();

  // What ProgramStart does before the main window, then the window itself.
  InitPlatform();
  InitGlobals();
  RegisterTaskbarCreated();
  rt::LoadWindow(MainWindow, MainWindowEvents());
  HWND ticks = StartTicks();
  UntilNextTick();
  std::printf("%s main window; working set with an empty list: %.1f MiB\n",
              skinned ? "skinned" : "unskinned", WorkingSetMb());

  BenchExitSave();
  BenchStartupLoad();
  BenchRemoveFirstRow();
  BenchListView();
  BenchRange();
  BenchFolder();

  DestroyWindow(ticks);
  win::ResetApi();
  RemoveTrayIcon();
  rt::Window(MainWindow).Destroy();
  DeleteFileA(DefaultListPath().c_str());
  return 0;
}
