// Balloons over the tray icon and their clearing timer, on a real hidden window.
#include "tray/balloon.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "resources/resource_ids.h"
#include "runtime/exit.h"
#include "runtime/resources.h"
#include "state/globals.h"
#include "tests/tray/tray_test_support.h"
#include "tray/notify_icon.h"

namespace {

using tray_test::ShellLog;

// Arguments of one SetTimer call, kept so that a test can check the window, id, period and
// procedure asked for.
struct TimerCall {
  HWND window;
  UINT_PTR id;
  UINT period;
  TIMERPROC proc;
};
std::vector<TimerCall> g_timers;
// Records the call and then sets the real timer, so the expiry still happens and can be observed
// by pumping messages.
UINT_PTR WINAPI RecordSetTimer(HWND window, UINT_PTR id, UINT period, TIMERPROC proc) {
  g_timers.push_back({window, id, period, proc});
  return ::SetTimer(window, id, period, proc);
}

// Installed as the end-of-program hook, so that an unwanted end shows up as a test failure with
// its code.
void UnexpectedEnd(int code) { ADD_FAILURE() << "the program was ended with " << code; }

const char kHideTitle[] = "Sonavel";
const char kHideText[] = "双击此图标显示程序窗口，右键弹出菜单";

// A clearing is a modify call with the same flag value as a shown balloon, 16, but with both texts
// empty and no info flags. The texts are what tell the two apart.
bool IsClearing(const tray_test::ShellCall& call) {
  return call.operation == NIM_MODIFY && call.flags == 16 && call.info.empty() &&
         call.infoTitle.empty() && call.infoFlags == 0;
}

// Counts clearings across the whole log, each match adding 1, so a test can wait for one without
// knowing its position.
std::size_t Clearings() {
  std::size_t n = 0;
  for (const auto& call : ShellLog()) n += IsClearing(call);
  return n;
}

class BalloonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The table is reset before the two recorders go in; the other way round the reset would drop
    // them.
    win::ResetApi();
    win::api().Shell_NotifyIconA = tray_test::RecordShell;
    win::api().SetTimer = RecordSetTimer;
    ResetGlobals();
    g_timers.clear();
    rt::test::SetEndProgramHook(UnexpectedEnd);
    window_ = tray_test::CreateOwnerWindow();
    ASSERT_NE(window_, nullptr);
    const std::string bytes(rt::ResourceBytes(IDR_TRAY_ICON));
    const std::string tip = "Sonavel\r\n未播放";
    InstallTrayIcon(window_, &bytes, &tip, nullptr);
    // Installing the icon has already logged its own shell call. Clearing here makes entry 0 the
    // first call of the test body.
    ShellLog().clear();
  }

  void TearDown() override {
    ::KillTimer(window_, kBalloonTimerId);
    // The icon is removed while the window still exists. Destroying a window that still carries
    // the icon would run the program-ending path and trip the hook.
    RemoveTrayIcon();
    DestroyOwnTrayIcon();
    DestroyWindow(window_);
    rt::test::SetEndProgramHook(nullptr);
    win::ResetApi();
  }

  HWND window_ = nullptr;
};

// Follows one balloon from the shell call through the 50 ms timer to the clearing.
TEST_F(BalloonTest, ShowTrayBalloonFor_HideOnCloseBalloon_IsShownThenClearedOnce) {
  ShowTrayBalloonFor(kHideTitle, kHideText, kBalloonInfoIcon, 50);

  ASSERT_EQ(ShellLog().size(), 1u);
  const auto& shown = ShellLog()[0];
  EXPECT_EQ(shown.operation, static_cast<DWORD>(NIM_MODIFY));
  EXPECT_EQ(shown.flags, 16u);
  EXPECT_EQ(shown.cbSize, 488u);
  EXPECT_EQ(shown.infoTitle, kHideTitle);
  EXPECT_EQ(shown.info, kHideText);
  EXPECT_EQ(shown.infoFlags, 1u);
  ASSERT_EQ(g_timers.size(), 1u);
  EXPECT_EQ(g_timers[0].window, window_);
  EXPECT_EQ(g_timers[0].id, 741852u);
  EXPECT_EQ(g_timers[0].period, 50u);
  EXPECT_EQ(g_timers[0].proc, &OnBalloonTimer);

  // The timer procedure runs when its message is dispatched, so the test has to pump. The 3000 ms
  // limit keeps a missing timer from hanging the run.
  ASSERT_TRUE(tray_test::PumpUntil([] { return ShellLog().size() >= 2; }, 3000));
  EXPECT_TRUE(IsClearing(ShellLog()[1]));

  // The clearing killed the timer: it neither fires again nor can be killed twice.
  tray_test::PumpFor(200);
  // The 200 ms of pumping cover about four periods, so a timer that kept running would have added
  // more entries.
  EXPECT_EQ(ShellLog().size(), 2u);
  EXPECT_FALSE(::KillTimer(window_, kBalloonTimerId));
}

