// The notification icon against a real hidden window, with every shell call recorded.
#include "tray/notify_icon.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "resources/resource_ids.h"
#include "runtime/exit.h"
#include "runtime/resources.h"
#include "state/globals.h"
#include "tests/tray/tray_test_support.h"
#include "tray/balloon.h"

namespace {

using tray_test::OwnerProc;
using tray_test::OwnerSeen;
using tray_test::ShellLog;

// Mouse messages passed to the handler, in order of arrival.
std::vector<int> g_handlerCalls;
void RecordingHandler(int mouseMessage) { g_handlerCalls.push_back(mouseMessage); }
void OtherHandler(int) {}

// Icons handed to DestroyIcon, each with the number of shell calls made before it.
struct Destroyed {
  HICON icon;
  std::size_t shellCallsBefore;
};
std::vector<Destroyed> g_destroyed;
// Notes how many shell calls came before and then really destroys the icon. The count lets a test
// prove that the shell got the new icon before the old one went.
BOOL WINAPI RecordDestroyIcon(HICON icon) {
  g_destroyed.push_back({icon, ShellLog().size()});
  return ::DestroyIcon(icon);
}

std::vector<HICON> g_created;
// Counts attempts, including failed ones, while g_created holds just the icons that came into
// being.
int g_createCalls = 0;
// Stands in for the icon creation call, checks the fixed arguments on each use and passes them on
// to the real function.
HICON WINAPI RecordCreateIcon(PBYTE bits, DWORD size, BOOL isIcon, DWORD version, int width,
                              int height, UINT flags) {
  ++g_createCalls;
  EXPECT_EQ(isIcon, TRUE);
  EXPECT_EQ(version, 0x30000u);
  EXPECT_EQ(flags & LR_SHARED, 0u) << "a shared icon could never be destroyed";
  HICON icon = ::CreateIconFromResourceEx(bits, size, isIcon, version, width, height, flags);
  if (icon != nullptr) g_created.push_back(icon);
  return icon;
}

// Lets a test show that a refresh does not subclass the window a second time.
int g_setWindowLongCalls = 0;
LONG WINAPI RecordSetWindowLong(HWND window, int index, LONG value) {
  ++g_setWindowLongCalls;
  return ::SetWindowLongA(window, index, value);
}

int g_endCalls = 0;
int g_endCode = -1;
// Whether the owner had already received WM_DESTROY when the program was asked to end.
bool g_ownerHadDestroyAtEnd = false;
// Used where the end is expected. It looks through the owner's messages at the moment of the call,
// because checking after the test would no longer show which came first. It returns, so the test
// carries on.
void CatchEnd(int code) {
  ++g_endCalls;
  g_endCode = code;
  for (const auto& seen : OwnerSeen()) g_ownerHadDestroyAtEnd |= seen.message == WM_DESTROY;
}

void UnexpectedEnd(int code) { ADD_FAILURE() << "the program was ended with " << code; }

// Window procedures are compared as LONG, the type GetWindowLongA returns, which holds a whole
// address in a 32-bit build.
LONG ThunkAddress() { return reinterpret_cast<LONG>(&TrayWindowProcThunk); }
LONG OwnerAddress() { return reinterpret_cast<LONG>(&OwnerProc); }

// Asking for an icon's details fails once the handle is destroyed, which serves as the test of
// life. A successful call creates bitmaps that the caller owns, so they are deleted here;
// otherwise the repeated checks would leak them.
bool IconAlive(HICON icon) {
  ICONINFO info{};
  if (!GetIconInfo(icon, &info)) return false;
  if (info.hbmColor) DeleteObject(info.hbmColor);
  if (info.hbmMask) DeleteObject(info.hbmMask);
  return true;
}

// Each test starts with recorders in the call table, default globals and an owner window that has
// no tray icon yet.
class NotifyIconTest : public ::testing::Test {
 protected:
  void SetUp() override {
    win::ResetApi();
    win::api().Shell_NotifyIconA = tray_test::RecordShell;
    win::api().DestroyIcon = RecordDestroyIcon;
    win::api().CreateIconFromResourceEx = RecordCreateIcon;
    win::api().SetWindowLongA = RecordSetWindowLong;
    // The globals and the recorders' counters outlive a test, so all of them are put back before
    // the next one begins.
    ResetGlobals();
    ShellLog().clear();
    OwnerSeen().clear();
    g_handlerCalls.clear();
    g_destroyed.clear();
    g_created.clear();
    g_createCalls = 0;
    g_setWindowLongCalls = 0;
    g_endCalls = 0;
    g_endCode = -1;
    g_ownerHadDestroyAtEnd = false;
    // By default an end of the program is a failure; the WM_DESTROY test swaps in its own hook.
    rt::test::SetEndProgramHook(UnexpectedEnd);
    icoBytes_ = std::string(rt::ResourceBytes(IDR_TRAY_ICON));
    // The truncation case cuts to 1149 bytes and relies on this exact size to be one byte short.
    ASSERT_EQ(icoBytes_.size(), 1150u);
    window_ = tray_test::CreateOwnerWindow();
    ASSERT_NE(window_, nullptr);
  }

