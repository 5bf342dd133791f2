// The main window before any handler has run: what the user sees on it and
// in its menus, and what that start means to the handlers that change it.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "player/play_modes.h"
#include "player/playback.h"
#include "playlist/remove_tracks.h"
#include "tests/support/player_fixture.h"

namespace {

using Strings = std::vector<std::string>;

// A control on the screen: its window class (lower case), the text it shows
// and where it lies in the main window's client area.
struct Shown {
  std::string kind;
  std::string text;
  RECT place;
};

std::string KindOf(HWND control) {
  char name[64] = {};
  GetClassNameA(control, name, sizeof name);
  std::string kind = name;
  std::transform(kind.begin(), kind.end(), kind.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return kind;
}

std::string TextOf(HWND control, const std::string& kind) {
  char text[256] = {};
  if (kind == "msctls_statusbar32") {
    SendMessageA(control, SB_GETTEXTA, 0, reinterpret_cast<LPARAM>(text));
  } else {
    GetWindowTextA(control, text, sizeof text);
  }
  return text;
}

// The visible child windows of `window`, left to right within top to bottom.
std::vector<Shown> VisibleControls(HWND window) {
  std::vector<Shown> shown;
  for (HWND c = GetWindow(window, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT)) {
    if (!IsWindowVisible(c)) continue;
    Shown s{KindOf(c), "", {}};
    s.text = TextOf(c, s.kind);
    GetWindowRect(c, &s.place);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&s.place), 2);
    shown.push_back(s);
  }
  std::sort(shown.begin(), shown.end(), [](const Shown& a, const Shown& b) {
    return a.place.top != b.place.top ? a.place.top < b.place.top : a.place.left < b.place.left;
  });
  return shown;
}

// The controls of one kind, left to right.
std::vector<Shown> OfKind(const std::vector<Shown>& shown, const std::string& kind) {
  std::vector<Shown> found;
  for (const Shown& s : shown) {
    if (s.kind == kind) found.push_back(s);
  }
  std::sort(found.begin(), found.end(),
            [](const Shown& a, const Shown& b) { return a.place.left < b.place.left; });
  return found;
}

Strings Texts(const std::vector<Shown>& shown) {
  Strings texts;
  for (const Shown& s : shown) texts.push_back(s.text);
  return texts;
}

LONG LowestBottom(const std::vector<Shown>& shown) {
  LONG bottom = 0;
  for (const Shown& s : shown) bottom = std::max(bottom, s.place.bottom);
  return bottom;
}

// What a pop-up menu shows, item by item: the caption, then " (grey)" for an
// item that cannot be chosen and " (checked)" for one with a check mark.
Strings g_menuShown;
HHOOK g_menuHook = nullptr;
LRESULT CALLBACK ReadMenuAsItOpens(int code, WPARAM wParam, LPARAM lParam) {
  const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
  if (code == HC_ACTION && message->message == WM_INITMENUPOPUP) {
    HMENU menu = reinterpret_cast<HMENU>(message->wParam);
    g_menuShown.clear();
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
      char caption[128] = {};
      GetMenuStringA(menu, static_cast<UINT>(i), caption, sizeof caption, MF_BYPOSITION);
      const UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
      std::string item = caption;
      if (state & (MF_GRAYED | MF_DISABLED)) item += " (grey)";
      if (state & MF_CHECKED) item += " (checked)";
      g_menuShown.push_back(item);
    }
  }
  return CallNextHookEx(g_menuHook, code, wParam, lParam);
}
VOID CALLBACK CloseTheMenu(HWND, UINT, UINT_PTR, DWORD) { EndMenu(); }

class MainWindowStartTest : public PlayerTest {
 protected:
  // Pops the menu up as its button or the tray would, and reads it as shown.
  static Strings ShownMenu(const char* menu) {
    g_menuShown = {"<the menu did not open>"};
    g_menuHook = SetWindowsHookExA(WH_CALLWNDPROC, ReadMenuAsItOpens, nullptr, GetCurrentThreadId());
    const UINT_PTR closer = ::SetTimer(nullptr, 0, 20, CloseTheMenu);
    rt::PopupMenu(MainWindow, menu);
    ::KillTimer(nullptr, closer);
    UnhookWindowsHookEx(g_menuHook);
    return g_menuShown;
  }
};

