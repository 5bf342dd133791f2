// The six hot keys: registration and its failure messages, each key's
// condition, the volume steps at their ends, and the slider's own handler.
#include "player/hotkeys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/play_modes.h"
#include "player/playback.h"
#include "tests/support/player_fixture.h"

namespace {

struct Registered {
  HWND window;
  int id;
  UINT modifiers;
  UINT key;
};
// One entry per attempt in call order, failed attempts included.
std::vector<Registered> g_registered;
// 0 lets every registration succeed, as none of the six keys has that code.
UINT g_failingKey = 0;
// Records registrations without taking any combination from the desktop;
// one key can be made to fail as a combination held by another program does.
BOOL WINAPI RecordRegisterHotKey(HWND window, int id, UINT modifiers, UINT key) {
  // Recorded before the failure check, so a run with one failing key still shows six entries.
  g_registered.push_back({window, id, modifiers, key});
  if (key == g_failingKey) {
    SetLastError(1409);  // ERROR_HOTKEY_ALREADY_REGISTERED
    return FALSE;
  }
  return TRUE;
}

using apptest::CountPopups;
using apptest::g_popups;

class HotkeysTest : public PlayerTest {
 protected:
  // Popups are counted through the FindWindowA hook, so no popup has to appear on the desktop. The
  // hooks go in after the base SetUp and before a test registers anything.
  void SetUp() override {
    PlayerTest::SetUp();
    g_registered.clear();
    g_failingKey = 0;
    g_popups = 0;
    win::api().RegisterHotKey = RecordRegisterHotKey;
    win::api().FindWindowA = CountPopups;
  }
  // A failed ASSERT here leaves this helper but not the test that called it.
  void Register() {
    RegisterHotkeys();
    ASSERT_NE(HotkeyNext, 0);
    ASSERT_NE(HotkeyVolumeDown, 0);
  }
  // Three tracks, row 2 playing.
  void PlayRowTwo() {
    // Rows count from 0 and tracks from 1: row index 1 becomes CurrentTrack 2. The calls and
    // popups caused by starting it are cleared, so a test sees just what its keys do.
    AddTracks(3);
    Rows().Select(1);
    PlaySelectedTrack();
    players_.ClearCalls();
    g_popups = 0;
  }
  int Volume() const { return Slider(kVolumeSlider).Position(); }
  std::string VolumeLabel() const { return Control(kVolumeLabel).Text(); }
};

TEST_F(HotkeysTest, Registration_SixKeysInOrderWithCtrlAltOnTheMainWindow) {
  Register();
  // Virtual-key codes: X, Left, Right, Space, Up and Down. The list of identifiers below follows
  // the same order.
  const UINT keys[] = {88, 37, 39, 32, 38, 40};
  ASSERT_EQ(g_registered.size(), 6u);
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(g_registered[i].key, keys[i]);
    EXPECT_EQ(g_registered[i].modifiers, static_cast<UINT>(MOD_CONTROL | MOD_ALT));
    EXPECT_EQ(g_registered[i].window, rt::Window(MainWindow).Handle());
  }
  const int ids[] = {HotkeyShowName, HotkeyPrevious, HotkeyNext, HotkeyPauseResume, HotkeyVolumeUp,
                     HotkeyVolumeDown};
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(ids[i], g_registered[i].id);
    // Compares with the earlier identifiers, which covers each pair once. Two equal ones would
    // leave OnHotkey unable to tell the keys apart.
    for (std::size_t j = 0; j < i; ++j) EXPECT_NE(ids[i], ids[j]);
  }
  EXPECT_TRUE(rt::test::ShownBoxes().empty());
}

// Registers all six again for each failing key. This also shows that an identifier set to 0 by one
// run gets a value again in the next: HotkeyShowName is 0 after key 88 fails and must not be 0
// when 37 does.
TEST_F(HotkeysTest, FailedRegistration_ShowsItsOwnMessageOnceAndTheOthersRegister) {
  const std::pair<UINT, const char*> cases[] = {
      {88, "显示歌曲名热键注册失败！"}, {37, "上一曲热键注册失败！"},
      {39, "下一曲热键注册失败！"},     {32, "暂停/播放热键注册失败！"},
      {38, "增加音量热键注册失败！"},   {40, "减少音量热键注册失败！"},
  };
  for (auto [key, message] : cases) {
    g_registered.clear();
    g_failingKey = key;
    rt::test::ClearBoxes();
    rt::test::QueueBoxAnswer(IDOK);

    RegisterHotkeys();

    ASSERT_EQ(rt::test::ShownBoxes().size(), 1u) << key;
    const auto& box = rt::test::ShownBoxes()[0];
    EXPECT_EQ(box.text, message);
    EXPECT_EQ(box.style, static_cast<UINT>(MB_OK));
    EXPECT_EQ(box.caption, rt::DefaultBoxCaption()) << "no title of its own";
    EXPECT_EQ(g_registered.size(), 6u) << "the run goes on after " << key;
    const int ids[] = {HotkeyShowName, HotkeyPrevious, HotkeyNext, HotkeyPauseResume, HotkeyVolumeUp,
                       HotkeyVolumeDown};
    for (std::size_t i = 0; i < 6; ++i) {
      // The identifier is 0 exactly for the key that failed; with 38 that is HotkeyVolumeUp alone.
      EXPECT_EQ(ids[i] == 0, g_registered[i].key == key) << key;
    }
  }
}