  void TearDown() override {
    // Removing the icon first gives the window its own procedure back, so destroying it does not
    // reach the end hook. The window handle is null when a test has destroyed the window itself.
    RemoveTrayIcon();
    DestroyOwnTrayIcon();
    if (window_ != nullptr) DestroyWindow(window_);
    rt::test::SetEndProgramHook(nullptr);
    win::ResetApi();
  }

  // Passes the fixture's icon bytes and a tip, so a repeated call acts as a refresh with both
  // parts given.
  void Install(const std::string& tip, TrayHandler handler = RecordingHandler) {
    InstallTrayIcon(window_, &icoBytes_, &tip, handler);
  }

  std::string icoBytes_;
  HWND window_ = nullptr;
  const std::string tip_ = "Sonavel\r\n未播放";
};

// Checks the one add call and then the subclassing: the thunk is in place, and the owner's
// procedure is saved for forwarding.
TEST_F(NotifyIconTest, InstallTrayIcon_FirstWithBuiltInIcon_AddsOnceAndSubclasses) {
  Install(tip_);

  ASSERT_EQ(ShellLog().size(), 1u);
  const auto& add = ShellLog()[0];
  EXPECT_EQ(add.operation, static_cast<DWORD>(NIM_ADD));
  EXPECT_EQ(add.cbSize, 488u);
  EXPECT_EQ(add.window, window_);
  EXPECT_EQ(add.id, 1u);
  EXPECT_EQ(add.flags, 7u);
  EXPECT_EQ(add.callbackMessage, 123456u);
  EXPECT_EQ(add.tip, tip_);
  EXPECT_NE(add.icon, nullptr);
  EXPECT_TRUE(IconAlive(add.icon));

  EXPECT_EQ(TrayWindow, window_);
  EXPECT_EQ(GetWindowLongA(window_, GWL_WNDPROC), ThunkAddress());
  EXPECT_EQ(SavedWindowProc, OwnerAddress());
  EXPECT_EQ(TrayEventHandler, reinterpret_cast<LONG_PTR>(&RecordingHandler));
}

// `modifyCalls` is the number of shell calls expected: one for an icon given and one for a tip
// given.
struct RefreshCase {
  const char* name;
  bool withIcon;
  bool withTip;
  std::size_t modifyCalls;
};

class NotifyIconRefreshTest : public NotifyIconTest,
                              public ::testing::WithParamInterface<RefreshCase> {};

TEST_P(NotifyIconRefreshTest, InstallTrayIcon_WhileInstalled_RenewsWhatIsGiven) {
  const RefreshCase& c = GetParam();
  Install(tip_);
  HICON firstIcon = TrayIconRecord->hIcon;
  // The first installation leaves its own traces, so the logs and the counter are emptied to
  // measure the second call alone.
  ShellLog().clear();
  OwnerSeen().clear();
  g_setWindowLongCalls = 0;

  const std::string newTip = "Sonavel\r\n正在播放";
  // A different handler is passed on purpose, so the later check can tell whether the first one
  // was kept.
  InstallTrayIcon(window_, c.withIcon ? &icoBytes_ : nullptr, c.withTip ? &newTip : nullptr,
                  OtherHandler);

  ASSERT_EQ(ShellLog().size(), c.modifyCalls);
  for (const auto& call : ShellLog()) {
    EXPECT_EQ(call.operation, static_cast<DWORD>(NIM_MODIFY));
    EXPECT_EQ(call.flags, 7u);
    EXPECT_EQ(call.cbSize, 488u);
  }
  if (c.withIcon) {
    // The icon goes first, still with the old tip; the tip follows with the new icon.
    EXPECT_NE(ShellLog()[0].icon, firstIcon);
    EXPECT_EQ(ShellLog()[0].tip, tip_);
  }
  if (c.withTip) {
    EXPECT_EQ(ShellLog().back().tip, newTip);
  }
  // Both calls must show the same new icon, so the tip call does not create another.
  if (c.withIcon && c.withTip) {
    EXPECT_EQ(ShellLog()[1].icon, ShellLog()[0].icon);
  }

  // Handler and subclass stay as the first installation made them.
  EXPECT_EQ(TrayEventHandler, reinterpret_cast<LONG_PTR>(&RecordingHandler));
  EXPECT_EQ(g_setWindowLongCalls, 0);
  EXPECT_EQ(GetWindowLongA(window_, GWL_WNDPROC), ThunkAddress());
  EXPECT_EQ(SavedWindowProc, OwnerAddress());
}

// The four cases cover each combination of icon and tip, including neither, where the shell is not
// called at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, NotifyIconRefreshTest,
    ::testing::Values(RefreshCase{"IconAndTip", true, true, 2}, RefreshCase{"TipOnly", false, true, 1},
                      RefreshCase{"IconOnly", true, false, 1},
                      RefreshCase{"Neither", false, false, 0}),
    [](const auto& p) { return std::string(p.param.name); });

