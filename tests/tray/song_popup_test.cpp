// The song popup: real slides under the loaded main window with waits
// shortened to nothing.
#include "tray/song_popup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/main_window_fixture.h"
#include "tray/popup_rules.h"

namespace {

struct FindCall {
  std::string className;
  bool nameGiven = false;
  std::string name;
};
std::vector<FindCall> g_finds;
int g_fakeTaskbarTop = 0;
const HWND kFakeTaskbar = reinterpret_cast<HWND>(0x5150);
// A std::string cannot hold a null pointer, so nameGiven records separately whether a name was
// passed. That lets a test tell an empty name from none.
HWND WINAPI FakeFindWindow(LPCSTR className, LPCSTR name) {
  g_finds.push_back({className, name != nullptr, name != nullptr ? name : ""});
  return kFakeTaskbar;
}
BOOL WINAPI FakeTaskbarRect(HWND window, LPRECT rect) {
  if (window != kFakeTaskbar) return ::GetWindowRect(window, rect);
  *rect = {0, g_fakeTaskbarTop, rt::ScreenWidth(), rt::ScreenHeight()};
  return TRUE;
}

struct PosCall {
  HWND window;
  HWND after;
  UINT flags;
};
std::vector<PosCall> g_positions;
// The call is recorded and then carried out, so the styles and positions read afterwards are those
// of a window that really changed.
BOOL WINAPI RecordSetWindowPos(HWND window, HWND after, int x, int y, int cx, int cy, UINT flags) {
  g_positions.push_back({window, after, flags});
  return ::SetWindowPos(window, after, x, y, cx, cy, flags);
}

// What the popup went through: every move's top, and its top when it was shown.
std::vector<int> g_movedTops;
// One entry for each time the popup is shown. A single entry at the screen's height proves that it
// first appeared below the visible area.
std::vector<int> g_shownAtTops;
std::vector<HWND> g_popups;  // each popup window the slides created, in order
// Times the popup, or the main window it is owned by, took the activation
// from another window of this program. The other test programs on the same
// desktop come and go and may hand the activation on when they end; those
// activations are not the popup's doing and are not counted.
int g_popupActivations = 0;
int g_mainActivations = 0;
HHOOK g_hook = nullptr;
// A null handle, or one whose window is already gone, counts as not ours. GetWindowThreadProcessId
// returns 0 for the latter.
bool OfThisProgram(HWND window) {
  DWORD process = 0;
  return window != nullptr && GetWindowThreadProcessId(window, &process) != 0 &&
         process == GetCurrentProcessId();
}
// This hook type runs after the window procedure has handled a message, so positions read here are
// already in effect. In WM_ACTIVATE the low word of wParam tells activation from deactivation, and
// lParam is the other window involved, here the one losing the activation. Every message is passed
// on to the next hook, whatever was recorded.
LRESULT CALLBACK WatchPopup(int code, WPARAM wParam, LPARAM lParam) {
  const auto* m = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
  const bool activated = m->message == WM_ACTIVATE && LOWORD(m->wParam) != WA_INACTIVE &&
                         OfThisProgram(reinterpret_cast<HWND>(m->lParam));
  if (code == HC_ACTION && activated && m->hwnd == rt::Window(MainWindow).Handle()) ++g_mainActivations;
  if (code == HC_ACTION && m->hwnd != nullptr && m->hwnd == rt::Window(SongPopup).Handle()) {
    // Many messages arrive for one popup, so a handle is added only when it differs from the last
    // one. The size of g_popups is then the number of popups a slide went through.
    if (g_popups.empty() || g_popups.back() != m->hwnd) g_popups.push_back(m->hwnd);
    if (activated) ++g_popupActivations;
    if (m->message == WM_WINDOWPOSCHANGED) {
      const auto* pos = reinterpret_cast<const WINDOWPOS*>(m->lParam);
      // With SWP_NOMOVE set the position did not change, so a mere change of z-order or visibility
      // adds no top.
      if (!(pos->flags & SWP_NOMOVE)) g_movedTops.push_back(pos->y);
      if (pos->flags & SWP_SHOWWINDOW) {
        RECT rc{};
        ::GetWindowRect(m->hwnd, &rc);
        g_shownAtTops.push_back(rc.top);
      }
    }
  }
  return CallNextHookEx(g_hook, code, wParam, lParam);
}

class SongPopupTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    g_finds.clear();
    g_positions.clear();
    g_movedTops.clear();
    g_shownAtTops.clear();
    g_popups.clear();
    g_popupActivations = 0;
    g_mainActivations = 0;
    // The hook covers this thread alone and is set after the main window has been loaded, so the
    // messages of that loading are not logged.
    g_hook = SetWindowsHookExA(WH_CALLWNDPROCRET, WatchPopup, nullptr, GetCurrentThreadId());
  }
  // The hook goes first, so that destroying the popup is not logged. The popup then goes before
  // the main window that owns it.
  void TearDown() override {
    UnhookWindowsHookEx(g_hook);
    rt::Window(SongPopup).Destroy();
    MainWindowTest::TearDown();
  }
  // The slide looks up the taskbar through win::api(), so this has to be called before
  // SlideInPopup. A top of screen height - 30 stands for a taskbar 30 pixels high.
  void FakeTaskbarAt(int top) {
    g_fakeTaskbarTop = top;
    win::api().FindWindowA = FakeFindWindow;
    win::api().GetWindowRect = FakeTaskbarRect;
  }
  static std::string LabelText() { return rt::Control(SongPopup, kPopupLabel).Text(); }
  static LONG Style(LONG which) { return GetWindowLongA(rt::Window(SongPopup).Handle(), which); }
};

