// The range-removal window: its checks, its messages and the removal itself,
// driven through the real window's edit boxes and buttons.
#include <windows.h>
#include <commctrl.h>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "playlist/remove_tracks.h"
#include "runtime/win_api.h"
#include "state/globals.h"
#include "state/main_window_design.h"
#include "tests/playlist/playlist_test_support.h"
#include "tests/support/message_window.h"

namespace {

using playlist_test::PlaylistTest;
using Strings = std::vector<std::string>;

constexpr char kRefused[] = "无法删除，请自行检查错误";
constexpr char kOutOfBounds[] = "无法删除，请自行检查错误。";

class RangeWindowTest : public PlaylistTest {
 protected:
  void TearDown() override {
    rt::Window(RangeRemovalWindow).Destroy();
    PlaylistTest::TearDown();
  }
  void Open() { rt::LoadWindow(RangeRemovalWindow, RangeRemovalWindowEvents()); }
  void Type(const std::string& from, const std::string& to) {
    rt::Control(RangeRemovalWindow, kRangeFromEdit).SetText(from);
    rt::Control(RangeRemovalWindow, kRangeToEdit).SetText(to);
  }
  // Opens the window, types the numbers and clicks "确定", any box answered OK.
  void Submit(const std::string& from, const std::string& to) {
    Open();
    Type(from, to);
    rt::test::QueueBoxAnswer(IDOK);
    rt::test::Raise(RangeRemovalWindow, kRangeOkButton, rt::Event::Clicked);
  }
};

TEST_F(RangeWindowTest, Design_TitleSizeAndControls) {
  EXPECT_STREQ(RangeRemovalWindow.title, "删除指定项");
  EXPECT_EQ(RangeRemovalWindow.width, 251);
  EXPECT_EQ(RangeRemovalWindow.height, 122);
  EXPECT_EQ(RangeRemovalWindow.x, 50);
  EXPECT_EQ(RangeRemovalWindow.y, 50);
  ASSERT_EQ(RangeRemovalWindow.controls.size(), 7u);
  Open();
  EXPECT_EQ(rt::Control(RangeRemovalWindow, "透明标签2").Text(), "项删除到第");
  EXPECT_EQ(rt::Control(RangeRemovalWindow, kRangeOkButton).Text(), "确定");
  EXPECT_EQ(rt::Control(RangeRemovalWindow, kRangeCancelButton).Text(), "取消");
  EXPECT_EQ(rt::Control(RangeRemovalWindow, kRangeFromEdit).Text(), "");
}

TEST_F(RangeWindowTest, Created_TakesTheRowCount) {
  AddTracks(6);
  RangeRowCount = 0;
  Open();
  EXPECT_EQ(RangeRowCount, 6);
}

TEST_F(RangeWindowTest, Cancel_ClosesAndRemovesNothing) {
  AddTracks(4);
  Open();
  Type("1", "3");
  rt::test::Raise(RangeRemovalWindow, kRangeCancelButton, rt::Event::Clicked);
  EXPECT_FALSE(rt::Window(RangeRemovalWindow).IsLoaded());
  EXPECT_EQ(Rows().RowCount(), 4);
  EXPECT_TRUE(rt::test::ShownBoxes().empty());
}

struct RangeCase {
  const char* label;
  int rows;
  int current;
  std::string from, to;
  const char* message;  // nullptr: removed without a word
  Strings namesAfter;   // rows left ("" = all of them when refused)
  int currentAfter;
};

class RangeCases : public RangeWindowTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(RangeCases, RemoveOrRefuseAsDesigned) {
  const RangeCase& c = GetParam();
  AddTracks(c.rows);
  CurrentTrack = c.current;
  const Strings before = Names();
  Control(kRemoveButton).SetEnabled(true);

  Submit(c.from, c.to);

