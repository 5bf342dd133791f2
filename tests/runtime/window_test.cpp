// The window layer on real Win32 windows under Wine.
#include "runtime/window.h"

#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "runtime/identity.h"
#include "runtime/message_box.h"
#include "runtime/text.h"
#include "tests/support/message_window.h"

namespace {

// The names tie everything together: the design, the event table and the wrappers such as
// rt::Control find a control by the same string.
constexpr char kButton[] = "按钮1";
constexpr char kList[] = "列表1";
constexpr char kSlider[] = "滑块1";
constexpr char kStatus[] = "状态1";
constexpr char kTimer[] = "时钟1";
constexpr char kCombo[] = "组合框1";
constexpr char kLabel[] = "标签1";
constexpr char kItemA[] = "菜单/甲";
constexpr char kItemB[] = "菜单/乙";

// clang-format off
const rt::WindowDesign kDesign{
    .name = "TestWindow",
    .title = "测试窗口",
    .width = 320,
    .height = 300,
    .controls =
        {
            {.kind = rt::Kind::Button, .name = kButton, .x = 8, .y = 8, .width = 60, .height = 24, .text = "按钮", .enabled = false},
            {.kind = rt::Kind::ListView, .name = kList, .x = 8, .y = 40, .width = 200, .height = 120, .columns = {{"序号", 40}, {"名", 150}}},
            {.kind = rt::Kind::Slider, .name = kSlider, .x = 8, .y = 170, .width = 200, .height = 20, .minimum = 0, .maximum = 100, .position = 100},
            {.kind = rt::Kind::StatusBar, .name = kStatus, .text = "未播放..."},
            {.kind = rt::Kind::Timer, .name = kTimer, .visible = false},
            {.kind = rt::Kind::ComboBox, .name = kCombo, .x = 220, .y = 8, .width = 80, .height = 20, .items = {"甲", "乙", "丙"}},
            {.kind = rt::Kind::TransparentLabel, .name = kLabel, .x = 220, .y = 40, .width = 80, .height = 16, .text = "音量"},
        },
    .menus = {{"菜单", "菜单", {{kItemA, "甲"}, {kItemB, "乙", false, true}}}},
};
// clang-format on

struct Log {
  std::vector<std::string> events;
  // Set from inside the Created handler, since a check made after loading could not tell whether
  // the controls were there in time for it.
  bool buttonExistedAtCreate = false;
};
// The handlers are plain functions without a context argument, so they report through this global.
// SetUp empties it for each test.
Log g_log;

void OnCreated() {
  g_log.events.push_back("created");
  g_log.buttonExistedAtCreate = rt::Control(kDesign, kButton).Handle() != nullptr;
}
void OnTick() { g_log.events.push_back("tick"); }
void OnItemA() { g_log.events.push_back("itemA"); }
// Returning false refuses the close. With this handler in the table WM_CLOSE does not remove the
// window, so the tests remove it with Destroy.
bool RefuseClose() {
  g_log.events.push_back("close");
  return false;
}

const rt::EventTable kEvents = {
    {kDesign.name, rt::Event::Created, rt::Call(OnCreated)},
    {kTimer, rt::Event::Tick, rt::Call(OnTick)},
    {kItemA, rt::Event::Selected, rt::Call(OnItemA)},
    {kDesign.name, rt::Event::CloseRequest, rt::Call(RefuseClose)},
};

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The log must be emptied before the window is loaded, because Created is raised inside
    // LoadWindow and its entry would otherwise be lost.
    g_log = {};
    rt::LoadWindow(kDesign, kEvents);
  }
  void TearDown() override {
    // Destroy does not ask the CloseRequest handler, which would refuse. DoEvents then runs what
    // is still queued, so that it does not reach the next test.
    rt::Window(kDesign).Destroy();
    rt::DoEvents();
  }
  // A wrapper finds its control by design and name, so it can be made at any time, even when the
  // window is gone.
  rt::ListView List() { return rt::ListView(kDesign, kList); }
};

