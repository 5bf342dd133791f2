// The main window's tray behaviour on the real main window, with the shell
// calls recorded on their way to the real shell.
#include "tray/tray_behaviour.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/main_window_fixture.h"
#include "tests/tray/tray_test_support.h"
#include "tray/balloon.h"
#include "tray/notify_icon.h"

namespace {

using tray_test::ShellCall;
using tray_test::ShellLog;

// These tests drive the main window's tray handlers directly, through sent window messages or
// through the status menu item, and then check the window, the menu captions and the recorded
// system calls. A first OnTrayRefreshTimer installs the icon, later ones renew it, and the status
// item takes it away again. Closing only hides the window, and a double-click on the icon brings
// it back. The recorders pass each call on to Windows, so icon, timers and window really change.
// Tests that count calls clear the logs after their preparation.
constexpr char kHint[] = "双击此图标显示程序窗口，右键弹出菜单";

// Every shell call with what the shell answered.
std::vector<BOOL> g_shellResults;
// Adds one result for each logged shell call, so g_shellResults[i] belongs to ShellLog()[i] as
// long as both are cleared together.
BOOL WINAPI RecordShellResult(DWORD operation, PNOTIFYICONDATAA data) {
  const BOOL result = tray_test::RecordShell(operation, data);
  g_shellResults.push_back(result);
  return result;
}

struct TimerCall {
  HWND window;
  UINT_PTR id;
  UINT period;
};
std::vector<TimerCall> g_timers;
// Sees only timers set through win::api(). The fixture's menu closer calls ::SetTimer directly and
// therefore never shows up in the counts.
UINT_PTR WINAPI RecordSetTimer(HWND window, UINT_PTR id, UINT period, TIMERPROC proc) {
  g_timers.push_back({window, id, period});
  return ::SetTimer(window, id, period, proc);
}

struct TrimCall {
  HANDLE process;
  SIZE_T minimum;
  SIZE_T maximum;
};
std::vector<TrimCall> g_trims;
BOOL WINAPI RecordTrim(HANDLE process, SIZE_T minimum, SIZE_T maximum) {
  g_trims.push_back({process, minimum, maximum});
  return ::SetProcessWorkingSetSize(process, minimum, maximum);
}

// Menu loops the main window entered; a thread timer ends each at once.
int g_menuLoops = 0;
HHOOK g_hook = nullptr;
// Windows sends WM_ENTERMENULOOP to the menu's owner when a menu starts tracking, so each count
// stands for a menu that really opened, not just for a call that asked for one.
LRESULT CALLBACK WatchMenuLoop(int code, WPARAM wParam, LPARAM lParam) {
  const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
  if (code == HC_ACTION && message->message == WM_ENTERMENULOOP &&
      message->hwnd == rt::Window(MainWindow).Handle()) {
    ++g_menuLoops;
  }
  return CallNextHookEx(g_hook, code, wParam, lParam);
}
// EndMenu closes the calling thread's active menu. The timer was set by the same thread, and the
// menu's own message loop runs this callback.
VOID CALLBACK EndAnyMenu(HWND, UINT, UINT_PTR, DWORD) { EndMenu(); }

class TrayBehaviourTest : public MainWindowTest {
 protected:
  // The count is raised before the handler runs, which lets a test tell a close request from a
  // logoff that must not cause one.
  TrayBehaviourTest() {
    events_ = {
        {MainWindow.name, rt::Event::CloseRequest,
         [this](const rt::EventArgs&) {
           ++closeRequests_;
           return OnMainWindowClosing() ? 1 : 0;
         }},
        {kTrayStatusItem, rt::Event::Selected, rt::Call(&OnTrayStatusItem)},
    };
  }
  void SetUp() override {
    MainWindowTest::SetUp();
    ShellLog().clear();
    g_shellResults.clear();
    g_timers.clear();
    g_trims.clear();
    g_menuLoops = 0;
    // The recorders go in only after the base SetUp, so calls made while the main window loads do
    // not get into the logs.
    win::api().Shell_NotifyIconA = RecordShellResult;
    win::api().SetTimer = RecordSetTimer;
    win::api().SetProcessWorkingSetSize = RecordTrim;
    g_hook = SetWindowsHookExA(WH_CALLWNDPROC, WatchMenuLoop, nullptr, GetCurrentThreadId());
    // A popup menu holds up its caller until it closes. Without this timer, ending a menu within
    // about 20 ms, a right-click test would wait for a user.
    menuCloser_ = ::SetTimer(nullptr, 0, 20, EndAnyMenu);
  }
  void TearDown() override {
    ::KillTimer(nullptr, menuCloser_);
    UnhookWindowsHookEx(g_hook);
    // TrayWindow can still be null when a test never touched the tray. Otherwise a balloon timer
    // may be pending and is stopped while its window still exists.
    if (TrayWindow != nullptr) ::KillTimer(TrayWindow, kBalloonTimerId);
    // The subclass would end the program when the window is destroyed.
    RemoveTrayIcon();
    DestroyOwnTrayIcon();
    MainWindowTest::TearDown();
  }