  EXPECT_FALSE(rt::Window(RangeRemovalWindow).IsLoaded());  // closes after every outcome
  if (c.message != nullptr) {
    EXPECT_EQ(BoxTexts(), (Strings{c.message}));
    EXPECT_EQ(rt::test::ShownBoxes()[0].style, 0u);
    EXPECT_EQ(rt::test::ShownBoxes()[0].caption, rt::DefaultBoxCaption());
    EXPECT_EQ(Names(), before);
    EXPECT_EQ(PlaylistModified, 0);
  } else {
    EXPECT_TRUE(rt::test::ShownBoxes().empty());
    EXPECT_EQ(Names(), c.namesAfter);
    EXPECT_EQ(PlaylistModified, 1);
    EXPECT_EQ(RangeSize, rt::ToInt(c.to) - rt::ToInt(c.from) + 1);
  }
  EXPECT_TRUE(NumberedInOrder());
  EXPECT_EQ(CurrentTrack, c.currentAfter);
  // Rows and paths stay in step, and the playing row keeps its song.
  ASSERT_EQ(TrackPaths->Count(), Rows().RowCount());
  for (int r = 0; r < Rows().RowCount(); ++r) {
    EXPECT_EQ(TrackPaths->At(r + 1), PathOf(Rows().Cell(r, 1)));
  }
  if (c.current != 0) {
    EXPECT_EQ(Rows().Cell(CurrentTrack - 1, 1), "t" + std::to_string(c.current));
  }
  EXPECT_TRUE(Control(kRemoveButton).Enabled());  // a range never touches the controls
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RangeCases,
    ::testing::Values(
        RangeCase{"before_playing", 8, 5, "1", "3", nullptr, {"t4", "t5", "t6", "t7", "t8"}, 2},
        RangeCase{"after_playing_to_one_past", 8, 5, "6", "9", nullptr, {"t1", "t2", "t3", "t4", "t5"}, 5},
        RangeCase{"ending_past_playing", 8, 5, "4", "6", kRefused, {}, 5},
        RangeCase{"starting_at_playing", 8, 5, "5", "7", kRefused, {}, 5},
        RangeCase{"from_last_row", 8, 0, "8", "9", kOutOfBounds, {}, 0},
        RangeCase{"single_row", 8, 0, "3", "3", kOutOfBounds, {}, 0},
        RangeCase{"to_too_far", 8, 0, "2", "10", kOutOfBounds, {}, 0},
        RangeCase{"every_row", 8, 0, "1", "8", nullptr, {}, 0},
        RangeCase{"every_row_to_one_past", 8, 0, "1", "9", nullptr, {}, 0},
        RangeCase{"empty_boxes", 8, 0, "", "", kRefused, {}, 0},
        RangeCase{"from_empty", 8, 0, "", "3", kRefused, {}, 0},
        RangeCase{"from_zero", 8, 0, "0", "3", kRefused, {}, 0},
        RangeCase{"letters", 8, 0, "ab", "3", kRefused, {}, 0},
        RangeCase{"digits_then_letters", 8, 0, "2x", "4", kRefused, {}, 0},
        RangeCase{"negative", 8, 0, "-2", "3", kRefused, {}, 0},
        RangeCase{"negative_to", 8, 0, "2", "-3", kRefused, {}, 0},
        RangeCase{"past_the_end", 8, 0, "20", "30", kOutOfBounds, {}, 0},
        RangeCase{"huge_numbers", 8, 0, "99999999999", "99999999999", kOutOfBounds, {}, 0},
        RangeCase{"one_row_list", 1, 0, "1", "2", kOutOfBounds, {}, 0},
        RangeCase{"blanks_around", 5, 0, " 2 ", " 3 ", nullptr, {"t1", "t4", "t5"}, 0}),
    [](const ::testing::TestParamInfo<RangeCase>& p) { return std::string(p.param.label); });

TEST_F(RangeWindowTest, MorePathsThanRows_RemovesAsManyPathsAsTheRangeCovers) {
  AddTracks(3);
  TrackPaths->Append("extra4");
  TrackPaths->Append("extra5");
  Submit("1", "4");  // to one past the last row
  EXPECT_EQ(Rows().RowCount(), 0);
  EXPECT_EQ(Paths(), (Strings{"extra5"}));
}

TEST_F(RangeWindowTest, FewerPathsThanRows_NeverReadsPastThePaths) {
  AddTracks(6);
  TrackPaths->RemoveRange(4, 3);  // rows 4 to 6 have no path
  Submit("2", "6");
  EXPECT_EQ(Names(), (Strings{"t1"}));
  EXPECT_EQ(Paths(), (Strings{Path(1)}));
}

// Records whether the range window was on top while the refusal box showed.
bool g_topmostDuringBox = true;
int WINAPI NoteTopmostAndAnswer(HWND, LPCSTR, LPCSTR, UINT) {
  HWND range = rt::Window(RangeRemovalWindow).Handle();
  g_topmostDuringBox = (GetWindowLongA(range, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
  return IDOK;
}

TEST_F(RangeWindowTest, OutOfBounds_DropsAlwaysOnTopForTheBoxAndPutsItBack) {
  AddTracks(3);
  Open();
  Type("3", "3");
  win::api().MessageBoxA = NoteTopmostAndAnswer;  // no queued answer: this box goes to Windows
  RemoveTrackRange();
  EXPECT_FALSE(g_topmostDuringBox);
  HWND range = rt::Window(RangeRemovalWindow).Handle();
  EXPECT_TRUE(GetWindowLongA(range, GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_EQ(BoxTexts(), (Strings{kOutOfBounds}));
  EXPECT_EQ(Rows().RowCount(), 3);
}

// ---- events running between the rows of a range ----

struct Snapshot {
  int rows, paths, current;
  std::string playingName;
  int modified;
};
std::vector<Snapshot> g_snapshots;
int g_moveToRowAt = -1;  // on this snapshot, "playback" moves to the given row
int g_moveToRow = 0;
HWND g_watcher = nullptr;

// An event that notes the playlist as the next "let events run" finds it.
LRESULT CALLBACK WatchOnApp(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_APP) return DefWindowProcA(window, message, wParam, lParam);
  rt::ListView rows(MainWindow, kPlaylistView);
  Snapshot s{rows.RowCount(), TrackPaths->Count(), CurrentTrack,
             CurrentTrack > 0 ? rows.Cell(CurrentTrack - 1, 1) : std::string(), PlaylistModified};
  g_snapshots.push_back(s);
  if (static_cast<int>(g_snapshots.size()) == g_moveToRowAt) CurrentTrack = g_moveToRow;
  return 0;
}

// Every look at the queue finds one such event waiting.
void PostWatch() { PostMessageA(g_watcher, WM_APP, 0, 0); }

class RangeEventsTest : public RangeWindowTest {
 protected:
  void SetUp() override {
    RangeWindowTest::SetUp();
    g_snapshots.clear();
    g_moveToRowAt = -1;
    watcher_ = std::make_unique<test::MessageWindow>("PlaylistTestWatcher", WatchOnApp);
    g_watcher = watcher_->handle();
  }
  void TearDown() override {
    rt::test::SetLookHook(nullptr);
    rt::test::SetEventSlice(rt::kEventSliceMs);
    watcher_.reset();
    g_watcher = nullptr;
    RangeWindowTest::TearDown();
  }
  // From now on an event runs wherever events may run, at every step: no
  // step waits for a time slice.
  void StartWatching() {
    rt::test::SetEventSlice(0);
    rt::test::SetLookHook(PostWatch);
  }

 private:
  std::unique_ptr<test::MessageWindow> watcher_;
};

TEST_F(RangeEventsTest, BetweenRows_RowsPathsAndPlayingRowAgree) {
  AddTracks(8);
  CurrentTrack = 7;
  Open();
  Type("2", "5");
  StartWatching();
  rt::test::Raise(RangeRemovalWindow, kRangeOkButton, rt::Event::Clicked);

  ASSERT_GE(g_snapshots.size(), 4u);  // once per row at least
  for (const Snapshot& s : g_snapshots) {
    EXPECT_EQ(s.rows, s.paths);
    EXPECT_EQ(s.playingName, "t7");
    // A "退出" running here offers to save: the change is already noted.
    EXPECT_EQ(s.modified, 1);
  }
  EXPECT_EQ(Names(), (Strings{"t1", "t6", "t7", "t8"}));
  EXPECT_EQ(CurrentTrack, 3);
}

TEST_F(RangeEventsTest, PlaybackMovingOntoTheRange_StopsShortOfThePlayingRow) {
  AddTracks(8);
  CurrentTrack = 3;
  Open();
  Type("4", "7");
  StartWatching();
  // After two rows are gone, the play timer starts the next track: row 4 now.
  g_moveToRowAt = 3;
  g_moveToRow = 4;
  rt::test::Raise(RangeRemovalWindow, kRangeOkButton, rt::Event::Clicked);

  EXPECT_EQ(Names(), (Strings{"t1", "t2", "t3", "t6", "t7", "t8"}));
  EXPECT_EQ(CurrentTrack, 4);
  EXPECT_EQ(Rows().Cell(CurrentTrack - 1, 1), "t6");
  EXPECT_EQ(TrackPaths->Count(), 6);
  EXPECT_TRUE(NumberedInOrder());
}

}  // namespace
