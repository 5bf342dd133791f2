// The stored settings turned into the player's state at start-up, and the
// settings window that edits four of them.
#include "settings/startup_settings.h"

#include <string>

#include "player/play_modes.h"
#include "runtime/message_box.h"
#include "runtime/text.h"
#include "runtime/window.h"
#include "settings/settings_file.h"
#include "settings/settings_store.h"
#include "settings/skins.h"
#include "state/globals.h"
#include "state/main_window_design.h"
#include "tray/timed_message.h"

// The last sentence asks whether to show this box at the next start too; ApplyStartupSettings
// offers Yes and No as the answers to it.
const char* const kStartupHelpText =
    "       Sonavel   ♀Kelm制作♂\r\n"
    "\r\n"
    "快捷键如下： \r\n"
    "\r\n"
    "Ctrl + Alt + 空格  --  暂停 \r\n"
    "Ctrl + Alt + ←/→ --  上 /下 一曲\r\n"
    "Ctrl + Alt + ↑/↓ --  音量 加/减 5\r\n"
    "\r\n"
    "  是否下次启动时依旧显示提示框？\r\n"
    "\r\n";

namespace {

// No default is passed, so a missing key and a file that does not open both come back as empty
// text, which the callers treat like any other unknown value.
std::string Read(const char* key) {
  return ReadSetting(SettingsFilePath(), SettingsPassword(), "main", key);
}
// The result is dropped: a choice that could not be stored still holds for this run through the
// globals.
void Write(const char* key, const std::string& value) {
  WriteSetting(SettingsFilePath(), SettingsPassword(), "main", key, value);
}
const char* YesNo(bool on) { return on ? "y" : "n"; }
rt::Control Field(const char* name) { return rt::Control(SettingsWindow(), name); }
rt::ComboBox SkinCombo() { return rt::ComboBox(SettingsWindow(), kSkinCombo); }

// Keeps the catalogue's order, which ties list index and skin number together: index 0 is skin 1,
// index 22 is skin 23. Sorting the list would break that.
std::vector<const char*> SkinNames() {
  std::vector<const char*> names;
  for (const SkinEntry& skin : SkinCatalogue) names.push_back(skin.name);
  return names;
}

}  // namespace

// Built at the first call and the same object from then on, so the loader, the event table and the
// control look-ups all refer to one design.
const rt::WindowDesign& SettingsWindow() {
  using rt::Kind;
  // clang-format off
  static const rt::WindowDesign design{
      .name = "SettingsWindow",
      .title = "Sonavel 设置",
      .x = 120,
      .y = 140,
      .width = 138,
      .height = 189,
      .frame = rt::Frame::Dialog,
      .visible = true,
      .controls =
          {
              {.kind = Kind::CheckBox, .name = kHelpCheck, .x = 8, .y = 8, .width = 104, .height = 24, .text = "启动时显示帮助", .tabStop = true},
              {.kind = Kind::CheckBox, .name = kConfirmSelectedCheck, .x = 8, .y = 32, .width = 120, .height = 24, .text = "移除选中项时提示", .tabStop = true},
              {.kind = Kind::CheckBox, .name = kConfirmAllCheck, .x = 8, .y = 56, .width = 120, .height = 24, .text = "移除全部时提示", .tabStop = true},
              {.kind = Kind::Shape, .name = "外形框1", .x = 0, .y = 80, .width = 128, .height = 8},
              {.kind = Kind::Label, .name = "标签1", .x = 8, .y = 88, .width = 112, .height = 16, .text = "皮肤"},
              {.kind = Kind::ComboBox, .name = kSkinCombo, .x = 16, .y = 104, .width = 104, .height = 20, .tabStop = true, .items = SkinNames()},
              {.kind = Kind::Button, .name = kCancelButton, .x = 40, .y = 136, .width = 40, .height = 24, .text = "取消", .tabStop = true},
              {.kind = Kind::Button, .name = kOkButton, .x = 88, .y = 136, .width = 40, .height = 24, .text = "确定", .tabStop = true},
          },
  };
  // clang-format on
  return design;
}