TEST_F(WindowTest, Load_RaisesCreatedBeforeReturningWithControlsInPlace) {
  ASSERT_TRUE(rt::Window(kDesign).IsLoaded());
  EXPECT_EQ(g_log.events, std::vector<std::string>{"created"});
  EXPECT_TRUE(g_log.buttonExistedAtCreate);
  EXPECT_TRUE(rt::Window(kDesign).Visible());
  EXPECT_EQ(GetMenu(rt::Window(kDesign).Handle()), nullptr) << "menus are pop-ups only";
  EXPECT_FALSE(rt::Control(kDesign, kButton).Enabled());
  EXPECT_EQ(rt::Control(kDesign, kButton).Text(), "按钮");
  EXPECT_EQ(rt::Control(kDesign, kStatus).Text(), "未播放...");
  EXPECT_EQ(rt::Slider(kDesign, kSlider).Position(), 100);
  EXPECT_EQ(rt::Timer(kDesign, kTimer).Period(), 0);
  // The last two values of the second menu item in the design are enabled and checked: false,
  // true.
  EXPECT_FALSE(rt::Item(kDesign, kItemB).Enabled());
  EXPECT_TRUE(rt::Item(kDesign, kItemB).Checked());
}

// The status bar's text read back through a buffer far larger than anything
// the control is given; its own 16-bit length report must agree.
std::string ShownStatus(HWND bar) {
  std::string shown(2 * 0x10000 + 1, '\0');
  // The low word of the answer is the length, in 16 bits only. A text of 65,536 bytes would report
  // 0 there, which is what the check below guards against.
  auto info = static_cast<DWORD>(SendMessageA(bar, SB_GETTEXTLENGTHA, 0, 0));
  SendMessageA(bar, SB_GETTEXTA, 0, reinterpret_cast<LPARAM>(shown.data()));
  // The buffer was filled with zeros, so the first zero marks the end of what the control wrote,
  // without relying on the reported length.
  shown.resize(std::strlen(shown.c_str()));
  EXPECT_GT(LOWORD(info), 0u) << "a non-empty text must not report length 0";
  return shown;
}

// Two readings are compared: Text() must return the whole text as it was set, while the control
// itself holds at most 65,535 bytes and no half character. In the text of double-byte characters
// only, each starts at an even offset, so the one at 65,534 does not fit and the cut falls there.
// With one byte in front, 1 + 2 * 32,767 gives exactly 65,535.
TEST_F(WindowTest, StatusBar_TextOfAnyLengthReadsBackWhole) {
  std::string han;  // 35,000 double-byte characters
  while (han.size() < 70000) han += "\xC7\xAC";
  struct Case {
    const char* what;
    std::string text;
    std::size_t shownBytes;  // what the control itself holds
  } cases[] = {
      {"65,535 bytes", std::string(65535, 'x'), 65535},
      {"65,536 bytes", std::string(65536, 'y'), 65535},
      {"65,537 bytes", std::string(65537, 'z'), 65535},
      {"70,000 bytes", std::string(70000, 'w'), 65535},
      // Byte 65,535 is the lead byte of a character, which the control does
      // not get by half; one byte before them moves the cut.
      {"double-byte", han, 65534},
      {"a byte, then double-byte", "a" + han, 65535},
  };
  rt::Control status(kDesign, kStatus);
  for (const Case& c : cases) {
    status.SetText(c.text);
    EXPECT_EQ(status.Text(), c.text) << c.what;
    EXPECT_EQ(ShownStatus(status.Handle()), c.text.substr(0, c.shownBytes)) << c.what;
  }
  // A short text after the long ones must replace both the text kept by the runtime and the one
  // the control shows.
  status.SetText("未播放...");
  EXPECT_EQ(status.Text(), "未播放...");
  EXPECT_EQ(ShownStatus(status.Handle()), "未播放...");
}

// Rows and columns outside the list are allowed everywhere: a read gives an empty text, and a
// write or a selection does nothing.
TEST_F(WindowTest, ListView_ReadsAndWritesAreTotal) {
  rt::ListView list = List();
  EXPECT_EQ(list.AddRow(), 0);
  EXPECT_EQ(list.AddRow(), 1);
  list.SetCell(1, 1, "乙");
  EXPECT_EQ(list.Cell(1, 1), "乙");
  EXPECT_EQ(list.Cell(-1, 1), "");
  EXPECT_EQ(list.Cell(5, 0), "");
  EXPECT_EQ(list.Cell(0, 7), "");
  list.SetCell(9, 0, "x");  // nothing there: nothing happens
  list.Select(9);
  EXPECT_EQ(list.Selected(), -1);
  list.Select(1);
  EXPECT_EQ(list.Selected(), 1);
  list.DeleteRow(0);  // a row before the selection goes: the selection moves up with its row
  EXPECT_EQ(list.Selected(), 0);
  EXPECT_EQ(list.Cell(0, 1), "乙");
  // The remaining row is the selected one, so the selection goes with it instead of passing to a
  // neighbour.
  list.DeleteRow(0);
  EXPECT_EQ(list.Selected(), -1);
  EXPECT_EQ(list.RowCount(), 0);
}