// Track numbers start at 1. Both 0, for nothing playing, and 9, past the three rows, give an empty
// label. The popup is loaded afresh for each case because the label gets its text when the popup
// is created.
TEST_F(SongPopupTest, Created_ShowsThePlayingRowsName_OrTheNoticeWhenTooLong) {
  const std::string fits(150, 'x');
  const std::string tooLong(151, 'x');
  AddTrack("Alpha");
  AddTrack(fits);
  AddTrack(tooLong);
  const std::vector<std::pair<int, std::string>> cases = {
      {1, "Alpha"}, {2, fits}, {3, "歌曲名有这么长吗....我放不下了~~ -_,-||"}, {0, ""}, {9, ""}};
  for (const auto& [track, shown] : cases) {
    CurrentTrack = track;
    rt::LoadWindow(SongPopup, SongPopupEvents());
    EXPECT_EQ(LabelText(), shown) << "CurrentTrack " << track;
    EXPECT_FALSE(rt::Window(SongPopup).Visible()) << "created hidden";
    rt::Window(SongPopup).Destroy();
  }
}

// The buffer starts as "x" and the returned length must be 0, so the popup has an empty title. The
// negative font height asks for a character height of 12 pixels rather than a cell height.
TEST_F(SongPopupTest, Design_SizeTitleAndLabelFont) {
  rt::LoadWindow(SongPopup, SongPopupEvents());
  const rt::Window popup(SongPopup);
  EXPECT_EQ(popup.Width(), 210);
  EXPECT_EQ(popup.Height(), 97);
  char title[16] = "x";
  EXPECT_EQ(GetWindowTextA(popup.Handle(), title, sizeof title), 0);
  const rt::Control label(SongPopup, kPopupLabel);
  EXPECT_EQ(label.Left(), 11);
  EXPECT_EQ(label.Top(), 10);
  EXPECT_EQ(label.Width(), 181);
  EXPECT_EQ(label.Height(), 54);
  LOGFONTA font{};
  auto handle = reinterpret_cast<HFONT>(SendMessageA(label.Handle(), WM_GETFONT, 0, 0));
  ASSERT_NE(GetObjectA(handle, sizeof font, &font), 0);
  EXPECT_STREQ(font.lfFaceName, "宋体");
  EXPECT_EQ(font.lfHeight, -12);
  EXPECT_EQ(font.lfWeight, 400);
  EXPECT_EQ(font.lfCharSet, 134);
}