TEST_F(MainWindowStartTest, Window_ShowsButtonsListVolumeAndStatusFromTopToBottom) {
  HWND window = rt::Window(MainWindow).Handle();
  ASSERT_NE(window, nullptr);
  char title[64] = {};
  GetWindowTextA(window, title, sizeof title);
  EXPECT_STREQ(title, "Sonavel   ♀Kelm制作♂");
  EXPECT_EQ(GetMenu(window), nullptr) << "its menus are pop-ups only, never a menu bar";

  const std::vector<Shown> shown = VisibleControls(window);
  RECT client{};
  GetClientRect(window, &client);
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const RECT& r = shown[i].place;
    EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= client.right && r.bottom <= client.bottom)
        << shown[i].kind << " '" << shown[i].text << "' is cut off by the window's edge";
    for (std::size_t j = i + 1; j < shown.size(); ++j) {
      RECT both{};
      EXPECT_FALSE(IntersectRect(&both, &r, &shown[j].place))
          << shown[i].kind << " '" << shown[i].text << "' covers " << shown[j].kind << " '"
          << shown[j].text << "'";
    }
  }

  // A row of buttons along the top.
  const std::vector<Shown> buttons = OfKind(shown, "button");
  EXPECT_EQ(Texts(buttons), (Strings{"列表", "移除", "暂停", "停止", "模式", "设置"}));
  for (const Shown& b : buttons) EXPECT_EQ(b.place.top, buttons.front().place.top) << b.text;

  // The playlist below them, empty, under its two column headings.
  const std::vector<Shown> lists = OfKind(shown, "syslistview32");
  ASSERT_EQ(lists.size(), 1u);
  EXPECT_GE(lists[0].place.top, LowestBottom(buttons));
  EXPECT_EQ(Rows().RowCount(), 0);
  HWND header = ListView_GetHeader(Control(kPlaylistView).Handle());
  ASSERT_EQ(Header_GetItemCount(header), 2);
  const std::pair<const char*, int> columns[] = {{"序号", 36}, {"歌曲名", 230}};
  for (int i = 0; i < 2; ++i) {
    char caption[32] = {};
    HDITEMA item{};
    item.mask = HDI_TEXT | HDI_WIDTH;
    item.pszText = caption;
    item.cchTextMax = sizeof caption;
    ASSERT_TRUE(SendMessageA(header, HDM_GETITEMA, i, reinterpret_cast<LPARAM>(&item)));
    EXPECT_STREQ(caption, columns[i].first);
    EXPECT_EQ(item.cxy, columns[i].second) << columns[i].first;
  }

  // Below the list the volume: its caption, the slider at full volume, the number.
  const std::vector<Shown> labels = OfKind(shown, "static");
  const std::vector<Shown> sliders = OfKind(shown, "msctls_trackbar32");
  ASSERT_EQ(labels.size(), 2u);
  ASSERT_EQ(sliders.size(), 1u);
  EXPECT_EQ(Texts(labels), (Strings{"音量", "100"}));
  EXPECT_LT(labels[0].place.right, sliders[0].place.right);
  EXPECT_GT(labels[1].place.left, sliders[0].place.left);
  for (const Shown& s : {labels[0], sliders[0], labels[1]}) {
    EXPECT_GE(s.place.top, lists[0].place.bottom) << s.kind << " '" << s.text << "'";
  }
  HWND slider = Control(kVolumeSlider).Handle();
  EXPECT_EQ(SendMessageA(slider, TBM_GETPOS, 0, 0), SendMessageA(slider, TBM_GETRANGEMAX, 0, 0));
  EXPECT_EQ(SendMessageA(slider, TBM_GETRANGEMAX, 0, 0), 100);
  EXPECT_EQ(SendMessageA(slider, TBM_GETRANGEMIN, 0, 0), 0);

  // The status bar along the bottom edge.
  const std::vector<Shown> bars = OfKind(shown, "msctls_statusbar32");
  ASSERT_EQ(bars.size(), 1u);
  EXPECT_EQ(bars[0].text, "未播放...");
  EXPECT_EQ(bars[0].place.bottom, client.bottom);
  EXPECT_GE(bars[0].place.top, LowestBottom(labels));

  // Nothing else shows: the label the hot keys are registered on stays hidden.
  EXPECT_EQ(shown.size(), buttons.size() + lists.size() + labels.size() + sliders.size() + bars.size());
  EXPECT_NE(Control(kHotkeyLabel).Handle(), nullptr) << "the hot keys are registered on it";
}

