#pragma once
// The main window's design and the names of its controls and menu items.
#include "runtime/design.h"
#include "runtime/window.h"

extern const rt::WindowDesign MainWindow;

// Visible controls.
inline constexpr char kListButton[] = "列表";
inline constexpr char kRemoveButton[] = "移除";
inline constexpr char kPauseButton[] = "暂停播放";
inline constexpr char kStopButton[] = "停止";
inline constexpr char kModeButton[] = "模式";
inline constexpr char kSettingsButton[] = "模式1";
inline constexpr char kPlaylistView[] = "超级列表框1";
inline constexpr char kVolumeCaption[] = "透明标签1";
inline constexpr char kVolumeSlider[] = "滑块条1";
inline constexpr char kVolumeLabel[] = "透明标签2";
inline constexpr char kStatusBar[] = "状态条1";
// Controls that are never visible.
inline constexpr char kPlayer[] = "播放器";
inline constexpr char kPlayTimer[] = "播放";
inline constexpr char kTrayRefreshTimer[] = "时钟1";
inline constexpr char kHotkeyLabel[] = "标签1";
inline constexpr char kSaveListDialog[] = "通用对话框1";
inline constexpr char kLoadListDialog[] = "通用对话框2";

// Menus and their items. Item names stay fixed while captions change.
inline constexpr char kAddMenu[] = "新增菜单";
inline constexpr char kAddFilesItem[] = "新增菜单/新增歌曲文件";
inline constexpr char kAddFolderItem[] = "新增菜单/新增歌曲文件夹";
inline constexpr char kSaveListItem[] = "新增菜单/另存为歌曲列表";
inline constexpr char kLoadListItem[] = "新增菜单/载入歌曲列表";

inline constexpr char kTrayMenu[] = "托盘菜单";
inline constexpr char kTrayStatusItem[] = "托盘菜单/状态";
inline constexpr char kTrayPauseItem[] = "托盘菜单/暂停";
inline constexpr char kTrayPreviousItem[] = "托盘菜单/上一曲";
inline constexpr char kTrayNextItem[] = "托盘菜单/下一曲";
inline constexpr char kTrayExitItem[] = "托盘菜单/退出";
inline constexpr char kTrayAboutItem[] = "托盘菜单/关于";

inline constexpr char kRemoveMenu[] = "移除菜单";
inline constexpr char kRemoveSelectedItem[] = "移除菜单/移除选中项";
inline constexpr char kRemoveRangeItem[] = "移除菜单/移除指定项";
inline constexpr char kRemoveAllItem[] = "移除菜单/全部移除";

inline constexpr char kModeMenu[] = "模式菜单";
inline constexpr char kSinglePlayItem[] = "模式菜单/单曲播放";
inline constexpr char kSingleLoopItem[] = "模式菜单/单曲循环";
inline constexpr char kSequentialItem[] = "模式菜单/顺序播放";
inline constexpr char kLoopItem[] = "模式菜单/循环播放";
inline constexpr char kRandomItem[] = "模式菜单/随机播放";

inline constexpr char kListMenu[] = "右键菜单";
inline constexpr char kListMenuPlayItem[] = "右键菜单/播放";
inline constexpr char kListMenuStopItem[] = "右键菜单/停止";
inline constexpr char kListMenuRemoveItem[] = "右键菜单/移除";

// Texts of the main window that handlers write back.
inline constexpr char kNotPlayingStatus[] = "未播放...";

// The playlist: row r is track r + 1, its number in column 0 and its display
// name in column 1.
inline rt::ListView PlaylistRows() { return rt::ListView(MainWindow, kPlaylistView); }