// What the list view is asked while rows change: an item state set on every
// row (index -1) walks the whole list, which a skinned view repaints row by row.
std::vector<WPARAM> g_stateTargets;
// The list's own window procedure while a recorder stands in front of it. Both recorders below
// share this variable, so only one may be installed at a time.
WNDPROC g_listProc = nullptr;
LRESULT CALLBACK RecordStateSets(HWND h, UINT msg, WPARAM w, LPARAM l) {
  if (msg == LVM_SETITEMSTATE) g_stateTargets.push_back(w);
  // Each message is passed on, so the control behaves as usual while it is watched.
  return CallWindowProcA(g_listProc, h, msg, w, l);
}

TEST_F(WindowTest, ListView_SelectionFollowsRemovalsWithoutVisitingEveryRow) {
  rt::ListView list = List();
  for (int i = 0; i < 10000; ++i) list.AddRow();
  HWND h = rt::Control(kDesign, kList).Handle();
  list.Select(5000);
  g_stateTargets.clear();
  // Installed after the rows are added and row 5000 is selected, so only the messages of the steps
  // below are recorded.
  g_listProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RecordStateSets)));

  list.DeleteRow(0);  // before the selection: it moves up with its row
  EXPECT_EQ(list.Selected(), 4999);
  list.DeleteRow(9000);  // behind it: it stays
  EXPECT_EQ(list.Selected(), 4999);
  list.Select(3);
  EXPECT_EQ(list.Selected(), 3);
  list.DeleteRow(3);  // the selected row itself: nothing stays selected
  EXPECT_EQ(list.Selected(), -1);
  // The control is asked directly as well: the runtime's idea of the selection could be right
  // while the control still marks or focuses a row.
  EXPECT_EQ(SendMessageA(h, LVM_GETSELECTEDCOUNT, 0, 0), 0);
  EXPECT_EQ(SendMessageA(h, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED), -1);
  // Done while the recorder is still in place, so clearing the list is held to the same rule.
  list.DeleteAll();

  // The original procedure goes back before the window is torn down, so the recorder no longer
  // sees the list's messages.
  SetWindowLongPtrA(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_listProc));
  // Without a recorded message the loop below would check nothing and pass.
  EXPECT_FALSE(g_stateTargets.empty());
  for (WPARAM target : g_stateTargets) EXPECT_NE(target, static_cast<WPARAM>(-1));
}

// Lets events run until the control has been told `rows` rows (at most 2 s).
bool UntilControlHolds(HWND list, int rows) {
  DWORD until = GetTickCount() + 2000;
  while (SendMessageA(list, LVM_GETITEMCOUNT, 0, 0) != rows && GetTickCount() < until) {
    // The row count reaches the control through the event loop, so waiting without running events
    // would not help.
    rt::DoEvents();
    Sleep(5);
  }
  // Asked once more, since the loop also ends when the time is up.
  return SendMessageA(list, LVM_GETITEMCOUNT, 0, 0) == rows;
}

TEST_F(WindowTest, ListView_HandsCellTextsToThePaintingControl) {
  rt::ListView list = List();
  int r = list.AddRow();
  list.SetCell(r, 1, "歌曲名");
  HWND h = rt::Control(kDesign, kList).Handle();
  // AddRow does not tell the control at once. The row must have arrived before its text can be
  // asked for.
  ASSERT_TRUE(UntilControlHolds(h, 1));
  char buf[64] = {};
  LVITEMA item{};
  item.iSubItem = 1;
  item.pszText = buf;
  item.cchTextMax = sizeof buf;
  // The text is read with the control's own message and not with Cell(), so it shows what the
  // control has for painting.
  SendMessageA(h, LVM_GETITEMTEXTA, r, reinterpret_cast<LPARAM>(&item));
  EXPECT_STREQ(buf, "歌曲名");
}

