// The six global hot keys (Ctrl+Alt with X, Left, Right, Space, Up, Down)
// and the volume slider, whose position is the playback volume.
#include "player/hotkeys.h"

#include <string>

#include "player/play_modes.h"
#include "player/playback.h"
#include "runtime/message_box.h"
#include "runtime/window.h"
#include "settings/settings_file.h"
#include "settings/settings_store.h"
#include "state/globals.h"
#include "state/main_window_design.h"
#include "tray/song_popup.h"

namespace {

struct HotkeyRow {
  UINT virtualKey;
  int* identifier;
  const char* failureMessage;
};

// A letter key's virtual-key code is its upper-case letter.
constexpr UINT kVirtualKeyX = 'X';
static_assert(kVirtualKeyX == 88 && VK_LEFT == 37 && VK_RIGHT == 39 && VK_SPACE == 32 &&
              VK_UP == 38 && VK_DOWN == 40);

// Registration order; every key goes with Ctrl+Alt.
const HotkeyRow kHotkeys[] = {
    {kVirtualKeyX, &HotkeyShowName, "显示歌曲名热键注册失败！"},
    {VK_LEFT, &HotkeyPrevious, "上一曲热键注册失败！"},
    {VK_RIGHT, &HotkeyNext, "下一曲热键注册失败！"},
    {VK_SPACE, &HotkeyPauseResume, "暂停/播放热键注册失败！"},
    {VK_UP, &HotkeyVolumeUp, "增加音量热键注册失败！"},
    {VK_DOWN, &HotkeyVolumeDown, "减少音量热键注册失败！"},
};

constexpr int kVolumeStep = 5;

// A step key: in random mode any row, else the neighbour `step` plays; then
// the popup shows the name.
void StepFromKey(void (*step)()) {
  if (RandomModeOn()) {
    PlayRandomTrack();
  } else {
    step();
  }
  SlideSongPopup();
}

// The volume keys set label and volume themselves: a position written by code
// raises no change event of the slider.
void SetVolumeFromKey(int position) {
  rt::Slider(MainWindow, kVolumeSlider).SetPosition(position);
  rt::Control(MainWindow, kVolumeLabel).SetText(std::to_string(position));
  rt::Player(MainWindow, kPlayer).SetVolume(position, position);
}

}  // namespace

void RegisterHotkeys() {
  HWND window = rt::Window(MainWindow).Handle();
  HWND label = rt::Control(MainWindow, kHotkeyLabel).Handle();
  for (const HotkeyRow& row : kHotkeys) {
    *row.identifier = rt::RegisterHotkey(window, label, MOD_CONTROL | MOD_ALT, row.virtualKey);
    if (*row.identifier == 0) rt::MessageBox(row.failureMessage, MB_OK);
  }
}

void OnHotkey(int identifier, int) {
  // A key that failed to register has identifier 0 and never raises an event.
  if (identifier == 0) return;
  if (identifier == HotkeyPrevious && CurrentTrack != 0 && PlaybackHalted == 0) {
    StepFromKey(PlayPreviousTrack);
    return;
  }
  if (identifier == HotkeyNext && CurrentTrack != 0 && PlaybackHalted == 0) {
    StepFromKey(PlayNextTrack);
    return;
  }
  if (identifier == HotkeyPauseResume && CurrentTrack != 0) {
    TogglePause();
    return;
  }
  if (identifier == HotkeyShowName && CurrentTrack != 0) {
    SlideSongPopup();
    return;
  }
  int position = rt::Slider(MainWindow, kVolumeSlider).Position();
  if (identifier == HotkeyVolumeUp && position <= 100 - kVolumeStep) {
    SetVolumeFromKey(position + kVolumeStep);
    return;
  }
  if (identifier == HotkeyVolumeDown && position >= kVolumeStep) {
    SetVolumeFromKey(position - kVolumeStep);
  }
}

void OnVolumeSliderChanged() {
  int position = rt::Slider(MainWindow, kVolumeSlider).Position();
  rt::Player(MainWindow, kPlayer).SetVolume(position, position);
  rt::Control(MainWindow, kVolumeLabel).SetText(std::to_string(position));
  WriteSetting(SettingsFilePath(), SettingsPassword(), "main", "voice", std::to_string(position));
}
