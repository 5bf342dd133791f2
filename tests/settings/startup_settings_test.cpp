// The stored settings applied at start-up, key by key, and the settings
// window's preview, cancel and OK. Skins are applied for real; the main
// window's list colour shows which one is on.
#include "settings/startup_settings.h"

#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/play_modes.h"
#include "settings/skins.h"
#include "tests/support/player_fixture.h"
#include "tests/support/files.h"
#include "tests/support/skin_test_support.h"

namespace {

// Drives the start-up settings from both ends: a test stores chosen keys and calls
// ApplyStartupSettings, or sets the globals, opens the settings window and raises its events.
// Results are read back from the globals, the real controls, the menu marks and the settings file.
// The two halves meet in the globals: start-up fills SkinNumber and the three switches, and the
// window takes its first state from them, so they must be set before it opens. Skin checks start
// from a different skin, since a colour alone can't tell a skin just applied from one already
// there.
const char* const kModeItems[] = {kSinglePlayItem, kSingleLoopItem, kSequentialItem, kLoopItem,
                                  kRandomItem};

class StartupSettingsTest : public PlayerTest {
 protected:
  static void SetUpTestSuite() { EnsureSkinLibrary(); }
  void TearDown() override {
    // A test may end with the window still open, because it never closes it or because an ASSERT
    // returned early; it has to go before the base class tears down.
    if (rt::Window(SettingsWindow()).IsLoaded()) rt::Window(SettingsWindow()).Destroy();
    PlayerTest::TearDown();
  }
  // A fresh settings file holding only the given keys.
  static void StoreOnly(const std::vector<std::pair<const char*, std::string>>& keys) {
    // Wiping first is what makes an unlisted key missing; otherwise the loops below would carry a
    // key over from the previous case.
    apptest::RemoveProgramFiles();
    for (const auto& [key, value] : keys) apptest::StoreSetting(key, value);
  }
  // The mode menu as the design leaves it, without storing anything.
  void ResetModeMarks() const {
    for (const char* item : kModeItems) MenuItem(item).SetChecked(item == kLoopItem);
    // A restored mode can disable the next item, so both are switched on again here or the
    // following case would start with it grey.
    MenuItem(kTrayPreviousItem).SetEnabled(true);
    MenuItem(kTrayNextItem).SetEnabled(true);
  }
  // Returns nullptr when no mode is marked. With two marked it records a failure but goes on, and
  // the later one in kModeItems is returned.
  const char* CheckedMode() const {
    const char* checked = nullptr;
    for (const char* item : kModeItems) {
      if (MenuItem(item).Checked()) {
        EXPECT_EQ(checked, nullptr) << "two modes checked";
        checked = item;
      }
    }
    return checked;
  }
  COLORREF ListColour() const {
    return static_cast<COLORREF>(SendMessageA(Control(kPlaylistView).Handle(), LVM_GETBKCOLOR, 0, 0));
  }
  static COLORREF SkinListColour(int number) {
    return skintest::BuiltInScheme(number).colours[skin::kList];
  }

  static rt::Control Field(const char* name) { return rt::Control(SettingsWindow(), name); }
  static rt::ComboBox SkinCombo() { return rt::ComboBox(SettingsWindow(), kSkinCombo); }
  static void OpenSettingsWindow() {
    rt::LoadWindow(SettingsWindow(), SettingsWindowEvents());
    ASSERT_TRUE(rt::Window(SettingsWindow()).IsLoaded());
  }
  // Takes the zero-based combo index, so 10 means skin 11. The selection is set before the event
  // is raised, so the handler already finds the new item.
  static void PickSkin(int index) {
    SkinCombo().SetSelectedIndex(index);
    rt::test::Raise(SettingsWindow(), kSkinCombo, rt::Event::ItemSelected);
  }
  static void Press(const char* button) { rt::test::Raise(SettingsWindow(), button, rt::Event::Clicked); }

