// The main window as its design leaves it, before any handler has run.
#include <windows.h>
#include <commctrl.h>

#include "tests/support/player_fixture.h"

namespace {

using MainWindowDesignTest = PlayerTest;

TEST_F(MainWindowDesignTest, StartState_IsTheDesignsEveryControlInPlace) {
  rt::Window window(MainWindow);
  ASSERT_TRUE(window.IsLoaded());
  char title[64] = {};
  GetWindowTextA(window.Handle(), title, sizeof title);
  EXPECT_STREQ(title, "Sonavel   ♀Kelm制作♂");
  EXPECT_EQ(GetMenu(window.Handle()), nullptr) << "the five menus are pop-ups only";

  struct Button {
    const char* name;
    const char* caption;
    bool enabled;
  } buttons[] = {{kListButton, "列表", true},  {kRemoveButton, "移除", false}, {kPauseButton, "暂停", false},
                 {kStopButton, "停止", false}, {kModeButton, "模式", true},    {kSettingsButton, "设置", true}};
  for (const Button& b : buttons) {
    EXPECT_NE(Control(b.name).Handle(), nullptr) << b.name;
    EXPECT_EQ(Control(b.name).Text(), b.caption) << b.name;
    EXPECT_EQ(Control(b.name).Enabled(), b.enabled) << b.name;
  }
  EXPECT_EQ(Rows().RowCount(), 0);
  EXPECT_EQ(Slider(kVolumeSlider).Position(), 100);
  EXPECT_EQ(Control(kVolumeLabel).Text(), "100");
  EXPECT_EQ(Control(kVolumeCaption).Text(), "音量");
  EXPECT_EQ(Control(kStatusBar).Text(), "未播放...");
  EXPECT_EQ(Timer(kPlayTimer).Period(), 0) << "the play timer has no period";
  EXPECT_EQ(Timer(kTrayRefreshTimer).Period(), 5000);
  EXPECT_NE(Control(kHotkeyLabel).Handle(), nullptr) << "hot keys are registered on the label";
  EXPECT_FALSE(Control(kHotkeyLabel).Visible());

  // Column captions and widths of the list view.
  HWND list = Control(kPlaylistView).Handle();
  const std::pair<const char*, int> columns[] = {{"序号", 36}, {"歌曲名", 230}};
  for (int i = 0; i < 2; ++i) {
    char caption[32] = {};
    LVCOLUMNA col{};
    col.mask = LVCF_TEXT | LVCF_WIDTH;
    col.pszText = caption;
    col.cchTextMax = sizeof caption;
    ASSERT_TRUE(SendMessageA(list, LVM_GETCOLUMNA, i, reinterpret_cast<LPARAM>(&col)));
    EXPECT_STREQ(caption, columns[i].first);
    EXPECT_EQ(col.cx, columns[i].second);
  }
}

TEST_F(MainWindowDesignTest, StartState_MenusHoldTheirDesignItems) {
  struct ItemState {
    const char* name;
    const char* caption;
    bool enabled;
    bool checked;
  } items[] = {
      {kAddFilesItem, "新增歌曲文件", true, false},   {kAddFolderItem, "新增歌曲文件夹", true, false},
      {kSaveListItem, "另存为歌曲列表", true, false}, {kLoadListItem, "载入歌曲列表", true, false},
      {kTrayStatusItem, "未播放", true, false},       {kTrayPauseItem, "暂停", true, false},
      {kTrayPreviousItem, "上一曲", true, false},     {kTrayNextItem, "下一曲", true, false},
      {kTrayExitItem, "退出", true, false},           {kTrayAboutItem, "关于... Sonavel", true, false},
      {kRemoveSelectedItem, "移除选中项", true, false}, {kRemoveRangeItem, "移除指定项", true, false},
      {kRemoveAllItem, "全部移除", true, false},      {kSinglePlayItem, "单曲播放", true, false},
      {kSingleLoopItem, "单曲循环", true, false},     {kSequentialItem, "顺序播放", true, false},
      {kLoopItem, "循环播放", true, true},            {kRandomItem, "随机播放", true, false},
      {kListMenuPlayItem, "播放", true, false},       {kListMenuStopItem, "停止", false, false},
      {kListMenuRemoveItem, "移除", false, false},
  };
  for (const ItemState& i : items) {
    EXPECT_EQ(MenuItem(i.name).Caption(), i.caption) << i.name;
    EXPECT_EQ(MenuItem(i.name).Enabled(), i.enabled) << i.name;
    EXPECT_EQ(MenuItem(i.name).Checked(), i.checked) << i.name;
  }
}

}  // namespace
