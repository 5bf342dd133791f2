// The scripted player keeps the MCI player's promises, and the factory seam
// hands it to whoever makes a media-player control.
#include <memory>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "runtime/media_player.h"
#include "tests/support/case_name.h"
#include "tests/support/fixture_path.h"
#include "tests/support/scripted_player.h"

namespace {

using rt::MediaPlayer;
using test::CaseName;
using test::ScriptedPlayer;
using test::ScriptedPlayerFactory;
using testing::ElementsAre;

// A result set for a path wins over the default, whichever was set last. A path without an entry
// gets the default, which starts as 1.
TEST(ScriptedPlayer, Play_ResultPerPathElseDefault) {
  ScriptedPlayer player;
  player.SetPlayResult("C:\\bad.mp3", 0);
  player.SetPlayResult("C:\\odd.mp3", 7);

  player.Open("C:\\bad.mp3");
  // The scripted 0 is a failed start: the file stays open but stopped, so the state is kStopped
  // and not kClosed.
  EXPECT_EQ(player.Play(-1), 0);
  EXPECT_EQ(player.State(), MediaPlayer::kStopped);
  player.Open("C:\\odd.mp3");
  // The scripted number comes back unchanged, and a result other than 1 must not count as playing.
  EXPECT_EQ(player.Play(-1), 7);
  EXPECT_NE(player.State(), MediaPlayer::kPlaying);
  player.Open("C:\\good.mp3");
  EXPECT_EQ(player.Play(-1), 1);
  EXPECT_EQ(player.State(), MediaPlayer::kPlaying);

  // The new default reaches good.mp3, which has no entry. The second entry for bad.mp3 replaces
  // its earlier 0, so that path plays although the default now fails.
  player.SetDefaultPlayResult(0);
  player.Open("C:\\good.mp3");
  EXPECT_EQ(player.Play(-1), 0);
  player.SetPlayResult("C:\\bad.mp3", 1);
  player.Open("C:\\bad.mp3");
  EXPECT_EQ(player.Play(-1), 1);
}

// State() is left out of the call list and only counted, so a test can compare the list exactly
// however often the code under test polls. Here the two polls between Play and Stop leave no trace
// in the list but give stateQueries() 2.
TEST(ScriptedPlayer, Calls_AreRecordedInOrder) {
  ScriptedPlayer player;
  player.Open("D:\\歌.mp3");
  player.SetVolume(40, 41);
  player.Play(-1);
  player.Pause();
  player.Play(-1);
  player.State();
  player.State();
  player.Stop();
  player.Close();
  EXPECT_THAT(player.calls(), ElementsAre("Open(D:\\歌.mp3)", "SetVolume(40,41)", "Play(-1)", "Pause",
                                          "Play(-1)", "Stop", "Close"));
  EXPECT_EQ(player.stateQueries(), 2);
  EXPECT_EQ(player.leftVolume(), 40);
  EXPECT_EQ(player.rightVolume(), 41);
}

// Finish() plays the part of the file reaching its end. It returns true and moves the state to
// kFinished only from kPlaying; in the other states tried here it returns false, and the paused
// player stays paused.
TEST(ScriptedPlayer, Finish_OnlyWhilePlaying) {
  ScriptedPlayer player;
  EXPECT_FALSE(player.Finish());  // nothing open
  player.Open("C:\\a.mp3");
  EXPECT_FALSE(player.Finish());  // open, not started
  player.Play(-1);
  player.Pause();
  EXPECT_FALSE(player.Finish());
  EXPECT_EQ(player.State(), MediaPlayer::kPaused);
  player.Play(-1);
  EXPECT_TRUE(player.Finish());
  EXPECT_EQ(player.State(), MediaPlayer::kFinished);
  // Pause and volume leave the end standing, as with MCI.
  player.Pause();
  player.SetVolume(10, 10);
  EXPECT_EQ(player.State(), MediaPlayer::kFinished);
}

struct ClearCase {
  const char* name;
  // A plain function pointer is enough, because the lambdas in the table capture nothing.
  void (*act)(ScriptedPlayer&);
  int stateAfter;
};

class ScriptedPlayerAfterEnd : public testing::TestWithParam<ClearCase> {};

TEST_P(ScriptedPlayerAfterEnd, Call_ClearsFinished) {
  ScriptedPlayer player;
  player.Open("C:\\a.mp3");
  player.Play(-1);
  // The end must really be reached first. Without this check, the Stop and Close cases could pass
  // with a player that had never finished.
  ASSERT_TRUE(player.Finish());
  GetParam().act(player);
  EXPECT_EQ(player.State(), GetParam().stateAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Calls, ScriptedPlayerAfterEnd,
    testing::Values(ClearCase{"Open", [](ScriptedPlayer& p) { p.Open("C:\\b.mp3"); }, MediaPlayer::kStopped},
                    ClearCase{"Play", [](ScriptedPlayer& p) { p.Play(-1); }, MediaPlayer::kPlaying},
                    ClearCase{"Stop", [](ScriptedPlayer& p) { p.Stop(); }, MediaPlayer::kStopped},
                    ClearCase{"Close", [](ScriptedPlayer& p) { p.Close(); }, MediaPlayer::kClosed}),
    CaseName());

// Pause and Stop on a closed player must not move it to another state. Opening an empty path
// counts as opening nothing: Play gives 0 and the state stays kClosed.
TEST(ScriptedPlayer, NothingOpen_PlayFailsAndNothingChanges) {
  ScriptedPlayer player;
  player.Pause();
  player.Stop();
  EXPECT_EQ(player.Play(-1), 0);
  EXPECT_EQ(player.State(), MediaPlayer::kClosed);
  player.Open("");
  EXPECT_EQ(player.Play(-1), 0);
  EXPECT_EQ(player.State(), MediaPlayer::kClosed);
  EXPECT_EQ(player.openPath(), "");
}

// Constructing the factory is what installs it, so it must exist before MakeMediaPlayer is called.
// Its script applies to the players it makes, and their calls land in one shared list in the order
// they happen.
TEST(MediaPlayerFactory, Installed_MakesScriptedPlayersSharingItsScript) {
  ScriptedPlayerFactory factory;
  factory.SetPlayResult("C:\\bad.mp3", 0);
  auto first = rt::MakeMediaPlayer();
  auto* scripted = dynamic_cast<ScriptedPlayer*>(first.get());
  ASSERT_NE(scripted, nullptr);
  EXPECT_EQ(factory.last(), scripted);

  first->Open("C:\\bad.mp3");
  EXPECT_EQ(first->Play(-1), 0);
  auto second = rt::MakeMediaPlayer();
  second->Open("C:\\good.mp3");
  EXPECT_EQ(second->Play(-1), 1);
  EXPECT_EQ(factory.made(), 2);
  EXPECT_THAT(factory.calls(), ElementsAre("Open(C:\\bad.mp3)", "Play(-1)", "Open(C:\\good.mp3)", "Play(-1)"));

  // Destroying the newest player clears last(), so the factory does not hand out a dangling
  // pointer. It does not fall back to the first player, which is still alive here.
  second.reset();
  EXPECT_EQ(factory.last(), nullptr);
}

TEST(MediaPlayerFactory, NoneInstalled_MakesMciPlayers) {
  { ScriptedPlayerFactory factory; }
  // The factory in the block above is already destroyed, so this also proves that its destructor
  // takes the installation back.
  auto player = rt::MakeMediaPlayer();
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(dynamic_cast<ScriptedPlayer*>(player.get()), nullptr);
  // A real player: it plays a real file and refuses a missing one.
  player->Open(test::FixturePath("tone_660hz_1000ms.mp3"));
  EXPECT_EQ(player->Play(-1), 1);
  player->Open(test::FixturePath("no_such_tone.mp3"));
  EXPECT_EQ(player->Play(-1), 0);
}

}  // namespace
