#pragma once
// The player core on the real main window: a scripted media player, a
// private settings file and a guard that
// answers any box nobody queued an answer for (so a forgotten box fails the
// test instead of waiting for a person).
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/exit.h"
#include "runtime/files.h"
#include "runtime/message_box.h"
#include "runtime/text.h"
#include "settings/settings_file.h"
#include "settings/settings_store.h"
#include "tests/support/main_window_fixture.h"
#include "tests/support/scripted_player.h"

namespace apptest {

inline std::vector<std::string>& UnexpectedBoxes() {
  static std::vector<std::string> texts;
  return texts;
}
inline int WINAPI UnexpectedBox(HWND, LPCSTR text, LPCSTR, UINT) {
  UnexpectedBoxes().push_back(text != nullptr ? text : "");
  return IDOK;
}
inline int WINAPI UnexpectedTimedBox(HWND, LPCSTR text, LPCSTR, UINT, WORD, DWORD) {
  UnexpectedBoxes().push_back(text != nullptr ? text : "");
  return 32000;
}

// Exit codes EndProgram was called with while the hook was set.
inline std::vector<int>& EndCodes() {
  static std::vector<int> codes;
  return codes;
}
inline void RecordEnd(int code) { EndCodes().push_back(code); }

inline std::string ProgramFile(const char* name) { return rt::ProgramDirectory() + "\\" + name; }

// Removes the settings file and the start-up list beside the test exe.
inline void RemoveProgramFiles() {
  DeleteFileA(SettingsFilePath().c_str());
  DeleteFileA(ProgramFile("PlayList.qrt").c_str());
}

inline std::string Setting(const char* key, const std::string& missing = "<missing>") {
  return ReadSetting(SettingsFilePath(), SettingsPassword(), "main", key, missing);
}
inline void StoreSetting(const char* key, const std::string& value) {
  ASSERT_TRUE(WriteSetting(SettingsFilePath(), SettingsPassword(), "main", key, value)) << key;
}

// Slides of the song popup, counted through the Windows-function table:
// each slide looks for the taskbar once. Install it as FindWindowA.
inline int g_popups = 0;
inline HWND WINAPI CountPopups(LPCSTR className, LPCSTR windowName) {
  if (std::string(className) == "Shell_TrayWnd") ++g_popups;
  return ::FindWindowA(className, windowName);
}

}  // namespace apptest

class PlayerTest : public MainWindowTest {
 protected:
  void SetUp() override {
    apptest::RemoveProgramFiles();
    apptest::UnexpectedBoxes().clear();
    apptest::EndCodes().clear();
    MainWindowTest::SetUp();
    // After the base: its SetUp and TearDown reset the table.
    win::api().MessageBoxA = apptest::UnexpectedBox;
    win::api().MessageBoxTimeoutA = apptest::UnexpectedTimedBox;
    rt::test::SetEndProgramHook(apptest::RecordEnd);
    ASSERT_NE(Player(), nullptr) << "the main window made no scripted player";
  }
  void TearDown() override {
    EXPECT_TRUE(apptest::UnexpectedBoxes().empty())
        << "a box with no queued answer: " << apptest::UnexpectedBoxes().front();
    MainWindowTest::TearDown();
    rt::test::SetEndProgramHook(nullptr);
    apptest::RemoveProgramFiles();
  }

  void FailTrack(int k) { players_.SetPlayResult(Path(k), 0); }

  test::ScriptedPlayer* Player() const { return players_.last(); }
  std::string Status() const { return Control(kStatusBar).Text(); }
  std::string TrayStatus() const { return MenuItem(kTrayStatusItem).Caption(); }
  std::string TrayTip() const { return TrayIconRecord->szTip; }
  // Paths opened since the calls were last cleared.
  std::vector<std::string> Opened() const {
    std::vector<std::string> paths;
    for (const std::string& call : players_.calls()) {
      if (call.rfind("Open(", 0) == 0) paths.push_back(call.substr(5, call.size() - 6));
    }
    return paths;
  }
  // Queues `count` time-outs for self-closing notices.
  static void QueueTimeouts(int count) {
    for (int i = 0; i < count; ++i) rt::test::QueueBoxAnswer(32000);
  }

  test::ScriptedPlayerFactory players_;  // exists before SetUp loads the window
};