// The four track keys run first and must leave no trace. The volume then goes 50, 55, 50, 45,
// which shows that its keys need no playing track.
TEST_F(HotkeysTest, BeforeAnythingPlayed_OnlyTheVolumeKeysAct) {
  Register();
  AddTracks(3);
  Slider(kVolumeSlider).SetPosition(50);
  for (int id : {HotkeyPrevious, HotkeyNext, HotkeyPauseResume, HotkeyShowName}) OnHotkey(id, 0);
  EXPECT_TRUE(players_.calls().empty());
  EXPECT_EQ(g_popups, 0);
  EXPECT_EQ(PlaybackHalted, 0);
  EXPECT_EQ(Status(), "未播放...");

  OnHotkey(HotkeyVolumeUp, 0);
  EXPECT_EQ(Volume(), 55);
  OnHotkey(HotkeyVolumeDown, 0);
  OnHotkey(HotkeyVolumeDown, 0);
  EXPECT_EQ(Volume(), 45);
  EXPECT_EQ(VolumeLabel(), "45");
}

// The steps build on each other: track 2 goes to 3 and back to 2, and the same track is then
// paused and resumed. Popups are reset between steps because next and previous cause different
// numbers of them.
TEST_F(HotkeysTest, WhilePlaying_EachKeyDoesItsAction) {
  Register();
  PlayRowTwo();

  OnHotkey(HotkeyNext, 0);
  EXPECT_EQ(CurrentTrack, 3);
  EXPECT_EQ(g_popups, 1) << "the next track shows no popup of its own";

  g_popups = 0;
  OnHotkey(HotkeyPrevious, 0);
  EXPECT_EQ(CurrentTrack, 2);
  EXPECT_EQ(g_popups, 2) << "the previous track slides it in, then the key once more";

  g_popups = 0;
  // Drops the calls made by stepping, so the last check sees the pause and resume alone.
  players_.ClearCalls();
  OnHotkey(HotkeyShowName, 0);
  EXPECT_EQ(g_popups, 1);
  EXPECT_TRUE(players_.calls().empty());

  OnHotkey(HotkeyPauseResume, 0);
  EXPECT_EQ(PlaybackHalted, 1);
  OnHotkey(HotkeyPauseResume, 0);
  EXPECT_EQ(PlaybackHalted, 0);
  EXPECT_EQ(players_.calls(), (std::vector<std::string>{"Pause", "Play(-1)"}));
}

TEST_F(HotkeysTest, PreviousAtTheTop_NoticeAndThePopupOnceWithTheSameTrack) {
  Register();
  AddTracks(3);
  // The fixture starts in Loop mode; the notice at the top is tested in Sequential mode, where the
  // first track is an end of the list.
  SelectSequentialMode();
  Rows().Select(0);
  PlaySelectedTrack();
  players_.ClearCalls();
  g_popups = 0;
  QueueTimeouts(1);

  OnHotkey(HotkeyPrevious, 0);

  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"已到达播放列表顶端"}));
  EXPECT_EQ(g_popups, 1);
  EXPECT_EQ(CurrentTrack, 1);
  EXPECT_TRUE(players_.calls().empty());
}

TEST_F(HotkeysTest, RandomMode_BothSteppingKeysDrawARandomTrack) {
  Register();
  PlayRowTwo();
  SelectRandomMode();
  for (int id : {HotkeyPrevious, HotkeyNext}) {
    players_.ClearCalls();
    g_popups = 0;
    OnHotkey(id, 0);
    ASSERT_EQ(Opened().size(), 1u);
    // The draw may give any track, so the test checks that the one file opened belongs to whatever
    // CurrentTrack now says.
    EXPECT_EQ(Opened()[0], Path(CurrentTrack));
    EXPECT_EQ(g_popups, 1) << "a random track shows no popup of its own";
  }
}

// Pause and stop both leave PlaybackHalted at 1, but a paused track keeps its number, 2, while a
// stop sets it to 0. That is why the name and Space keys still work after a pause and no track key
// does after a stop.
TEST_F(HotkeysTest, PausedOrStopped_SteppingKeysWait) {
  Register();
  PlayRowTwo();
  TogglePause();
  players_.ClearCalls();
  OnHotkey(HotkeyPrevious, 0);
  OnHotkey(HotkeyNext, 0);
  EXPECT_TRUE(players_.calls().empty());
  EXPECT_EQ(CurrentTrack, 2);
  EXPECT_EQ(g_popups, 0);
  OnHotkey(HotkeyShowName, 0);
  EXPECT_EQ(g_popups, 1) << "the name is shown while paused";
  OnHotkey(HotkeyPauseResume, 0);
  EXPECT_EQ(PlaybackHalted, 0) << "Space resumes";

  StopPlayback();
  players_.ClearCalls();
  g_popups = 0;
  for (int id : {HotkeyPrevious, HotkeyNext, HotkeyPauseResume, HotkeyShowName}) OnHotkey(id, 0);
  EXPECT_TRUE(players_.calls().empty());
  EXPECT_EQ(g_popups, 0);
  EXPECT_EQ(CurrentTrack, 0);
  EXPECT_EQ(PlaybackHalted, 1);
}