// What reaches the control while rows change in bulk: the row count once,
// when the batch is over, and no search of its rows for a selection.
struct ControlLog {
  // Number of LVM_SETITEMCOUNT messages; lastCount below keeps the row count that the latest one
  // carried.
  int counts = 0;
  WPARAM lastCount = 0;
  int redraws = 0;
  // Counts only LVM_GETNEXTITEM calls that ask for a selected row; searches for other states, such
  // as focus, are not counted.
  int selectionSearches = 0;
  int stateChanges = 0;
};
// Reset by the test before each stretch it measures.
ControlLog g_control;
LRESULT CALLBACK RecordBulkMessages(HWND h, UINT msg, WPARAM w, LPARAM l) {
  if (msg == LVM_SETITEMCOUNT) {
    ++g_control.counts;
    g_control.lastCount = w;
  }
  if (msg == LVM_REDRAWITEMS) ++g_control.redraws;
  if (msg == LVM_SETITEMSTATE) ++g_control.stateChanges;
  if (msg == LVM_GETNEXTITEM && (l & LVNI_SELECTED)) ++g_control.selectionSearches;
  return CallWindowProcA(g_listProc, h, msg, w, l);
}

// Ten thousand rows are added, a hundred are deleted and the rest are renumbered without running
// events. Up to that point the control must have heard nothing; once events run it gets a single
// count, 10,000 - 100 = 9,900.
TEST_F(WindowTest, ListView_BulkChangesReachTheControlOnce) {
  rt::ListView list = List();
  HWND h = rt::Control(kDesign, kList).Handle();
  g_control = {};
  g_listProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RecordBulkMessages)));

  for (int i = 0; i < 10000; ++i) {
    int r = list.AddRow();
    list.SetCell(r, 0, rt::DecimalText(r + 1));
  }
  for (int i = 0; i < 100; ++i) list.DeleteRow(0);
  // Renumbering writes a cell in every row that is left, and even that must not ask for redraws
  // one at a time.
  for (int r = 0; r < list.RowCount(); ++r) list.SetCell(r, 0, rt::DecimalText(r + 1));
  EXPECT_EQ(list.Selected(), -1);
  EXPECT_EQ(g_control.counts, 0) << "the control heard of rows one by one";
  EXPECT_EQ(g_control.redraws, 0);
  EXPECT_EQ(g_control.selectionSearches, 0) << "a search of every row with nothing selected";

  // This wait runs the events that deliver the pending count.
  EXPECT_TRUE(UntilControlHolds(h, 9900));
  EXPECT_EQ(g_control.counts, 1);
  EXPECT_EQ(g_control.lastCount, 9900u);
  EXPECT_EQ(g_control.redraws, 0);

  // Selecting a row the control has not heard of yet tells it the count first.
  int r = list.AddRow();
  // The new row has index 9,900, which a control that knows of 9,900 rows does not have yet.
  // Select therefore has to send the count 9,901 before it sets the state.
  list.Select(r);
  EXPECT_EQ(g_control.lastCount, 9901u);
  EXPECT_EQ(list.Selected(), r);
  // The control's own search has to find the same row, not just the runtime's record of the
  // selection.
  EXPECT_EQ(SendMessageA(h, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), r);

  // Rows behind the selection go: the selection stays where it is, untouched.
  list.Select(2);
  g_control = {};
  // Rows move up after each deletion, so deleting index 100 a hundred times removes a hundred
  // successive rows, all of them behind row 2.
  for (int i = 0; i < 100; ++i) list.DeleteRow(100);
  EXPECT_EQ(list.Selected(), 2);
  EXPECT_EQ(g_control.stateChanges, 0);
  EXPECT_EQ(g_control.selectionSearches, 0);
  SetWindowLongPtrA(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_listProc));
}

TEST_F(WindowTest, ListView_RowsThatKeepChanging_StillReachTheControlEverySecondOrSo) {
  rt::ListView list = List();
  HWND h = rt::Control(kDesign, kList).Handle();
  // Rows are added for 1.6 s with events running between them, as a long
  // folder add does: the control hears of them before the adding is over.
  const DWORD start = GetTickCount();
  // Milliseconds from the start until the control was first seen with rows; 0 means not yet.
  DWORD firstHeard = 0;
  while (GetTickCount() - start < 1600) {
    list.AddRow();
    // The same call a long operation makes between its steps. The pending row count has to get
    // through here, although each pass changes the rows again.
    rt::DoEventsBetweenSteps();
    Sleep(1);
    if (firstHeard == 0 && SendMessageA(h, LVM_GETITEMCOUNT, 0, 0) > 0) firstHeard = GetTickCount() - start;
  }
  EXPECT_GT(firstHeard, 0u) << "the control heard nothing while rows kept changing";
  // The limit lies below the 1,600 ms of adding, so a count that arrived only after the rows came
  // to rest would fail.
  EXPECT_LT(firstHeard, 1500u);
}

