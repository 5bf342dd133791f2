/*
 * Fills one table of function pointers during static initialisation and hands it out by reference,
 * so an entry swapped through api() holds for later calls through the table until ResetApi refills
 * it.
 */
#include "runtime/win_api.h"

namespace win {
namespace {

Api RealApi() {
  // The braces zero the table, so a field added to Api but not assigned here is a null pointer
  // rather than garbage.
  Api a{};
  a.Shell_NotifyIconA = ::Shell_NotifyIconA;
  a.SetWindowLongA = ::SetWindowLongA;
  a.CallWindowProcA = ::CallWindowProcA;
  a.SendMessageA = ::SendMessageA;
  a.RegisterWindowMessageA = ::RegisterWindowMessageA;
  a.SetTimer = ::SetTimer;
  a.KillTimer = ::KillTimer;
  a.CreateIconFromResource = ::CreateIconFromResource;
  a.CreateIconFromResourceEx = ::CreateIconFromResourceEx;
  a.DestroyIcon = ::DestroyIcon;
  a.FindWindowA = ::FindWindowA;
  a.GetWindowRect = ::GetWindowRect;
  a.SetWindowPos = ::SetWindowPos;
  a.GetActiveWindow = ::GetActiveWindow;
  // The one entry that is not a system function.
  a.MessageBoxTimeoutA = MessageBoxWithTimeout;
  a.MessageBoxA = ::MessageBoxA;
  a.SHBrowseForFolderA = ::SHBrowseForFolderA;
  a.SHGetPathFromIDListA = ::SHGetPathFromIDListA;
  a.GetOpenFileNameA = ::GetOpenFileNameA;
  a.GetSaveFileNameA = ::GetSaveFileNameA;
  a.GetModuleHandleA = ::GetModuleHandleA;
  a.OpenMutexA = ::OpenMutexA;
  a.CreateMutexA = ::CreateMutexA;
  a.CloseHandle = ::CloseHandle;
  a.GetCurrentProcess = ::GetCurrentProcess;
  a.SetProcessWorkingSetSize = ::SetProcessWorkingSetSize;
  a.GetWindowsDirectoryA = ::GetWindowsDirectoryA;
  a.RegisterHotKey = ::RegisterHotKey;
  a.GetSystemDirectoryA = ::GetSystemDirectoryA;
  a.SHGetFolderPathA = ::SHGetFolderPathA;
  return a;
}

Api g_api = RealApi();

}  // namespace

Api& api() { return g_api; }
// Assigns into the same object, so a reference obtained from api() earlier stays valid.
void ResetApi() { g_api = RealApi(); }

}  // namespace win
