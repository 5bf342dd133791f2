// The four playing operations on the real main window: which controls each
// one changes on which path, and which it leaves alone.
#include "player/playback.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "player/play_modes.h"
#include "tests/support/player_fixture.h"

namespace {

// Every control and global the playing operations may touch.
struct Look {
  // Track numbers count from 1 while `selected` counts rows from 0, so the second track shows as
  // currentTrack 2 and selected 1. A stop sets it to 0, meaning no track is current.
  int currentTrack;
  int selected;
  std::string status;
  int timer;
  int halted;
  bool pauseEnabled;
  std::string pauseCaption;
  bool stopEnabled;
  bool listStopEnabled;
  bool trayPause;
  bool trayPrevious;
  bool trayNext;
  // The defaulted comparison covers each member, so a test that copies a Look, edits a few fields
  // and compares also proves that the other fields did not change.
  bool operator==(const Look&) const = default;
};

// gtest finds this operator through the namespace of Look and prints both sides of a failed
// EXPECT_EQ with it; without it a mismatch would show as raw bytes.
std::ostream& operator<<(std::ostream& os, const Look& l) {
  return os << "{track " << l.currentTrack << ", selected " << l.selected << ", status '" << l.status
            << "', timer " << l.timer << ", halted " << l.halted << ", pause " << l.pauseEnabled << " '"
            << l.pauseCaption << "', stop " << l.stopEnabled << "/" << l.listStopEnabled << ", tray pause "
            << l.trayPause << " prev " << l.trayPrevious << " next " << l.trayNext << "}";
}

using apptest::CountPopups;
using apptest::g_popups;

class PlaybackTest : public PlayerTest {
 protected:
  // g_popups is a global that outlives a test, so it is zeroed here for each one. CountPopups
  // takes the place of FindWindowA, and the tests read g_popups as the number of popups slid.
  void SetUp() override {
    PlayerTest::SetUp();
    g_popups = 0;
    win::api().FindWindowA = CountPopups;
  }
  // The values are matched to the fields of Look by position. Two neighbouring bools in the wrong
  // order would still compile, so a new field must go into the same place in both lists.
  Look Now() const {
    return {CurrentTrack,
            Rows().Selected(),
            Status(),
            Timer(kPlayTimer).Period(),
            PlaybackHalted,
            Control(kPauseButton).Enabled(),
            Control(kPauseButton).Text(),
            Control(kStopButton).Enabled(),
            MenuItem(kListMenuStopItem).Enabled(),
            MenuItem(kTrayPauseItem).Enabled(),
            MenuItem(kTrayPreviousItem).Enabled(),
            MenuItem(kTrayNextItem).Enabled()};
  }
  // `l` with the columns that every started track sets.
  static Look Started(Look l) {
    // The current track, the selection, the status and the two tray steps are left as they were,
    // because they depend on which operation started the track. Each test sets those itself.
    l.timer = 1000;
    l.halted = 0;
    l.pauseEnabled = true;
    l.pauseCaption = "暂停";
    l.stopEnabled = l.listStopEnabled = true;
    l.trayPause = true;
    return l;
  }
  // The shown status everywhere it goes.
  void ExpectShown(const std::string& name) const {
    EXPECT_EQ(Status(), name);
    EXPECT_EQ(TrayStatus(), name);
    EXPECT_EQ(TrayTip(), "Sonavel\r\n" + name);
  }
  // Turns track numbers into the list that Opened() is compared with, in order: {2, 3} means that
  // path 2 was opened first and path 3 after it.
  static std::vector<std::string> Paths(const std::vector<int>& ks) {
    std::vector<std::string> paths;
    for (int k : ks) paths.push_back(Path(k));
    return paths;
  }
  // One "歌曲格式错误" notice, as every failed step shows it.
  static void ExpectFormatError(const rt::test::ShownBox& box) {
    EXPECT_EQ(box.text, "歌曲格式错误");
    EXPECT_EQ(box.caption, "格式错误");
    EXPECT_EQ(box.style, 0u);
    EXPECT_EQ(box.timeoutMs, 500u);
  }
};

// --- PlaySelectedTrack ---

TEST_F(PlaybackTest, PlaySelectedTrack_Success_SetsEveryControlOfItsColumn) {
  AddTracks(3);
  Slider(kVolumeSlider).SetPosition(40);
  Rows().Select(1);
  // The halted flag, the caption and the three tray items begin with the opposite of what is
  // expected below, so a start that forgets one of them fails the comparison.
  PlaybackHalted = 1;
  Control(kPauseButton).SetText("继续");
  MenuItem(kTrayPauseItem).SetEnabled(false);
  MenuItem(kTrayPreviousItem).SetEnabled(false);
  MenuItem(kTrayNextItem).SetEnabled(false);
  players_.ClearCalls();

  PlaySelectedTrack();

  // Row 1 of three has a neighbour on both sides, which is why both tray steps are expected to be
  // enabled.
  EXPECT_EQ(Now(), (Look{2, 1, "t2", 1000, 0, true, "暂停", true, true, true, true, true}));
  ExpectShown("t2");
  // The order matters as well as the content: the volume is set from the slider between opening
  // and playing, so the track does not begin at another volume. The slider's 40 is passed for both
  // arguments.
  EXPECT_EQ(players_.calls(),
            (std::vector<std::string>{"Open(" + Path(2) + ")", "SetVolume(40,40)", "Play(-1)"}));
  EXPECT_TRUE(rt::test::ShownBoxes().empty());
}

TEST_F(PlaybackTest, PlaySelectedTrack_NameOfAnyLength_IsShownWithoutHarm) {
  std::string han;  // 35,000 double-byte characters
  while (han.size() < 70000) han += "\xC7\xAC";
  // The lengths sit just below, at and just above 65536, where a length kept in 16 bits would wrap
  // to 0 or 1, and then well past it. The last name has the same 70000 bytes in double-byte
  // characters.
  const std::string names[] = {std::string(65535, 'a'), std::string(65536, 'b'),
                               std::string(65537, 'c'), std::string(70000, 'd'), han};
  // The rows share one playable path, since this test is about the names alone.
  for (const std::string& name : names) AddTrack(name, Path(1));
  for (int row = 0; row < static_cast<int>(std::size(names)); ++row) {
    const std::string& name = names[row];
    Rows().Select(row);
    PlaySelectedTrack();
    EXPECT_EQ(CurrentTrack, row + 1);
    EXPECT_EQ(Status(), name) << name.size() << " bytes";
    EXPECT_EQ(TrayStatus(), name) << name.size() << " bytes";
    // The tip keeps whole characters within its 128 bytes.
    std::string tip = "Sonavel\r\n" + name;
    // One of the 128 bytes is for the closing null. The prefix takes 9 of the other 127, which
    // leaves 118 for the name: 118 single letters, or 59 double-byte characters.
    EXPECT_EQ(TrayTip(), tip.substr(0, rt::WholeCharactersWithin(tip, 127))) << name.size() << " bytes";
  }
  // A short name afterwards shows as ever.
  AddTracks(1);
  // Five long names fill rows 0 to 4, so the count of names is also the index of the short one
  // added after them.
  Rows().Select(static_cast<int>(std::size(names)));
  PlaySelectedTrack();
  ExpectShown("t1");
}

struct EndCase {
  const char* what;
  int tracks;
  int selected;
  bool loop;
  bool previousAfter;
  bool nextAfter;
};

// The tray items are not reset between cases, so each case starts from what the one before left.
// The middle row must find the previous step enabled again after the first row disabled it, and
// "only row, Loop" must find both enabled after "only row" disabled both.
TEST_F(PlaybackTest, PlaySelectedTrack_AtTheEndsWithoutLoop_DisablesTheTrayStep) {
  const EndCase cases[] = {
      {"first row", 3, 0, false, false, true},   {"middle row", 3, 1, false, true, true},
      {"last row", 3, 2, false, true, false},    {"only row", 1, 0, false, false, false},
      {"only row, Loop", 1, 0, true, true, true}, {"last row, Loop", 3, 2, true, true, true},
  };
  for (const EndCase& c : cases) {
    // Rows and paths are parallel lists matched by position, so both are emptied before tracks are
    // added. A path left over would shift the later ones against their rows.
    Rows().DeleteAll();
    TrackPaths->Clear();
    AddTracks(c.tracks);
    if (c.loop) SelectLoopMode(); else SelectSequentialMode();
    Rows().Select(c.selected);
    PlaySelectedTrack();
    EXPECT_EQ(CurrentTrack, c.selected + 1) << c.what;
    EXPECT_EQ(MenuItem(kTrayPreviousItem).Enabled(), c.previousAfter) << c.what;
    EXPECT_EQ(MenuItem(kTrayNextItem).Enabled(), c.nextAfter) << c.what;
  }
}

TEST_F(PlaybackTest, PlaySelectedTrack_NoSelectionOrNoRows_DoesNothing) {
  PlaySelectedTrack();  // empty list
  AddTracks(2);
  PlaySelectedTrack();  // rows, none selected
  EXPECT_EQ(CurrentTrack, 0);
  EXPECT_TRUE(players_.calls().empty());
  EXPECT_EQ(Status(), "未播放...");
  EXPECT_EQ(Timer(kPlayTimer).Period(), 0);
}

TEST_F(PlaybackTest, PlaySelectedTrack_SelectedFails_NextPlaysStartedWithoutMessage) {
  AddTracks(3);
  FailTrack(1);
  PlaybackHalted = 1;
  Rows().Select(0);
  const Look before = Now();

  PlaySelectedTrack();

  // The failure of the selected row itself is silent. A notice belongs to the rows tried after it,
  // and here the first of those plays.
  EXPECT_TRUE(rt::test::ShownBoxes().empty());
  Look expected = Started(before);
  expected.currentTrack = 2;
  expected.selected = 1;
  expected.status = "t2";
  EXPECT_EQ(Now(), expected) << "the next row starts as the selected one would have";
  EXPECT_EQ(Opened(), Paths({1, 2}));
}

TEST_F(PlaybackTest, PlaySelectedTrack_LastRowFailsWithoutLoop_NothingPlaysAndNextIsDisabled) {
  AddTracks(3);
  SelectSequentialMode();
  FailTrack(3);
  Rows().Select(2);
  const Look before = Now();

  PlaySelectedTrack();

  EXPECT_TRUE(rt::test::ShownBoxes().empty());
  Look expected = before;
  // The failed row still becomes the current track and the tray step is still set for it, but the
  // status, timer and buttons keep their old values because nothing started.
  expected.currentTrack = 3;
  expected.trayNext = false;
  EXPECT_EQ(Now(), expected);
  EXPECT_EQ(Opened(), Paths({3}));
  EXPECT_NE(Player()->peekState(), rt::MediaPlayer::kPlaying);
}

// --- PlayNextTrack ---

TEST_F(PlaybackTest, PlayNextTrack_Step_SelectsShowsAndStartsTheRow) {
  AddTracks(3);
  // The current track is set by hand, with no playback before it, so the started columns in the
  // result can come only from the step itself.
  CurrentTrack = 1;
  MenuItem(kTrayPreviousItem).SetEnabled(false);
  const Look before = Now();

  PlayNextTrack();

  Look expected = Started(before);
  expected.currentTrack = 2;
  expected.selected = 1;
  expected.status = "t2";
  expected.trayPrevious = true;
  EXPECT_EQ(Now(), expected);
  ExpectShown("t2");
  EXPECT_EQ(Opened(), Paths({2}));
}

TEST_F(PlaybackTest, PlayNextTrack_ReachingTheLastRowWithoutLoop_DisablesNextBeforePlaying) {
  AddTracks(3);
  SelectSequentialMode();
  CurrentTrack = 2;
  FailTrack(3);  // disabled although the file then fails
  QueueTimeouts(1);

  PlayNextTrack();

  EXPECT_FALSE(MenuItem(kTrayNextItem).Enabled());
  EXPECT_EQ(CurrentTrack, 3);
  // This must be an ASSERT: with no box shown, the test has to end before the next line reads
  // element 0.
  ASSERT_EQ(rt::test::ShownBoxes().size(), 1u);
  ExpectFormatError(rt::test::ShownBoxes()[0]);
}

TEST_F(PlaybackTest, PlayNextTrack_AtTheLastRow_NothingWithoutLoopAndRowOneWithLoop) {
  AddTracks(3);
  SelectSequentialMode();
  CurrentTrack = 3;
  Rows().Select(2);
  const Look before = Now();
  PlayNextTrack();
  // Comparing the whole Look shows that a step with nowhere to go leaves even the tray items and
  // the selection alone.
  EXPECT_EQ(Now(), before);
  EXPECT_TRUE(players_.calls().empty());

  SelectLoopMode();
  MenuItem(kTrayPreviousItem).SetEnabled(false);
  PlayNextTrack();
  EXPECT_EQ(CurrentTrack, 1);
  EXPECT_EQ(Rows().Selected(), 0);
  ExpectShown("t1");
  EXPECT_EQ(Opened(), Paths({1}));
  EXPECT_FALSE(MenuItem(kTrayPreviousItem).Enabled()) << "the wrap does not enable it";
}

TEST_F(PlaybackTest, PlayNextTrack_AfterAStop_PlaysRowOneWithThePlayingControls) {
  AddTracks(2);
  Rows().Select(1);
  PlaySelectedTrack();
  // The stop sets the current track to 0 but leaves row 1 selected. The next step counts from the
  // current track, 0 + 1, so track 1 plays and not the one after the selection.
  StopPlayback();
  const Look stopped = Now();

  PlayNextTrack();

  Look expected = Started(stopped);
  expected.currentTrack = 1;
  expected.selected = 0;
  expected.status = "t1";
  EXPECT_EQ(Now(), expected);
}

TEST_F(PlaybackTest, PlayNextTrack_FailedFile_OneNoticeThenTheRowAfterIt) {
  AddTracks(3);
  CurrentTrack = 1;
  FailTrack(2);
  QueueTimeouts(1);

  PlayNextTrack();

  ASSERT_EQ(rt::test::ShownBoxes().size(), 1u);
  ExpectFormatError(rt::test::ShownBoxes()[0]);
  EXPECT_EQ(Opened(), Paths({2, 3}));
  EXPECT_EQ(CurrentTrack, 3);
  EXPECT_EQ(Rows().Selected(), 2);
  ExpectShown("t3");
}

// No file plays: the attempts end after one per path, with one notice for
// the step; the last row tried stays current and the status keeps its text.
struct NoneCase {
  const char* what;
  bool loop;
  int start;
  // Track numbers in the order they must be opened. The test reads exactly three entries, so each
  // case has to list three.
  std::vector<int> tried;
  int endTrack;
};

TEST_F(PlaybackTest, PlayNextTrack_NoFilePlays_GivesUpAfterOneAttemptPerPath) {
  // From row 1 with Loop the step tries 2 and 3, wraps and tries 1: three attempts for three
  // paths, ending on the row it started from. After a stop it starts from 0, so it tries 1, 2 and
  // 3 and ends on 3 in both modes.
  const NoneCase cases[] = {
      {"Loop, from row 1", true, 1, {2, 3, 1}, 1},
      {"Loop, from row 3", true, 3, {1, 2, 3}, 3},
      {"Loop, after a stop", true, 0, {1, 2, 3}, 3},
      {"Sequential, after a stop", false, 0, {1, 2, 3}, 3},
  };
  AddTracks(3);
  players_.SetDefaultPlayResult(0);
  for (const NoneCase& c : cases) {
    if (c.loop) SelectLoopMode(); else SelectSequentialMode();
    rt::test::ClearBoxes();
    players_.ClearCalls();
    QueueTimeouts(1);
    CurrentTrack = c.start;

    PlayNextTrack();

    EXPECT_EQ(Opened(), Paths({c.tried[0], c.tried[1], c.tried[2]})) << c.what;
    EXPECT_EQ(rt::test::ShownBoxes().size(), 1u) << c.what;
    // A loop instead of an index, because the size check above does not end the test and the list
    // could be empty.
    for (const auto& box : rt::test::ShownBoxes()) ExpectFormatError(box);
    EXPECT_EQ(CurrentTrack, c.endTrack) << c.what;
    EXPECT_EQ(Status(), "未播放...") << c.what;
  }
}

TEST_F(PlaybackTest, PlayNextTrack_IndexPastThePaths_CountsAsTheLastRow) {
  // An uneven list file: five rows, three paths, row 5 current.
  AddTracks(3);
  // Adds a row with a name in column 1 but no entry in TrackPaths, which makes the two lists
  // differ in length.
  Rows().SetCell(Rows().AddRow(), 1, "t4");
  Rows().SetCell(Rows().AddRow(), 1, "t5");
  CurrentTrack = 5;
  SelectSequentialMode();
  PlayNextTrack();
  // Track 5 is already past the three paths, so the sequential step stops there and opens nothing;
  // with Loop the same position wraps to track 1.
  EXPECT_EQ(CurrentTrack, 5);
  EXPECT_TRUE(players_.calls().empty());

  SelectLoopMode();
  PlayNextTrack();
  EXPECT_EQ(CurrentTrack, 1);
  EXPECT_EQ(Opened(), Paths({1}));
}

TEST_F(PlaybackTest, PlayNextTrack_EmptyPlaylist_ReturnsAtOnceInEveryMode) {
  for (auto select : {SelectSinglePlayMode, SelectSingleLoopMode, SelectSequentialMode,
                      SelectLoopMode, SelectRandomMode}) {
    select();
    // Zero is also the state after a stop, from which a filled playlist would start at row 1. Here
    // both operations must return before opening anything.
    CurrentTrack = 0;
    PlayNextTrack();
    PlayRandomTrack();
    EXPECT_EQ(CurrentTrack, 0);
  }
  EXPECT_TRUE(players_.calls().empty());
  EXPECT_TRUE(rt::test::ShownBoxes().empty());
}

// --- PlayPreviousTrack ---

TEST_F(PlaybackTest, PlayPreviousTrack_Step_SelectsShowsSlidesThePopupAndEnablesNext) {
  AddTracks(3);
  CurrentTrack = 3;
  MenuItem(kTrayNextItem).SetEnabled(false);
  const Look before = Now();

  PlayPreviousTrack();

  Look expected = Started(before);
  expected.currentTrack = 2;
  expected.selected = 1;
  expected.status = "t2";
  expected.trayNext = true;
  EXPECT_EQ(Now(), expected);
  ExpectShown("t2");
  // The popup slides once for a step that starts a track. The tests where no track starts expect a
  // count of 0.
  EXPECT_EQ(g_popups, 1);
  EXPECT_EQ(Opened(), Paths({2}));
}

TEST_F(PlaybackTest, PlayPreviousTrack_AtRowOne_NoticeWithoutLoopAndTheLastRowWithLoop) {
  AddTracks(3);
  SelectSequentialMode();
  CurrentTrack = 1;
  // Enabled beforehand so that disabling it is visible. Apart from the notice, that is the one
  // change expected at the top without Loop.
  MenuItem(kTrayPreviousItem).SetEnabled(true);
  QueueTimeouts(1);
  Look expected = Now();
  expected.trayPrevious = false;

  PlayPreviousTrack();

  EXPECT_EQ(Now(), expected);
  ASSERT_EQ(rt::test::ShownBoxes().size(), 1u);
  const auto& box = rt::test::ShownBoxes()[0];
  EXPECT_EQ(box.text, "已到达播放列表顶端");
  EXPECT_EQ(box.caption, "信息：");
  EXPECT_EQ(box.style, 0u);
  EXPECT_EQ(box.timeoutMs, 500u);
  EXPECT_TRUE(players_.calls().empty());
  EXPECT_EQ(g_popups, 0);

  SelectLoopMode();
  PlayPreviousTrack();
  EXPECT_EQ(CurrentTrack, 3);
  EXPECT_EQ(Rows().Selected(), 2);
  ExpectShown("t3");
  EXPECT_EQ(g_popups, 1);
}

TEST_F(PlaybackTest, PlayPreviousTrack_AfterAStop_DoesNothing) {
  AddTracks(3);
  // Unlike the next step, which goes from 0 to row 1, the previous step has nothing to go to from
  // 0. It also shows no notice, since this is not the top of the list.
  CurrentTrack = 0;
  const Look before = Now();
  PlayPreviousTrack();
  EXPECT_EQ(Now(), before);
  EXPECT_TRUE(players_.calls().empty());
  EXPECT_TRUE(rt::test::ShownBoxes().empty());
  EXPECT_EQ(g_popups, 0);
}

TEST_F(PlaybackTest, PlayPreviousTrack_FailedFiles_OneNoticeThenTheRowBefore) {
  AddTracks(4);
  CurrentTrack = 4;
  FailTrack(3);
  FailTrack(2);
  QueueTimeouts(1);

  PlayPreviousTrack();

  EXPECT_EQ(Opened(), Paths({3, 2, 1}));
  ASSERT_EQ(rt::test::ShownBoxes().size(), 1u);
  for (const auto& box : rt::test::ShownBoxes()) ExpectFormatError(box);
  EXPECT_EQ(CurrentTrack, 1);
  EXPECT_EQ(Rows().Selected(), 0);
  // Three rows were tried but the popup slid once, for the row that played and not for the two
  // that failed.
  EXPECT_EQ(g_popups, 1);
}

TEST_F(PlaybackTest, PlayPreviousTrack_NoFilePlaysWithLoop_GivesUpAfterOneAttemptPerPath) {
  AddTracks(3);
  players_.SetDefaultPlayResult(0);
  CurrentTrack = 2;
  QueueTimeouts(1);

  PlayPreviousTrack();

  // From row 2 the step tries 1, wraps to 3 and comes back to 2, which uses up one attempt for
  // each of the three paths.
  EXPECT_EQ(Opened(), Paths({1, 3, 2}));
  EXPECT_EQ(rt::test::ShownBoxes().size(), 1u);
  EXPECT_EQ(CurrentTrack, 2);
  EXPECT_EQ(Status(), "未播放...");
  EXPECT_EQ(g_popups, 0);
}

TEST_F(PlaybackTest, PlayPreviousTrack_IndexPastThePaths_StepsOntoTheLastPath) {
  AddTracks(3);
  Rows().SetCell(Rows().AddRow(), 1, "t4");
  Rows().SetCell(Rows().AddRow(), 1, "t5");
  CurrentTrack = 5;
  PlayPreviousTrack();
  // The step goes from 5 straight to 3, the last path, and not to 4, a row that has no file to
  // open.
  EXPECT_EQ(Opened(), Paths({3}));
  EXPECT_EQ(CurrentTrack, 3);
}

// --- PlayRandomTrack ---

TEST_F(PlaybackTest, PlayRandomTrack_Success_StartsAndShowsTheDrawnTrackOnly) {
  AddTracks(5);
  // Whichever row is drawn, the one track opened is the one that becomes
  // the current track and is shown; nothing else changes.
  for (int draw = 0; draw < 20; ++draw) {
    // The stop disables the pause and stop controls, so each draw has to set them again. It also
    // zeroes the current track, which is why that is assigned after it.
    StopPlayback();
    CurrentTrack = 1;
    Rows().Select(0);
    players_.ClearCalls();
    const Look before = Now();

    PlayRandomTrack();

    ASSERT_EQ(Opened().size(), 1u) << "a playable first draw is the only one";
    // Looks up which track was opened. If no path matches, `drawn` ends at 6 and the assertion
    // below reports it.
    int drawn = 1;
    while (drawn <= 5 && Path(drawn) != Opened()[0]) ++drawn;
    ASSERT_LE(drawn, 5) << "opened a path of no row: " << Opened()[0];
    Look expected = Started(before);
    expected.currentTrack = drawn;
    expected.status = Name(drawn);
    EXPECT_EQ(Now(), expected) << "the selection and the tray steps stay";
    ExpectShown(Name(drawn));
  }
}

TEST_F(PlaybackTest, PlayRandomTrack_NoFilePlays_GivesUpAfterDrawingEachRowOnce) {
  AddTracks(4);
  players_.SetDefaultPlayResult(0);
  CurrentTrack = 2;
  PlayRandomTrack();
  std::vector<std::string> opened = Opened();
  // The order of the draws is random, so the paths are sorted first. Four distinct paths also
  // prove that no row was drawn twice.
  std::sort(opened.begin(), opened.end());
  EXPECT_EQ(opened, Paths({1, 2, 3, 4}));
  // A random step that finds nothing playable keeps the old current track, while a next or
  // previous step ends on the last row it tried.
  EXPECT_EQ(CurrentTrack, 2);
  EXPECT_EQ(Status(), "未播放...");
  EXPECT_TRUE(rt::test::ShownBoxes().empty());
}

TEST_F(PlaybackTest, PlayRandomTrack_DrawsEveryRowIncludingTheCurrentOne) {
  AddTracks(3);
  bool seen[4] = {};
  CurrentTrack = 2;
  // If the draws are even, the chance that 200 of them miss one of three rows is below 1 in 10^34,
  // so a failure here points to a row that is left out.
  for (int i = 0; i < 200; ++i) {
    PlayRandomTrack();
    // The range is checked before the value is used as an index. `seen` has four slots because
    // tracks count from 1 and slot 0 stays unused.
    ASSERT_GE(CurrentTrack, 1);
    ASSERT_LE(CurrentTrack, 3);
    seen[CurrentTrack] = true;
  }
  EXPECT_TRUE(seen[1] && seen[2] && seen[3]);
}

}  // namespace