// Looks at the queue: a message posted to this window counts when it is dispatched.
int g_dispatched = 0;
// Window procedure of the counting window. It counts WM_APP and leaves the other messages to
// Windows.
LRESULT CALLBACK CountApp(HWND h, UINT msg, WPARAM w, LPARAM l) {
  if (msg == WM_APP) {
    ++g_dispatched;
    return 0;
  }
  return DefWindowProcA(h, msg, w, l);
}

// DoEventsBetweenSteps is meant for tight loops, so it skips the queue until a slice of time has
// passed since the last look. A posted message shows whether a look took place: g_dispatched rises
// only when the queue is really run.
TEST_F(WindowTest, DoEventsBetweenSteps_LooksAtTheQueueOncePerSlice) {
  test::MessageWindow counter("WindowTestCounter", CountApp);
  g_dispatched = 0;

  counter.Post(WM_APP);
  rt::DoEvents();  // always looks
  EXPECT_EQ(g_dispatched, 1);

  // Within the slice after a look the queue is not looked at: the event waits.
  rt::test::SetEventSlice(60000);
  counter.Post(WM_APP);
  for (int step = 0; step < 1000; ++step) rt::DoEventsBetweenSteps();
  EXPECT_EQ(g_dispatched, 1);

  // Once the slice has passed, the next step runs it.
  rt::test::SetEventSlice(rt::kEventSliceMs);
  // A few milliseconds more than the slice, so that it has surely passed at the next step.
  Sleep(rt::kEventSliceMs + 5);
  rt::DoEventsBetweenSteps();
  EXPECT_EQ(g_dispatched, 2);
}

// The timer starts with period 0 and is silent until it gets one. The log already holds "created",
// so three entries mean two ticks.
TEST_F(WindowTest, Timer_FiresOnlyOnceItHasAPeriod) {
  rt::Timer timer(kDesign, kTimer);
  timer.SetPeriod(10);
  // The wait ends as soon as the ticks are there; two seconds is only the limit for a slow
  // machine.
  DWORD until = GetTickCount() + 2000;
  while (GetTickCount() < until && g_log.events.size() < 3) {
    rt::DoEvents();
    Sleep(5);
  }
  EXPECT_GE(g_log.events.size(), 3u);
  timer.SetPeriod(0);
  // Runs what may still be queued from before the stop, so that the number taken next is final.
  rt::DoEvents();
  std::size_t ticks = g_log.events.size();
  // Five times the old period: a timer that was still running would have ticked by now.
  Sleep(50);
  rt::DoEvents();
  EXPECT_EQ(g_log.events.size(), ticks);
}

// A posted WM_COMMAND stands in for the user's choice, so no pop-up menu has to be shown. The
// first id, 40000, belongs to the first item, kItemA.
TEST_F(WindowTest, MenuCommand_RaisesTheItemsSelectedEvent) {
  // Menu command ids follow design order from 40000.
  PostMessageA(rt::Window(kDesign).Handle(), WM_COMMAND, 40000, 0);
  // The message was posted, not sent, so the handler runs only here.
  rt::DoEvents();
  EXPECT_EQ(g_log.events.back(), "itemA");
  rt::Item(kDesign, kItemA).SetCaption("上一曲   甲");
  EXPECT_EQ(rt::Item(kDesign, kItemA).Caption(), "上一曲   甲");
  rt::Item(kDesign, kItemA).SetChecked(true);
  EXPECT_TRUE(rt::Item(kDesign, kItemA).Checked());
}

TEST_F(WindowTest, CloseRequest_RefusedByTheHandlerKeepsTheWindow) {
  // Sent, not posted: the handler has run and refused by the time the call returns.
  SendMessageA(rt::Window(kDesign).Handle(), WM_CLOSE, 0, 0);
  EXPECT_EQ(g_log.events.back(), "close");
  EXPECT_TRUE(rt::Window(kDesign).IsLoaded());
  // Asking whether the session may end must get a yes, although the same window's handler refuses
  // an ordinary close.
  EXPECT_TRUE(SendMessageA(rt::Window(kDesign).Handle(), WM_QUERYENDSESSION, 0, 0)) << "log-off is never refused";
}

