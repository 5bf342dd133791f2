#pragma once
// Painting of the playlist's list view held back while many rows change at
// once. Each change of the row count makes a visible list view update its
// scroll bar; under Wine that costs tens of milliseconds a row, so 10,000
// rows took minutes. With redraw off the count changes for free, and the
// view is painted once when the batch ends (or at each Refresh).
#include <windows.h>

#include "app/main_window_design.h"
#include "runtime/window.h"

class RowBatch {
 public:
  // Refresh shows the rows at most this often in a long batch that lets events run.
  static constexpr DWORD kRefreshMs = 250;

  RowBatch() : list_(rt::Ctl(MainWindow, kPlaylistView).Handle()), lastShown_(GetTickCount()) {
    if (list_ != nullptr) SendMessageA(list_, WM_SETREDRAW, FALSE, 0);
  }
  ~RowBatch() { Show(); }
  RowBatch(const RowBatch&) = delete;
  RowBatch& operator=(const RowBatch&) = delete;

  // Lets the user see the rows so far when kRefreshMs have passed since last time.
  void Refresh() {
    if (GetTickCount() - lastShown_ < kRefreshMs) return;
    Show();
    if (IsWindow(list_)) SendMessageA(list_, WM_SETREDRAW, FALSE, 0);
  }

 private:
  void Show() {
    lastShown_ = GetTickCount();
    if (!IsWindow(list_)) return;
    SendMessageA(list_, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list_, nullptr, TRUE);
  }

  HWND list_;
  DWORD lastShown_;
};
