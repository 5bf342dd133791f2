// The timed message box: the result mapping and the caption rule with queued
// answers, and real boxes under Wine that close by their time-out while
// other timers keep running.
#include "tray/timed_message.h"

#include <gtest/gtest.h>

#include <string>

#include "runtime/message_box.h"
#include "runtime/win_api.h"

namespace {

class TimedMessageTest : public testing::Test {
 protected:
  void SetUp() override { rt::test::ClearBoxes(); }
  void TearDown() override {
    // One test switches the recording off, so it is switched on again here whatever that test did.
    rt::test::RecordBoxes(true);
    rt::test::ClearBoxes();
    win::ResetApi();
  }
};

// Button results come back one lower: IDYES 6 gives 5, IDOK 1 gives 0, and a failed box's 0 gives
// -1. The time-out's 32000 also drops by one for style 0 and for a lone icon, but stays 32000 for
// every other style in the table. A caller can thus compare a question's result with 32000.
TEST_F(TimedMessageTest, Result_MapsButtonIdsAndTimeOutsByStyle) {
  struct Case {
    UINT style;
    int windowsResult;
    int expected;
  } cases[] = {
      {0, 32000, 31999},          // a plain notice ended by its time-out
      {0, IDOK, 0},
      {MB_ICONINFORMATION, 32000, 31999},
      {MB_ICONHAND, IDOK, 0},
      {MB_ICONQUESTION, 32000, 31999},
      {MB_ICONEXCLAMATION, 0, -1},
      {MB_YESNO, IDYES, 5},
      {MB_YESNO, IDNO, 6},
      {MB_YESNO, 32000, 32000},   // a question ended by time-out
      {MB_OKCANCEL, IDCANCEL, 1},
      {MB_SETFOREGROUND, 32000, 32000},  // any further flag leaves the plain class
      {MB_SETFOREGROUND, IDOK, 0},
      {MB_ICONINFORMATION | MB_TOPMOST, 32000, 32000},
      {0, 0, -1},                 // the box failed to appear
      {MB_YESNO, 0, -1},
  };
  for (const Case& c : cases) {
    rt::test::QueueBoxAnswer(c.windowsResult);
    EXPECT_EQ(ShowTimedMessage("x", c.style, "", 500), c.expected)
        << "style " << c.style << " answer " << c.windowsResult;
  }
  // A box answered from the queue is recorded as shown all the same, one entry for each case.
  EXPECT_EQ(rt::test::ShownBoxes().size(), std::size(cases));
}

// Both an omitted title and an empty one give the default caption. The first call also shows the
// other defaults: no time-out, passed on as 0.
TEST_F(TimedMessageTest, Caption_EmptyOrOmittedTitleGivesDefault) {
  rt::test::QueueBoxAnswer(IDOK);
  rt::test::QueueBoxAnswer(IDOK);
  rt::test::QueueBoxAnswer(IDOK);
  ShowTimedMessage("已到达播放列表顶端");
  ShowTimedMessage("没有加入歌曲", 0, "", 500);
  ShowTimedMessage("歌曲格式错误", 0, "格式错误", 500);
  const auto& boxes = rt::test::ShownBoxes();
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].caption, "信息：");
  EXPECT_EQ(boxes[0].caption.size(), 6u);  // 信息 and the full-width colon in code page 936
  EXPECT_EQ(boxes[0].timeoutMs, 0u);
  EXPECT_EQ(boxes[1].caption, "信息：");
  EXPECT_EQ(boxes[1].text, "没有加入歌曲");
  EXPECT_EQ(boxes[1].timeoutMs, 500u);
  EXPECT_EQ(boxes[2].caption, "格式错误");
  EXPECT_EQ(boxes[2].style, 0u);
}

// The handle is only compared and never used as a window, so its value need not belong to one.
const HWND kActive = reinterpret_cast<HWND>(0x4321);
HWND WINAPI FakeActive() { return kActive; }

struct BoxCall {
  int calls = 0;
  HWND owner = nullptr;
  std::string text, caption;
  UINT style = 0;
  WORD language = 0xFFFF;
  DWORD timeout = 0;
  int answer = 0;
};
BoxCall g_call;
// The texts are copied into strings because the pointers need not stay valid after the call. The
// answer has to be put into g_call beforehand.
int WINAPI FakeBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style, WORD language,
                   DWORD timeout) {
  ++g_call.calls;
  g_call.owner = owner;
  g_call.text = text;
  g_call.caption = caption;
  g_call.style = style;
  g_call.language = language;
  g_call.timeout = timeout;
  return g_call.answer;
}

// The active window becomes the owner. IDNO is 7, so the result is 6, and the omitted time-out
// reaches Windows as 0. The queued IDYES then gives 5 while the call count stays at 1.
TEST_F(TimedMessageTest, Show_NoQueuedAnswer_CallsWindowsWithOwnerLanguageAndTimeOut) {
  g_call = BoxCall{};
  g_call.answer = IDNO;
  win::api().GetActiveWindow = FakeActive;
  win::api().MessageBoxTimeoutA = FakeBox;
  EXPECT_EQ(ShowTimedMessage("帮助", MB_YESNO, "启动提示"), 6);
  EXPECT_EQ(g_call.calls, 1);
  EXPECT_EQ(g_call.owner, kActive);
  EXPECT_EQ(g_call.text, "帮助");
  EXPECT_EQ(g_call.caption, "启动提示");
  EXPECT_EQ(g_call.style, static_cast<UINT>(MB_YESNO));
  EXPECT_EQ(g_call.language, 0);
  EXPECT_EQ(g_call.timeout, 0u);
  ASSERT_EQ(rt::test::ShownBoxes().size(), 1u);
  EXPECT_EQ(rt::test::ShownBoxes()[0].owner, kActive);

  // A queued answer stands in for the box: Windows is not asked.
  rt::test::QueueBoxAnswer(IDYES);
  EXPECT_EQ(ShowTimedMessage("帮助", MB_YESNO, "启动提示"), 5);
  EXPECT_EQ(g_call.calls, 1);
}

