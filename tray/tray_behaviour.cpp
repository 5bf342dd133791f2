#include "tray/tray_behaviour.h"

#include <string>

#include "resources/resource_ids.h"
#include "runtime/resources.h"
#include "runtime/win_api.h"
#include "runtime/window.h"
#include "state/globals.h"
#include "state/main_window_design.h"
#include "tray/balloon.h"
#include "tray/notify_icon.h"
#include "tray/step_captions.h"

namespace {

constexpr char kBalloonTitle[] = "Sonavel";
constexpr char kBalloonText[] = "双击此图标显示程序窗口，右键弹出菜单";
constexpr int kBalloonMs = 3000;
constexpr char kTipHead[] = "Sonavel\r\n";  // the tip's first line

const std::string& TrayIconBytes() {
  static const std::string bytes(rt::ResourceBytes(IDR_TRAY_ICON));
  return bytes;
}

}  // namespace

void CaptionTrayStepItems() {
  const rt::ListView rows = PlaylistRows();
  const int trackCount = TrackPaths ? TrackPaths->Count() : 0;
  // Track k is list-view row k - 1; a row that is not there reads as empty.
  const StepCaptions captions =
      MakeStepCaptions(CurrentTrack, trackCount, [&rows](int track) { return rows.Cell(track - 1, 1); });
  rt::Item(MainWindow, kTrayPreviousItem).SetCaption(captions.previous);
  rt::Item(MainWindow, kTrayNextItem).SetCaption(captions.next);
}

void OnTrayEvent(int mouseMessage) {
  const rt::Window window(MainWindow);
  switch (mouseMessage) {
    case WM_LBUTTONDBLCLK:
      // Show-in-taskbar stays as it is: a window hidden by a close comes back without its button.
      window.SetVisible(true);
      window.SetState(rt::WindowState::Normal);
      break;
    case WM_RBUTTONUP:
      CaptionTrayStepItems();
      rt::PopupTrayMenu(MainWindow, kTrayMenu);
      break;
    default:
      break;  // moves, presses and the left button's release do nothing
  }
}

bool OnMainWindowClosing() {
  const rt::Window window(MainWindow);
  window.SetShowInTaskbar(false);
  window.SetVisible(false);
  ShowTrayBalloonFor(kBalloonTitle, kBalloonText, kBalloonInfoIcon, kBalloonMs);
  return false;  // the program, playback included, goes on in the tray
}

void OnTrayStatusItem() {
  const rt::Window window(MainWindow);
  window.SetShowInTaskbar(true);
  window.SetVisible(true);
  window.SetState(rt::WindowState::Normal);
  RemoveTrayIcon();  // the next refresh tick brings it back
}

std::string StatusTrayTip() { return kTipHead + rt::Item(MainWindow, kTrayStatusItem).Caption(); }

void InstallStatusTrayIcon() {
  const std::string tip = StatusTrayTip();
  InstallTrayIcon(rt::Window(MainWindow).Handle(), &TrayIconBytes(), &tip, &OnTrayEvent);
}

void OnTrayRefreshTimer() {
  // Installs the icon anew after the status item removed it, else renews icon and tip.
  InstallStatusTrayIcon();
  TrimWorkingSet(OwnProcessHandle);
}

void TrimWorkingSet(HANDLE process) {
  // Both sizes (SIZE_T)-1: remove as many pages as possible. The result is not needed.
  win::api().SetProcessWorkingSetSize(process, static_cast<SIZE_T>(-1), static_cast<SIZE_T>(-1));
}

HANDLE GetOwnProcess() { return win::api().GetCurrentProcess(); }