TEST_F(HotkeysTest, AfterAddingAFolder_SteppingKeysWaitUntilATrackStarts) {
  Register();
  PlayRowTwo();
  // The track has just ended; a folder added before the timer's tick halts.
  ASSERT_TRUE(Player()->Finish());
  // Set by hand in place of adding a folder; the next key must then do nothing, although
  // CurrentTrack still names track 2.
  PlaybackHalted = 1;
  OnHotkey(HotkeyNext, 0);
  EXPECT_EQ(CurrentTrack, 2);
  // Starts from track 1, so the 2 at the end can only come from a step that worked.
  Rows().Select(0);
  PlaySelectedTrack();
  OnHotkey(HotkeyNext, 0);
  EXPECT_EQ(CurrentTrack, 2);
}

struct VolumeCase {
  int start;
  bool up;
  int expected;
};

// A step is taken whole or not at all: 95 goes up to 100, but 96 stays 96 and is not cut to 100,
// and 4 stays 4 on the way down.
TEST_F(HotkeysTest, VolumeKeys_StepByFiveWithinTheirBounds) {
  Register();
  const VolumeCase cases[] = {
      {95, true, 100}, {96, true, 96}, {100, true, 100}, {0, true, 5},
      {5, false, 0},   {4, false, 4},  {0, false, 0},    {97, false, 92},
  };
  PlayRowTwo();
  // No case ends at 33, so a key that stored its volume would change this value.
  apptest::StoreSetting("voice", "33");
  for (const VolumeCase& c : cases) {
    Slider(kVolumeSlider).SetPosition(c.start);
    // A marker: still there after a refused step, it shows that the label was not written at all.
    Control(kVolumeLabel).SetText("-");
    players_.ClearCalls();

    OnHotkey(c.up ? HotkeyVolumeUp : HotkeyVolumeDown, 0);

    EXPECT_EQ(Volume(), c.expected) << c.start << (c.up ? " up" : " down");
    if (c.expected == c.start) {
      EXPECT_EQ(VolumeLabel(), "-") << c.start;
      EXPECT_TRUE(players_.calls().empty()) << c.start;
    } else {
      EXPECT_EQ(VolumeLabel(), std::to_string(c.expected));
      // One call with the same value for left and right.
      EXPECT_EQ(players_.calls(), (std::vector<std::string>{"SetVolume(" + std::to_string(c.expected) +
                                                            "," + std::to_string(c.expected) + ")"}));
      EXPECT_EQ(Player()->leftVolume(), c.expected);
    }
  }
  EXPECT_EQ(apptest::Setting("voice"), "33") << "the keys never store the volume";
}

// The volume goes 95, 90, 85, 80, while the setting keeps the 100 stored by the slider's handler.
TEST_F(HotkeysTest, FourDownsFrom100_Give80AndLeaveTheStoredVolume) {
  Register();
  Slider(kVolumeSlider).SetPosition(100);
  OnVolumeSliderChanged();  // the user set 100 on the slider
  for (int i = 0; i < 4; ++i) OnHotkey(HotkeyVolumeDown, 0);
  EXPECT_EQ(Volume(), 80);
  EXPECT_EQ(VolumeLabel(), "80");
  EXPECT_EQ(apptest::Setting("voice"), "100");
}

TEST_F(HotkeysTest, UnknownOrFailedIdentifier_DoesNothing) {
  // The failed key's identifier is 0, the same as the 0 passed to OnHotkey below, which must not
  // be taken for volume up.
  g_failingKey = 38;  // volume up stays 0
  rt::test::QueueBoxAnswer(IDOK);
  RegisterHotkeys();
  ASSERT_EQ(HotkeyVolumeUp, 0);
  // In the middle of the range, so a wrongly matched key could move it either way.
  Slider(kVolumeSlider).SetPosition(50);
  OnHotkey(0, 0);
  OnHotkey(12345, 0);
  EXPECT_EQ(Volume(), 50);
  EXPECT_TRUE(players_.calls().empty());
}

TEST_F(HotkeysTest, SliderChanged_SetsVolumeLabelAndStoresVoice) {
  AddTracks(1);
  Rows().Select(0);
  PlaySelectedTrack();
  // Cleared before the slider is moved, so the single SetVolume expected below also shows that
  // SetPosition does not set the volume itself.
  players_.ClearCalls();
  Slider(kVolumeSlider).SetPosition(37);

  OnVolumeSliderChanged();

  EXPECT_EQ(players_.calls(), (std::vector<std::string>{"SetVolume(37,37)"}));
  EXPECT_EQ(Player()->leftVolume(), 37);
  EXPECT_EQ(VolumeLabel(), "37");
  EXPECT_EQ(apptest::Setting("voice"), "37");
}

}  // namespace
