// The MCI player against real MCI, playing the fixture tones (silently: the
// test prefix sends sound to ALSA's null device, in real time).
#include <windows.h>
#include <mmsystem.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "runtime/media_player.h"
#include "tests/support/case_name.h"
#include "tests/support/files.h"
#include "tests/support/fixture_path.h"

namespace {

using rt::MediaPlayer;
using test::CaseName;
using test::FixturePath;
using test::TempFolder;

// 0.47 s, 1.07 s and 1.57 s long. Tests that wait for an end play from the
// start, as the program does: under Wine a play that seeks first now and then
// never reaches its end (the position runs on past the length).
const char kBlip[] = "tone_880hz_400ms.mp3";
const char kShortTone[] = "tone_660hz_1000ms.mp3";
const char kLongTone[] = "tone_440hz_1500ms.mp3";
constexpr int kPollMs = 20;

// A ceiling only: a track ends within a second, but a loaded machine can
// hold Wine's sound thread up for a while.
constexpr DWORD kEndTimeoutMs = 10000;

// Polls State() until it reads `want` or the time runs out; true if it did.
bool WaitForState(MediaPlayer& player, int want, DWORD timeoutMs) {
  const DWORD start = GetTickCount();
  for (;;) {
    if (player.State() == want) return true;
    if (GetTickCount() - start > timeoutMs) return false;
    Sleep(kPollMs);
  }
}

// Polls State() for a while and reports whether it ever read 2.
bool EverFinishedWithin(MediaPlayer& player, DWORD periodMs) {
  const DWORD start = GetTickCount();
  for (;;) {
    if (player.State() == MediaPlayer::kFinished) return true;
    if (GetTickCount() - start > periodMs) return false;
    Sleep(kPollMs);
  }
}

// MCI names a device opened without an alias after its element, which lets
// the test look at the device the player holds.
MCIDEVICEID DeviceOf(const std::string& path) { return mciGetDeviceIDA(path.c_str()); }

DWORD_PTR DeviceStatus(const std::string& path, DWORD item) {
  MCI_STATUS_PARMS status{};
  status.dwItem = item;
  mciSendCommandA(DeviceOf(path), MCI_STATUS, MCI_STATUS_ITEM | MCI_WAIT,
                  reinterpret_cast<DWORD_PTR>(&status));
  return status.dwReturn;
}

TEST(MciPlayer, Play_ShortFixture_FinishesAndStaysFinished) {
  auto player = rt::MakeMciPlayer();
  player->Open(FixturePath(kShortTone));
  player->SetVolume(50, 50);
  ASSERT_EQ(player->Play(-1), 1);
  EXPECT_EQ(player->State(), MediaPlayer::kPlaying);

  ASSERT_TRUE(WaitForState(*player, MediaPlayer::kFinished, kEndTimeoutMs));
  // It keeps reporting the end, also across calls that are none of open,
  // play, stop or close.
  EXPECT_FALSE(WaitForState(*player, MediaPlayer::kPlaying, 300));
  player->Pause();
  player->SetVolume(20, 20);
  EXPECT_EQ(player->State(), MediaPlayer::kFinished);
}

struct EndClearingCase {
  const char* name;
  std::function<void(MediaPlayer&, const std::string&)> act;
  int stateAfter;
  bool playsAgain;
};

class MciPlayerAfterEnd : public testing::TestWithParam<EndClearingCase> {};

TEST_P(MciPlayerAfterEnd, Call_ClearsFinished) {
  const std::string path = FixturePath(kBlip);
  auto player = rt::MakeMciPlayer();
  player->Open(path);
  ASSERT_EQ(player->Play(-1), 1);
  ASSERT_TRUE(WaitForState(*player, MediaPlayer::kFinished, kEndTimeoutMs));

  GetParam().act(*player, path);
  EXPECT_EQ(player->State(), GetParam().stateAfter);
  // A track played again may end again; the others must not.
  if (!GetParam().playsAgain) {
    EXPECT_FALSE(EverFinishedWithin(*player, 300));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Calls, MciPlayerAfterEnd,
    testing::Values(
        EndClearingCase{"Open", [](MediaPlayer& p, const std::string& path) { p.Open(path); },
                        MediaPlayer::kStopped, false},
        EndClearingCase{"PlayFromStart",
                        [](MediaPlayer& p, const std::string&) { EXPECT_EQ(p.Play(0), 1); },
                        MediaPlayer::kPlaying, true},
        // A track that ended plays again from its start.
        EndClearingCase{"PlayFromHere",
                        [](MediaPlayer& p, const std::string& path) {
                          EXPECT_EQ(p.Play(-1), 1);
                          EXPECT_LT(DeviceStatus(path, MCI_STATUS_POSITION), 200u);
                        },
                        MediaPlayer::kPlaying, true},
        EndClearingCase{"Stop", [](MediaPlayer& p, const std::string&) { p.Stop(); },
                        MediaPlayer::kStopped, false},
        EndClearingCase{"Close", [](MediaPlayer& p, const std::string&) { p.Close(); },
                        MediaPlayer::kClosed, false}),
    CaseName());

// Halting the track ourselves must never read as its end, not even once the
// time the rest of the track would have taken has passed.
struct HaltCase {
  const char* name;
  std::function<void(MediaPlayer&)> halt;
  int stateAfter;
};

class MciPlayerHalted : public testing::TestWithParam<HaltCase> {};

TEST_P(MciPlayerHalted, PastTheEnd_NeverReportsFinished) {
  auto player = rt::MakeMciPlayer();
  player->Open(FixturePath(kBlip));
  ASSERT_EQ(player->Play(-1), 1);
  Sleep(100);
  GetParam().halt(*player);
  EXPECT_EQ(player->State(), GetParam().stateAfter);
  EXPECT_FALSE(EverFinishedWithin(*player, 600));
}

INSTANTIATE_TEST_SUITE_P(
    Calls, MciPlayerHalted,
    testing::Values(HaltCase{"Pause", [](MediaPlayer& p) { p.Pause(); }, MediaPlayer::kPaused},
                    HaltCase{"Stop", [](MediaPlayer& p) { p.Stop(); }, MediaPlayer::kStopped},
                    HaltCase{"StopThenClose", [](MediaPlayer& p) { p.Stop(); p.Close(); },
                             MediaPlayer::kClosed},
                    HaltCase{"Close", [](MediaPlayer& p) { p.Close(); }, MediaPlayer::kClosed}),
    CaseName());

TEST(MciPlayer, Pause_KeepsPosition_PlayResumesFromIt) {
  const std::string path = FixturePath(kLongTone);
  auto player = rt::MakeMciPlayer();
  player->Open(path);
  ASSERT_EQ(player->Play(-1), 1);
  Sleep(1000);
  player->Pause();
  ASSERT_EQ(player->State(), MediaPlayer::kPaused);
  EXPECT_EQ(DeviceStatus(path, MCI_STATUS_MODE), static_cast<DWORD_PTR>(MCI_MODE_PAUSE));
  const DWORD_PTR pausedAt = DeviceStatus(path, MCI_STATUS_POSITION);
  EXPECT_GT(pausedAt, 500u);
  Sleep(300);
  EXPECT_EQ(DeviceStatus(path, MCI_STATUS_POSITION), pausedAt);
  EXPECT_EQ(player->State(), MediaPlayer::kPaused);

  // Wine counts the position from 0 again after a resume, so where playback
  // went on shows in how soon the track ends: about 0.6 s from the paused
  // place, 1.57 s had it started over. The bound leaves a wide margin.
  const DWORD resumed = GetTickCount();
  ASSERT_EQ(player->Play(-1), 1);
  EXPECT_EQ(player->State(), MediaPlayer::kPlaying);
  ASSERT_TRUE(WaitForState(*player, MediaPlayer::kFinished, kEndTimeoutMs));
  EXPECT_LT(GetTickCount() - resumed, 1250u);
}

TEST(MciPlayer, SetVolume_WhilePlaying_KeepsPlayingToTheEnd) {
  auto player = rt::MakeMciPlayer();
  player->Open(FixturePath(kShortTone));
  player->SetVolume(100, 100);
  ASSERT_EQ(player->Play(-1), 1);
  for (int level : {0, 35, 100, 70}) {
    player->SetVolume(level, level);
    EXPECT_EQ(player->State(), MediaPlayer::kPlaying) << "level " << level;
    Sleep(40);
  }
  EXPECT_TRUE(WaitForState(*player, MediaPlayer::kFinished, kEndTimeoutMs));
}

TEST(MciPlayer, Open_WhileAnotherPlays_ReplacesIt) {
  const std::string first = FixturePath(kLongTone);
  const std::string second = FixturePath(kBlip);
  auto player = rt::MakeMciPlayer();
  player->Open(first);
  ASSERT_EQ(player->Play(-1), 1);
  ASSERT_NE(DeviceOf(first), 0u);

  player->Open(second);
  EXPECT_EQ(DeviceOf(first), 0u) << "the first file's device stays open";
  EXPECT_EQ(player->State(), MediaPlayer::kStopped);
  ASSERT_EQ(player->Play(-1), 1);
  EXPECT_TRUE(WaitForState(*player, MediaPlayer::kFinished, kEndTimeoutMs));
}

// The single-loop mode opens the file that is open already, at its end.
TEST(MciPlayer, Open_SamePathAgain_PlaysFromTheStart) {
  const std::string path = FixturePath(kShortTone);
  auto player = rt::MakeMciPlayer();
  player->Open(path);
  ASSERT_EQ(player->Play(-1), 1);
  ASSERT_TRUE(WaitForState(*player, MediaPlayer::kFinished, kEndTimeoutMs));

  player->Open(path);
  ASSERT_EQ(player->Play(-1), 1);
  Sleep(100);
  // Well before the end of a 1.07 s track.
  EXPECT_EQ(player->State(), MediaPlayer::kPlaying);
  EXPECT_LT(DeviceStatus(path, MCI_STATUS_POSITION), 600u);
}

// What the path holds is only ever a file name: names in code page 936 and
// names made of MCI command words play like any other.
TEST(MciPlayer, Play_PathsOfAnyName_Play) {
  TempFolder dir;
  const std::optional<std::string> blip = test::ReadBytes(FixturePath(kBlip));
  ASSERT_TRUE(blip);
  for (const char* name : {"歌曲 一.mp3", "x wait notify alias y type waveaudio.mp3",
                           "close all.mp3"}) {
    SCOPED_TRACE(name);
    const std::string path = dir.Write(name, *blip);
    auto player = rt::MakeMciPlayer();
    player->Open(path);
    EXPECT_EQ(player->Play(-1), 1);
    EXPECT_TRUE(WaitForState(*player, MediaPlayer::kFinished, kEndTimeoutMs));
  }
}

// A file that does not play: Play says so and the control never reports an end.
struct BadFileCase {
  const char* name;
  std::function<std::string(TempFolder&)> make;
};

class MciPlayerBadFile : public testing::TestWithParam<BadFileCase> {};

TEST_P(MciPlayerBadFile, Play_ReturnsZero) {
  TempFolder dir;
  auto player = rt::MakeMciPlayer();
  player->Open(GetParam().make(dir));
  player->SetVolume(50, 50);
  EXPECT_EQ(player->Play(-1), 0);
  EXPECT_EQ(player->State(), MediaPlayer::kClosed);
  EXPECT_FALSE(EverFinishedWithin(*player, 200));
}

INSTANTIATE_TEST_SUITE_P(
    Files, MciPlayerBadFile,
    testing::Values(
        BadFileCase{"Missing", [](TempFolder& d) { return d.File("missing.mp3"); }},
        BadFileCase{"TextRenamed",
                    [](TempFolder& d) {
                      std::string text;
                      for (int i = 0; i < 40; ++i) text += "This is a text file, not a song.\r\n";
                      return d.Write("not_mp3.mp3", text);
                    }},
        BadFileCase{"ZeroBytes", [](TempFolder& d) { return d.Write("empty.mp3", ""); }},
        BadFileCase{"MissingFolder", [](TempFolder& d) { return d.File("no such\\a.mp3"); }},
        BadFileCase{"EmptyPath", [](TempFolder&) { return std::string(); }}),
    CaseName());

TEST(MciPlayer, Open_GoodFileAfterBadOne_Plays) {
  TempFolder dir;
  auto player = rt::MakeMciPlayer();
  player->Open(dir.Write("empty.mp3", ""));
  ASSERT_EQ(player->Play(-1), 0);
  player->Open(FixturePath(kBlip));
  EXPECT_EQ(player->Play(-1), 1);
  EXPECT_TRUE(WaitForState(*player, MediaPlayer::kFinished, kEndTimeoutMs));
}

TEST(MciPlayer, NothingOpen_CallsDoNothing) {
  auto player = rt::MakeMciPlayer();
  EXPECT_EQ(player->State(), MediaPlayer::kClosed);
  player->Pause();
  player->Stop();
  player->Close();
  player->SetVolume(50, 50);
  EXPECT_EQ(player->State(), MediaPlayer::kClosed);
  EXPECT_EQ(player->Play(-1), 0);
  EXPECT_EQ(player->State(), MediaPlayer::kClosed);
}

TEST(MciPlayer, StopAndClose_Twice_AreHarmless) {
  const std::string path = FixturePath(kShortTone);
  auto player = rt::MakeMciPlayer();
  player->Open(path);
  ASSERT_EQ(player->Play(-1), 1);
  player->Stop();
  player->Close();
  EXPECT_EQ(DeviceOf(path), 0u);
  player->Stop();
  player->Close();
  player->Pause();
  EXPECT_EQ(player->State(), MediaPlayer::kClosed);
  EXPECT_EQ(player->Play(-1), 0);
}

TEST(MciPlayer, Destroyed_ReleasesTheDevice) {
  const std::string path = FixturePath(kShortTone);
  {
    auto player = rt::MakeMciPlayer();
    player->Open(path);
    ASSERT_EQ(player->Play(-1), 1);
  }
  EXPECT_EQ(DeviceOf(path), 0u);
}

}  // namespace
