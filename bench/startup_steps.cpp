// Where a start of the player spends its time once its code runs: the main
// window loaded with its real event table, whose created event runs the
// start-up sequence, timed at the calls the sequence makes through the
// Windows-function table (each recorded, then passed on to the real
// function): the mutex, the tray icon, the hot keys, the file dialog's
// owner. Then the window shown, and its first paint until the queue is empty.
// What a process pays before its first line (the libraries it imports) is
// startup.sh's bare programs' part.
//
//   startup_steps_bench [--unskinned]
// The program folder is prepared by a child process (the default settings,
// with the help question answered), so that this one reads the settings file
// for the first time, as a start does.
#include <windows.h>
#include <commctrl.h>
#include <ole2.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/globals.h"
#include "app/main_window_design.h"
#include "resources/resource_ids.h"
#include "runtime/files.h"
#include "runtime/resources.h"
#include "runtime/win_api.h"
#include "runtime/window.h"
#include "settings/default_settings.h"
#include "settings/settings_file.h"
#include "settings/settings_store.h"
#include "settings/skins.h"
#include "tray/notify_icon.h"

#include "bench/bench_clock.h"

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

// The skin library the player loads from the system directory: this build's,
// or none for the unskinned run.
void PrepareSkinLibrary(bool skinned) {
  const std::string path = rt::SystemDirectory() + "SkinLib.dll";
  std::string_view built = rt::ResourceBytes(IDR_SKIN_LIBRARY);
  if (!skinned || rt::ReadFileBytes(path, 16 << 20).value_or("") != built) DeleteFileA(path.c_str());
  if (skinned) EnsureSkinLibrary();
}

int PrepareProgramFolder() {
  DeleteFileA((rt::ProgramDirectory() + "\\PlayList.qrt").c_str());
  DeleteFileA(SettingsFilePath().c_str());
  WriteDefaultSettingsIfMissing(SettingsFilePath());
  return WriteSetting(SettingsFilePath(), SettingsPassword(), "main", "start", "n") ? 0 : 1;
}

bool PrepareInAChild() {
  char self[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, self, MAX_PATH);
  std::string line = std::string("\"") + self + "\" --prepare";
  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessA(self, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return false;
  WaitForSingleObject(pi.hProcess, INFINITE);
  DWORD code = 1;
  GetExitCodeProcess(pi.hProcess, &code);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return code == 0;
}

}  // namespace

int main(int argc, char** argv) {
  setvbuf(stdout, nullptr, _IONBF, 0);
  if (argc > 1 && std::strcmp(argv[1], "--prepare") == 0) return PrepareProgramFolder();
  const bool skinned = !(argc > 1 && std::strcmp(argv[1], "--unskinned") == 0);
  PrepareSkinLibrary(skinned);
  if (!PrepareInAChild()) {
    std::fprintf(stderr, "the program folder could not be prepared\n");
    return 1;
  }
  win::api().CreateMutexA = OnCreateMutex;
  win::api().Shell_NotifyIconA = OnShellNotifyIcon;
  win::api().RegisterHotKey = OnRegisterHotKey;

  MarkNow("start");
  // What ProgramStart does before the main window.
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};
  InitCommonControlsEx(&icc);
  OleInitialize(nullptr);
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

  std::printf("%s start-up, step by step:\n", skinned ? "skinned" : "unskinned");
  for (std::size_t i = 1; i < g_marks.size(); ++i) {
    std::printf("  %7.1f ms  %s\n", g_marks[i].at - g_marks[i - 1].at, g_marks[i].what);
  }
  std::printf("  %7.1f ms  in all\n", g_marks.back().at - g_marks.front().at);

  RemoveTrayIcon();
  win::ResetApi();
  rt::Win(MainWindow).Destroy();
  return 0;
}