// On a screen 768 high the taskbar's top is 738 and the end 738 - 97 = 641. The recorded tops are
// then 50, 768, 766 and so on down to 640, and last the snap back to 641.
TEST_F(SongPopupTest, Slide_OverTaskbar_RisesInStepsAndRestsOnIt) {
  AddTrack("Alpha");
  CurrentTrack = 1;
  const int screenWidth = rt::ScreenWidth();
  const int screenHeight = rt::ScreenHeight();
  const int taskbarTop = screenHeight - 30;
  FakeTaskbarAt(taskbarTop);
  // The hook sees where the popup went but not which flags the caller passed, so the calls
  // themselves are recorded too.
  win::api().SetWindowPos = RecordSetWindowPos;

  SlideInPopup(SongPopup, MainWindow, 2, 20, 2000, false);

  ASSERT_EQ(g_finds.size(), 1u);
  EXPECT_EQ(g_finds[0].className, "Shell_TrayWnd");
  EXPECT_TRUE(g_finds[0].nameGiven) << "an empty name, not a null pointer";
  EXPECT_EQ(g_finds[0].name, "");

  const rt::Window popup(SongPopup);
  ASSERT_TRUE(popup.IsLoaded()) << "not closed: close was not set";
  const int end = taskbarTop - 97;
  EXPECT_EQ(popup.Top(), end);
  EXPECT_EQ(popup.Left(), screenWidth - 210);
  EXPECT_EQ(LabelText(), "Alpha");

  // Placed below the screen, shown there, every step taken, then the snap.
  std::vector<int> expected = {50, screenHeight};
  for (int top : PopupSlideTops(screenHeight, end, 2)) expected.push_back(top);
  expected.push_back(end);
  EXPECT_EQ(g_movedTops, expected);
  EXPECT_EQ(g_shownAtTops, std::vector<int>{screenHeight}) << "never seen at its design place";

  ASSERT_FALSE(g_positions.empty());
  // The first recorded call only raises the popup above other windows. Without SWP_NOACTIVATE it
  // could take the keyboard from the window in use.
  EXPECT_EQ(g_positions[0].window, popup.Handle());
  EXPECT_EQ(g_positions[0].after, HWND_TOPMOST);
  EXPECT_EQ(g_positions[0].flags, static_cast<UINT>(SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE));
  EXPECT_TRUE(Style(GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_TRUE(Style(GWL_STYLE) & WS_SYSMENU);
  EXPECT_FALSE(Style(GWL_STYLE) & WS_MAXIMIZEBOX);
  EXPECT_FALSE(Style(GWL_STYLE) & WS_MINIMIZEBOX);
  EXPECT_FALSE(popup.ShowInTaskbar());
  EXPECT_TRUE(popup.Visible());
  // An owned window stays above its owner and gets no taskbar button of its own by default.
  EXPECT_EQ(GetWindow(popup.Handle(), GW_OWNER), rt::Window(MainWindow).Handle());
}

// The window the user is typing in, standing in for another program's.
class TypingWindow {
 public:
  // The edit box is created visible and takes both the foreground and the focus, so a popup that
  // activated itself would have something to take them from.
  TypingWindow()
      : hwnd_(CreateWindowExA(0, "EDIT", "typing here", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40,
                              300, 200, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr)) {
    SetForegroundWindow(hwnd_);
    SetFocus(hwnd_);
  }
  ~TypingWindow() { DestroyWindow(hwnd_); }
  TypingWindow(const TypingWindow&) = delete;
  TypingWindow& operator=(const TypingWindow&) = delete;
  HWND hwnd() const { return hwnd_; }

 private:
  HWND hwnd_;
};

TEST_F(SongPopupTest, Slide_WhileTheUserTypesElsewhere_KeepsTheirWindowActive) {
  AddTrack("Alpha");
  CurrentTrack = 1;
  FakeTaskbarAt(rt::ScreenHeight() - 40);
  TypingWindow typing;
  // Creating the typing window shifts the activation between windows of this program, so counting
  // starts afresh here.
  g_mainActivations = 0;

  // The first round leaves its popup loaded, so the second also covers replacing an old popup.
  // With close set, the popup is destroyed at the end, a moment when Windows may hand the
  // activation to the owner.
  for (bool close : {false, true}) {
    SlideInPopup(SongPopup, MainWindow, 2, 20, 2000, close);

    EXPECT_EQ(g_popupActivations, 0) << "close " << close;
    EXPECT_EQ(g_mainActivations, 0) << "close " << close << ": nor its owner, when it goes";
    EXPECT_EQ(rt::Window(SongPopup).Visible(), !close) << "shown all the same";
    // The foreground belongs to the whole desktop, where the other test
    // programs run too: only while it is still ours is the focus looked at.
    if (GetForegroundWindow() == typing.hwnd()) {
      EXPECT_EQ(GetFocus(), typing.hwnd()) << "close " << close << ": the keystrokes still go there";
    }
  }
}

TEST_F(SongPopupTest, Slide_WithoutUsableTaskbar_RestsAtWorkAreaCorner) {
  // Wine's "Shell_TrayWnd" has an empty rectangle, so this is the real path there.
  RECT workArea{};
  ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &workArea, 0));
  AddTrack("Beta");
  CurrentTrack = 1;

  SlideInPopup(SongPopup, MainWindow, 2, 20, 2000, false);

  const rt::Window popup(SongPopup);
  ASSERT_TRUE(popup.IsLoaded());
  RECT taskbar{};
  HWND shell = FindWindowA("Shell_TrayWnd", "");
  if (shell != nullptr) GetWindowRect(shell, &taskbar);
  if (shell != nullptr && taskbar.top > 0) GTEST_SKIP() << "a real bottom taskbar is there";
  EXPECT_EQ(popup.Top(), workArea.bottom - 97);
  EXPECT_EQ(popup.Left(), workArea.right - 210);
  EXPECT_GE(popup.Top(), 0) << "the popup stays on the screen";
}

