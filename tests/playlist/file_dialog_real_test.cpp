// The real open dialog under Wine, worked from a thread timer as a person
// would: names typed into the file-name box, then OK.
#include "playlist/file_dialog.h"

#include <gtest/gtest.h>

#include <dlgs.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/files.h"

namespace {

namespace real {

const char* const kTitle = "Sonavel 测试对话框";
std::string g_typed;
int g_ticks = 0;
bool g_sawDialog = false;
UINT_PTR g_timer = 0;

void CALLBACK OnTick(HWND, UINT, UINT_PTR, DWORD) {
  ++g_ticks;
  HWND dialog = FindWindowA("#32770", kTitle);
  if (dialog == nullptr) {
    if (g_ticks > 100) KillTimer(nullptr, g_timer);  // it never came: Show has returned
    return;
  }
  g_sawDialog = true;
  if (g_ticks > 60) {
    // OK did not close it: give up rather than hang the suite.
    PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    return;
  }
  HWND name = GetDlgItem(dialog, cmb13);
  if (name == nullptr) name = GetDlgItem(dialog, edt1);
  if (name == nullptr) return;
  SetWindowTextA(name, g_typed.c_str());
  PostMessageA(dialog, WM_COMMAND, IDOK, 0);
}

}  // namespace real

const char* const kFiles[] = {"a.mp3", "b.mp3", "A; B.mp3"};

class FileDialogRealTest : public testing::Test {
 protected:
  void SetUp() override {
    for (const char* n : kFiles) ASSERT_TRUE(test::WriteBytes(folder_.File(n), "")) << n;
    real::g_ticks = 0;
    real::g_sawDialog = false;
  }
  void TearDown() override {
    if (real::g_timer) KillTimer(nullptr, real::g_timer);
    real::g_timer = 0;
  }

  // A multi-select MP3 dialog opening in the test folder, every switch on.
  void ConfigureInFolder(FileDialog& d, const std::string* defaultExt = nullptr) {
    const std::string title = real::kTitle;
    const std::string filter = "Mp3音乐文件（*.mp3）|*.mp3";
    OptionSwitch on{true, true};
    d.Configure(0, &title, &filter, 0, &folder_.path(), nullptr, defaultExt, {on, on, on, on, on});
  }

  int ShowTyping(FileDialog& d, const std::string& typed) {
    real::g_typed = typed;
    real::g_timer = SetTimer(nullptr, 0, 100, real::OnTick);
    int r = d.Show();
    KillTimer(nullptr, real::g_timer);
    real::g_timer = 0;
    return r;
  }

  test::TempFolder folder_{"dialog"};
};

TEST_F(FileDialogRealTest, Show_RealDialogTakesTheRecordAndTwoChosenFiles) {
  FileDialog d;
  const std::string ext = ".mp3";
  ConfigureInFolder(d, &ext);
  int r = ShowTyping(d, "\"a.mp3\" \"b.mp3\"");
  ASSERT_TRUE(real::g_sawDialog) << "the dialog did not accept the 76-byte record";
  ASSERT_EQ(r, 1);
  EXPECT_EQ(d.FileName(), folder_.File("a.mp3") + ";" + folder_.File("b.mp3"));
}

TEST_F(FileDialogRealTest, Show_RealDialogOneFileGivesItsFullPath) {
  FileDialog d;
  ConfigureInFolder(d);
  ASSERT_EQ(ShowTyping(d, "b.mp3"), 1);
  EXPECT_TRUE(real::g_sawDialog);
  EXPECT_EQ(d.FileName(), folder_.File("b.mp3"));
}

TEST_F(FileDialogRealTest, Show_RealDialogNameHoldingSemicolon_StaysOnePath) {
  FileDialog d;
  ConfigureInFolder(d);
  ASSERT_EQ(ShowTyping(d, "\"A; B.mp3\" \"a.mp3\""), 1);
  EXPECT_TRUE(real::g_sawDialog);
  std::vector<std::string> chosen = d.FileNames();
  std::sort(chosen.begin(), chosen.end());  // the dialog's order is its own
  EXPECT_EQ(chosen, (std::vector<std::string>{folder_.File("A; B.mp3"), folder_.File("a.mp3")}));
}

}  // namespace