  test::PrivateTempFolder temp_;  // the skin files this test causes are its own
};

// --- ApplyStartupSettings ---

TEST_F(StartupSettingsTest, StartYes_AsksTheHelpQuestionAndKeepsAsking) {
  StoreOnly({{"start", "y"}});
  // Queued beforehand because the question comes up, and needs its answer, inside
  // ApplyStartupSettings.
  rt::test::QueueBoxAnswer(IDYES);

  ApplyStartupSettings();

  ASSERT_EQ(rt::test::ShownBoxes().size(), 1u);
  const auto& box = rt::test::ShownBoxes()[0];
  EXPECT_EQ(box.text,
            "       Sonavel   ♀Kelm制作♂\r\n\r\n快捷键如下： \r\n\r\n"
            "Ctrl + Alt + 空格  --  暂停 \r\nCtrl + Alt + ←/→ --  上 /下 一曲\r\n"
            "Ctrl + Alt + ↑/↓ --  音量 加/减 5\r\n\r\n  是否下次启动时依旧显示提示框？\r\n\r\n");
  EXPECT_EQ(box.style, static_cast<UINT>(MB_YESNO));
  EXPECT_EQ(box.caption, "启动提示");
  EXPECT_EQ(box.timeoutMs, 0u);
  EXPECT_EQ(ShowHelpAtStart, 1);
  EXPECT_EQ(apptest::Setting("start"), "y");

  OpenSettingsWindow();
  EXPECT_TRUE(Field(kHelpCheck).Checked());
}

TEST_F(StartupSettingsTest, StartNo_StoresNAndClearsTheSwitch) {
  StoreOnly({{"start", "y"}});
  rt::test::QueueBoxAnswer(IDNO);
  ApplyStartupSettings();
  EXPECT_EQ(ShowHelpAtStart, 0);
  EXPECT_EQ(apptest::Setting("start"), "n");

  // The next start does not ask.
  rt::test::ClearBoxes();
  ApplyStartupSettings();
  EXPECT_TRUE(rt::test::ShownBoxes().empty());
}

TEST_F(StartupSettingsTest, StartOtherThanY_AsksNothing) {
  // The match is exact: a capital, a trailing blank or a longer word doesn't count as yes. nullptr
  // stands for a missing key, tried in a file that exists and holds only pf.
  for (const char* value : std::initializer_list<const char*>{"n", "Y", "y ", "yes", nullptr}) {
    if (value != nullptr) StoreOnly({{"start", value}}); else StoreOnly({{"pf", "1"}});
    rt::test::ClearBoxes();
    ApplyStartupSettings();
    EXPECT_TRUE(rt::test::ShownBoxes().empty()) << (value ? value : "missing");
    EXPECT_EQ(ShowHelpAtStart, 0);
  }
}

struct ModeCase {
  const char* stored;  // nullptr: key missing
  const char* checked;
  bool nextEnabled;
};

TEST_F(StartupSettingsTest, Ms_RestoresTheModeOrLeavesLoopAndWritesNothing) {
  // 1, 2, 3 and 5 move the mark away from loop. 4, the unknown 6, a 3 with a leading blank and a
  // missing key all end on the loop mark that the reset put there.
  const ModeCase cases[] = {
      {"1", kSinglePlayItem, false}, {"2", kSingleLoopItem, false}, {"3", kSequentialItem, false},
      {"5", kRandomItem, false},     {"4", kLoopItem, true},        {"6", kLoopItem, true},
      {" 3", kLoopItem, true},       {nullptr, kLoopItem, true},
  };
  for (const ModeCase& c : cases) {
    ResetModeMarks();
    if (c.stored != nullptr) StoreOnly({{"ms", c.stored}}); else StoreOnly({{"pf", "1"}});
    const std::string before = apptest::Setting("ms");

    ApplyStartupSettings();

    const char* what = c.stored ? c.stored : "missing";
    EXPECT_STREQ(CheckedMode(), c.checked) << what;
    // The empty playlist with CurrentTrack 0: a restored mode disables "下一曲".
    EXPECT_EQ(MenuItem(kTrayNextItem).Enabled(), c.nextEnabled) << what;
    EXPECT_TRUE(MenuItem(kTrayPreviousItem).Enabled()) << what;
    if (c.checked == kLoopItem) {
      EXPECT_EQ(apptest::Setting("ms"), before) << what << ": nothing written";
    } else {
      EXPECT_EQ(apptest::Setting("ms"), c.stored) << what;
    }
  }
}

struct VoiceCase {
  const char* stored;
  int position;
};

TEST_F(StartupSettingsTest, Voice_SetsTheSliderAndLabelAndWritesNothing) {
  // Values are clamped to 0 to 100, so 250 gives 100 and -5 gives 0; a missing key counts as 0.
  const VoiceCase cases[] = {{nullptr, 0}, {"37", 37}, {"250", 100}, {"0", 0}, {"100", 100}, {"-5", 0}};
  for (const VoiceCase& c : cases) {
    if (c.stored != nullptr) StoreOnly({{"voice", c.stored}}); else StoreOnly({{"pf", "1"}});
    // 64 is no case's result, so each expected position, 0 included, has to come from the call.
    Slider(kVolumeSlider).SetPosition(64);
    const std::string before = apptest::Setting("voice");

    ApplyStartupSettings();

    const char* what = c.stored ? c.stored : "missing";
    const std::string text = std::to_string(c.position);
    EXPECT_EQ(Slider(kVolumeSlider).Position(), c.position) << what;
    EXPECT_EQ(Control(kVolumeLabel).Text(), text) << what;
    // Each opened track takes its volume from the slider; start-up stores nothing.
    EXPECT_EQ(apptest::Setting("voice"), before) << what;
  }
}

TEST_F(StartupSettingsTest, ConfirmSwitches_OnlyYSetsThem) {
  const std::pair<const char*, int> cases[] = {{"y", 1}, {"n", 0}, {"Y", 0}, {"y ", 0}, {nullptr, 0}};
  for (auto [value, expected] : cases) {
    // Cleared each round, or the 1 from the first case could still be there for the values that
    // must leave the switches off.
    ConfirmRemoveSelected = ConfirmRemoveAll = 0;
    if (value != nullptr) StoreOnly({{"yc_xdx", value}, {"yc_qb", value}}); else StoreOnly({{"pf", "1"}});
    ApplyStartupSettings();
    EXPECT_EQ(ConfirmRemoveSelected, expected) << (value ? value : "missing");
    EXPECT_EQ(ConfirmRemoveAll, expected) << (value ? value : "missing");
  }
  // Different values for the two keys show up a swap that the equal values above would hide.
  StoreOnly({{"yc_xdx", "y"}, {"yc_qb", "n"}});
  ConfirmRemoveSelected = ConfirmRemoveAll = 0;
  ApplyStartupSettings();
  EXPECT_EQ(ConfirmRemoveSelected, 1);
  EXPECT_EQ(ConfirmRemoveAll, 0);
}

struct SkinCase {
  const char* stored;
  int skinNumber;
  // The skin seen on screen. It parts from skinNumber when that is outside 1 to 23: 30 is kept as
  // 30 but shows skin 1.
  int shown;
};

TEST_F(StartupSettingsTest, Pf_KeepsTheNumberAsReadAndAppliesItsSkin) {
  const SkinCase cases[] = {{nullptr, 0, 1}, {"0", 0, 1}, {"30", 30, 1}, {"3", 3, 3},
                            {"23", 23, 23},  {"1", 1, 1}};
  for (const SkinCase& c : cases) {
    ApplySkin(c.shown == 1 ? 12 : 1);  // something else first, so that the change shows
    // If the two skins shared a list colour, the check after the call would pass with no skin
    // applied at all.
    ASSERT_NE(ListColour(), SkinListColour(c.shown));
    if (c.stored != nullptr) StoreOnly({{"pf", c.stored}}); else StoreOnly({{"ms", "4"}});

    ApplyStartupSettings();

    const char* what = c.stored ? c.stored : "missing";
    EXPECT_EQ(SkinNumber, c.skinNumber) << what;
    EXPECT_EQ(ListColour(), SkinListColour(c.shown)) << what;
  }
}

TEST_F(StartupSettingsTest, NoSettingsFile_EveryKeyActsAsMissing) {
  apptest::RemoveProgramFiles();
  ApplySkin(5);
  ApplyStartupSettings();
  EXPECT_TRUE(rt::test::ShownBoxes().empty());
  EXPECT_STREQ(CheckedMode(), kLoopItem);
  EXPECT_EQ(Slider(kVolumeSlider).Position(), 0);
  EXPECT_EQ(ConfirmRemoveSelected + ConfirmRemoveAll + ShowHelpAtStart, 0);
  EXPECT_EQ(SkinNumber, 0);
  EXPECT_EQ(ListColour(), SkinListColour(1));
}

// --- The settings window ---

struct WindowCase {
  int help, confirmSelected, confirmAll, skinNumber;
  // The skin number less one, or -1 for no selection when the number is outside 1 to 23: 5 gives
  // 4, while 0 and 30 give -1.
  int selectedIndex;
};

TEST_F(StartupSettingsTest, SettingsWindow_OpensWithTheGlobals) {
  const WindowCase cases[] = {{1, 0, 1, 5, 4}, {0, 1, 0, 0, -1}, {0, 0, 0, 30, -1}, {1, 1, 1, 23, 22},
                              {0, 0, 0, 1, 0}};
  for (const WindowCase& c : cases) {
    ShowHelpAtStart = c.help;
    ConfirmRemoveSelected = c.confirmSelected;
    ConfirmRemoveAll = c.confirmAll;
    SkinNumber = c.skinNumber;
    OpenSettingsWindow();
    EXPECT_EQ(rt::Window(SettingsWindow()).Handle() != nullptr, true);
    EXPECT_EQ(Field(kHelpCheck).Checked(), c.help == 1);
    EXPECT_EQ(Field(kConfirmSelectedCheck).Checked(), c.confirmSelected == 1);
    EXPECT_EQ(Field(kConfirmAllCheck).Checked(), c.confirmAll == 1);
    EXPECT_EQ(SkinCombo().SelectedIndex(), c.selectedIndex) << c.skinNumber;
    rt::Window(SettingsWindow()).Destroy();
  }
  EXPECT_FALSE(rt::FileExists(SettingsFilePath())) << "opening stores nothing";
}

TEST_F(StartupSettingsTest, SettingsWindow_TheComboHoldsTheCatalogue) {
  OpenSettingsWindow();
  for (int i = 0; i < 23; ++i) EXPECT_EQ(SkinCombo().ItemValue(i), i + 1);
  EXPECT_EQ(rt::Window(SettingsWindow()).Handle() != nullptr, true);
  char title[64] = {};
  GetWindowTextA(rt::Window(SettingsWindow()).Handle(), title, sizeof title);
  EXPECT_STREQ(title, "Sonavel 设置");
}

TEST_F(StartupSettingsTest, PreviewThreeSkinsThenCancel_PutsTheStoredSkinBackAndStoresNothing) {
  // Set directly rather than through the file, so that a settings file found at the end could only
  // come from the window.
  SkinNumber = 2;
  ApplySkin(SkinNumber);
  OpenSettingsWindow();
  for (int index : {2, 8, 19}) {
    // Each pick has to change the colour: the list goes from skin 2 to 3, 9 and 20.
    ASSERT_NE(ListColour(), SkinListColour(index + 1));
    PickSkin(index);
    EXPECT_EQ(ListColour(), SkinListColour(index + 1)) << index;
    // A preview leaves the global alone, so it still names the skin that Cancel has to bring back.
    EXPECT_EQ(SkinNumber, 2);
  }

  ASSERT_NE(ListColour(), SkinListColour(2));
  Press(kCancelButton);

  EXPECT_FALSE(rt::Window(SettingsWindow()).IsLoaded());
  EXPECT_EQ(ListColour(), SkinListColour(2));
  EXPECT_EQ(SkinNumber, 2);
  EXPECT_FALSE(rt::FileExists(SettingsFilePath())) << "nothing stored";
}

TEST_F(StartupSettingsTest, CancelWithoutPreview_AppliesTheStoredSkinAgain) {
  SkinNumber = 30;  // outside the catalogue: aero
  // Puts the screen out of step with SkinNumber without any preview, so only a skin applied by
  // Cancel can bring skin 1 back.
  ApplySkin(7);
  ASSERT_NE(ListColour(), SkinListColour(1));
  OpenSettingsWindow();
  Press(kCancelButton);
  EXPECT_EQ(ListColour(), SkinListColour(1));
  EXPECT_EQ(SkinNumber, 30);
}

TEST_F(StartupSettingsTest, PreviewThenOk_KeepsTheLastSkinAndStoresTheFourKeys) {
  SkinNumber = 2;
  ApplySkin(2);
  OpenSettingsWindow();
  Field(kHelpCheck).SetChecked(true);
  Field(kConfirmSelectedCheck).SetChecked(false);
  Field(kConfirmAllCheck).SetChecked(true);
  PickSkin(4);
  // Only the last pick counts: index 10 is skin 11, stored as pf 11.
  PickSkin(10);

  Press(kOkButton);

  EXPECT_FALSE(rt::Window(SettingsWindow()).IsLoaded());
  EXPECT_EQ(ListColour(), SkinListColour(11)) << "no skin is applied by OK";
  EXPECT_EQ(ShowHelpAtStart, 1);
  EXPECT_EQ(ConfirmRemoveSelected, 0);
  EXPECT_EQ(ConfirmRemoveAll, 1);
  EXPECT_EQ(SkinNumber, 11);
  EXPECT_EQ(apptest::Setting("start"), "y");
  EXPECT_EQ(apptest::Setting("yc_xdx"), "n");
  EXPECT_EQ(apptest::Setting("yc_qb"), "y");
  EXPECT_EQ(apptest::Setting("pf"), "11");
}

TEST_F(StartupSettingsTest, OkUnchanged_WritesEveryKeyFromTheWindow) {
  // The file disagrees with what the window shows: OK writes all four anyway.
  StoreOnly({{"start", "n"}, {"yc_xdx", "n"}, {"yc_qb", "n"}, {"pf", "9"}});
  // Set without ApplyStartupSettings, so the window opens on these values and not on those in the
  // file.
  ShowHelpAtStart = ConfirmRemoveSelected = ConfirmRemoveAll = 1;
  SkinNumber = 5;
  OpenSettingsWindow();
  Press(kOkButton);
  EXPECT_EQ(apptest::Setting("start"), "y");
  EXPECT_EQ(apptest::Setting("yc_xdx"), "y");
  EXPECT_EQ(apptest::Setting("yc_qb"), "y");
  EXPECT_EQ(apptest::Setting("pf"), "5");
}

TEST_F(StartupSettingsTest, OkWithNoSkinSelected_StoresPfZeroWhichAppliesAeroNextStart) {
  StoreOnly({{"yc_qb", "y"}});  // pf missing
  ApplyStartupSettings();
  ASSERT_EQ(ConfirmRemoveAll, 1);
  OpenSettingsWindow();
  // The missing pf left SkinNumber at 0, which matches no item; OK then turns the empty selection
  // into 0 again.
  EXPECT_EQ(SkinCombo().SelectedIndex(), -1);
  Field(kConfirmAllCheck).SetChecked(false);  // "移除全部时提示" off

  Press(kOkButton);

  EXPECT_EQ(apptest::Setting("pf"), "0");
  EXPECT_EQ(apptest::Setting("yc_qb"), "n");
  EXPECT_EQ(apptest::Setting("start"), "n");
  EXPECT_EQ(apptest::Setting("yc_xdx"), "n");
  EXPECT_EQ(ConfirmRemoveAll, 0);
  EXPECT_EQ(SkinNumber, 0);

  ApplySkin(8);
  ASSERT_NE(ListColour(), SkinListColour(1));
  ApplyStartupSettings();
  EXPECT_EQ(ListColour(), SkinListColour(1));
  EXPECT_EQ(ConfirmRemoveAll, 0);
}

TEST_F(StartupSettingsTest, CloseBoxAfterAPreview_KeepsThePreviewAndStoresNothing) {
  SkinNumber = 2;
  ApplySkin(2);
  OpenSettingsWindow();
  PickSkin(6);
  SendMessageA(rt::Window(SettingsWindow()).Handle(), WM_CLOSE, 0, 0);
  // Runs whatever messages the close left in the queue, so that the window has gone before the
  // check.
  rt::DoEvents();
  EXPECT_FALSE(rt::Window(SettingsWindow()).IsLoaded());
  // Unlike Cancel, closing puts no skin back: skin 7 stays on the screen while SkinNumber still
  // says 2.
  EXPECT_EQ(ListColour(), SkinListColour(7));
  EXPECT_EQ(SkinNumber, 2);
  EXPECT_FALSE(rt::FileExists(SettingsFilePath()));
}

// Pressed from inside the modal loop of the settings button.
HWND g_settingsOwner = nullptr;
VOID CALLBACK CancelOpenSettings(HWND, UINT, UINT_PTR timer, DWORD) {
  // The timer may fire before the window is up; it is left running and tries again about 10 ms
  // later.
  if (!rt::Window(SettingsWindow()).IsLoaded()) return;
  // Stopped before Cancel is raised, so it can't fire again while the handler runs. The system
  // chose the id, since the timer was made without a window.
  KillTimer(nullptr, timer);
  // Read while the window exists; after Cancel there is no handle to ask.
  g_settingsOwner = GetWindow(rt::Window(SettingsWindow()).Handle(), GW_OWNER);
  rt::test::Raise(SettingsWindow(), kCancelButton, rt::Event::Clicked);
}

TEST_F(StartupSettingsTest, SettingsButton_OpensTheWindowModallyOverTheMainWindow) {
  ShowHelpAtStart = 1;
  g_settingsOwner = nullptr;
  // Started first because OnSettingsButton blocks. A timer without a window posts to this thread's
  // queue, and the modal loop dispatches it to the callback.
  SetTimer(nullptr, 0, 10, CancelOpenSettings);

  OnSettingsButton();  // returns once the window has gone

  EXPECT_FALSE(rt::Window(SettingsWindow()).IsLoaded());
  EXPECT_EQ(g_settingsOwner, rt::Window(MainWindow).Handle());
  EXPECT_EQ(ShowHelpAtStart, 1);
}

}  // namespace
