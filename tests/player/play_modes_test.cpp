// The five mode selections: one check mark, the stored "ms", and the edge
// rule for the tray menu's "上一曲" and "下一曲".
#include "player/play_modes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/playback.h"
#include "tests/support/player_fixture.h"

namespace {

struct Mode {
  const char* item;
  void (*select)();
  const char* stored;
};
// The order matters: a test below picks modes by index and takes 3 for Loop and 4 for Random. The
// stored value is the index plus one.
const Mode kModes[] = {
    {kSinglePlayItem, SelectSinglePlayMode, "1"}, {kSingleLoopItem, SelectSingleLoopMode, "2"},
    {kSequentialItem, SelectSequentialMode, "3"}, {kLoopItem, SelectLoopMode, "4"},
    {kRandomItem, SelectRandomMode, "5"},
};

class PlayModesTest : public PlayerTest {
 protected:
  // Collects all checked items, so both a missing and a second check mark show up. Comparing the
  // result compares pointers, not text, so expected lists must use the same item constants.
  std::vector<const char*> CheckedItems() const {
    std::vector<const char*> checked;
    for (const Mode& m : kModes) {
      if (MenuItem(m.item).Checked()) checked.push_back(m.item);
    }
    return checked;
  }
  void SetTrayItems(bool previous, bool next) const {
    MenuItem(kTrayPreviousItem).SetEnabled(previous);
    MenuItem(kTrayNextItem).SetEnabled(next);
  }
  // Previous first, then next, as in SetTrayItems and EdgeCase.
  std::pair<bool, bool> TrayItems() const {
    return {MenuItem(kTrayPreviousItem).Enabled(), MenuItem(kTrayNextItem).Enabled()};
  }
};

TEST_F(PlayModesTest, AnySequenceOfSelections_LeavesOneCheckAndItsValueStored) {
  EXPECT_EQ(CheckedItems(), (std::vector<const char*>{kLoopItem})) << "the design's mode";
  // The stored values run 3, 1, 1, 5, 2, 4, 5, 3.
  const int order[] = {2, 0, 0, 4, 1, 3, 4, 2};  // also the checked one again
  for (int i : order) {
    kModes[i].select();
    EXPECT_EQ(CheckedItems(), (std::vector<const char*>{kModes[i].item}));
    EXPECT_EQ(apptest::Setting("ms"), kModes[i].stored);
    EXPECT_TRUE(LoopModeOn() == (i == 3));
    EXPECT_TRUE(RandomModeOn() == (i == 4));
  }
}

TEST_F(PlayModesTest, SelectingTheCheckedItemAgain_WritesItsValueAgain) {
  SelectSequentialMode();
  // No mode stores 9, so finding 3 afterwards proves a fresh write even though the check mark did
  // not move.
  apptest::StoreSetting("ms", "9");
  SelectSequentialMode();
  EXPECT_EQ(apptest::Setting("ms"), "3");
  EXPECT_EQ(CheckedItems(), (std::vector<const char*>{kSequentialItem}));
}

// The tray items after a selection: {tracks, current, previous/next before,
// then for every mode but Loop the expected previous/next}.
struct EdgeCase {
  const char* what;
  int tracks;
  int currentTrack;
  bool previousBefore, nextBefore;
  bool previousAfter, nextAfter;
};

// Outside Loop, previous goes off when the current track is 1 and next goes off when it equals the
// track count. One track playing turns both off; an empty list, 0 of 0, turns off next alone.
// Nothing is turned back on, as the last row shows.
TEST_F(PlayModesTest, EdgeRule_OnlyDisables_LoopEnablesBoth) {
  const EdgeCase cases[] = {
      {"one track playing as track 1", 1, 1, true, true, false, false},
      {"empty playlist, nothing playing", 0, 0, true, true, true, false},
      {"tracks, nothing playing", 3, 0, true, true, true, true},
      {"middle track", 3, 2, true, true, true, true},
      {"last track", 3, 3, true, true, true, false},
      {"first track", 3, 1, true, true, false, true},
      {"never enables", 3, 2, false, false, false, false},
  };
  for (const EdgeCase& c : cases) {
    // Rows and paths are two lists that must stay in step, so both are emptied before the tracks
    // are added.
    Rows().DeleteAll();
    TrackPaths->Clear();
    AddTracks(c.tracks);
    CurrentTrack = c.currentTrack;
    for (const Mode& m : kModes) {
      // Set again for each mode, since the mode before may have changed the items.
      SetTrayItems(c.previousBefore, c.nextBefore);
      m.select();
      std::pair<bool, bool> expected =
          m.select == SelectLoopMode ? std::pair{true, true} : std::pair{c.previousAfter, c.nextAfter};
      EXPECT_EQ(TrayItems(), expected) << c.what << ", " << m.item;
    }
  }
}

TEST_F(PlayModesTest, EdgeRule_FromLoopAtTrackOne_DisablesStaysDisabledThenLoopEnables) {
  AddTracks(3);
  Rows().Select(0);
  PlaySelectedTrack();  // Loop: both enabled at track 1
  ASSERT_EQ(TrayItems(), (std::pair{true, true}));
  SelectSequentialMode();
  EXPECT_EQ(TrayItems(), (std::pair{false, true}));
  // Next stays on and previous stays off: leaving Sequential for Random does not bring it back,
  // and only Loop does.
  SelectRandomMode();
  EXPECT_EQ(TrayItems(), (std::pair{false, true}));
  SelectLoopMode();
  EXPECT_EQ(TrayItems(), (std::pair{true, true}));
}

TEST_F(PlayModesTest, SelectionDuringPlayback_LeavesThePlayingTrackAlone) {
  AddTracks(3);
  Rows().Select(1);
  PlaySelectedTrack();
  players_.ClearCalls();
  // Goes through all five modes while track 2 plays; none may open, stop or restart anything, and
  // the play timer keeps its period.
  for (const Mode& m : kModes) m.select();
  EXPECT_TRUE(players_.calls().empty());
  EXPECT_EQ(CurrentTrack, 2);
  EXPECT_EQ(Status(), "t2");
  EXPECT_EQ(Timer(kPlayTimer).Period(), 1000);
  EXPECT_EQ(Player()->peekState(), rt::MediaPlayer::kPlaying);
}

}  // namespace