// Code may still hold or make wrappers after a window is gone. Reads then give an empty text,
// false, -1 or 0 depending on their type, and writes do nothing.
TEST_F(WindowTest, WindowGone_EveryReadAndWriteIsHarmless) {
  rt::Window(kDesign).Destroy();
  rt::DoEvents();
  EXPECT_FALSE(rt::Window(kDesign).IsLoaded());
  rt::Control gone(kDesign, kButton);
  gone.SetText("x");
  gone.SetEnabled(true);
  EXPECT_EQ(gone.Text(), "");
  EXPECT_FALSE(gone.Enabled());
  EXPECT_EQ(List().AddRow(), -1);
  EXPECT_EQ(List().Cell(0, 0), "");
  rt::Item(kDesign, kItemA).SetCaption("x");
  EXPECT_EQ(rt::Item(kDesign, kItemA).Caption(), "");
  rt::Window(kDesign).SetTop(5);
  // A second Destroy must do nothing, and TearDown will call it yet again.
  rt::Window(kDesign).Destroy();
  EXPECT_EQ(rt::Player(kDesign, kTimer).Play(-1), 0);
}

// An item's value is its index plus one: index 2 gives 3. Index 3 lies past the three items and
// gives 0, which no item has as its value.
TEST_F(WindowTest, ComboBox_ItemsCarryValuesFromOne) {
  rt::ComboBox combo(kDesign, kCombo);
  EXPECT_EQ(combo.SelectedIndex(), -1);
  combo.SetSelectedIndex(2);
  EXPECT_EQ(combo.SelectedIndex(), 2);
  EXPECT_EQ(combo.ItemValue(2), 3);
  EXPECT_EQ(combo.ItemValue(3), 0);
  combo.SetSelectedIndex(30);  // past the items: nothing selected
  EXPECT_EQ(combo.SelectedIndex(), -1);
}

TEST_F(WindowTest, ShowInTaskbar_IsTheAppWindowStyle) {
  rt::Window w(kDesign);
  EXPECT_TRUE(w.ShowInTaskbar());
  // Only the taskbar style changes: a window that was visible has to be visible afterwards, and
  // the hidden one below has to stay hidden.
  w.SetShowInTaskbar(false);
  EXPECT_FALSE(w.ShowInTaskbar());
  EXPECT_TRUE(w.Visible());
  w.SetVisible(false);
  w.SetShowInTaskbar(true);
  EXPECT_TRUE(w.ShowInTaskbar());
  EXPECT_FALSE(w.Visible()) << "changing the style of a hidden window does not show it";
}

const rt::WindowDesign kModalDesign{.name = "Modal", .title = "模态", .width = 200, .height = 100};
// Shows that the Created handler ran, as its checks would otherwise be skipped unnoticed.
int g_modalCreated = 0;
void OnModalCreated() {
  ++g_modalCreated;
  // The main window is disabled while the modal one runs.
  EXPECT_FALSE(IsWindowEnabled(rt::Window(kDesign).Handle()));
  // Posted, so that it waits in the queue until the modal window runs its events. Without it
  // LoadWindow would not return and the test would hang.
  PostMessageA(rt::Window(kModalDesign).Handle(), WM_CLOSE, 0, 0);
}
const rt::EventTable kModalEvents = {{kModalDesign.name, rt::Event::Created, rt::Call(OnModalCreated)}};

TEST_F(WindowTest, ModalLoad_ReturnsWhenTheWindowIsGoneAndGivesInputBack) {
  // Blocks until the modal window is gone. Its event table has no CloseRequest handler, so the
  // WM_CLOSE posted in OnModalCreated is not refused.
  rt::LoadWindow(kModalDesign, kModalEvents, {.modal = true});
  EXPECT_EQ(g_modalCreated, 1);
  EXPECT_FALSE(rt::Window(kModalDesign).IsLoaded());
  EXPECT_TRUE(IsWindowEnabled(rt::Window(kDesign).Handle()));
}

// What the program gave the runtime (here: what the test entry gave it), for
// a test that gives something else meanwhile.
class IdentityTest : public WindowTest {
 protected:
  // The identity and the recorded boxes belong to the whole program and not to the window, so they
  // must be put back here or later tests would see them.
  void TearDown() override {
    rt::SetProgramIdentity(given_);
    rt::test::ClearBoxes();
    WindowTest::TearDown();
  }
  // Initialised when the fixture is constructed, so it holds the identity from before the test
  // body changes it.
  const rt::ProgramIdentity given_ = rt::Identity();
};