// The popup's handle can no longer be asked for after the slide, so the one the hook kept is used.
// IsWindow then shows that the window itself is gone, not just its loaded state.
TEST_F(SongPopupTest, Slide_WithClose_DestroysThePopupAfterTheStay) {
  AddTrack("Gamma");
  CurrentTrack = 1;
  FakeTaskbarAt(rt::ScreenHeight() - 40);
  SlideInPopup(SongPopup, MainWindow, 2, 20, 2000, true);
  EXPECT_FALSE(rt::Window(SongPopup).IsLoaded());
  EXPECT_EQ(g_popups.size(), 1u);
  EXPECT_FALSE(IsWindow(g_popups.front()));
}

TEST_F(SongPopupTest, Slide_WhilePopupLoaded_DestroysItAndStartsAgain) {
  AddTrack("Alpha");
  CurrentTrack = 1;
  FakeTaskbarAt(rt::ScreenHeight() - 40);
  SlideInPopup(SongPopup, MainWindow, 2, 20, 2000, false);
  HWND first = rt::Window(SongPopup).Handle();
  g_movedTops.clear();
  SlideInPopup(SongPopup, MainWindow, 2, 20, 2000, false);
  EXPECT_FALSE(IsWindow(first));
  ASSERT_TRUE(rt::Window(SongPopup).IsLoaded());
  EXPECT_NE(rt::Window(SongPopup).Handle(), first);
  ASSERT_GE(g_movedTops.size(), 2u);
  // Entry 0 is the hidden move to the design place, so entry 1 is where the second popup starts.
  // The log was cleared between the slides to make these indexes hold.
  EXPECT_EQ(g_movedTops[1], rt::ScreenHeight()) << "the fresh popup starts from the bottom";
}

// A hot key pressed while the popup rises: its handler slides a popup of its own.
struct Nested {
  int calls = 0;
  HWND popupBefore = nullptr;
  // This and loadedAfter start as true, the value the test rejects, so a handler that never ran
  // cannot pass for a good result.
  bool popupBeforeAliveAfter = true;
  bool loadedAfter = true;
};
Nested g_nested;
// Runs inside the outer SlideInPopup, while its popup is still rising. The handle has to be taken
// before the inner slide, which destroys that popup and loads another under the same name.
void NestedSlide() {
  ++g_nested.calls;
  g_nested.popupBefore = rt::Window(SongPopup).Handle();
  SlideInPopup(SongPopup, MainWindow, 2, 20, 2000, true);
  g_nested.popupBeforeAliveAfter = IsWindow(g_nested.popupBefore) != FALSE;
  g_nested.loadedAfter = rt::Window(SongPopup).IsLoaded();
}

class NestedSlideTest : public SongPopupTest {
 protected:
  // The event table is filled in the constructor, which GoogleTest runs before SetUp, so the
  // handler is in place before the main window is loaded.
  NestedSlideTest() {
    events_ = {{kHotkeyLabel, rt::Event::Hotkey, rt::Call(&NestedSlide)}};
  }
};

// The outer slide must notice on its return from the handler that its popup is gone, and must not
// load or move another. The inner slide closes its own popup, so two were created and none is
// left.
TEST_F(NestedSlideTest, HotkeyDuringRise_SlidesAFreshPopupAndLeavesNoneLoaded) {
  g_nested = {};
  AddTrack("Alpha");
  CurrentTrack = 1;
  FakeTaskbarAt(rt::ScreenHeight() - 40);
  HWND main = rt::Window(MainWindow).Handle();
  const int id = rt::RegisterHotkey(main, Control(kHotkeyLabel).Handle(),
                                    MOD_CONTROL | MOD_ALT | MOD_SHIFT, VK_F11);
  if (id == 0) GTEST_SKIP() << "the key combination is taken on this desktop";
  // Waiting in the queue: the first step of the rise lets it run.
  PostMessageA(main, WM_HOTKEY, static_cast<WPARAM>(id), 0);

  SlideInPopup(SongPopup, MainWindow, 2, 20, 2000, true);
  // A hot key is taken for the whole desktop, so it is given back as soon as the slide returns.
  UnregisterHotKey(main, id);

  EXPECT_EQ(g_nested.calls, 1);
  EXPECT_NE(g_nested.popupBefore, nullptr) << "the first popup was rising";
  EXPECT_FALSE(g_nested.popupBeforeAliveAfter) << "the nested slide destroyed it";
  EXPECT_FALSE(g_nested.loadedAfter);
  EXPECT_EQ(g_popups.size(), 2u) << "a fresh popup for the nested slide";
  EXPECT_FALSE(rt::Window(SongPopup).IsLoaded());
  EXPECT_TRUE(rt::Window(MainWindow).IsLoaded());
}

}  // namespace