TEST_F(MainWindowStartTest, Menus_ShowTheirItemsInOrder_OnlyStopAndRemoveGreyAndTheLoopChecked) {
  EXPECT_EQ(ShownMenu(kAddMenu), (Strings{"新增歌曲文件", "新增歌曲文件夹", "另存为歌曲列表", "载入歌曲列表"}));
  EXPECT_EQ(ShownMenu(kTrayMenu),
            (Strings{"未播放", "暂停", "上一曲", "下一曲", "退出", "关于... Sonavel"}));
  EXPECT_EQ(ShownMenu(kRemoveMenu), (Strings{"移除选中项", "移除指定项", "全部移除"}));
  EXPECT_EQ(ShownMenu(kModeMenu),
            (Strings{"单曲播放", "单曲循环", "顺序播放", "循环播放 (checked)", "随机播放"}));
  EXPECT_EQ(ShownMenu(kListMenu), (Strings{"播放", "停止 (grey)", "移除 (grey)"}));
}

// The window starts as an emptied playlist leaves it: nothing plays and
// nothing can be removed. Everything that emptying sets is as it was at the
// start once a played list has been emptied.
struct EmptyListLook {
  int rows;
  int currentTrack;
  std::string status;
  bool pauseEnabled;
  std::string pauseCaption;
  bool stopEnabled;
  bool removeEnabled;
  bool listStopEnabled;
  bool listRemoveEnabled;
  bool operator==(const EmptyListLook&) const = default;
};

std::ostream& operator<<(std::ostream& os, const EmptyListLook& l) {
  return os << "{rows " << l.rows << ", track " << l.currentTrack << ", status '" << l.status
            << "', pause " << l.pauseEnabled << " '" << l.pauseCaption << "', stop "
            << l.stopEnabled << "/" << l.listStopEnabled << ", remove " << l.removeEnabled << "/"
            << l.listRemoveEnabled << "}";
}

TEST_F(MainWindowStartTest, StartState_IsWhatEmptyingAPlayedListLeaves) {
  auto look = [this] {
    return EmptyListLook{Rows().RowCount(),
                         CurrentTrack,
                         Control(kStatusBar).Text(),
                         Control(kPauseButton).Enabled(),
                         Control(kPauseButton).Text(),
                         Control(kStopButton).Enabled(),
                         Control(kRemoveButton).Enabled(),
                         MenuItem(kListMenuStopItem).Enabled(),
                         MenuItem(kListMenuRemoveItem).Enabled()};
  };
  const EmptyListLook atStart = look();

  AddTracks(3);
  Control(kRemoveButton).SetEnabled(true);  // as the adding handlers leave them
  MenuItem(kListMenuRemoveItem).SetEnabled(true);
  Rows().Select(1);
  PlaySelectedTrack();
  TogglePause();
  ASSERT_NE(look(), atStart) << "playing changed nothing the start could be compared with";

  RemoveAllTracks();

  EXPECT_EQ(look(), atStart);
}

TEST_F(MainWindowStartTest, StartState_TheLoopModeAsChoosingItLeavesTheMenus) {
  auto modeMarks = [this] {
    Strings marks;
    for (const char* item : {kSinglePlayItem, kSingleLoopItem, kSequentialItem, kLoopItem,
                             kRandomItem, kTrayPreviousItem, kTrayNextItem}) {
      marks.push_back(std::string(item) + (MenuItem(item).Checked() ? " checked" : "") +
                      (MenuItem(item).Enabled() ? "" : " grey"));
    }
    return marks;
  };
  const Strings atStart = modeMarks();
  EXPECT_TRUE(LoopModeOn());

  SelectRandomMode();  // on an empty list it greys the tray's steps
  ASSERT_NE(modeMarks(), atStart);
  SelectLoopMode();

  EXPECT_EQ(modeMarks(), atStart);
}

TEST_F(MainWindowStartTest, StartState_OnlyTheTrayRefreshTicksUntilATrackStarts) {
  EXPECT_EQ(Timer(kPlayTimer).Period(), 0) << "nothing plays, so nothing is watched";
  EXPECT_EQ(Timer(kTrayRefreshTimer).Period(), 5000) << "the tray icon is renewed every 5 s";

  AddTracks(1);
  Rows().Select(0);
  PlaySelectedTrack();
  EXPECT_GT(Timer(kPlayTimer).Period(), 0) << "a started track is watched for its end";
}

}  // namespace