std::string ClassOf(HWND window) {
  // A window class name has at most 256 characters, plus the closing zero.
  char name[257] = {};
  GetClassNameA(window, name, sizeof name);
  return name;
}

TEST_F(IdentityTest, WindowClassesAndTheHiddenOwner_AreNamedAfterTheProgram) {
  ASSERT_FALSE(given_.name.empty()) << "the test entry gives the runtime a name";
  HWND window = rt::Window(kDesign).Handle();
  EXPECT_EQ(ClassOf(window), given_.name + "Window");
  HWND owner = GetWindow(window, GW_OWNER);
  // Asserted, because the class and title read below need a real owner window.
  ASSERT_NE(owner, nullptr);
  EXPECT_EQ(ClassOf(owner), given_.name + "Owner");
  char title[64] = {};
  GetWindowTextA(owner, title, sizeof title);
  EXPECT_EQ(std::string(title), given_.name);
}

TEST_F(IdentityTest, BoxWithoutATitle_ShowsTheProgramsName) {
  rt::SetProgramIdentity({"某程序", given_.controlFont});
  rt::test::ClearBoxes();
  const std::string title = "标题";
  // One answer is queued for each box, in advance, so that neither waits for a user.
  rt::test::QueueBoxAnswer(IDOK);
  rt::test::QueueBoxAnswer(IDOK);
  // The result counts the buttons from 0, one below the Win32 values: IDOK is 1, so OK comes back
  // as 0.
  EXPECT_EQ(rt::MessageBox("无标题", MB_OK), IDOK - 1);
  EXPECT_EQ(rt::MessageBox("有标题", MB_OK, &title), IDOK - 1);
  // The size is asserted before the two entries are indexed.
  ASSERT_EQ(rt::test::ShownBoxes().size(), 2u);
  EXPECT_EQ(rt::test::ShownBoxes()[0].caption, "某程序");
  EXPECT_EQ(rt::test::ShownBoxes()[1].caption, title);
}

// The design stores a pointer to this font, so it must live at least as long as the design does.
const rt::FontDesign kOwnFont{"Courier New", 15, FW_NORMAL, true, false, ANSI_CHARSET};
// clang-format off
const rt::WindowDesign kFontDesign{
    .name = "FontWindow",
    .title = "字体",
    .width = 200,
    .height = 100,
    .controls =
        {
            {.kind = rt::Kind::Button, .name = "甲", .x = 8, .y = 8, .width = 60, .height = 24, .text = "甲"},
            {.kind = rt::Kind::Button, .name = "乙", .x = 8, .y = 40, .width = 60, .height = 24, .text = "乙", .font = &kOwnFont},
        },
};
// clang-format on
const rt::EventTable kNoEvents;

// Asks the control itself for the font it uses and reads back its properties, so the test sees the
// real font and not the design's values.
LOGFONTA FontOf(const char* control) {
  LOGFONTA font{};
  auto handle = reinterpret_cast<HFONT>(
      SendMessageA(rt::Control(kFontDesign, control).Handle(), WM_GETFONT, 0, 0));
  GetObjectA(handle, sizeof font, &font);
  return font;
}

TEST_F(IdentityTest, ControlWithoutAFontOfItsOwn_TakesTheProgramsFont) {
  // Must come before LoadWindow, since the controls get their fonts when they are made.
  rt::SetProgramIdentity({given_.name, {"Arial", 17, FW_BOLD, false, false, ANSI_CHARSET}});
  rt::LoadWindow(kFontDesign, kNoEvents);
  const LOGFONTA plain = FontOf("甲");
  EXPECT_STREQ(plain.lfFaceName, "Arial");
  // A negative height in LOGFONT means the character height without the internal leading, so a
  // design size of 17 appears as -17.
  EXPECT_EQ(plain.lfHeight, -17);
  EXPECT_EQ(plain.lfWeight, FW_BOLD);
  const LOGFONTA own = FontOf("乙");
  EXPECT_STREQ(own.lfFaceName, "Courier New");
  EXPECT_EQ(own.lfHeight, -15);
  EXPECT_TRUE(own.lfItalic);
  // TearDown destroys only the window of kDesign, so this one has to be removed here.
  rt::Window(kFontDesign).Destroy();
}

}  // namespace
