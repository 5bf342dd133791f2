// Removing the selected row and all rows on the real main window.
#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "playlist/remove_tracks.h"
#include "state/globals.h"
#include "state/main_window_design.h"
#include "tests/playlist/playlist_test_support.h"

namespace {

using playlist_test::PlaylistTest;
using Strings = std::vector<std::string>;

// The tests here add tracks, set the globals that matter, queue an answer for each box they
// expect, call a removal handler, and then read back the rows, TrackPaths, CurrentTrack,
// PlaylistModified and the boxes shown. Rows().Select and RemoveRow count rows from 0, while
// CurrentTrack and TrackPaths->At count from 1, so RemoveRow(1) takes out "t2" and its path number
// 2.
class RemoveTest : public PlaylistTest {
 protected:
  // As if a track had played: the controls that an empty list turns off are on.
  void EnableEverything() {
    // The window starts with these controls off, so without this step a check that emptying the
    // list turns them off would pass even if the handler did nothing.
    for (const char* c : {kPauseButton, kRemoveButton, kStopButton}) Control(c).SetEnabled(true);
    for (const char* i : {kListMenuRemoveItem, kListMenuStopItem}) MenuItem(i).SetEnabled(true);
  }
  bool EmptyListControlsOff() const {
    return !Control(kPauseButton).Enabled() && !Control(kRemoveButton).Enabled() &&
           !Control(kStopButton).Enabled() && !MenuItem(kListMenuRemoveItem).Enabled() &&
           !MenuItem(kListMenuStopItem).Enabled();
  }
  // The answer has to be queued before the call, because the box comes up inside
  // RemoveSelectedTrack. One answer covers the closing notice or the refusal; a test that turns
  // the confirmation on must queue its own.
  void RemoveRow(int row) {
    Rows().Select(row);
    rt::test::QueueBoxAnswer(IDOK);
    RemoveSelectedTrack();
  }
};

// How far the renumbering had come at each tick of a timer: the rows at the
// top that show their own number again, and whether the last still shows its
// old one. The first tick's handler takes longer than a slice, so the next
// step looks at the queue again.
struct RenumberTicks {
  int ticks = 0;
  bool sawHalfway = false;
} g_renumberTicks;

void OnRenumberTick() {
  if (++g_renumberTicks.ticks == 1) Sleep(rt::kEventSliceMs + 5);
  rt::ListView rows(MainWindow, kPlaylistView);
  const int n = rows.RowCount();
  int renumbered = 0;
  while (renumbered < n && rows.Cell(renumbered, 0) == std::to_string(renumbered + 1)) ++renumbered;
  // With row 1 of 100000 gone, n is 99999 and an untouched last row still shows 100000, which is n
  // + 1. A tick before the removal finds n = 100000 and no row showing 100001, so it can't count
  // as halfway.
  const bool lastStillOld = n > 0 && rows.Cell(n - 1, 0) == std::to_string(n + 1);
  if (renumbered > 0 && lastStillOld) g_renumberTicks.sawHalfway = true;
}

TEST_F(RemoveTest, RemovingRow1Of100000_TimerTicksRunWhileTheRowsAreRenumbered) {
  AddTracks(100000);
  g_renumberTicks = {};
  {
    // The inner block ends the timer before the checks below read the list.
    playlist_test::TestTimer timer(OnRenumberTick);
    // Sleep dispatches no messages, so the tick stays pending until the removal itself lets events
    // run.
    Sleep(2 * rt::kEventSliceMs);  // a tick is due when the removal begins
    RemoveRow(0);
  }
  EXPECT_TRUE(g_renumberTicks.sawHalfway) << g_renumberTicks.ticks << " tick(s), none halfway";
  EXPECT_EQ(Rows().RowCount(), 99999);
  EXPECT_EQ(Rows().Cell(0, 1), "t2");
  EXPECT_TRUE(NumberedInOrder());
  EXPECT_EQ(TrackPaths->Count(), 99999);
}

TEST_F(RemoveTest, FiveRowsPlaying4_RemovingRow2_LowersCurrentTrackAndRenumbers) {
  AddTracks(5);
  CurrentTrack = 4;
  // Index 1 is row 2, above playing row 4, so the playing song moves up to row 3 and CurrentTrack
  // has to follow it.
  RemoveRow(1);
  EXPECT_EQ(CurrentTrack, 3);
  EXPECT_EQ(Names(), (Strings{"t1", "t3", "t4", "t5"}));
  EXPECT_TRUE(NumberedInOrder());
  EXPECT_EQ(TrackPaths->At(CurrentTrack), Path(4));  // still the playing song
  EXPECT_EQ(Paths().size(), 4u);
  ASSERT_EQ(BoxTexts(), (Strings{"成功移除"}));
  EXPECT_EQ(rt::test::ShownBoxes()[0].timeoutMs, 500u);
  EXPECT_EQ(PlaylistModified, 1);
}

// Notes PlaylistModified when the first events after its start run.
int g_modifiedWhenEventsRan = -1;
void CALLBACK NoteModified(HWND, UINT, UINT_PTR timer, DWORD) {
  // Killing the timer on its first tick makes it a one-shot, and the -1 test keeps the earliest
  // value seen.
  KillTimer(nullptr, timer);
  if (g_modifiedWhenEventsRan == -1) g_modifiedWhenEventsRan = PlaylistModified;
}

TEST_F(RemoveTest, EventsDuringTheRenumberingAndTheNotice_SeeTheChangeNoted) {
  AddTracks(5);
  Rows().Select(1);
  // -1 stands for "no event ran", so the final check also fails if the removal never let the timer
  // through.
  g_modifiedWhenEventsRan = -1;
  SetTimer(nullptr, 0, 1, NoteModified);
  // The real notice (no queued answer): its 500 ms run events, as a "退出"
  // chosen meanwhile would; that exit must find the change noted.
  RemoveSelectedTrack();
  EXPECT_EQ(Names(), (Strings{"t1", "t3", "t4", "t5"}));
  EXPECT_EQ(g_modifiedWhenEventsRan, 1);
}

TEST_F(RemoveTest, FiveRowsPlaying4_RemovingRow5_KeepsCurrentTrack) {
  AddTracks(5);
  CurrentTrack = 4;
  // Index 4 is row 5, below the playing row, so no number up to 4 shifts.
  RemoveRow(4);
  EXPECT_EQ(CurrentTrack, 4);
  EXPECT_EQ(Names(), (Strings{"t1", "t2", "t3", "t4"}));
  EXPECT_EQ(TrackPaths->At(4), Path(4));
}

TEST_F(RemoveTest, PlayingRowSelected_IsRefused) {
  AddTracks(5);
  CurrentTrack = 4;
  // Index 3 is row 4, the same row as CurrentTrack; the queued OK answers the refusal.
  RemoveRow(3);
  EXPECT_EQ(BoxTexts(), (Strings{"当前项正在播放，不能移除"}));
  EXPECT_EQ(Rows().RowCount(), 5);
  EXPECT_EQ(TrackPaths->Count(), 5);
  EXPECT_EQ(PlaylistModified, 0);
}

TEST_F(RemoveTest, NothingSelected_SaysSo) {
  AddTracks(2);
  rt::test::QueueBoxAnswer(IDOK);
  RemoveSelectedTrack();
  EXPECT_EQ(BoxTexts(), (Strings{"没有选中任何歌曲"}));
  EXPECT_EQ(rt::test::ShownBoxes()[0].timeoutMs, 500u);
  EXPECT_EQ(Rows().RowCount(), 2);
}

TEST_F(RemoveTest, LastRowRemoved_DisablesTheControlsOfAnEmptyList) {
  AddTracks(1);
  EnableEverything();
  RemoveRow(0);
  EXPECT_EQ(Rows().RowCount(), 0);
  EXPECT_EQ(TrackPaths->Count(), 0);
  EXPECT_EQ(BoxTexts(), (Strings{"成功移除"}));
  EXPECT_TRUE(EmptyListControlsOff());
}

TEST_F(RemoveTest, RowsLeft_ControlsStayAsTheyWere) {
  AddTracks(2);
  EnableEverything();
  RemoveRow(0);
  EXPECT_TRUE(Control(kRemoveButton).Enabled());
  EXPECT_TRUE(MenuItem(kListMenuStopItem).Enabled());
}

TEST_F(RemoveTest, ListMenuRemove_RemovesTheSelectedRow) {
  AddTracks(3);
  Rows().Select(2);
  rt::test::QueueBoxAnswer(IDOK);
  OnListMenuRemove();
  EXPECT_EQ(Names(), (Strings{"t1", "t2"}));
}

TEST_F(RemoveTest, ConfirmSelected_AsksAndNoKeepsTheRow) {
  ConfirmRemoveSelected = 1;
  AddTracks(3);
  Rows().Select(1);
  // A single answer is enough: after No there is no further box.
  rt::test::QueueBoxAnswer(IDNO);
  RemoveSelectedTrack();
  ASSERT_EQ(rt::test::ShownBoxes().size(), 1u);
  const auto& box = rt::test::ShownBoxes()[0];
  EXPECT_EQ(box.text, "确认删除吗？");
  EXPECT_EQ(box.caption, "提示");
  EXPECT_EQ(box.style, 4u);
  EXPECT_EQ(Rows().RowCount(), 3);
  EXPECT_EQ(PlaylistModified, 0);

  // Answers are used in the order queued: Yes for the question, OK for the notice. Row 1 is still
  // selected from before, so it isn't selected again.
  rt::test::QueueBoxAnswer(IDYES);
  rt::test::QueueBoxAnswer(IDOK);
  RemoveSelectedTrack();
  EXPECT_EQ(Names(), (Strings{"t1", "t3"}));
  // The list of boxes keeps growing across both calls, so the question answered No comes first.
  EXPECT_EQ(BoxTexts(), (Strings{"确认删除吗？", "确认删除吗？", "成功移除"}));
}

TEST_F(RemoveTest, ConfirmSwitchOtherThanOne_DoesNotAsk) {
  // Only the value 1 turns the question on; with 2, the one answer queued by RemoveRow goes to the
  // notice.
  ConfirmRemoveSelected = 2;
  AddTracks(2);
  RemoveRow(0);
  EXPECT_EQ(BoxTexts(), (Strings{"成功移除"}));
}

TEST_F(RemoveTest, MoreRowsThanPaths_RemovesRowsAndOnlyExistingPaths) {
  AddTracks(5);
  TrackPaths->RemoveRange(4, 2);  // rows 4 and 5 have no path
  // Row 5 has no path, so only the row goes and the three paths stay.
  RemoveRow(4);
  EXPECT_EQ(Rows().RowCount(), 4);
  EXPECT_EQ(Paths(), (Strings{Path(1), Path(2), Path(3)}));
  // Row 1 does have a path, so this time both lists get shorter.
  RemoveRow(0);
  EXPECT_EQ(Rows().RowCount(), 3);
  EXPECT_EQ(Paths(), (Strings{Path(2), Path(3)}));
  EXPECT_TRUE(NumberedInOrder());
}

TEST_F(RemoveTest, RemoveAll_ConfirmedNo_LeavesEverything) {
  ConfirmRemoveAll = 1;
  AddTracks(3);
  CurrentTrack = 2;
  EnableEverything();
  rt::test::QueueBoxAnswer(IDNO);
  RemoveAllTracks();
  ASSERT_EQ(rt::test::ShownBoxes().size(), 1u);
  const auto& box = rt::test::ShownBoxes()[0];
  EXPECT_EQ(box.text, "是否清空？");
  EXPECT_EQ(box.style, 65844u);
  EXPECT_EQ(box.caption, rt::DefaultBoxCaption());
  EXPECT_EQ(CurrentTrack, 2);
  EXPECT_EQ(Rows().RowCount(), 3);
  EXPECT_EQ(TrackPaths->Count(), 3);
  EXPECT_TRUE(Control(kRemoveButton).Enabled());
}

TEST_F(RemoveTest, RemoveAll_ConfirmedYes_StopsAndEmptiesRowsAndPaths) {
  ConfirmRemoveAll = 1;
  AddTracks(3);
  // Unlike removing a selected row, clearing the list isn't refused while a track plays;
  // CurrentTrack goes from 2 to 0.
  CurrentTrack = 2;
  EnableEverything();
  rt::test::QueueBoxAnswer(IDYES);
  RemoveAllTracks();
  EXPECT_EQ(CurrentTrack, 0);
  EXPECT_EQ(Rows().RowCount(), 0);
  EXPECT_EQ(TrackPaths->Count(), 0);
  EXPECT_TRUE(EmptyListControlsOff());
  EXPECT_EQ(PlaylistModified, 1);
  EXPECT_EQ(BoxTexts(), (Strings{"是否清空？"}));  // no message afterwards
}

TEST_F(RemoveTest, RemoveAll_OnAnEmptyListWithoutAsking_StillMarksTheList) {
  EnableEverything();
  // There is no row to remove, yet the controls are still turned off and PlaylistModified still
  // becomes 1.
  RemoveAllTracks();
  EXPECT_TRUE(rt::test::ShownBoxes().empty());
  EXPECT_TRUE(EmptyListControlsOff());
  EXPECT_EQ(PlaylistModified, 1);
}

}  // namespace
