// Where a start of the player spends its time once its code runs: the main
// window loaded with its real event table, whose created event runs the
// start-up sequence, timed at the calls the sequence makes through the
// Windows-function table (each recorded, then passed on to the real
// function): the mutex, the tray icon, the hot keys, the file dialog's
// owner. Then the window shown, and its first paint until the queue is empty.
// What a process pays before its first line (the libraries it imports) is
// startup.sh's bare programs' part.
//
//   startup_steps_bench [RUNS] [--unskinned]
// Each start is a fresh child process of this one, which prints the median
// of each step over RUNS starts (default 7). The program folder is prepared
// first by another child (the default settings, the help question answered),
// so each start reads the settings file for the first time, as a start does.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <cstring>
#include <string>
#include <vector>

#include "playlist/list_files.h"
#include "program/program_start.h"
#include "runtime/files.h"
#include "runtime/win_api.h"
#include "runtime/window.h"
#include "settings/default_settings.h"
#include "settings/settings_file.h"
#include "settings/settings_store.h"
#include "settings/skins.h"
#include "state/globals.h"
#include "state/main_window_design.h"
#include "tray/notify_icon.h"

#include "bench/bench_clock.h"
#include "bench/bench_player.h"
#include "program/main_window_events.h"

namespace {

struct Mark {
  const char* what;
  double at;
};
std::vector<Mark> g_marks;
void MarkNow(const char* what) { g_marks.push_back({what, Now()}); }
bool Marked(const char* what) {
  for (const Mark& m : g_marks) {
    if (std::strcmp(m.what, what) == 0) return true;
  }
  return false;
}

HANDLE WINAPI OnCreateMutex(LPSECURITY_ATTRIBUTES security, BOOL owned, LPCSTR name) {
  MarkNow("window, controls and menus made; the seed");
  HANDLE h = ::CreateMutexA(security, owned, name);
  MarkNow("the single-instance mutex");
  return h;
}
BOOL WINAPI OnShellNotifyIcon(DWORD operation, PNOTIFYICONDATAA data) {
  const bool add = operation == NIM_ADD && !Marked("the tray icon added");
  if (add) MarkNow("the settings file checked, the stored settings read and applied, the skin attached");
  BOOL ok = ::Shell_NotifyIconA(operation, data);
  if (add) MarkNow("the tray icon added");
  return ok;
}
int g_hotkeys = 0;
BOOL WINAPI OnRegisterHotKey(HWND window, int id, UINT modifiers, UINT key) {
  if (g_hotkeys++ == 0) MarkNow("the process handle");
  BOOL ok = ::RegisterHotKey(window, id, modifiers, key);
  if (g_hotkeys == 6) MarkNow("the six hot keys registered");
  return ok;
}

int PrepareProgramFolder() {
  DeleteFileA(DefaultListPath().c_str());
  DeleteFileA(SettingsFilePath().c_str());
  WriteDefaultSettingsIfMissing(SettingsFilePath());
  return WriteSetting(SettingsFilePath(), SettingsPassword(), "main", "start", "n") ? 0 : 1;
}

// Runs this program again with `arguments`; its standard output, and whether it ended with 0.
bool RunChild(const char* arguments, std::string* output) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE readEnd = nullptr, writeEnd = nullptr;
  if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) return false;
  SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
  char self[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, self, MAX_PATH);
  std::string line = std::string("\"") + self + "\" " + arguments;
  STARTUPINFOA si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdOutput = writeEnd;
  si.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION pi{};
  BOOL started = CreateProcessA(self, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi);
  CloseHandle(writeEnd);
  if (started) {
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(readEnd, buffer, sizeof buffer, &got, nullptr) && got > 0) output->append(buffer, got);
    WaitForSingleObject(pi.hProcess, INFINITE);
  }
  CloseHandle(readEnd);
  DWORD code = 1;
  if (started) {
    GetExitCodeProcess(pi.hProcess, &code);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
  }
  return started && code == 0;
}

// One start, in this process: each step's time and label, a line each.
int MeasureOneStart() {
  win::api().CreateMutexA = OnCreateMutex;
  win::api().Shell_NotifyIconA = OnShellNotifyIcon;
  win::api().RegisterHotKey = OnRegisterHotKey;

  MarkNow("start");
  // What ProgramStart does before the main window.
  InitPlatform();
  InitGlobals();
  EnsureSkinLibrary();
  RegisterTaskbarCreated();
  MarkNow("common controls, OLE, the global state");
  rt::LoadWindow(MainWindow, MainWindowEvents());
  MarkNow("the file dialog configured, the start-up list looked for; the window shown");
  for (;;) {
    MSG msg;
    if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) break;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  MarkNow("the first paint, until nothing waits");
  for (std::size_t i = 1; i < g_marks.size(); ++i) {
    std::printf("%.3f\t%s\n", g_marks[i].at - g_marks[i - 1].at, g_marks[i].what);
  }
  std::printf("%.3f\tin all\n", g_marks.back().at - g_marks.front().at);
  RemoveTrayIcon();
  win::ResetApi();
  rt::Window(MainWindow).Destroy();
  return 0;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  setvbuf(stdout, nullptr, _IONBF, 0);
  if (argc > 1 && std::strcmp(argv[1], "--prepare") == 0) return PrepareProgramFolder();
  if (argc > 1 && std::strcmp(argv[1], "--measure") == 0) return MeasureOneStart();
  int runs = 7;
  bool skinned = true;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--unskinned") == 0) skinned = false;
    else runs = std::max(1, std::atoi(argv[i]));
  }
  PrepareSkinLibrary(skinned);
  std::string ignored;
  if (!RunChild("--prepare", &ignored)) {
    std::fprintf(stderr, "the program folder could not be prepared\n");
    return 1;
  }
  std::vector<std::string> order;
  std::map<std::string, std::vector<double>> times;
  for (int run = 0; run < runs; ++run) {
    std::string output;
    if (!RunChild("--measure", &output)) {
      std::fprintf(stderr, "start %d failed\n", run + 1);
      return 1;
    }
    std::size_t at = 0;
    while (at < output.size()) {
      std::size_t end = output.find('\n', at);
      if (end == std::string::npos) end = output.size();
      std::string line = output.substr(at, end - at);
      at = end + 1;
      std::size_t tab = line.find('\t');
      if (tab == std::string::npos) continue;
      std::string what = line.substr(tab + 1);
      if (!what.empty() && what.back() == '\r') what.pop_back();
      if (times.find(what) == times.end()) order.push_back(what);
      times[what].push_back(std::atof(line.c_str()));
    }
  }
  std::printf("%s start-up, step by step (median of %d fresh processes, lowest to highest):\n",
              skinned ? "skinned" : "unskinned", runs);
  for (const std::string& what : order) {
    const std::vector<double>& t = times[what];
    std::printf("  %7.1f ms  %s  (%.1f to %.1f)\n", Median(t), what.c_str(), *std::min_element(t.begin(), t.end()),
                *std::max_element(t.begin(), t.end()));
  }
  return 0;
}
