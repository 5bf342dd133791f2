#pragma once
// The Windows functions the program calls by name go through this one table,
// which holds the real functions by default. A test may swap an entry to
// record calls or to answer a dialog without a person.
#include <windows.h>
#include <commdlg.h>
#include <shellapi.h>
#include <shlobj.h>

namespace win {

// MessageBoxTimeoutA's shape: owner, text, caption, style, language, time-out (ms).
using MessageBoxTimeoutFn = int(WINAPI*)(HWND, LPCSTR, LPCSTR, UINT, WORD, DWORD);

struct Api {
  decltype(&::Shell_NotifyIconA) Shell_NotifyIconA;
  decltype(&::SetWindowLongA) SetWindowLongA;
  decltype(&::CallWindowProcA) CallWindowProcA;
  decltype(&::SendMessageA) SendMessageA;
  decltype(&::RegisterWindowMessageA) RegisterWindowMessageA;
  decltype(&::SetTimer) SetTimer;
  decltype(&::KillTimer) KillTimer;
  decltype(&::CreateIconFromResource) CreateIconFromResource;
  decltype(&::CreateIconFromResourceEx) CreateIconFromResourceEx;
  decltype(&::DestroyIcon) DestroyIcon;
  decltype(&::FindWindowA) FindWindowA;
  decltype(&::GetWindowRect) GetWindowRect;
  decltype(&::SetWindowPos) SetWindowPos;
  decltype(&::GetActiveWindow) GetActiveWindow;
  MessageBoxTimeoutFn MessageBoxTimeoutA;
  decltype(&::MessageBoxA) MessageBoxA;
  decltype(&::SHBrowseForFolderA) SHBrowseForFolderA;
  decltype(&::SHGetPathFromIDListA) SHGetPathFromIDListA;
  decltype(&::GetOpenFileNameA) GetOpenFileNameA;
  decltype(&::GetSaveFileNameA) GetSaveFileNameA;
  decltype(&::GetModuleHandleA) GetModuleHandleA;
  decltype(&::OpenMutexA) OpenMutexA;
  decltype(&::CreateMutexA) CreateMutexA;
  decltype(&::CloseHandle) CloseHandle;
  decltype(&::GetCurrentProcess) GetCurrentProcess;
  decltype(&::SetProcessWorkingSetSize) SetProcessWorkingSetSize;
  decltype(&::GetWindowsDirectoryA) GetWindowsDirectoryA;
  decltype(&::RegisterHotKey) RegisterHotKey;
  decltype(&::GetSystemDirectoryA) GetSystemDirectoryA;
  decltype(&::SHGetFolderPathA) SHGetFolderPathA;
};

// The live table. Code calls win::api().Shell_NotifyIconA(...).
Api& api();

// Puts every entry back to the real function (tests call it in TearDown).
void ResetApi();

// What MessageBoxTimeoutA returns when its time-out ended the box.
inline constexpr int kMessageBoxTimedOut = 32000;

// Our own stand-in for MessageBoxTimeoutA: Wine's ignores the time-out and the
// function is undocumented on Windows. Returns the pressed button's id,
// kMessageBoxTimedOut when the time-out ended the box, 0 when no box could be
// shown.
int WINAPI MessageBoxWithTimeout(HWND owner, LPCSTR text, LPCSTR caption, UINT style,
                                 WORD language, DWORD timeoutMs);

}  // namespace win
