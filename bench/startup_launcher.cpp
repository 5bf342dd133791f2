// Start-up figures of Windows programs, taken inside Wine so Wine's own
// start is not counted: CreateProcess to the main window shown and the
// process idle in its message loop (WaitForInputIdle), timed with
// QueryPerformanceCounter; for a program started beside a start-up list,
// until its list view holds all the rows and the process is idle again. The
// working set once idle, and on the last run 6 s later, after the player's
// first 5000 ms tray refresh has trimmed it. Each run ends the program
// through the tray menu's 退出 command.
//
//   startup_launcher_bench RUNS LABEL EXE ROWS [LABEL EXE ROWS ...]
// Every program starts once to warm up, then they take turns, RUNS rounds,
// so a change in the machine's load falls on all of them; each is set
// against the first, pair by pair. ROWS is 0 for a program without a list.
// A player's folder should hold a playerset.ini whose "start" is "n" (the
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


struct Program {
  const char* label;
  const char* exe;
  int rows;
  std::vector<double> visible, ready, ratios;
  Run last;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5 || (argc - 2) % 3 != 0) {
    std::fprintf(stderr, "usage: startup_launcher_bench RUNS LABEL EXE ROWS [LABEL EXE ROWS ...]\n");
    return 2;
  }
  const int runs = std::max(1, std::atoi(argv[1]));
  std::vector<Program> programs;
  for (int i = 2; i + 2 < argc; i += 3) programs.push_back({argv[i], argv[i + 1], std::atoi(argv[i + 2]), {}, {}, {}, {}});

  for (Program& p : programs) StartOnce(p.exe, nullptr, false, p.rows);  // disk cache, first-start files
  bool clean = true;
  for (int i = 0; i < runs; ++i) {
    std::printf("run %d:", i + 1);
    for (Program& p : programs) {
      p.last = StartOnce(p.exe, nullptr, i == runs - 1, p.rows);
      p.visible.push_back(p.last.visibleMs);
      p.ready.push_back(p.last.readyMs);
      p.ratios.push_back(p.last.readyMs / programs.front().last.readyMs);
      clean = clean && p.last.exitCode == 0;
      std::printf("  %s %.1f ms", p.label, p.last.readyMs);
    }
    std::printf("\n");
  }
  for (const Program& p : programs) {
    std::printf("%s: idle after median %.1f ms (%.1f to %.1f; window shown: median %.1f ms); working set %lu KiB, "
                "6 s later %lu KiB\n",
                p.label, Median(p.ready), *std::min_element(p.ready.begin(), p.ready.end()),
                *std::max_element(p.ready.begin(), p.ready.end()), Median(p.visible),
                static_cast<unsigned long>(p.last.idleSet / 1024), static_cast<unsigned long>(p.last.trimmedSet / 1024));
    if (&p == &programs.front()) continue;
    std::printf("  against %s: median of the %d pairs' ratios %.2fx, %+.1f ms, %+.1f MiB of working set\n",
                programs.front().label, runs, Median(p.ratios), Median(p.ready) - Median(programs.front().ready),
                (static_cast<double>(p.last.idleSet) - static_cast<double>(programs.front().last.idleSet)) /
                    (1024.0 * 1024.0));
  }
  return clean ? 0 : 1;
}
