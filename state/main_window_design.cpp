#include "state/main_window_design.h"

#include "state/program_identity.h"

using rt::ControlDesign;
using rt::Kind;

namespace {
constexpr char kListFileFilter[] = "列表文件（*.qrt）|*.qrt";
constexpr char kListFileExtension[] = "qrt";
}  // namespace

// clang-format off
const rt::WindowDesign MainWindow{
    .name = "MainWindow",
    .title = "Sonavel   ♀Kelm制作♂",
    .x = 50,
    .y = 50,
    .width = 305,
    .height = 471,
    .frame = rt::Frame::Fixed,
    .visible = true,
    .minimizeBox = true,
    .controls =
        {
            {.kind = Kind::Button, .name = kListButton, .x = 8, .y = 8, .width = 32, .height = 24, .text = "列表", .tabStop = true},
            {.kind = Kind::Button, .name = kRemoveButton, .x = 57, .y = 8, .width = 32, .height = 24, .text = "移除", .enabled = false, .tabStop = true},
            {.kind = Kind::Button, .name = kPauseButton, .x = 106, .y = 8, .width = 32, .height = 24, .text = "暂停", .enabled = false, .tabStop = true},
            {.kind = Kind::Button, .name = kStopButton, .x = 155, .y = 8, .width = 32, .height = 24, .text = "停止", .enabled = false, .tabStop = true},
            {.kind = Kind::Button, .name = kModeButton, .x = 204, .y = 8, .width = 32, .height = 24, .text = "模式", .tabStop = true},
            {.kind = Kind::Button, .name = kSettingsButton, .x = 256, .y = 8, .width = 32, .height = 24, .text = "设置", .tabStop = true},
            {.kind = Kind::ListView, .name = kPlaylistView, .x = 8, .y = 41, .width = 280, .height = 359, .tabStop = true,
             .font = &kUiFont, .columns = {{"序号", 36}, {"歌曲名", 230}}},
            {.kind = Kind::TransparentLabel, .name = kVolumeCaption, .x = 5, .y = 404, .width = 24, .height = 16, .text = "音量"},
            {.kind = Kind::Slider, .name = kVolumeSlider, .x = 30, .y = 404, .width = 240, .height = 16, .tabStop = true,
             .minimum = 0, .maximum = 100, .position = 100, .pageStep = 5, .lineStep = 1},
            {.kind = Kind::TransparentLabel, .name = kVolumeLabel, .x = 270, .y = 404, .width = 24, .height = 16, .text = "100"},
            {.kind = Kind::StatusBar, .name = kStatusBar, .x = 8, .y = 401, .width = 304, .height = 20, .text = kNotPlayingStatus},
            {.kind = Kind::MediaPlayer, .name = kPlayer, .visible = false},
            {.kind = Kind::Timer, .name = kPlayTimer, .visible = false, .period = 0},
            {.kind = Kind::Timer, .name = kTrayRefreshTimer, .visible = false, .period = 5000},
            {.kind = Kind::Label, .name = kHotkeyLabel, .visible = false},
            {.kind = Kind::SaveDialog, .name = kSaveListDialog, .visible = false, .filter = kListFileFilter,
             .defaultExtension = kListFileExtension},
            {.kind = Kind::OpenDialog, .name = kLoadListDialog, .visible = false, .filter = kListFileFilter,
             .defaultExtension = kListFileExtension},
        },
    .menus =
        {
            {kAddMenu, "新增菜单",
             {{kAddFilesItem, "新增歌曲文件"},
              {kAddFolderItem, "新增歌曲文件夹"},
              {kSaveListItem, "另存为歌曲列表"},
              {kLoadListItem, "载入歌曲列表"}}},
            {kTrayMenu, "托盘菜单",
             {{kTrayStatusItem, "未播放"},
              {kTrayPauseItem, "暂停"},
              {kTrayPreviousItem, "上一曲"},
              {kTrayNextItem, "下一曲"},
              {kTrayExitItem, "退出"},
              {kTrayAboutItem, "关于... Sonavel"}}},
            {kRemoveMenu, "移除菜单",
             {{kRemoveSelectedItem, "移除选中项"}, {kRemoveRangeItem, "移除指定项"}, {kRemoveAllItem, "全部移除"}}},
            {kModeMenu, "模式菜单",
             {{kSinglePlayItem, "单曲播放"},
              {kSingleLoopItem, "单曲循环"},
              {kSequentialItem, "顺序播放"},
              {kLoopItem, "循环播放", true, true},
              {kRandomItem, "随机播放"}}},
            {kListMenu, "右键菜单",
             {{kListMenuPlayItem, "播放"},
              {kListMenuStopItem, "停止", false},
              {kListMenuRemoveItem, "移除", false}}},
        },
};
// clang-format on
