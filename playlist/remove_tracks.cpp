/*
 * Removes one row, a range or everything from the playlist while keeping the list view, TrackPaths
 * and CurrentTrack in step. View rows count from 0, but TrackPaths and CurrentTrack count from 1,
 * with 0 for no current track, hence the many shifts by one. For a range, the modal window records
 * the row count when created, OK tests the numbers against the current track, and RemoveTrackRange
 * tests them against that count before deleting. Renumbering lets events run, so PlaylistModified
 * and the three shared pieces must be right before it starts.
 */
#include "playlist/remove_tracks.h"

#include <string>

#include "player/playback.h"
#include "playlist/range_bounds.h"
#include "runtime/message_box.h"
#include "runtime/text.h"
#include "runtime/window.h"
#include "state/globals.h"
#include "state/main_window_design.h"
#include "tray/timed_message.h"

using rt::ControlDesign;
using rt::Kind;

// clang-format off
const rt::WindowDesign RangeRemovalWindow{
    .name = "RangeRemovalWindow",
    .title = "删除指定项",
    .x = 50,
    .y = 50,
    .width = 251,
    .height = 122,
    .frame = rt::Frame::Fixed,
    .visible = true,
    .controls =
        {
            {.kind = Kind::TransparentLabel, .name = "透明标签1", .x = 8, .y = 16, .width = 32, .height = 16, .text = "从第"},
            {.kind = Kind::Edit, .name = kRangeFromEdit, .x = 40, .y = 16, .width = 48, .height = 16, .text = "", .tabStop = true},
            {.kind = Kind::TransparentLabel, .name = "透明标签2", .x = 96, .y = 16, .width = 64, .height = 16, .text = "项删除到第"},
            {.kind = Kind::Edit, .name = kRangeToEdit, .x = 160, .y = 16, .width = 48, .height = 16, .text = "", .tabStop = true},
            {.kind = Kind::TransparentLabel, .name = "透明标签3", .x = 216, .y = 16, .width = 16, .height = 16, .text = "项"},
            {.kind = Kind::Button, .name = kRangeOkButton, .x = 48, .y = 56, .width = 40, .height = 24, .text = "确定", .tabStop = true},
            {.kind = Kind::Button, .name = kRangeCancelButton, .x = 160, .y = 56, .width = 40, .height = 24, .text = "取消", .tabStop = true},
        },
};
// clang-format on

const rt::EventTable& RangeRemovalWindowEvents() {
  // Built on the first call and kept for the rest of the run, so the returned reference stays
  // valid.
  static const rt::EventTable events{
      {RangeRemovalWindow.name, rt::Event::Created, rt::Call(OnRangeWindowCreated)},
      {kRangeOkButton, rt::Event::Clicked, rt::Call(OnRangeWindowOk)},
      {kRangeCancelButton, rt::Event::Clicked, rt::Call(OnRangeWindowCancel)},
  };
  return events;
}

namespace {

constexpr char kNothingSelected[] = "没有选中任何歌曲";
constexpr char kTrackIsPlaying[] = "当前项正在播放，不能移除";
constexpr char kConfirmRemove[] = "确认删除吗？";
constexpr char kConfirmTitle[] = "提示";
constexpr char kRemoved[] = "成功移除";
constexpr char kConfirmClear[] = "是否清空？";
constexpr char kRangeRefused[] = "无法删除，请自行检查错误";
constexpr char kRangeOutOfBounds[] = "无法删除，请自行检查错误。";
constexpr DWORD kNoticeMs = 500;
constexpr UINT kYesNoStyle = MB_YESNO;  // 4
constexpr UINT kClearStyle = MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2 | MB_SETFOREGROUND;
// The clear style adds up as 4 + 48 + 256 + 65536 = 65844. MB_DEFBUTTON2 makes "No" the default,
// so a stray Enter does not empty the list.
static_assert(kYesNoStyle == 4 && kClearStyle == 65844);

int RangeNumber(const char* edit) { return rt::ToInt(rt::Control(RangeRemovalWindow, edit).Text()); }

// Rewrites column 0 as 1 to n after rows have closed up. Rows and paths must already agree on
// entry, because handlers can run before each cell is written.
void Renumber() {
  rt::ListView rows = PlaylistRows();
  const int n = rows.RowCount();
  for (int i = 1; i <= n; ++i) {
    rt::DoEventsBetweenSteps();
    rows.SetCell(i - 1, 0, rt::DecimalText(i));
  }
  rt::DoEvents();
}

void DisableEmptyListControls() {
  rt::Control(MainWindow, kPauseButton).SetEnabled(false);
  rt::Control(MainWindow, kRemoveButton).SetEnabled(false);
  rt::Control(MainWindow, kStopButton).SetEnabled(false);
  rt::Item(MainWindow, kListMenuRemoveItem).SetEnabled(false);
  rt::Item(MainWindow, kListMenuStopItem).SetEnabled(false);
}

}  // namespace

void OnRemoveButton() { rt::PopupMenu(MainWindow, kRemoveMenu); }

