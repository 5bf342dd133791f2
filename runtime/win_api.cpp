#include "runtime/win_api.h"

#include "runtime/system_library.h"

namespace win {
namespace {

// The common dialogs' library is loaded when a dialog is first shown.
template <class Fn>
Fn DialogFunction(const char* name) {
  return reinterpret_cast<Fn>(reinterpret_cast<void*>(rt::SystemFunction("comdlg32.dll", name)));
}
BOOL WINAPI OpenDialog(LPOPENFILENAMEA record) {
  static const auto show = DialogFunction<decltype(&::GetOpenFileNameA)>("GetOpenFileNameA");
  return show != nullptr ? show(record) : FALSE;
}
BOOL WINAPI SaveDialog(LPOPENFILENAMEA record) {
  static const auto show = DialogFunction<decltype(&::GetSaveFileNameA)>("GetSaveFileNameA");
  return show != nullptr ? show(record) : FALSE;
}

Api RealApi() {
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
  a.MessageBoxTimeoutA = MessageBoxWithTimeout;
  a.MessageBoxA = ::MessageBoxA;
  a.SHBrowseForFolderA = ::SHBrowseForFolderA;
  a.SHGetPathFromIDListA = ::SHGetPathFromIDListA;
  a.GetOpenFileNameA = OpenDialog;
  a.GetSaveFileNameA = SaveDialog;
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
void ResetApi() { g_api = RealApi(); }

}  // namespace win