// The old icon may go only after the shell has been given the new one, or the tray could refer to
// a dead handle for a moment.
TEST_F(NotifyIconTest, InstallTrayIcon_WhileInstalled_DestroysPreviousIconAfterHandingOver) {
  Install(tip_);
  HICON firstIcon = TrayIconRecord->hIcon;
  ShellLog().clear();

  Install(tip_);

  ASSERT_EQ(g_destroyed.size(), 1u);
  EXPECT_EQ(g_destroyed[0].icon, firstIcon);
  // Destroyed once the NIM_MODIFY carrying its successor had returned, before the tip call.
  EXPECT_EQ(g_destroyed[0].shellCallsBefore, 1u);
  // Checks the handles themselves, so that merely dropping the old one from the record would not
  // pass.
  EXPECT_FALSE(IconAlive(firstIcon));
  EXPECT_NE(TrayIconRecord->hIcon, firstIcon);
  EXPECT_TRUE(IconAlive(TrayIconRecord->hIcon));
}

// With no bytes and no small icon on the window there is nothing to show, so no icon is added and
// the window is not subclassed. TrayWindow is set even so.
TEST_F(NotifyIconTest, InstallTrayIcon_FirstWithoutBytesOrSmallIcon_DoesNothingButSetWindow) {
  // Confirms the starting condition; a window that had a small icon would take the other path.
  ASSERT_EQ(SendMessageA(window_, WM_GETICON, ICON_SMALL, 0), 0);

  InstallTrayIcon(window_, nullptr, &tip_, RecordingHandler);

  EXPECT_TRUE(ShellLog().empty());
  EXPECT_EQ(TrayWindow, window_);
  EXPECT_EQ(SavedWindowProc, 0);
  EXPECT_EQ(TrayEventHandler, 0);
  EXPECT_EQ(GetWindowLongA(window_, GWL_WNDPROC), OwnerAddress());
}

// Covers ownership: an icon borrowed from the window is shown but stays the window's, while icons
// made from bytes belong to the tray code.
TEST_F(NotifyIconTest, InstallTrayIcon_WindowSmallIcon_IsShownAndNeverDestroyed) {
  HICON windowIcon = IconFromIcoBytes(icoBytes_);
  ASSERT_NE(windowIcon, nullptr);
  SendMessageA(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(windowIcon));

  InstallTrayIcon(window_, nullptr, &tip_, RecordingHandler);
  ASSERT_EQ(ShellLog().size(), 1u);
  EXPECT_EQ(ShellLog()[0].icon, windowIcon);

  // Replacing the borrowed icon with one of ours must leave the window's icon alone.
  SetTrayIcon(icoBytes_);
  ASSERT_EQ(ShellLog().size(), 2u);
  EXPECT_NE(ShellLog()[1].icon, windowIcon);
  EXPECT_NE(ShellLog()[1].icon, nullptr);
  for (const auto& d : g_destroyed) EXPECT_NE(d.icon, windowIcon);
  EXPECT_TRUE(IconAlive(windowIcon));

  // The window gives up the icon before the test destroys it, so the window is never left with a
  // dead handle.
  SendMessageA(window_, WM_SETICON, ICON_SMALL, 0);
  ::DestroyIcon(windowIcon);
}

