#include "tray/balloon.h"

#include <shellapi.h>

#include "runtime/win_api.h"
#include "state/globals.h"
#include "tray/field_copy.h"

static_assert(kBalloonFlags == NIF_INFO);
static_assert(kBalloonInfoIcon == NIIF_INFO && kBalloonNoIcon == NIIF_NONE);

int ShowTrayBalloon(const std::string& title, const std::string& text, DWORD kind) {
  TrayRecord& record = *TrayIconRecord;
  record.uFlags = kBalloonFlags;
  tray::CopyToField(title, record.szInfoTitle);
  tray::CopyToField(text, record.szInfo);
  record.dwInfoFlags = kind;
  record.cbSize = kTrayRecordSize;
  return win::api().Shell_NotifyIconA(NIM_MODIFY, &record);
}

void ShowTrayBalloonFor(const std::string& title, const std::string& text, DWORD kind,
                        std::optional<int> durationMs) {
  ShowTrayBalloon(title, text, kind);
  // Without a window SetTimer would make a thread timer with an id of its own,
  // which ClearTrayBalloon could never kill: it would clear again and again.
  if (durationMs && TrayWindow != nullptr) {
    win::api().SetTimer(TrayWindow, kBalloonTimerId, static_cast<UINT>(*durationMs),
                        &OnBalloonTimer);
  }
}

void ClearTrayBalloon() {
  win::api().KillTimer(TrayWindow, kBalloonTimerId);
  ShowTrayBalloon(std::string(), std::string(), kBalloonNoIcon);
}

VOID CALLBACK OnBalloonTimer(HWND, UINT, UINT_PTR, DWORD) { ClearTrayBalloon(); }
