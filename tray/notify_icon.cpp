#include "tray/notify_icon.h"

#include <vector>

#include "runtime/exit.h"
#include "runtime/handles.h"
#include "runtime/win_api.h"
#include "state/globals.h"
#include "tray/field_copy.h"
#include "tray/ico_directory.h"

namespace {

// The icon this module made and put into the record. A window's small icon
// in the record is borrowed: never held here, never destroyed.
rt::OwnedIcon g_ownIcon;

// The icon-resource format that CreateIconFromResourceEx is told the image
// bits are in: the one every Windows since 3.0 writes and reads.
constexpr DWORD kIconFormatVersion = 0x00030000;

template <typename Routine>
LONG_PTR RoutineAddress(Routine routine) {
  return reinterpret_cast<LONG_PTR>(routine);
}

// Every call hands the shell the whole record as the 488-byte form, a balloon
// sent before the first installation included.
BOOL Notify(DWORD operation) {
  TrayIconRecord->cbSize = kTrayRecordSize;
  return win::api().Shell_NotifyIconA(operation, TrayIconRecord.get());
}

// Puts `icon` into the record (`own`: made by this module, which holds it
// from now on). Gives back the icon it replaced when that one was ours: the
// caller lets it go once the shell has the successor.
rt::OwnedIcon PutIcon(HICON icon, bool own) {
  TrayIconRecord->hIcon = icon;
  if (icon != nullptr && icon == g_ownIcon.get()) return {};  // ours already
  rt::OwnedIcon replaced = std::move(g_ownIcon);
  if (own) g_ownIcon.reset(icon);
  return replaced;
}

}  // namespace

void RegisterTaskbarCreated() {
  TaskbarCreatedMessage = win::api().RegisterWindowMessageA("TaskbarCreated");
}

void InstallTrayIcon(HWND window, const std::string* icoBytes, const std::string* tip,
                     TrayHandler handler) {
  TrayWindow = window;
  if (SavedWindowProc != 0) {
    if (icoBytes != nullptr) SetTrayIcon(*icoBytes);
    if (tip != nullptr) SetTrayTip(*tip);
    return;
  }

  HICON icon = nullptr;
  bool own = false;
  if (icoBytes != nullptr) {
    icon = IconFromIcoBytes(*icoBytes, 0);  // used even when 0: the icon comes without an image
    own = icon != nullptr;
  } else {
    icon = reinterpret_cast<HICON>(
        win::api().SendMessageA(TrayWindow, WM_GETICON, ICON_SMALL, 0));
    if (icon == nullptr) return;  // nothing to show; the next call tries again
  }
  rt::OwnedIcon replaced = PutIcon(icon, own);

  SavedWindowProc =
      win::api().SetWindowLongA(TrayWindow, GWL_WNDPROC, RoutineAddress(&TrayWindowProcThunk));
  if (handler != nullptr) TrayEventHandler = RoutineAddress(handler);

  TrayRecord& record = *TrayIconRecord;
  record.hWnd = TrayWindow;
  record.uID = kTrayIconId;
  record.uFlags = kTrayIconFlags;
  record.uCallbackMessage = kTrayCallbackMessage;
  tray::CopyToField(tip != nullptr ? *tip : std::string(), record.szTip);
  Notify(NIM_ADD);
  replaced.reset();  // the shell has its successor
}

int SetTrayTip(const std::string& tip) {
  TrayIconRecord->uFlags = kTrayIconFlags;
  tray::CopyToField(tip, TrayIconRecord->szTip);
  return Notify(NIM_MODIFY);
}

int SetTrayIcon(const std::string& icoBytes) {
  HICON icon = IconFromIcoBytes(icoBytes, 0);
  if (icon == nullptr) return 0;
  TrayIconRecord->uFlags = kTrayIconFlags;
  rt::OwnedIcon replaced = PutIcon(icon, true);
  const int result = Notify(NIM_MODIFY);
  replaced.reset();  // the shell has its successor
  return result;
}

HICON IconFromIcoBytes(const std::string& bytes, int index) {
  const auto image = tray::FindIcoImage(bytes, index);
  if (!image) return nullptr;
  // The Ex form with plain flags on purpose: CreateIconFromResource means
  // LR_DEFAULTSIZE | LR_SHARED, which stretches the 16 x 16 image to the large
  // icon size and makes a shared icon that DestroyIcon leaves alive, so every
  // refresh would leak one icon handle.
  std::vector<BYTE> data(bytes.begin() + image->offset,
                         bytes.begin() + image->offset + image->size);  // the call wants a writable buffer
  return win::api().CreateIconFromResourceEx(data.data(), static_cast<DWORD>(data.size()), TRUE,
                                             kIconFormatVersion, 0, 0, LR_DEFAULTCOLOR);
}

void RemoveTrayIcon() {
  if (SavedWindowProc == 0) return;
  win::api().SetWindowLongA(TrayWindow, GWL_WNDPROC, static_cast<LONG>(SavedWindowProc));
  SavedWindowProc = 0;
  Notify(NIM_DELETE);  // the shell goes by hWnd and uID
}

LRESULT TrayWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto forward = [&] {
    return win::api().CallWindowProcA(reinterpret_cast<WNDPROC>(SavedWindowProc), window,
                                      message, wParam, lParam);
  };
  if (message == WM_DESTROY) {
    const auto previous = reinterpret_cast<WNDPROC>(SavedWindowProc);
    RemoveTrayIcon();
    const LRESULT result = win::api().CallWindowProcA(previous, window, message, wParam, lParam);
    rt::EndProgram(0);
    return result;  // reached only when a test catches the end
  }
  if (message == kTrayCallbackMessage && TrayEventHandler != 0) {
    // lParam is the mouse message; wParam (the icon id) is not looked at.
    InvokeTrayHandler(TrayEventHandler, static_cast<int>(lParam));
    return 0;
  }
  if (message == TaskbarCreatedMessage && TaskbarCreatedMessage != 0) {
    // A new taskbar knows no icons: add ours again whole, with its message,
    // image and tip. A balloon may have been the last to write the flags, and
    // an icon added with the balloon's alone would show no image and take no
    // clicks until the next refresh.
    TrayIconRecord->uFlags = kTrayIconFlags;
    Notify(NIM_ADD);
  }
  return forward();
}

LRESULT CALLBACK TrayWindowProcThunk(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return TrayWindowProc(window, message, wParam, lParam);
}

void InvokeTrayHandler(LONG_PTR routine, int mouseMessage) {
  if (routine == 0) return;
  reinterpret_cast<TrayHandler>(routine)(mouseMessage);
}

void DestroyOwnTrayIcon() {
  if (TrayIconRecord && g_ownIcon && TrayIconRecord->hIcon == g_ownIcon.get()) {
    TrayIconRecord->hIcon = nullptr;
  }
  g_ownIcon.reset();
}