const rt::EventTable& SettingsWindowEvents() {
  static const rt::EventTable table = {
      {SettingsWindow().name, rt::Event::Created, rt::Call(OnSettingsWindowCreated)},
      {kSkinCombo, rt::Event::ItemSelected, rt::Call(OnSkinComboSelected)},
      {kOkButton, rt::Event::Clicked, rt::Call(OnSettingsOk)},
      {kCancelButton, rt::Event::Clicked, rt::Call(OnSettingsCancel)},
  };
  return table;
}

void ApplyStartupSettings() {
  // Only an exact "y" shows the help. Any answer other than No, whatever ends the box, leaves the
  // stored "y" in place for the next start.
  if (Read("start") == "y") {
    ShowHelpAtStart = 1;
    if (ShowTimedMessage(kStartupHelpText, MB_YESNO, "启动提示") == rt::kAnswerNo) {
      Write("start", "n");
      ShowHelpAtStart = 0;
    }
  }

  std::string mode = Read("ms");
  // Mode 4 has no branch because the main window already starts in it; a missing or unknown value
  // likewise leaves that mode standing.
  if (mode == "1") {
    SelectSinglePlayMode();
  } else if (mode == "2") {
    SelectSingleLoopMode();
  } else if (mode == "3") {
    SelectSequentialMode();
  } else if (mode == "5") {
    SelectRandomMode();
  }

  // The slider keeps the stored volume within its range; the label beside it
  // shows what the slider took. Nothing is written back: a settings file is
  // only ever changed by the user's own choices.
  rt::Slider slider(MainWindow, kVolumeSlider);
  slider.SetPosition(rt::ToInt(Read("voice")));
  rt::Control(MainWindow, kVolumeLabel).SetText(std::to_string(slider.Position()));

  // These two flags are only ever raised here; any value but "y" leaves them as they were.
  if (Read("yc_xdx") == "y") ConfirmRemoveSelected = 1;
  if (Read("yc_qb") == "y") ConfirmRemoveAll = 1;

  SkinNumber = rt::ToInt(Read("pf"));
  ApplySkin(SkinNumber);
}

// Modal and owned by the main window. The edits reach the globals only through OnSettingsOk.
void OnSettingsButton() {
  rt::LoadWindow(SettingsWindow(), SettingsWindowEvents(),
                 {.modal = true, .owner = rt::Window(MainWindow).Handle()});
}

// Fills the controls from the globals, not from the file, so the window shows what is in force in
// this run. Skin 3, for example, selects index 2.
void OnSettingsWindowCreated() {
  Field(kHelpCheck).SetChecked(ShowHelpAtStart == 1);
  Field(kConfirmSelectedCheck).SetChecked(ConfirmRemoveSelected == 1);
  Field(kConfirmAllCheck).SetChecked(ConfirmRemoveAll == 1);
  SkinCombo().SetSelectedIndex(SkinNumber - 1);
}

// Applies a skin at once as a preview. SkinNumber stays untouched, which is what lets
// OnSettingsCancel return to the earlier skin.
void OnSkinComboSelected() {
  rt::ComboBox combo = SkinCombo();
  ApplySkin(combo.ItemValue(combo.SelectedIndex()));
}

// All controls are read before the window is destroyed, as they go with it. The globals are set
// before the file is written, so the choices count at once. ApplySkin is not called, since
// selecting an entry has already done so.
void OnSettingsOk() {
  bool help = Field(kHelpCheck).Checked();
  bool confirmSelected = Field(kConfirmSelectedCheck).Checked();
  bool confirmAll = Field(kConfirmAllCheck).Checked();
  ShowHelpAtStart = help ? 1 : 0;
  ConfirmRemoveSelected = confirmSelected ? 1 : 0;
  ConfirmRemoveAll = confirmAll ? 1 : 0;
  // The reverse of the step in OnSettingsWindowCreated: index 2 is stored as 3.
  SkinNumber = SkinCombo().SelectedIndex() + 1;
  Write("start", YesNo(help));
  Write("yc_xdx", YesNo(confirmSelected));
  Write("yc_qb", YesNo(confirmAll));
  Write("pf", std::to_string(SkinNumber));
  rt::Window(SettingsWindow()).Destroy();
}

// Undoes any preview by applying the skin still held in SkinNumber. The check boxes need no
// undoing, because nothing takes them over before OK.
void OnSettingsCancel() {
  ApplySkin(SkinNumber);
  rt::Window(SettingsWindow()).Destroy();
}