void OnListMenuRemove() { RemoveSelectedTrack(); }

// Refuses the current track, asks if ConfirmRemoveSelected is 1, then drops the path and the row
// and renumbers. For example, with `sel` 2 and CurrentTrack 5, path 3 and view row 2 go and
// CurrentTrack becomes 4, still naming the same track.
void RemoveSelectedTrack() {
  rt::ListView rows = PlaylistRows();
  const int sel = rows.Selected();
  if (sel == -1) {
    ShowTimedMessage(kNothingSelected, 0, "", kNoticeMs);
    return;
  }
  if (sel + 1 == CurrentTrack) {
    ShowTimedMessage(kTrackIsPlaying, 0, "", kNoticeMs);
    return;
  }
  if (ConfirmRemoveSelected == 1) {
    const std::string title = kConfirmTitle;
    if (rt::MessageBox(kConfirmRemove, kYesNoStyle, &title) == rt::kAnswerNo) return;
    // The box ran events: the play timer may have moved playback onto this row.
    if (sel + 1 == CurrentTrack) {
      ShowTimedMessage(kTrackIsPlaying, 0, "", kNoticeMs);
      return;
    }
  }
  TrackPaths->RemoveAt(sel + 1);  // only when the element is there
  if (CurrentTrack != 0 && sel + 1 < CurrentTrack) --CurrentTrack;
  rows.DeleteRow(sel);
  // Set before anything lets events run: a "退出" during the renumbering or
  // the notice must still offer to save the change.
  PlaylistModified = 1;
  Renumber();
  ShowTimedMessage(kRemoved, 0, "", kNoticeMs);
  if (rows.RowCount() == 0) DisableEmptyListControls();
}

void OnRemoveRangeMenu() {
  rt::LoadWindow(RangeRemovalWindow, RangeRemovalWindowEvents(), {.modal = true});
}

void RemoveAllTracks() {
  // The question comes before any change, so "No" leaves playback and list untouched. With
  // ConfirmRemoveAll other than 1 the list is cleared without asking.
  if (ConfirmRemoveAll == 1 && rt::MessageBox(kConfirmClear, kClearStyle) == rt::kAnswerNo) return;
  StopPlayback();
  PlaylistRows().DeleteAll();
  TrackPaths->Clear();
  DisableEmptyListControls();
  PlaylistModified = 1;
}

// RemoveTrackRange checks the typed numbers against this count, not against a fresh one.
void OnRangeWindowCreated() { RangeRowCount = PlaylistRows().RowCount(); }

// Only the first of two tests is made here; RemoveTrackRange makes the second and shows its own
// message. The window is destroyed last, whatever the outcome, because RemoveTrackRange reads both
// edit fields again.
void OnRangeWindowOk() {
  const int from = RangeNumber(kRangeFromEdit);
  const int to = RangeNumber(kRangeToEdit);
  if (RangeClearOfCurrentTrack(from, to, CurrentTrack)) {
    RemoveTrackRange();
  } else {
    rt::MessageBox(kRangeRefused, MB_OK);
  }
  rt::Window(RangeRemovalWindow).Destroy();
}

void OnRangeWindowCancel() { rt::Window(RangeRemovalWindow).Destroy(); }

void RemoveTrackRange() {
  const int from = RangeNumber(kRangeFromEdit);
  const int to = RangeNumber(kRangeToEdit);
  if (!RangeWithinRows(from, to, RangeRowCount)) {
    rt::Window window(RangeRemovalWindow);
    window.SetTopmost(false);
    rt::MessageBox(kRangeOutOfBounds, MB_OK);
    window.SetTopmost(true);
    return;
  }
  // Both ends are included: 3 to 5 gives 3.
  RangeSize = to - from + 1;
  // Set before the first pass lets events run: a "退出" meanwhile must still
  // offer to save the change.
  PlaylistModified = 1;
  rt::ListView rows = PlaylistRows();
  // Each pass deletes at the same place, since the rows behind close up. For 3 to 5, view row 2
  // and path 3 go three times.
  for (int pass = 0; pass < RangeSize; ++pass) {
    rt::DoEventsBetweenSteps();
    // Events may have moved playback onto the next row to go: the playing
    // track is never removed, so the range stops short of it.
    if (CurrentTrack != 0 && CurrentTrack == from) break;
    // Each row goes together with its path, and the playing row's number
    // follows at once, so rows, paths and CurrentTrack agree whenever events run.
    const bool hadRow = from - 1 < rows.RowCount();
    rows.DeleteRow(from - 1);
    TrackPaths->RemoveAt(from);
    // Only a row that was really there moves the current track up. RangeWithinRows lets `to` be
    // one past the last row: with 4 rows and 3 to 5, the third pass finds 2 rows left, `hadRow` is
    // false and CurrentTrack stays.
    if (hadRow && CurrentTrack != 0 && from < CurrentTrack) --CurrentTrack;
  }
  // Also reached after an early stop, so the rows that remain are numbered without gaps.
  Renumber();
}
