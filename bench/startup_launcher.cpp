// Start-up figures of Sonavel.exe, taken inside Wine so Wine's own start is
// not counted: CreateProcess to the main window shown and the process idle in
// its message loop (WaitForInputIdle), timed with QueryPerformanceCounter;
// the working set once idle, and after the first 5000 ms tray refresh has
// trimmed it. Each run ends the player through its tray menu's 退出 command.
//
//   startup_launcher_bench SONAVEL_EXE [RUNS]
// For scale it also starts itself as a bare window program (one window of the
// same class and title, a message loop, 退出 as its only command): what any
// Win32 program pays under Wine before its own start-up work.
// The program folder should hold a playerset.ini whose "start" is "n" (the
// first run answers the help question with No when it comes, which stores it).
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr UINT kTrayExitCommand = 40008;  // TrayMenu "退出" (menu commands from 40000 in design order)
constexpr char kMainTitle[] = "Sonavel   ♀Kelm制作♂";

struct Found {
  DWORD pid;
  const char* cls;
  const char* title;
  bool mustBeVisible;
  HWND hwnd;
};

BOOL CALLBACK Match(HWND h, LPARAM p) {
  auto* f = reinterpret_cast<Found*>(p);
  DWORD pid = 0;
  GetWindowThreadProcessId(h, &pid);
  char cls[64] = {}, title[128] = {};
  GetClassNameA(h, cls, sizeof cls);
  GetWindowTextA(h, title, sizeof title);
  if (pid == f->pid && std::strcmp(cls, f->cls) == 0 && std::strcmp(title, f->title) == 0 &&
      (!f->mustBeVisible || IsWindowVisible(h))) {
    f->hwnd = h;
    return FALSE;
  }
  return TRUE;
}

HWND FindWindowOf(DWORD pid, const char* cls, const char* title, bool visible) {
  Found f{pid, cls, title, visible, nullptr};
  EnumWindows(Match, reinterpret_cast<LPARAM>(&f));
  return f.hwnd;
}

double Ms(LARGE_INTEGER a, LARGE_INTEGER b, LARGE_INTEGER f) { return 1000.0 * double(b.QuadPart - a.QuadPart) / double(f.QuadPart); }

SIZE_T WorkingSet(HANDLE process) {
  PROCESS_MEMORY_COUNTERS pmc{};
  pmc.cb = sizeof pmc;
  return GetProcessMemoryInfo(process, &pmc, sizeof pmc) ? pmc.WorkingSetSize : 0;
}

LRESULT CALLBACK BareProc(HWND h, UINT msg, WPARAM w, LPARAM l) {
  if (msg == WM_COMMAND && LOWORD(w) == kTrayExitCommand) DestroyWindow(h);
  if (msg == WM_DESTROY) PostQuitMessage(0);
  return DefWindowProcA(h, msg, w, l);
}

int BareWindowProgram() {
  WNDCLASSA wc{};
  wc.lpfnWndProc = BareProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "SonavelWindow";
  RegisterClassA(&wc);
  CreateWindowA(wc.lpszClassName, kMainTitle, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 305, 471, nullptr, nullptr,
                wc.hInstance, nullptr);
  MSG m;
  while (GetMessageA(&m, nullptr, 0, 0) > 0) DispatchMessageA(&m);
  return 0;
}

struct Run {
  double visibleMs = -1;
  double readyMs = -1;
  SIZE_T idleSet = 0;
  SIZE_T trimmedSet = 0;
  DWORD exitCode = 1;
};

Run StartOnce(const char* exe, const char* commandLine, bool waitForTrim) {
  Run run;
  LARGE_INTEGER f, t0, t1;
  QueryPerformanceFrequency(&f);
  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  QueryPerformanceCounter(&t0);
  if (!CreateProcessA(exe, const_cast<char*>(commandLine), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
    std::fprintf(stderr, "CreateProcess failed: %lu\n", GetLastError());
    return run;
  }
  HWND main = nullptr;
  for (int i = 0; i < 20000 && main == nullptr; ++i) {
    WaitForInputIdle(pi.hProcess, 50);
    main = FindWindowOf(pi.dwProcessId, "SonavelWindow", kMainTitle, true);
    if (main == nullptr) {
      // The help question of a first start: answer No, which stores "start" = "n".
      HWND box = FindWindowOf(pi.dwProcessId, "#32770", "启动提示", true);
      if (box != nullptr) PostMessageA(box, WM_COMMAND, IDNO, 0);
      Sleep(1);
    }
  }
  QueryPerformanceCounter(&t1);
  run.visibleMs = Ms(t0, t1, f);
  WaitForInputIdle(pi.hProcess, 10000);  // idle in the message loop with the window shown
  QueryPerformanceCounter(&t1);
  run.readyMs = Ms(t0, t1, f);
  run.idleSet = WorkingSet(pi.hProcess);
  if (waitForTrim) {
    Sleep(6000);
    run.trimmedSet = WorkingSet(pi.hProcess);
  }
  if (main != nullptr) PostMessageA(main, WM_COMMAND, kTrayExitCommand, 0);
  if (WaitForSingleObject(pi.hProcess, 20000) != WAIT_OBJECT_0) TerminateProcess(pi.hProcess, 99);
  GetExitCodeProcess(pi.hProcess, &run.exitCode);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return run;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--bare-window") == 0) return BareWindowProgram();
  if (argc < 2) {
    std::fprintf(stderr, "usage: startup_launcher_bench SONAVEL_EXE [RUNS]\n");
    return 2;
  }
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
  StartOnce(argv[1], nullptr, false);  // warm-up: disk cache, first-start files, help answered
  std::vector<double> visible, ready;
  Run last;
  bool clean = true;
  for (int i = 0; i < runs; ++i) {
    last = StartOnce(argv[1], nullptr, i == runs - 1);
    visible.push_back(last.visibleMs);
    ready.push_back(last.readyMs);
    clean = clean && last.exitCode == 0;
    std::printf("run %d: window shown after %.1f ms, idle after %.1f ms, working set %lu KiB, exit code %lu\n",
                i + 1, last.visibleMs, last.readyMs, static_cast<unsigned long>(last.idleSet / 1024), last.exitCode);
  }
  char self[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, self, MAX_PATH);
  std::string bareLine = std::string("\"") + self + "\" --bare-window";
  std::vector<double> bare;
  SIZE_T bareSet = 0;
  for (int i = 0; i < runs; ++i) {
    Run b = StartOnce(self, bareLine.c_str(), false);
    bare.push_back(b.readyMs);
    bareSet = b.idleSet;
  }
  std::printf("start-up to idle with the window shown: median %.1f ms (window shown: median %.1f ms; %d runs)\n",
              Median(ready), Median(visible), runs);
  std::printf("for scale, a bare one-window program under the same measure: median %.1f ms, working set %lu KiB\n",
              Median(bare), static_cast<unsigned long>(bareSet / 1024));
  std::printf("working set: %lu KiB once idle, %lu KiB 6 s later (after the 5000 ms refresh trimmed it)\n",
              static_cast<unsigned long>(last.idleSet / 1024), static_cast<unsigned long>(last.trimmedSet / 1024));
  return clean ? 0 : 1;
}
