// Soak of the 5000 ms tray refresh: the real main window with the real tray
// icon, OnTrayRefreshTimer called 100,000 times in a row, and the process's
// objects counted before and after. Exit code 1 when a count grew.
//
// Wine answers GetGuiResources and GetProcessHandleCount with 0, so the soak
// also counts for itself: kernel handles by GetHandleInformation over the
// handle values, GDI objects by GetObjectType and icons by GetIconInfo over
// the 16-bit handle values (Wine resolves a handle without its upper word).
#include <windows.h>
#include <psapi.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "program/program_start.h"
#include "runtime/window.h"
#include "state/globals.h"
#include "state/main_window_design.h"
#include "tray/notify_icon.h"
#include "tray/tray_behaviour.h"

namespace {

struct Counts {
  DWORD guiGdi = 0;
  DWORD guiUser = 0;
  DWORD handleCount = 0;
  int kernelHandles = 0;
  int gdiObjects = 0;
  int icons = 0;
  SIZE_T workingSet = 0;

  bool SameObjects(const Counts& o) const {
    return guiGdi == o.guiGdi && guiUser == o.guiUser && handleCount == o.handleCount &&
           kernelHandles == o.kernelHandles && gdiObjects == o.gdiObjects && icons == o.icons;
  }
};

Counts Count() {
  Counts c;
  HANDLE self = GetCurrentProcess();
  c.guiGdi = GetGuiResources(self, GR_GDIOBJECTS);
  c.guiUser = GetGuiResources(self, GR_USEROBJECTS);
  GetProcessHandleCount(self, &c.handleCount);
  DWORD flags = 0;
  for (UINT_PTR h = 4; h < 0x10000; h += 4) {
    if (GetHandleInformation(reinterpret_cast<HANDLE>(h), &flags)) ++c.kernelHandles;
  }
  for (UINT_PTR h = 1; h < 0x10000; ++h) {
    if (GetObjectType(reinterpret_cast<HGDIOBJ>(h)) != 0) ++c.gdiObjects;
  }
  // User handles are even values from 0x20; GetIconInfo copies the bitmaps, freed again.
  for (UINT_PTR h = 0x20; h < 0x10000; h += 2) {
    ICONINFO info{};
    if (GetIconInfo(reinterpret_cast<HICON>(h), &info)) {
      ++c.icons;
      if (info.hbmColor) DeleteObject(info.hbmColor);
      if (info.hbmMask) DeleteObject(info.hbmMask);
    }
  }
  PROCESS_MEMORY_COUNTERS pmc{};
  pmc.cb = sizeof pmc;
  if (GetProcessMemoryInfo(self, &pmc, sizeof pmc)) c.workingSet = pmc.WorkingSetSize;
  return c;
}

void Print(const char* when, const Counts& c) {
  std::printf("%-7s GetGuiResources GDI %lu USER %lu, GetProcessHandleCount %lu | counted: kernel handles %d, "
              "GDI objects %d, icons %d | working set %lu KiB\n",
              when, c.guiGdi, c.guiUser, c.handleCount, c.kernelHandles, c.gdiObjects, c.icons,
              static_cast<unsigned long>(c.workingSet / 1024));
}

void Refresh(int times) {
  for (int i = 0; i < times; ++i) {
    OnTrayRefreshTimer();
    if (i % 100 == 99) rt::DoEvents();
  }
  rt::DoEvents();
}

}  // namespace

int main(int argc, char** argv) {
  const int calls = argc > 1 ? std::atoi(argv[1]) : 100000;
  InitPlatform();
  InitGlobals();
  static const rt::EventTable noEvents;  // the refresh is called here, not by the timer
  rt::LoadWindow(MainWindow, noEvents);
  InstallStatusTrayIcon();
  OwnProcessHandle = GetOwnProcess();

  Refresh(100);  // first-use allocations of the shell and the runtime
  const Counts before = Count();
  LARGE_INTEGER f, t0, t1;
  QueryPerformanceFrequency(&f);
  QueryPerformanceCounter(&t0);
  Refresh(calls);
  QueryPerformanceCounter(&t1);
  const Counts after = Count();

  std::printf("tray refresh soak: %d calls of OnTrayRefreshTimer in %.1f s (%.1f us each)\n", calls,
              double(t1.QuadPart - t0.QuadPart) / double(f.QuadPart),
              1e6 * double(t1.QuadPart - t0.QuadPart) / double(f.QuadPart) / calls);
  Print("before", before);
  Print("after", after);
  const bool same = before.SameObjects(after);
  std::printf("objects %s\n", same ? "unchanged" : "CHANGED");

  RemoveTrayIcon();
  rt::Window(MainWindow).Destroy();
  rt::DoEvents();
  ReleaseAllGlobals();
  return same ? 0 : 1;
}