  rt::Window Window() const { return rt::Window(MainWindow); }
  std::string PreviousCaption() const { return MenuItem(kTrayPreviousItem).Caption(); }
  std::string NextCaption() const { return MenuItem(kTrayNextItem).Caption(); }
  std::vector<ShellCall> Calls(DWORD operation) const {
    std::vector<ShellCall> found;
    for (const ShellCall& call : ShellLog()) {
      if (call.operation == operation) found.push_back(call);
    }
    return found;
  }
  // SendMessageA returns only after the close has been handled, so the tests can check the window
  // straight away.
  void SendClose() { SendMessageA(Window().Handle(), WM_CLOSE, 0, 0); }
  // ASSERT_NE needs a function returning void, and its failure leaves this helper but not the test
  // that called it.
  void ChooseStatusItem() {
    ASSERT_NE(rt::test::Raise(MainWindow, kTrayStatusItem, rt::Event::Selected), -1);
  }

  int closeRequests_ = 0;
  UINT_PTR menuCloser_ = 0;
};

struct CaptionCase {
  int currentTrack;
  std::string previous;
  std::string next;
};

// Tracks count from 1. From track 1 the previous one wraps to the last, and from track 3 the next
// one wraps to the first; both then get the longer prefix. With 0, nothing playing, there is no
// previous name and the next is track 1.
TEST_F(TrayBehaviourTest, CaptionTrayStepItems_ThreeTracks_NameTheNeighbours) {
  AddTracks({"Alpha", "Beta", "Gamma"});
  const std::vector<CaptionCase> cases = {
      {0, "上一曲   ", "下一曲   Alpha"},
      {1, "上一曲 - 至尾部   Gamma", "下一曲   Beta"},
      {2, "上一曲   Alpha", "下一曲   Gamma"},
      {3, "上一曲   Beta", "下一曲 - 至头部   Alpha"},
  };
  for (const CaptionCase& c : cases) {
    CurrentTrack = c.currentTrack;
    CaptionTrayStepItems();
    EXPECT_EQ(PreviousCaption(), c.previous) << "CurrentTrack " << c.currentTrack;
    EXPECT_EQ(NextCaption(), c.next) << "CurrentTrack " << c.currentTrack;
  }
}

// A single track is both first and last, so both directions wrap to it.
TEST_F(TrayBehaviourTest, RightButtonUp_OneTrackPlaying_BothCaptionsWrapAndMenuPopsUp) {
  AddTracks({"月光"});
  CurrentTrack = 1;
  OnTrayEvent(WM_RBUTTONUP);
  EXPECT_EQ(PreviousCaption(), "上一曲 - 至尾部   月光");
  EXPECT_EQ(NextCaption(), "下一曲 - 至头部   月光");
  EXPECT_EQ(g_menuLoops, 1);
}

// With no tracks the current number 0 equals the track count, just as 3 does in a list of three,
// and the next caption gets the same wrap prefix, but without a name.
TEST_F(TrayBehaviourTest, RightButtonUp_EmptyPlaylist_PrefixesAloneAndMenuStillPopsUp) {
  CurrentTrack = 0;
  OnTrayEvent(WM_RBUTTONUP);
  EXPECT_EQ(PreviousCaption(), "上一曲   ");
  EXPECT_EQ(NextCaption(), "下一曲 - 至头部   ");
  EXPECT_EQ(g_menuLoops, 1);
}

TEST_F(TrayBehaviourTest, OtherMouseMessages_DoNothing) {
  AddTracks({"Alpha", "Beta"});
  CurrentTrack = 1;
  // Hidden first, so that a message wrongly taken for a double-click would show up as a visible
  // window.
  Window().SetVisible(false);
  for (int message : {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONDOWN, WM_RBUTTONDBLCLK,
                      WM_MBUTTONUP}) {
    OnTrayEvent(message);
    EXPECT_FALSE(Window().Visible()) << message;
  }
  EXPECT_EQ(g_menuLoops, 0);
  EXPECT_EQ(PreviousCaption(), "上一曲");  // the design captions are untouched
  EXPECT_EQ(NextCaption(), "下一曲");
}

// The refresh tick installs the icon, and the close then hides the window and drops its taskbar
// button. The double-click brings back the window alone: the button stays off while the program
// lives in the tray.
TEST_F(TrayBehaviourTest, DoubleClick_HiddenByClose_ShowsWithoutTaskbarButton) {
  OnTrayRefreshTimer();
  SendClose();
  ASSERT_FALSE(Window().Visible());
  OnTrayEvent(WM_LBUTTONDBLCLK);
  EXPECT_TRUE(Window().Visible());
  EXPECT_EQ(Window().State(), rt::WindowState::Normal);
  EXPECT_FALSE(Window().ShowInTaskbar());
  EXPECT_NE(SavedWindowProc, 0) << "the icon stays";
}

// Here the window was minimised and never closed to the tray, so its taskbar button was never
// taken away and is still there after restoring.
TEST_F(TrayBehaviourTest, DoubleClick_Minimised_Restores) {
  Window().SetState(rt::WindowState::Minimized);
  ASSERT_EQ(Window().State(), rt::WindowState::Minimized);
  OnTrayEvent(WM_LBUTTONDBLCLK);
  EXPECT_TRUE(Window().Visible());
  EXPECT_EQ(Window().State(), rt::WindowState::Normal);
  EXPECT_TRUE(Window().ShowInTaskbar());
}

TEST_F(TrayBehaviourTest, CloseRequest_IconPresent_HidesAndShowsBalloonFor3000Ms) {
  OnTrayRefreshTimer();
  ASSERT_TRUE(Window().ShowInTaskbar());
  // Clears the calls that installed the icon, so the one entry expected below is the balloon's.
  ShellLog().clear();
  g_shellResults.clear();

  SendClose();

  EXPECT_EQ(closeRequests_, 1);
  EXPECT_TRUE(Window().IsLoaded()) << "the close is refused";
  EXPECT_FALSE(Window().Visible());
  EXPECT_FALSE(Window().ShowInTaskbar());
  ASSERT_EQ(ShellLog().size(), 1u);
  const ShellCall& balloon = ShellLog()[0];
  EXPECT_EQ(balloon.operation, static_cast<DWORD>(NIM_MODIFY));
  EXPECT_EQ(balloon.flags, kBalloonFlags);
  EXPECT_EQ(balloon.infoTitle, "Sonavel");
  EXPECT_EQ(balloon.info, kHint);
  EXPECT_EQ(balloon.infoFlags, kBalloonInfoIcon);
  EXPECT_TRUE(g_shellResults[0]) << "the icon is there for the balloon";
  // The timer is set on the main window itself, with a period of 3000 ms for the balloon.
  ASSERT_EQ(g_timers.size(), 1u);
  EXPECT_EQ(g_timers[0].window, Window().Handle());
  EXPECT_EQ(g_timers[0].id, kBalloonTimerId);
  EXPECT_EQ(g_timers[0].period, 3000u);
}

// Neither the hint nor its timer is limited to the first close: two closes give two shell calls
// and two timers.
TEST_F(TrayBehaviourTest, CloseRequest_Again_ShowsTheBalloonAgain) {
  OnTrayRefreshTimer();
  SendClose();
  OnTrayEvent(WM_LBUTTONDBLCLK);
  SendClose();
  EXPECT_EQ(closeRequests_, 2);
  EXPECT_FALSE(Window().Visible());
  EXPECT_EQ(Calls(NIM_MODIFY).size(), 2u);
  EXPECT_EQ(g_timers.size(), 2u);
}

// A SavedWindowProc of 0 means the icon is gone and the window procedure is back in place. The
// close still hides the window and still asks for the balloon; it is the shell that turns the
// request down.
TEST_F(TrayBehaviourTest, CloseRequest_IconRemovedByStatusItem_HidesWithoutBalloon) {
  OnTrayRefreshTimer();
  ChooseStatusItem();
  ASSERT_EQ(SavedWindowProc, 0);
  ShellLog().clear();
  g_shellResults.clear();

  SendClose();

  EXPECT_TRUE(Window().IsLoaded());
  EXPECT_FALSE(Window().Visible());
  EXPECT_FALSE(Window().ShowInTaskbar());
  ASSERT_EQ(ShellLog().size(), 1u);
  EXPECT_EQ(ShellLog()[0].flags, kBalloonFlags);
  EXPECT_FALSE(g_shellResults[0]) << "no icon, so the shell shows no balloon";
}

// The window starts out hidden, without a taskbar button and minimised, so all three have to be
// undone. The only shell call is the one deleting the icon.
TEST_F(TrayBehaviourTest, StatusItem_FromTray_ShowsWithTaskbarButtonAndRemovesIcon) {
  OnTrayRefreshTimer();
  SendClose();
  Window().SetState(rt::WindowState::Minimized);
  ShellLog().clear();

  ChooseStatusItem();

  EXPECT_TRUE(Window().Visible());
  EXPECT_TRUE(Window().ShowInTaskbar());
  EXPECT_EQ(Window().State(), rt::WindowState::Normal);
  EXPECT_EQ(SavedWindowProc, 0);
  ASSERT_EQ(ShellLog().size(), 1u);
  EXPECT_EQ(ShellLog()[0].operation, static_cast<DWORD>(NIM_DELETE));
}

// Choosing the status item does not end the tray for good: the next tick adds the icon again. The
// tip is the program's name, a line break and the status item's caption, so that caption has to be
// set before the tick.
TEST_F(TrayBehaviourTest, RefreshTick_AfterStatusItem_InstallsAgainAndTrayEventsWork) {
  OnTrayRefreshTimer();
  ChooseStatusItem();
  MenuItem(kTrayStatusItem).SetCaption("正在播放：Alpha");
  SendClose();
  ShellLog().clear();

  OnTrayRefreshTimer();

  const auto adds = Calls(NIM_ADD);
  ASSERT_EQ(adds.size(), 1u);
  EXPECT_EQ(adds[0].tip, "Sonavel\r\n正在播放：Alpha");
  EXPECT_EQ(adds[0].flags, kTrayIconFlags);
  EXPECT_NE(adds[0].icon, nullptr) << "the built-in icon";
  EXPECT_EQ(adds[0].window, Window().Handle());
  EXPECT_EQ(TrayEventHandler, reinterpret_cast<LONG_PTR>(&OnTrayEvent));

  // The shell's double-click message now reaches OnTrayEvent through the subclass.
  SendMessageA(Window().Handle(), kTrayCallbackMessage, kTrayIconId, WM_LBUTTONDBLCLK);
  EXPECT_TRUE(Window().Visible());
  // And the right button's release pops the menu up.
  SendMessageA(Window().Handle(), kTrayCallbackMessage, kTrayIconId, WM_RBUTTONUP);
  EXPECT_EQ(g_menuLoops, 1);
}

// The first tick installs the icon and the second renews it. The playback tip set in between is
// replaced by the status item's caption, so the later tick wins.
TEST_F(TrayBehaviourTest, RefreshTick_Installed_RenewsTipOverPlaybackTipAndTrims) {
  OwnProcessHandle = GetOwnProcess();
  OnTrayRefreshTimer();
  SetTrayTip("暂停播放中");
  MenuItem(kTrayStatusItem).SetCaption("暂停：Beta");
  ShellLog().clear();
  g_trims.clear();

  OnTrayRefreshTimer();

  const auto modifies = Calls(NIM_MODIFY);
  ASSERT_EQ(modifies.size(), 2u) << "icon, then tip";
  EXPECT_EQ(modifies[1].tip, "Sonavel\r\n暂停：Beta");
  EXPECT_EQ(modifies[1].flags, kTrayIconFlags);
  EXPECT_TRUE(Calls(NIM_ADD).empty());
  // The log was cleared after the first tick, so this counts one trim for a single tick. Passing
  // -1 for both sizes asks Windows to take as many pages as possible out of the process's working
  // set.
  ASSERT_EQ(g_trims.size(), 1u);
  EXPECT_EQ(g_trims[0].process, ::GetCurrentProcess()) << "the own process's pseudo-handle";
  EXPECT_EQ(g_trims[0].minimum, static_cast<SIZE_T>(-1));
  EXPECT_EQ(g_trims[0].maximum, static_cast<SIZE_T>(-1));
}

// The message goes past the close request handler: the answer is TRUE, no request is counted, and
// the window keeps its visibility and its taskbar button. Refusing here, as with a user's close,
// would hold up the logoff.
TEST_F(TrayBehaviourTest, QueryEndSession_IsNeverRefused) {
  OnTrayRefreshTimer();
  const LRESULT answer =
      SendMessageA(Window().Handle(), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF);
  EXPECT_EQ(answer, TRUE);
  EXPECT_EQ(closeRequests_, 0) << "logoff is no user's close";
  EXPECT_TRUE(Window().IsLoaded());
  EXPECT_TRUE(Window().Visible());
  EXPECT_TRUE(Window().ShowInTaskbar());
}

}  // namespace