int WINAPI FakePlainBox(HWND, LPCSTR, LPCSTR, UINT) { return IDNO; }

TEST_F(TimedMessageTest, RecordingOff_BoxesLeaveNothingBehindAndQueuedAnswersStillHold) {
  rt::test::RecordBoxes(false);
  g_call = BoxCall{};
  g_call.answer = IDOK;
  win::api().MessageBoxTimeoutA = FakeBox;
  win::api().MessageBoxA = FakePlainBox;

  EXPECT_EQ(ShowTimedMessage("没有加入歌曲", 0, "", 500), 0);
  EXPECT_EQ(rt::MessageBox("播放列表被改动，需要保存吗？", MB_YESNO), IDNO - 1);
  rt::test::QueueBoxAnswer(IDYES);
  EXPECT_EQ(rt::MessageBox("播放列表被改动，需要保存吗？", MB_YESNO), IDYES - 1);
  rt::test::QueueBoxAnswer(32000);
  EXPECT_EQ(ShowTimedMessage("帮助", MB_YESNO, "启动提示", 500), 32000);
  rt::test::RecordBoxes(true);

  EXPECT_EQ(g_call.calls, 1) << "the queued answers stood in for the boxes";
  // The list is read after recording is on again, so it shows that the earlier boxes were not
  // merely held back.
  EXPECT_TRUE(rt::test::ShownBoxes().empty());
}

// A hidden window whose timer counts its ticks while a box is open.
class TickingWindow {
 public:
  // Registering the class a second time fails, but the window is still created from the first
  // registration, so several tests can each make a ticker. The timer belongs to this window, and
  // the open box's own message loop delivers its ticks.
  explicit TickingWindow(UINT periodMs) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = Proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "TimedMessageTestTicker";
    RegisterClassA(&wc);
    window_ = CreateWindowA(wc.lpszClassName, "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                            wc.hInstance, nullptr);
    SetTimer(window_, 1, periodMs, nullptr);
  }
  ~TickingWindow() {
    KillTimer(window_, 1);
    DestroyWindow(window_);
  }
  TickingWindow(const TickingWindow&) = delete;
  TickingWindow& operator=(const TickingWindow&) = delete;
  HWND handle() const { return window_; }

  static int ticks;
  static void (*onTick)();

 private:
  static LRESULT CALLBACK Proc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    if (m == WM_TIMER) {
      ++ticks;
      if (onTick) {
        void (*tick)() = onTick;
        // Cleared before the call, not after: the handler opens a box whose loop delivers further
        // ticks to this same procedure, and each would open yet another box.
        onTick = nullptr;  // once
        tick();
      }
      return 0;
    }
    return DefWindowProcA(w, m, wp, lp);
  }
  HWND window_ = nullptr;
};
int TickingWindow::ticks = 0;
void (*TickingWindow::onTick)() = nullptr;

// A box that blocked the thread without dispatching messages would leave ticks at 0, although ten
// periods of 50 ms fit into the 500 ms. The unsigned subtraction stays right even if the tick
// count wraps around in between.
TEST_F(TimedMessageTest, RealBox_ClosesByItsTimeOutWhileTimersRun) {
  TickingWindow ticker(50);
  TickingWindow::ticks = 0;
  DWORD start = GetTickCount();
  int result = ShowTimedMessage("这条消息会自己关闭", 0, "", 500);
  DWORD elapsed = GetTickCount() - start;
  EXPECT_EQ(result, 31999);
  EXPECT_LT(elapsed, 5000u);  // it closed by itself; a person would never be this quick
  EXPECT_GT(TickingWindow::ticks, 0);
  ASSERT_EQ(rt::test::ShownBoxes().size(), 1u);
  EXPECT_EQ(rt::test::ShownBoxes()[0].timeoutMs, 500u);
}

TEST_F(TimedMessageTest, RealBox_QuestionEndedByTimeOutGives32000) {
  EXPECT_EQ(ShowTimedMessage("是否继续？", MB_YESNO, "启动提示", 300), 32000);
}

int g_innerResult = 0;
void ShowInnerBox() { g_innerResult = ShowTimedMessage("里面的消息", MB_ICONINFORMATION, "", 200); }

// The first tick, about 50 ms in, opens the inner box, which ends after 200 ms, well within the
// outer one's 1500. The different styles tell the two results apart: the lone icon gives 31999,
// the question 32000.
TEST_F(TimedMessageTest, RealBox_NestedUnderAnotherEachClosesByItsOwnTimeOut) {
  // A timer handler shows a second timed box while the first is open.
  TickingWindow ticker(50);
  TickingWindow::ticks = 0;
  g_innerResult = 0;
  TickingWindow::onTick = ShowInnerBox;
  DWORD start = GetTickCount();
  int outer = ShowTimedMessage("外面的消息", MB_YESNO, "", 1500);
  EXPECT_EQ(outer, 32000);
  EXPECT_EQ(g_innerResult, 31999);
  EXPECT_LT(GetTickCount() - start, 10000u);
  EXPECT_EQ(rt::test::ShownBoxes().size(), 2u);
  // If no tick came, the handler would still be set and would open a box in a later test that uses
  // a ticker.
  TickingWindow::onTick = nullptr;
}

}  // namespace