// Setting a timer again with the same window and id replaces the first. With a second call at
// about 60 ms, the expiry moves from 150 ms to about 210 ms.
TEST_F(BalloonTest, ShowTrayBalloonFor_SecondCallBeforeExpiry_ClearsOnce) {
  ShowTrayBalloonFor(kHideTitle, kHideText, kBalloonInfoIcon, 150);
  tray_test::PumpFor(60);
  ASSERT_EQ(Clearings(), 0u) << "the first period ran out too early to test a restart";
  ShowTrayBalloonFor(kHideTitle, "第二个", kBalloonInfoIcon, 150);

  ASSERT_TRUE(tray_test::PumpUntil([] { return Clearings() >= 1; }, 3000));
  // Waits well past another 150 ms period, so that a leftover first timer or a repeat would be
  // caught as a second clearing.
  tray_test::PumpFor(300);

  EXPECT_EQ(Clearings(), 1u);
  // The three entries are the two balloons and the single clearing.
  ASSERT_EQ(ShellLog().size(), 3u);
  EXPECT_EQ(ShellLog()[1].info, "第二个");
  EXPECT_TRUE(IsClearing(ShellLog()[2]));
}

TEST_F(BalloonTest, ShowTrayBalloonFor_WithoutDuration_SetsNoTimer) {
  ShowTrayBalloonFor(kHideTitle, kHideText, kBalloonInfoIcon);

  EXPECT_TRUE(g_timers.empty());
  tray_test::PumpFor(100);
  EXPECT_EQ(ShellLog().size(), 1u);
  // KillTimer fails when no such timer exists, which also rules out one set without passing
  // through the recorder.
  EXPECT_FALSE(::KillTimer(window_, kBalloonTimerId));
}

TEST_F(BalloonTest, ShowTrayBalloonFor_WithoutWindow_SetsNoTimer) {
  TrayWindow = nullptr;

  ShowTrayBalloonFor(kHideTitle, kHideText, kBalloonInfoIcon, 50);
  // Put back before the assertions, since a failing ASSERT returns at once and TearDown would then
  // run with no tray window.
  TrayWindow = window_;

  // The record is written and sent all the same.
  ASSERT_EQ(ShellLog().size(), 1u);
  EXPECT_EQ(ShellLog()[0].info, kHideText);
  EXPECT_TRUE(g_timers.empty());
}

// Clearing does not depend on a timer having been set: a balloon shown without a duration can be
// taken down by hand.
TEST_F(BalloonTest, ClearTrayBalloon_WithoutTimer_StillSendsEmptyBalloon) {
  ShowTrayBalloon(kHideTitle, kHideText, kBalloonInfoIcon);

  ClearTrayBalloon();

  ASSERT_EQ(ShellLog().size(), 2u);
  EXPECT_TRUE(IsClearing(ShellLog()[1]));
}

// The balloon and the tip share one record, and each operation rewrites its flags: 16 after the
// balloon, 7 after the tip.
TEST_F(BalloonTest, BalloonFlags_StayUntilNextTipOrIconOperation) {
  HICON icon = TrayIconRecord->hIcon;
  ShowTrayBalloon(kHideTitle, kHideText, kBalloonInfoIcon);
  EXPECT_EQ(TrayIconRecord->uFlags, 16u);

  SetTrayTip("Sonavel\r\n暂停");

  ASSERT_EQ(ShellLog().size(), 2u);
  EXPECT_EQ(ShellLog()[1].flags, 7u);
  EXPECT_EQ(ShellLog()[1].icon, icon);
  EXPECT_EQ(ShellLog()[1].callbackMessage, 123456u);
  // The balloon fields keep what was written last.
  EXPECT_EQ(ShellLog()[1].info, kHideText);
}

// Texts handed in, and the part of each expected to reach the record.
struct BalloonCutCase {
  const char* name;
  std::string title;
  std::string text;
  std::string sentTitle;
  std::string sentText;
};

// Deriving from BalloonTest gives each case a freshly installed icon and an empty log.
class BalloonCutTest : public BalloonTest, public ::testing::WithParamInterface<BalloonCutCase> {};

TEST_P(BalloonCutTest, ShowTrayBalloon_LongTexts_AreCutToTheirFields) {
  const auto& c = GetParam();
  ShowTrayBalloon(c.title, c.text, kBalloonInfoIcon);

  ASSERT_EQ(ShellLog().size(), 1u);
  EXPECT_EQ(ShellLog()[0].infoTitle, c.sentTitle);
  EXPECT_EQ(ShellLog()[0].info, c.sentText);
}

// The title holds 63 bytes and the text 255, each plus a zero. With a two-byte character, 62 + 2 =
// 64 is too long for the title and the whole character goes, leaving 62, while 61 + 2 = 63 just
// fits. The text cases do the same at 254 and 253.
INSTANTIATE_TEST_SUITE_P(
    Cases, BalloonCutTest,
    ::testing::Values(
        BalloonCutCase{"SingleByte", std::string(70, 't'), std::string(300, 'x'),
                       std::string(63, 't'), std::string(255, 'x')},
        BalloonCutCase{"LeadByteAtTheLimit", std::string(62, 't') + "中", std::string(254, 'x') + "中",
                       std::string(62, 't'), std::string(254, 'x')},
        BalloonCutCase{"WholeCharactersFit", std::string(61, 't') + "中", std::string(253, 'x') + "中",
                       std::string(61, 't') + "中", std::string(253, 'x') + "中"}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