// A first installation goes ahead even if the bytes yield no icon: the tip and callback are
// registered with a null image, and the window is subclassed.
TEST_F(NotifyIconTest, InstallTrayIcon_FirstWithBytesThatMakeNoIcon_AddsWithoutImage) {
  const std::string notAnIcon = "not an icon at all";
  InstallTrayIcon(window_, &notAnIcon, &tip_, RecordingHandler);

  ASSERT_EQ(ShellLog().size(), 1u);
  EXPECT_EQ(ShellLog()[0].operation, static_cast<DWORD>(NIM_ADD));
  EXPECT_EQ(ShellLog()[0].icon, nullptr);
  EXPECT_EQ(ShellLog()[0].tip, tip_);
  EXPECT_EQ(ShellLog()[0].callbackMessage, 123456u);
  EXPECT_EQ(SavedWindowProc, OwnerAddress());
}

// Unlike a first installation, a failed change of icon keeps the one already shown, sends nothing
// to the shell and destroys nothing.
TEST_F(NotifyIconTest, SetTrayIcon_BytesThatMakeNoIcon_ReturnsZeroAndChangesNothing) {
  Install(tip_);
  HICON icon = TrayIconRecord->hIcon;
  ShellLog().clear();

  EXPECT_EQ(SetTrayIcon(std::string("xx")), 0);

  EXPECT_TRUE(ShellLog().empty());
  EXPECT_EQ(TrayIconRecord->hIcon, icon);
  EXPECT_TRUE(g_destroyed.empty());
}

// `sent` is the part of the tip expected in the shell call.
struct TipCase {
  const char* name;
  std::string tip;
  std::string sent;
};

class TrayTipCopyTest : public NotifyIconTest, public ::testing::WithParamInterface<TipCase> {};

// Also checks that a new tip goes out with the current icon, since flags 7 are sent for tip
// changes too.
TEST_P(TrayTipCopyTest, SetTrayTip_CutsToTheFieldWithoutSplittingCharacters) {
  Install(tip_);
  ShellLog().clear();

  SetTrayTip(GetParam().tip);

  ASSERT_EQ(ShellLog().size(), 1u);
  EXPECT_EQ(ShellLog()[0].operation, static_cast<DWORD>(NIM_MODIFY));
  EXPECT_EQ(ShellLog()[0].flags, 7u);
  EXPECT_EQ(ShellLog()[0].tip, GetParam().sent);
  EXPECT_EQ(ShellLog()[0].icon, TrayIconRecord->hIcon);
}

const std::string kZhong = "中";  // two bytes in code page 936

