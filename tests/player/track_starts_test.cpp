// What every way of starting a track has in common: the same started state
// whichever path found the playable file, at most one "歌曲格式错误" notice per
// step however many files fail, and random steps that try each row once.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "player/play_modes.h"
#include "player/playback.h"
#include "runtime/random.h"
#include "tests/support/player_fixture.h"

namespace {

// The controls and globals a started track sets, whichever path started it.
struct StartedColumns {
  // The track, selection, status and tray steps are left out on purpose: they differ with the path
  // that started the track, while these seven values must not.
  int timer;
  int halted;
  bool pauseEnabled;
  std::string pauseCaption;
  bool stopEnabled;
  bool listStopEnabled;
  bool trayPause;
  bool operator==(const StartedColumns&) const = default;
};

std::ostream& operator<<(std::ostream& os, const StartedColumns& s) {
  return os << "{timer " << s.timer << ", halted " << s.halted << ", pause " << s.pauseEnabled
            << " '" << s.pauseCaption << "', stop " << s.stopEnabled << "/" << s.listStopEnabled
            << ", tray pause " << s.trayPause << "}";
}

// The values follow the field order of StartedColumns: timer period 1000, not halted, pause button
// enabled with its pause caption, both stop controls enabled, tray pause enabled.
const StartedColumns kStarted{1000, 0, true, "暂停", true, true, true};

class TrackStartsTest : public PlayerTest {
 protected:
  StartedColumns Columns() const {
    return {Timer(kPlayTimer).Period(),        PlaybackHalted,
            Control(kPauseButton).Enabled(),     Control(kPauseButton).Text(),
            Control(kStopButton).Enabled(),      MenuItem(kListMenuStopItem).Enabled(),
            MenuItem(kTrayPauseItem).Enabled()};
  }
  // None of the started columns holds: what a stop after a pause leaves, with
  // the timer and the tray item cleared too so that setting them shows.
  void LookNotStarted() {
    // A stop does not set the timer's period back, so without this line it would still hold 1000
    // from the track before, and a start that forgets the timer would pass.
    Timer(kPlayTimer).SetPeriod(0);
    PlaybackHalted = 1;
    Control(kPauseButton).SetEnabled(false);
    Control(kPauseButton).SetText("继续");
    Control(kStopButton).SetEnabled(false);
    MenuItem(kListMenuStopItem).SetEnabled(false);
    MenuItem(kTrayPauseItem).SetEnabled(false);
  }
  // A fresh playlist of `n` tracks that all play, with nothing shown or called.
  void Reset(int n) {
    // The stop comes first, and the boxes and calls are cleared last, so that nothing done while
    // resetting is counted in the next case.
    StopPlayback();
    Rows().DeleteAll();
    TrackPaths->Clear();
    // Results set by FailTrack outlast a case, so they are put back to playable here. Fifty paths
    // cover the largest playlist used, which has 40 rows.
    for (int k = 1; k <= 50; ++k) players_.SetPlayResult(Path(k), 1);
    AddTracks(n);
    rt::test::ClearBoxes();
    players_.ClearCalls();
  }
  // Track `k` plays and has just reached its end: the play timer acts next.
  void FinishTrack(int k) {
    CurrentTrack = k;
    // Needs a track that can play. A failed ASSERT leaves only this helper and the calling test
    // goes on, so later failures in the same case may only follow from this one.
    ASSERT_EQ(OpenAndPlay(k), 1);
    ASSERT_TRUE(Player()->Finish());
    players_.ClearCalls();
  }
  std::vector<int> OpenedRows() const {
    std::vector<int> rows;
    for (const std::string& path : Opened()) {
      // Opened paths become track numbers again. With three paths, opening the third and then a
      // row past the paths gives {3, 0}.
      int row = 0;  // a row without a path opens the empty text
      for (int k = 1; k <= TrackPaths->Count(); ++k) {
        if (TrackPaths->At(k) == path) row = k;
      }
      rows.push_back(row);
    }
    return rows;
  }
};

// --- one started state ---

struct StartPath {
  const char* what;
  void (*select)();
  std::vector<int> failing;
  std::function<void()> start;  // leaves the not-started look, then starts
  int playing;
  int notices;  // "歌曲格式错误" boxes on the way
};

TEST_F(TrackStartsTest, EveryPathThatStartsATrack_GivesTheSameStartedState) {
  // Each of these helpers returns a function to be run later, once the case has set its mode and
  // its failing files. The arguments are captured by value because the outer call has ended by
  // then.
  auto selected = [this](int row) {
    return [this, row] {
      LookNotStarted();
      Rows().Select(row);
      PlaySelectedTrack();
    };
  };
  auto from = [this](int track, void (*step)()) {
    return [this, track, step] {
      LookNotStarted();
      CurrentTrack = track;
      step();
    };
  };
  auto timerAfter = [this](int track) {
    return [this, track] {
      // The track has to finish before the look is cleared, since playing it may set some of those
      // columns. The failing files are already set at this point, so the track that ends must not
      // be among them.
      FinishTrack(track);
      LookNotStarted();
      OnPlayTimer();
    };
  };
  // `selected` takes a row from 0 and the others a track from 1, so selected(3) is track 4. In the
  // loop case at the end of a track, 4 ends, the step wraps to 1, which fails with one notice, and
  // 2 plays. In the random cases only one file can play, which makes the result certain whatever
  // is drawn.
  const StartPath cases[] = {
      {"the selected row", SelectLoopMode, {}, selected(1), 2, 0},
      {"the selected row fails, the next plays", SelectLoopMode, {2}, selected(1), 3, 0},
      {"the selected last row fails, Loop wraps", SelectLoopMode, {4}, selected(3), 1, 0},
      {"下一曲 after a stop", SelectSequentialMode, {}, from(0, OnTrayMenuNext), 1, 0},
      {"下一曲 past a failing row", SelectSequentialMode, {2}, from(1, OnTrayMenuNext), 3, 1},
      {"下一曲 wraps at the last row", SelectLoopMode, {}, from(4, OnTrayMenuNext), 1, 0},
      {"上一曲", SelectSequentialMode, {}, from(3, OnTrayMenuPrevious), 2, 0},
      {"上一曲 wraps at row 1", SelectLoopMode, {}, from(1, OnTrayMenuPrevious), 4, 0},
      {"上一曲 past a failing row", SelectSequentialMode, {2}, from(3, OnTrayMenuPrevious), 1, 1},
      {"a random row", SelectRandomMode, {1, 2, 4}, from(2, PlayRandomTrack), 3, 0},
      {"the end of a track, sequential", SelectSequentialMode, {}, timerAfter(2), 3, 0},
      {"the end of a track, loop", SelectLoopMode, {1}, timerAfter(4), 2, 1},
      {"the end of a track, random", SelectRandomMode, {1, 3, 4}, timerAfter(2), 2, 0},
      {"the end of a track, single loop", SelectSingleLoopMode, {}, timerAfter(3), 3, 0},
  };
  for (const StartPath& c : cases) {
    // Reset has to come before the failing files are set, because it makes every path used here
    // playable again.
    Reset(4);
    c.select();
    for (int k : c.failing) FailTrack(k);
    QueueTimeouts(c.notices);

    c.start();

    EXPECT_EQ(CurrentTrack, c.playing) << c.what;
    EXPECT_EQ(Player()->openPath(), Path(c.playing)) << c.what;
    EXPECT_EQ(Player()->peekState(), rt::MediaPlayer::kPlaying) << c.what;
    EXPECT_EQ(Columns(), kStarted) << c.what;
    EXPECT_EQ(rt::test::ShownBoxes().size(), static_cast<std::size_t>(c.notices)) << c.what;
  }
}

TEST_F(TrackStartsTest, StartedByNextAfterAStop_TheFirstPausePauses) {
  Reset(3);
  Rows().Select(0);
  PlaySelectedTrack();
  StopPlayback();
  // The stop left PlaybackHalted at 1. If this start did not clear it, the pause below would take
  // the resume branch and the track would go on playing.
  OnTrayMenuNext();
  ASSERT_EQ(CurrentTrack, 1);

  OnTrayMenuPause();

  EXPECT_EQ(Player()->peekState(), rt::MediaPlayer::kPaused);
  EXPECT_EQ(Control(kPauseButton).Text(), "继续");
  EXPECT_EQ(Status(), "暂停播放中");
}

// --- one notice per step ---

enum class Step { Selected, Next, Previous, Timer };

struct NoticeCase {
  const char* what;
  void (*select)();
  int rows;
  std::vector<int> failing;
  Step step;
  int from;  // the selected row's number, the current track, or the track that ends
  // The texts of the boxes in the order shown. Their number is also the number of timeouts queued.
  std::vector<std::string> boxes;
  int endTrack;
  bool plays;
};

TEST_F(TrackStartsTest, FailingRows_CostAtMostOneFormatNoticePerStep) {
  const std::string format = "歌曲格式错误";
  const std::string top = "已到达播放列表顶端";
  std::vector<int> allButOne;  // one playable file among nine that fail
  for (int k = 2; k <= 10; ++k) allButOne.push_back(k);
  std::vector<int> all40;  // a music folder that moved
  for (int k = 1; k <= 40; ++k) all40.push_back(k);
  // With 40 failing rows, a step from 7 tries 8 to 40 and then 1 to 7, and ends on 7 with one
  // notice. Going up from 4, rows 3, 2 and 1 fail with one format notice, then the top notice
  // follows. When selected row 1 fails it is silent, 2 brings the notice, 3 adds none and 4 plays.
  const NoticeCase cases[] = {
      {"loop, next, two fail", SelectLoopMode, 4, {2, 3}, Step::Next, 1, {format}, 4, true},
      {"loop, next, fails around the wrap", SelectLoopMode, 4, {4, 1}, Step::Next, 3, {format}, 2,
       true},
      {"loop, next, none plays", SelectLoopMode, 40, all40, Step::Next, 7, {format}, 7, false},
      {"sequential, next, the rest fails", SelectSequentialMode, 4, {2, 3, 4}, Step::Next, 1,
       {format}, 4, false},
      {"sequential, next, nothing fails", SelectSequentialMode, 4, {}, Step::Next, 1, {}, 2, true},
      {"loop, previous, fails around the wrap", SelectLoopMode, 4, {1, 4}, Step::Previous, 2,
       {format}, 3, true},
      {"sequential, previous, down to the top", SelectSequentialMode, 4, {1, 2, 3}, Step::Previous,
       4, {format, top}, 1, false},
      {"loop, selected fails silently, then two", SelectLoopMode, 5, {1, 2, 3}, Step::Selected, 1,
       {format}, 4, true},
      {"loop, end of the one playable track", SelectLoopMode, 10, allButOne, Step::Timer, 1,
       {format}, 1, true},
      {"sequential, end, the rest fails", SelectSequentialMode, 4, {3, 4}, Step::Timer, 2,
       {format}, 4, false},
      {"random, end, others fail", SelectRandomMode, 10, allButOne, Step::Timer, 1, {}, 1, true},
      {"single loop, end, the file now fails", SelectSingleLoopMode, 3, {2}, Step::Timer, 2, {}, 2,
       false},
      {"single play, end", SelectSinglePlayMode, 3, {3}, Step::Timer, 2, {}, 0, false},
  };
  for (const NoticeCase& c : cases) {
    Reset(c.rows);
    c.select();
    // Here the track finishes before the failing files are set, so the file that just ended may be
    // one of them, as the single loop case needs.
    if (c.step == Step::Timer) FinishTrack(c.from);
    for (int k : c.failing) FailTrack(k);
    QueueTimeouts(static_cast<int>(c.boxes.size()));

    switch (c.step) {
      case Step::Selected:
        Rows().Select(c.from - 1);
        PlaySelectedTrack();
        break;
      case Step::Next:
        CurrentTrack = c.from;
        PlayNextTrack();
        break;
      case Step::Previous:
        CurrentTrack = c.from;
        PlayPreviousTrack();
        break;
      case Step::Timer:
        // No current track is set in this branch because FinishTrack has already done it.
        OnPlayTimer();
        break;
    }

    EXPECT_EQ(BoxTexts(), c.boxes) << c.what;
    EXPECT_EQ(CurrentTrack, c.endTrack) << c.what;
    EXPECT_EQ(Player()->peekState() == rt::MediaPlayer::kPlaying, c.plays) << c.what;
    // Each step still tries every row at most once before it gives up.
    std::vector<int> opened = OpenedRows();
    // The bound can be reached: when track 1 of ten ends and the others fail, the loop opens 2 to
    // 10 and then 1, ten openings for ten rows.
    EXPECT_LE(opened.size(), static_cast<std::size_t>(c.rows)) << c.what;
  }
}

// --- random steps ---

struct RandomCase {
  const char* what;
  int rows;
  // Each case has at most one row without a path. Such a row reads as 0 in OpenedRows, so two of
  // them would look like one row drawn twice.
  int paths;  // rows past the paths have none: an uneven list file
  std::vector<int> failing;
};

TEST_F(TrackStartsTest, RandomStep_TriesEachRowOnceAndFindsAPlayableOneWhenLeft) {
  const RandomCase cases[] = {
      {"two rows, one fails", 2, 2, {1}},
      {"two rows, the other fails", 2, 2, {2}},
      {"five rows, one plays", 5, 5, {1, 2, 4, 5}},
      {"four rows, a row without a path", 4, 3, {1, 2}},
      {"one row plays", 1, 1, {}},
      {"none plays", 4, 4, {1, 2, 3, 4}},
      {"none plays, a row without a path", 3, 2, {1, 2}},
  };
  for (const RandomCase& c : cases) {
    Reset(c.paths);
    for (int r = c.paths + 1; r <= c.rows; ++r) Rows().SetCell(Rows().AddRow(), 1, Name(r));
    for (int k : c.failing) FailTrack(k);
    // The tracks that can end a step. A row without a path is never among them, though it may
    // still be drawn and tried.
    std::set<int> playable;
    for (int k = 1; k <= c.paths; ++k) {
      if (std::find(c.failing.begin(), c.failing.end(), k) == c.failing.end()) playable.insert(k);
    }
    // Many steps, each from whatever the generator holds: no draw is predicted.
    for (int attempt = 0; attempt < 40; ++attempt) {
      const int before = 1;
      // Set again for each attempt, because a successful step moves it. When nothing plays it must
      // still be 1 afterwards.
      CurrentTrack = before;
      players_.ClearCalls();

      PlayRandomTrack();

      std::vector<int> opened = OpenedRows();
      // Ends the test on an empty list, since back() below needs at least one element.
      ASSERT_FALSE(opened.empty()) << c.what;
      std::vector<int> sorted = opened;
      std::sort(sorted.begin(), sorted.end());
      // Sorting brings equal rows together, so one pass over neighbours finds a repeat. The copy
      // keeps `opened` in the order of the draws, which the checks below rely on.
      const bool distinct = std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end();
      EXPECT_TRUE(distinct) << c.what << ": a row was drawn twice";
      if (playable.empty()) {
        // Counted in rows and not in paths: with three rows and two failing paths, the row without
        // a path is tried too, which makes three openings.
        EXPECT_EQ(opened.size(), static_cast<std::size_t>(c.rows)) << c.what << ": every row once";
        EXPECT_EQ(CurrentTrack, before) << c.what;
      } else {
        EXPECT_EQ(playable.count(opened.back()), 1u) << c.what << ": ends on a playable row";
        EXPECT_EQ(CurrentTrack, opened.back()) << c.what;
        // Looks at each opening but the last. A playable row among them would mean that the step
        // did not stop at its first success.
        for (std::size_t i = 0; i + 1 < opened.size(); ++i) {
          EXPECT_EQ(playable.count(opened[i]), 0u) << c.what << ": went on after a playable row";
        }
      }
    }
  }
  EXPECT_TRUE(rt::test::ShownBoxes().empty()) << "a random step shows no notice";
}

}  // namespace
