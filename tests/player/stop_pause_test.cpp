// Stop, pause and resume by their state table, and what the play timer does
// at the end of a track in each of the five modes.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "player/play_modes.h"
#include "player/playback.h"
#include "tests/support/player_fixture.h"

namespace {

// The columns of the state table, and what a stop must leave alone.
struct State {
  int currentTrack;
  int halted;
  bool pauseEnabled;
  std::string pauseCaption;
  bool trayPauseEnabled;
  std::string trayPauseCaption;
  std::string status;
  std::string trayStatus;
  int timer;
  bool stopEnabled;
  bool listStopEnabled;
  bool trayPrevious;
  bool trayNext;
  int selected;
  bool operator==(const State&) const = default;
};

std::ostream& operator<<(std::ostream& os, const State& s) {
  return os << "{track " << s.currentTrack << ", halted " << s.halted << ", pause " << s.pauseEnabled
            << " '" << s.pauseCaption << "', tray pause " << s.trayPauseEnabled << " '"
            << s.trayPauseCaption << "', status '" << s.status << "'/'" << s.trayStatus << "', timer "
            << s.timer << ", stop " << s.stopEnabled << "/" << s.listStopEnabled << ", tray prev "
            << s.trayPrevious << " next " << s.trayNext << ", selected " << s.selected << "}";
}

class StopPauseTest : public PlayerTest {
 protected:
  State Now() const {
    return {CurrentTrack,
            PlaybackHalted,
            Control(kPauseButton).Enabled(),
            Control(kPauseButton).Text(),
            MenuItem(kTrayPauseItem).Enabled(),
            MenuItem(kTrayPauseItem).Caption(),
            Status(),
            TrayStatus(),
            Timer(kPlayTimer).Period(),
            Control(kStopButton).Enabled(),
            MenuItem(kListMenuStopItem).Enabled(),
            MenuItem(kTrayPreviousItem).Enabled(),
            MenuItem(kTrayNextItem).Enabled(),
            Rows().Selected()};
  }
  // Three tracks, row 2 playing from the list.
  void PlayRowTwo() {
    AddTracks(3);
    Rows().Select(1);
    PlaySelectedTrack();
    ASSERT_EQ(CurrentTrack, 2);
    players_.ClearCalls();
  }
};

TEST_F(StopPauseTest, AtStart_TheDesignStateOfTheTable) {
  EXPECT_EQ(Now(), (State{0, 0, false, "暂停", true, "暂停", "未播放...", "未播放", 0, false, false,
                          true, true, -1}));
}

TEST_F(StopPauseTest, PauseAndResume_FollowTheTableAndChangeNoEnabledState) {
  PlayRowTwo();
  State playing = Now();
  EXPECT_EQ(playing, (State{2, 0, true, "暂停", true, "暂停", "t2", "t2", 1000, true, true, true, true, 1}));

  TogglePause();
  State paused = playing;
  paused.halted = 1;
  paused.pauseCaption = paused.trayPauseCaption = "继续";
  paused.status = paused.trayStatus = "暂停播放中";
  EXPECT_EQ(Now(), paused);
  EXPECT_EQ(TrayTip(), "Sonavel\r\n暂停播放中");
  EXPECT_EQ(Player()->peekState(), rt::MediaPlayer::kPaused);

  Timer(kPlayTimer).SetPeriod(0);  // so that the resume visibly sets it again
  TogglePause();
  EXPECT_EQ(Now(), playing);
  EXPECT_EQ(TrayTip(), "Sonavel\r\nt2");
  EXPECT_EQ(players_.calls(), (std::vector<std::string>{"Pause", "Play(-1)"}));
}

TEST_F(StopPauseTest, Stop_ChangesItsColumnsAndLeavesTheRestAlone) {
  PlayRowTwo();
  TogglePause();  // the tray item reads "继续" and stays so
  MenuItem(kTrayNextItem).SetEnabled(false);
  State before = Now();

  StopPlayback();

  State stopped = before;
  stopped.currentTrack = 0;
  stopped.halted = 1;
  stopped.pauseEnabled = false;
  stopped.pauseCaption = "暂停";
  stopped.status = stopped.trayStatus = "未播放...";
  stopped.stopEnabled = stopped.listStopEnabled = false;
  EXPECT_EQ(Now(), stopped);
  EXPECT_EQ(MenuItem(kTrayPauseItem).Caption(), "继续");
  EXPECT_EQ(TrayTip(), "Sonavel\r\n未播放...");
  EXPECT_EQ(players_.calls(), (std::vector<std::string>{"Pause", "Stop", "Close"}));

  // A second stop finds everything stopped already.
  StopPlayback();
  EXPECT_EQ(Now(), stopped);
}

TEST_F(StopPauseTest, PauseThenStop_TrayItemTakesTheResumeBranchOnTheClosedPlayer) {
  PlayRowTwo();
  TogglePause();
  StopPlayback();
  players_.ClearCalls();

  OnTrayMenuPause();

  State s = Now();
  EXPECT_EQ(s.halted, 0);
  EXPECT_EQ(s.pauseCaption, "暂停");
  EXPECT_EQ(s.trayPauseCaption, "暂停");
  EXPECT_FALSE(s.pauseEnabled) << "neither branch enables anything";
  EXPECT_EQ(s.timer, 1000);
  EXPECT_EQ(s.status, "") << "row -1 names no row";
  EXPECT_EQ(players_.calls(), (std::vector<std::string>{"Play(-1)"}));
  EXPECT_NE(Player()->peekState(), rt::MediaPlayer::kPlaying) << "nothing sounds";
}

TEST_F(StopPauseTest, TrayPauseBeforeAnythingPlayed_TakesThePauseBranch) {
  OnTrayMenuPause();
  State s = Now();
  EXPECT_EQ(s.halted, 1);
  EXPECT_EQ(s.pauseCaption, "继续");
  EXPECT_EQ(s.trayPauseCaption, "继续");
  EXPECT_EQ(s.status, "暂停播放中");
  EXPECT_FALSE(s.pauseEnabled);
  EXPECT_EQ(s.timer, 0);
}

TEST_F(StopPauseTest, PlayTimer_TicksWithoutActingUntilTheTrackEnds) {
  PlayRowTwo();
  OnPlayTimer();  // playing
  TogglePause();
  OnPlayTimer();  // paused
  StopPlayback();
  players_.ClearCalls();
  const State stopped = Now();
  OnPlayTimer();  // stopped and closed
  EXPECT_TRUE(players_.calls().empty());
  EXPECT_EQ(Now(), stopped);
  EXPECT_EQ(Timer(kPlayTimer).Period(), 1000) << "nothing sets it back";
}

// The end of row `finished` of four in each mode: what plays next, which
// row is current and selected, and whether playback stopped.
struct EndOfTrack {
  const char* mode;
  void (*select)();
  int finished;
  std::vector<std::string> opened;
  int currentTrack;
  int selected;
  std::string status;
};

TEST_F(StopPauseTest, PlayTimer_EndOfTrack_ActsByTheCheckedMode) {
  const EndOfTrack cases[] = {
      {"single play", SelectSinglePlayMode, 2, {}, 0, 1, "未播放..."},
      {"single loop", SelectSingleLoopMode, 2, {Path(2)}, 2, 1, "t2"},
      {"sequential, middle", SelectSequentialMode, 2, {Path(3)}, 3, 2, "t3"},
      {"sequential, last", SelectSequentialMode, 4, {}, 0, 3, "未播放..."},
      {"loop, middle", SelectLoopMode, 2, {Path(3)}, 3, 2, "t3"},
      {"loop, last", SelectLoopMode, 4, {Path(1)}, 1, 0, "t1"},
  };
  AddTracks(4);
  for (const EndOfTrack& c : cases) {
    c.select();
    Rows().Select(c.finished - 1);
    PlaySelectedTrack();
    Control(kStatusBar).SetText(Name(c.finished));  // a single loop must not rewrite it
    players_.ClearCalls();
    ASSERT_TRUE(Player()->Finish()) << c.mode;

    OnPlayTimer();

    EXPECT_EQ(Opened(), c.opened) << c.mode;
    EXPECT_EQ(CurrentTrack, c.currentTrack) << c.mode;
    EXPECT_EQ(Rows().Selected(), c.selected) << c.mode;
    EXPECT_EQ(Status(), c.status) << c.mode;
    bool stops = c.currentTrack == 0;
    EXPECT_EQ(Player()->peekState(),
              stops ? rt::MediaPlayer::kClosed : rt::MediaPlayer::kPlaying) << c.mode;
  }
}

TEST_F(StopPauseTest, PlayTimer_SingleLoop_RestartsTheSameFileAndIgnoresItsResult) {
  AddTracks(2);
  SelectSingleLoopMode();
  Rows().Select(0);
  PlaySelectedTrack();
  Slider(kVolumeSlider).SetPosition(55);
  players_.ClearCalls();
  FailTrack(1);  // the file no longer plays: silence, the status as if it did
  ASSERT_TRUE(Player()->Finish());

  OnPlayTimer();

  EXPECT_EQ(players_.calls(),
            (std::vector<std::string>{"Open(" + Path(1) + ")", "SetVolume(55,55)", "Play(-1)"}));
  EXPECT_EQ(Status(), "t1");
  EXPECT_EQ(CurrentTrack, 1);
  EXPECT_TRUE(rt::test::ShownBoxes().empty());
}

TEST_F(StopPauseTest, PlayTimer_Random_SelectsTheDrawnRowEvenWhenItJustEnded) {
  AddTracks(3);
  SelectRandomMode();
  // Row 1 ends each time; over many ends every row is drawn, row 1 among
  // them, and whichever it is, that row plays, is shown and is selected.
  std::set<int> drawn;
  for (int end = 0; end < 60; ++end) {
    Rows().Select(0);
    PlaySelectedTrack();
    Rows().Select(2);  // the timer, not the draw, moves the selection
    ASSERT_TRUE(Player()->Finish());
    players_.ClearCalls();

    OnPlayTimer();

    const int track = CurrentTrack;
    ASSERT_GE(track, 1) << end;
    ASSERT_LE(track, 3) << end;
    EXPECT_EQ(Opened(), (std::vector<std::string>{Path(track)})) << end;
    EXPECT_EQ(Rows().Selected(), track - 1) << end;
    EXPECT_EQ(Status(), Name(track)) << end;
    drawn.insert(track);
  }
  EXPECT_EQ(drawn, (std::set<int>{1, 2, 3})) << "the row that just ended is drawn like any other";
}

}  // namespace