// The tip field takes 127 bytes plus a zero. After 126 letters a two-byte character would need
// byte 128, so it is dropped whole; after 125 letters it ends exactly at 127 and stays.
INSTANTIATE_TEST_SUITE_P(
    Cases, TrayTipCopyTest,
    ::testing::Values(
        TipCase{"TwoHundredSingle", std::string(200, 'a'), std::string(127, 'a')},
        TipCase{"LeadByteAt127", std::string(126, 'a') + kZhong + "b", std::string(126, 'a')},
        TipCase{"Exactly127", std::string(127, 'b'), std::string(127, 'b')},
        TipCase{"EndsWithWholeCharAt127", std::string(125, 'a') + kZhong,
                std::string(125, 'a') + kZhong},
        TipCase{"Short", "Sonavel\r\n暂停", "Sonavel\r\n暂停"},
        TipCase{"Empty", "", ""}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(NotifyIconTest, CallbackMessage_WithHandler_ReachesHandlerOnly) {
  Install(tip_);
  OwnerSeen().clear();

  // The event arrives as the lParam, so 517 is what the handler should be given.
  const LRESULT result = SendMessageA(window_, 123456, 1, 517);

  EXPECT_EQ(result, 0);
  EXPECT_EQ(g_handlerCalls, std::vector<int>{517});
  // A handled callback is not passed on to the owner's procedure as well.
  for (const auto& seen : OwnerSeen()) EXPECT_NE(seen.message, 123456u);
}

// Without a handler the message goes to the saved procedure, and that procedure's answer is
// returned unchanged.
TEST_F(NotifyIconTest, CallbackMessage_WithoutHandler_IsForwarded) {
  InstallTrayIcon(window_, &icoBytes_, &tip_, nullptr);
  OwnerSeen().clear();

  const LRESULT result = SendMessageA(window_, 123456, 1, 517);

  EXPECT_EQ(result, tray_test::kOwnerAnswer);
  ASSERT_EQ(OwnerSeen().size(), 1u);
  EXPECT_EQ(OwnerSeen()[0].message, 123456u);
  EXPECT_EQ(OwnerSeen()[0].lParam, 517);
}

// When the taskbar is created anew its icons are gone, so the icon must be added again and not
// modified. The owner still sees the message, as it may have its own use for it.
TEST_F(NotifyIconTest, TaskbarCreated_ReAddsIconAndForwards) {
  RegisterTaskbarCreated();
  // The number is obtained at run time. If it were 0, the test would send a message that means
  // nothing.
  ASSERT_NE(TaskbarCreatedMessage, 0u);
  Install(tip_);
  HICON icon = TrayIconRecord->hIcon;
  ShellLog().clear();
  OwnerSeen().clear();

  const LRESULT result = SendMessageA(window_, TaskbarCreatedMessage, 0, 0);

  ASSERT_EQ(ShellLog().size(), 1u);
  EXPECT_EQ(ShellLog()[0].operation, static_cast<DWORD>(NIM_ADD));
  EXPECT_EQ(ShellLog()[0].flags, 7u);
  EXPECT_EQ(ShellLog()[0].icon, icon);
  EXPECT_EQ(ShellLog()[0].tip, tip_);
  EXPECT_EQ(ShellLog()[0].callbackMessage, 123456u);
  EXPECT_EQ(result, tray_test::kOwnerAnswer);
  ASSERT_EQ(OwnerSeen().size(), 1u);
  EXPECT_EQ(OwnerSeen()[0].message, TaskbarCreatedMessage);
}

// Whatever wrote the record last, the icon comes back with message, image and tip.
TEST_F(NotifyIconTest, TaskbarCreated_AfterAnyLastOperation_ReAddsTheWholeIcon) {
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas capture nothing.
    void (*last)();
  } cases[] = {
      {"a balloon", [] { ShowTrayBalloon("Sonavel", "提示", 1); }},
      {"a cleared balloon", [] { ClearTrayBalloon(); }},
      {"a tip", [] { SetTrayTip("Sonavel\r\n歌"); }},
  };
  RegisterTaskbarCreated();
  Install(tip_);
  for (const Case& c : cases) {
    // The operations run one after another on the same icon, so each case starts from the record
    // the previous one left.
    c.last();
    // Copied before the message is sent, to compare with what the add call carries. After a
    // balloon the record's flags are 16, so adding with the record as it stands would leave out
    // the message, image and tip.
    const TrayRecord before = *TrayIconRecord;
    ShellLog().clear();

    SendMessageA(window_, TaskbarCreatedMessage, 0, 0);

    ASSERT_EQ(ShellLog().size(), 1u) << c.what;
    const auto& add = ShellLog()[0];
    EXPECT_EQ(add.operation, static_cast<DWORD>(NIM_ADD)) << c.what;
    EXPECT_EQ(add.flags, 7u) << c.what;
    EXPECT_EQ(add.icon, before.hIcon) << c.what;
    EXPECT_NE(add.icon, nullptr) << c.what;
    EXPECT_EQ(add.tip, std::string(before.szTip)) << c.what;
    EXPECT_EQ(add.callbackMessage, 123456u) << c.what;
    EXPECT_EQ(add.info, std::string(before.szInfo)) << c.what << ": the balloon fields stay";
  }
}

// Follows destruction in order: the icon is deleted, the owner's procedure is restored, the owner
// handles WM_DESTROY, and then the program is ended with code 0.
TEST_F(NotifyIconTest, WmDestroy_DeletesIconRestoresProcAndEndsProgram) {
  rt::test::SetEndProgramHook(CatchEnd);
  Install(tip_);
  ShellLog().clear();
  OwnerSeen().clear();

  DestroyWindow(window_);
  // Keeps TearDown from destroying the window again.
  window_ = nullptr;

  ASSERT_FALSE(ShellLog().empty());
  EXPECT_EQ(ShellLog()[0].operation, static_cast<DWORD>(NIM_DELETE));
  EXPECT_EQ(ShellLog()[0].id, 1u);
  EXPECT_EQ(SavedWindowProc, 0);

  // The pointer into the log stays valid because no message is recorded between the search and the
  // checks.
  const tray_test::SeenMessage* destroy = nullptr;
  for (const auto& seen : OwnerSeen()) {
    if (seen.message == WM_DESTROY) destroy = &seen;
  }
  ASSERT_NE(destroy, nullptr);
  EXPECT_EQ(destroy->procAtTheTime, OwnerAddress());  // its own procedure was back in place

  EXPECT_EQ(g_endCalls, 1);
  EXPECT_EQ(g_endCode, 0);
  EXPECT_TRUE(g_ownerHadDestroyAtEnd);
}

// TrayWindow alone does not count as installed: with nothing subclassed, removal makes no shell
// call and leaves the window procedure alone.
TEST_F(NotifyIconTest, RemoveTrayIcon_WhenNotInstalled_DoesNothing) {
  TrayWindow = window_;

  RemoveTrayIcon();

  EXPECT_TRUE(ShellLog().empty());
  EXPECT_EQ(g_setWindowLongCalls, 0);
  EXPECT_EQ(GetWindowLongA(window_, GWL_WNDPROC), OwnerAddress());
}

// Removal must return to a state from which installing works like the first time, with an add call
// and a new subclass.
TEST_F(NotifyIconTest, RemoveThenInstall_SubclassesAgainAndAddsAgain) {
  Install(tip_);
  HICON firstIcon = TrayIconRecord->hIcon;

  RemoveTrayIcon();
  ASSERT_EQ(ShellLog().size(), 2u);
  EXPECT_EQ(ShellLog()[1].operation, static_cast<DWORD>(NIM_DELETE));
  EXPECT_EQ(ShellLog()[1].window, window_);
  EXPECT_EQ(ShellLog()[1].id, 1u);
  EXPECT_EQ(SavedWindowProc, 0);
  EXPECT_EQ(GetWindowLongA(window_, GWL_WNDPROC), OwnerAddress());
  EXPECT_TRUE(g_destroyed.empty());  // the record still holds it

  ShellLog().clear();
  Install("Sonavel\r\n停止");

  ASSERT_EQ(ShellLog().size(), 1u);
  EXPECT_EQ(ShellLog()[0].operation, static_cast<DWORD>(NIM_ADD));
  EXPECT_EQ(ShellLog()[0].tip, "Sonavel\r\n停止");
  EXPECT_EQ(GetWindowLongA(window_, GWL_WNDPROC), ThunkAddress());
  EXPECT_EQ(SavedWindowProc, OwnerAddress());
  ASSERT_EQ(g_destroyed.size(), 1u);
  EXPECT_EQ(g_destroyed[0].icon, firstIcon);
  // The old icon survives the removal and is destroyed after the single new shell call, the add
  // that carries its successor.
  EXPECT_EQ(g_destroyed[0].shellCallsBefore, 1u);
}

TEST_F(NotifyIconTest, IconFromIcoBytes_BuiltInIcon_Is16By16) {
  HICON icon = IconFromIcoBytes(icoBytes_);
  ASSERT_NE(icon, nullptr);

  ICONINFO info{};
  ASSERT_TRUE(GetIconInfo(icon, &info));
  EXPECT_TRUE(info.fIcon);
  BITMAP colour{};
  ASSERT_NE(info.hbmColor, nullptr);
  ASSERT_NE(GetObjectA(info.hbmColor, sizeof colour, &colour), 0);
  EXPECT_EQ(colour.bmWidth, 16);
  EXPECT_EQ(colour.bmHeight, 16);
  // Both bitmaps are copies made for this query and have to be freed separately from the icon.
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  ::DestroyIcon(icon);
}

std::string WithEntry(std::string bytes, int index, unsigned size, unsigned offset) {
  // For entry 0 this is byte 6, which puts the size at bytes 14 to 17 and the offset at 18 to 21.
  const std::size_t at = 6 + 16 * static_cast<std::size_t>(index);
  for (int i = 0; i < 4; ++i) {
    bytes[at + 8 + i] = static_cast<char>((size >> (8 * i)) & 0xFF);
    bytes[at + 12 + i] = static_cast<char>((offset >> (8 * i)) & 0xFF);
  }
  return bytes;
}

// Bad bounds have to be caught before the creation call, which would otherwise read past the end
// of the bytes. The wrapping cases add up to small numbers in 32 bits: 0xFFFFFFF0 + 0x20 gives
// 0x10.
TEST_F(NotifyIconTest, IconFromIcoBytes_ImageNotInside_GivesZeroWithoutTheCall) {
  const struct {
    const char* name;
    std::string bytes;
    int index;
  } cases[] = {
      {"IndexPastTheEnd", icoBytes_, 1000},
      {"NegativeIndex", icoBytes_, -1},
      {"Empty", std::string(), 0},
      {"Truncated", icoBytes_.substr(0, 1149), 0},
      {"SizeZero", WithEntry(icoBytes_, 0, 0, 22), 0},
      {"OffsetWrapsIn32Bits", WithEntry(icoBytes_, 0, 0x20, 0xFFFFFFF0u), 0},
      {"SizeWrapsIn32Bits", WithEntry(icoBytes_, 0, 0xFFFFFFFFu, 22), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Reset for each case, so a call made in one is not blamed on the next.
    g_createCalls = 0;
    EXPECT_EQ(IconFromIcoBytes(c.bytes, c.index), nullptr);
    EXPECT_EQ(g_createCalls, 0);
  }
}

// Looks for leaks over many refreshes: 1001 icons are made in all, 1000 are destroyed, and the
// last remains in the record.
TEST_F(NotifyIconTest, Refresh_ThousandTimes_KeepsOneIconOfItsOwn) {
  Install(tip_);
  const std::size_t createdBefore = g_created.size();

  for (int i = 0; i < 1000; ++i) Install(tip_);

  const std::size_t made = g_created.size() - createdBefore;
  ASSERT_EQ(made, 1000u);
  // A set makes the lookups quick and drops repeats, since Windows may hand out the value of a
  // destroyed handle again.
  std::set<HICON> destroyed;
  for (const auto& d : g_destroyed) destroyed.insert(d.icon);
  EXPECT_EQ(g_destroyed.size(), 1000u);
  // Every icon but the one the record shows has been destroyed.
  for (std::size_t i = 0; i + 1 < g_created.size(); ++i) {
    EXPECT_TRUE(destroyed.count(g_created[i])) << "icon " << i << " was left alive";
  }
  EXPECT_EQ(TrayIconRecord->hIcon, g_created.back());
  EXPECT_TRUE(IconAlive(TrayIconRecord->hIcon));
  // Destroyed for real, not merely handed to DestroyIcon.
  std::size_t alive = 0;
  // The current icon's handle may reuse the value of a destroyed one, so it is left out of the
  // count of survivors.
  for (HICON icon : destroyed) alive += icon != TrayIconRecord->hIcon && IconAlive(icon);
  EXPECT_EQ(alive, 0u);
}

// Measures the same thing from the system's side: each refresh creates one icon and destroys one,
// so the process's user object count must not move.
TEST_F(NotifyIconTest, Refresh_ThousandTimes_LeavesUserObjectCountUnchanged) {
  Install(tip_);
  const DWORD before = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS);
  // A count of 0 means the query gives no usable figure, and comparing 0 with 0 would pass without
  // proving anything.
  if (before == 0) GTEST_SKIP() << "GetGuiResources reports no user objects here";

  for (int i = 0; i < 1000; ++i) Install(tip_);

  EXPECT_EQ(GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS), before);
}

}  // namespace
