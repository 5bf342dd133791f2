// Start-up figures of Sonavel.exe, taken inside Wine so Wine's own start is
// not counted: CreateProcess to the main window shown and the process idle in
// its message loop (WaitForInputIdle), timed with QueryPerformanceCounter;
// with a start-up list, also until the list view holds all its rows. The
// working set once idle, and after the first 5000 ms tray refresh has trimmed
// it. Each run ends the player through its tray menu's 退出 command.
//
//   startup_launcher_bench RUNS SONAVEL_EXE [SONAVEL_EXE_BESIDE_A_LIST ROWS]
// For scale it also starts itself as a bare window program (one window of the
// same class and title, a message loop, 退出 as its only command): what any
// Win32 program pays under Wine before its own start-up work. The programs
// take turns, run after run.
// Each program folder should hold a playerset.ini whose "start" is "n" (the
// warm-up start answers the help question with No when it comes, which stores it).
#include <windows.h>
#include <commctrl.h>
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

// The rows the player's list view has told its control (-1 while it does not answer).
int ListedRows(HWND main) {
  HWND list = FindWindowExA(main, nullptr, "SysListView32", nullptr);
  DWORD_PTR count = 0;
  if (list == nullptr || !SendMessageTimeoutA(list, LVM_GETITEMCOUNT, 0, 0, SMTO_NORMAL, 1000, &count)) return -1;
  return static_cast<int>(count);
}

// `rows`: the start-up list's entries; the start counts as done only once the
// list view holds them all and the process is idle again.
Run StartOnce(const char* exe, const char* commandLine, bool waitForTrim, int rows = 0) {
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
  for (int i = 0; rows > 0 && main != nullptr && i < 60000 && ListedRows(main) != rows; ++i) {
    Sleep(1);
    WaitForInputIdle(pi.hProcess, 10000);
  }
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


struct Series {
  std::vector<double> visible, ready;
  Run last;
};

void Print(const char* what, const Series& s) {
  std::printf("%s: idle after median %.1f ms (%.1f to %.1f; window shown: median %.1f ms), working set %lu KiB\n",
              what, Median(s.ready), *std::min_element(s.ready.begin(), s.ready.end()),
              *std::max_element(s.ready.begin(), s.ready.end()), Median(s.visible),
              static_cast<unsigned long>(s.last.idleSet / 1024));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--bare-window") == 0) return BareWindowProgram();
  if (argc < 3) {
    std::fprintf(stderr, "usage: startup_launcher_bench RUNS SONAVEL_EXE [SONAVEL_EXE_WITH_LIST ROWS]\n");
    return 2;
  }
  const int runs = std::max(1, std::atoi(argv[1]));
  const char* empty = argv[2];
  const char* big = argc > 4 ? argv[3] : nullptr;
  const int rows = argc > 4 ? std::atoi(argv[4]) : 0;
  char self[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, self, MAX_PATH);
  std::string bareLine = std::string("\"") + self + "\" --bare-window";

  // Warm-up: disk cache, first-start files, the help question answered.
  StartOnce(empty, nullptr, false);
  if (big != nullptr) StartOnce(big, nullptr, false, rows);
  StartOnce(self, bareLine.c_str(), false);
  // The programs take turns, so a change in the machine's load falls on all of them.
  Series bare, plain, listed;
  bool clean = true;
  std::vector<double> ratios;
  for (int i = 0; i < runs; ++i) {
    const bool last = i == runs - 1;
    bare.last = StartOnce(self, bareLine.c_str(), false);
    plain.last = StartOnce(empty, nullptr, last);
    bare.ready.push_back(bare.last.readyMs);
    bare.visible.push_back(bare.last.visibleMs);
    plain.ready.push_back(plain.last.readyMs);
    plain.visible.push_back(plain.last.visibleMs);
    ratios.push_back(plain.last.readyMs / bare.last.readyMs);
    clean = clean && plain.last.exitCode == 0;
    std::printf("run %d: bare %.1f ms, empty list %.1f ms", i + 1, bare.last.readyMs, plain.last.readyMs);
    if (big != nullptr) {
      listed.last = StartOnce(big, nullptr, false, rows);
      listed.ready.push_back(listed.last.readyMs);
      listed.visible.push_back(listed.last.visibleMs);
      clean = clean && listed.last.exitCode == 0;
      std::printf(", %d entries %.1f ms", rows, listed.last.readyMs);
    }
    std::printf("\n");
  }
  Print("a bare one-window program", bare);
  Print("Sonavel, empty list", plain);
  std::printf("  against the bare program: median of the %d pairs' ratios %.2fx\n", runs, Median(ratios));
  std::printf("  working set 6 s later (after the 5000 ms refresh trimmed it): %lu KiB\n",
              static_cast<unsigned long>(plain.last.trimmedSet / 1024));
  if (big != nullptr) {
    Print("Sonavel, start-up list", listed);
    std::printf("  against the empty list: %.2fx the time, %+.1f MB of working set\n",
                Median(listed.ready) / Median(plain.ready),
                (static_cast<double>(listed.last.idleSet) - static_cast<double>(plain.last.idleSet)) / (1024.0 * 1024.0));
  }
  return clean ? 0 : 1;
}
