// Dialogs that a window design holds, shown through the common dialogs
// swapped for a fake that keeps what it was handed and answers as Windows would.
#include "playlist/file_dialog_control.h"

#include <windows.h>
#include <commdlg.h>

#include <gtest/gtest.h>

#include <string>

#include "runtime/win_api.h"
#include "runtime/window.h"

namespace {

using namespace std::string_literals;

constexpr char kSave[] = "保存框";
constexpr char kOpen[] = "打开框";
// A control that is no dialog, for the case where there is nothing to show.
constexpr char kButton[] = "按钮1";

// The save filter's first description holds "\x81\x7C", one double-byte
// character whose trail byte is "|": it must reach the dialog whole.
// clang-format off
const rt::WindowDesign kDesign{
    .name = "DialogControlTest",
    .title = "对话框",
    .width = 200,
    .height = 100,
    .controls =
        {
            {.kind = rt::Kind::SaveDialog, .name = kSave, .visible = false, .filter = "表\x81\x7C文件|*.lst|全部|*.*", .defaultExtension = "lst"},
            {.kind = rt::Kind::OpenDialog, .name = kOpen, .visible = false, .filter = "列表|*.lst"},
            {.kind = rt::Kind::Button, .name = kButton, .width = 40, .height = 20, .text = "按钮"},
        },
};
// clang-format on

struct Seen {
  // Counts both dialogs together, so 0 proves that neither was opened.
  int calls = 0;
  bool save = false;
  DWORD structSize = 0;
  HWND owner = nullptr;
  DWORD flags = 0;
  DWORD filterIndex = 0;
  DWORD maxFile = 0;
  std::string filter;      // up to and including the closing pair of zeros
  std::string defaultExt;  // "<null>" when none
};
Seen g_seen;
const rt::EventTable kNoEvents;
std::string g_answer;  // empty: the user cancels

// Serves both fakes. The request is recorded before the answer is decided, so a cancelled dialog
// can be checked as well.
BOOL Answer(LPOPENFILENAMEA ofn, bool save) {
  ++g_seen.calls;
  g_seen.save = save;
  g_seen.structSize = ofn->lStructSize;
  g_seen.owner = ofn->hwndOwner;
  g_seen.flags = ofn->Flags;
  g_seen.filterIndex = ofn->nFilterIndex;
  g_seen.maxFile = ofn->nMaxFile;
  // Looks for the first pair of zeros, since single zeros only separate the parts. For "A", zero,
  // "*.a", zero, zero it stops at n = 5, and n + 2 keeps all 7 bytes.
  std::size_t n = 0;
  while (!(ofn->lpstrFilter[n] == '\0' && ofn->lpstrFilter[n + 1] == '\0')) ++n;
  g_seen.filter.assign(ofn->lpstrFilter, n + 2);
  g_seen.defaultExt = ofn->lpstrDefExt ? ofn->lpstrDefExt : "<null>";
  if (g_answer.empty()) return FALSE;
  // string::copy writes no closing zero, so the path ends properly only in a buffer the caller has
  // cleared; the limit leaves the last byte untouched.
  g_answer.copy(ofn->lpstrFile, ofn->nMaxFile - 1);
  return TRUE;
}
BOOL WINAPI FakeOpen(LPOPENFILENAMEA ofn) { return Answer(ofn, false); }
BOOL WINAPI FakeSave(LPOPENFILENAMEA ofn) { return Answer(ofn, true); }

class FileDialogControlTest : public ::testing::Test {
 protected:
  // The fakes go in before the window is loaded. The window has to exist because the dialog takes
  // it as owner.
  void SetUp() override {
    g_seen = {};
    g_answer.clear();
    win::api().GetOpenFileNameA = FakeOpen;
    win::api().GetSaveFileNameA = FakeSave;
    rt::LoadWindow(kDesign, kNoEvents);
  }
  // Events are handled after Destroy to clear what it left in the queue. One test has already
  // destroyed the window, so Destroy must bear a second call.
  void TearDown() override {
    rt::Window(kDesign).Destroy();
    rt::DoEvents();
    win::ResetApi();
  }
};

TEST_F(FileDialogControlTest, Save_GetsTheDesignsFilterWholeItsExtensionAndTheSaveOptions) {
  g_answer = "D:\\歌曲\\列表.lst";

  EXPECT_EQ(ShowFileDialogControl(kDesign, kSave), g_answer);

  ASSERT_EQ(g_seen.calls, 1);
  EXPECT_TRUE(g_seen.save);
  // The three separating bars become zeros and a pair closes the list, while the 7C after 81 stays
  // because it is half of a character.
  EXPECT_EQ(g_seen.filter, "表\x81\x7C文件\0*.lst\0全部\0*.*\0\0"s);
  EXPECT_EQ(g_seen.defaultExt, "lst");
  EXPECT_EQ(g_seen.flags, static_cast<DWORD>(OFN_HIDEREADONLY | OFN_EXPLORER | OFN_PATHMUSTEXIST |
                                             OFN_OVERWRITEPROMPT));
  EXPECT_EQ(g_seen.owner, rt::Window(kDesign).Handle());
  EXPECT_EQ(g_seen.structSize, sizeof(OPENFILENAMEA));
  // Filter pairs count from 1, so the first one is preselected.
  EXPECT_EQ(g_seen.filterIndex, 1u);
  EXPECT_EQ(g_seen.maxFile, static_cast<DWORD>(MAX_PATH * 4));
}

// Unlike saving, opening demands an existing file and has no overwrite prompt. The design names no
// extension, so the pointer must be null; the "<null>" mark keeps that apart from an empty text.
TEST_F(FileDialogControlTest, Open_TakesOnlyAnExistingFileAndAddsNoExtensionUnlessTheDesignGivesOne) {
  g_answer = "C:\\a.lst";

  EXPECT_EQ(ShowFileDialogControl(kDesign, kOpen), g_answer);

  ASSERT_EQ(g_seen.calls, 1);
  EXPECT_FALSE(g_seen.save);
  EXPECT_EQ(g_seen.filter, "列表\0*.lst\0\0"s);
  EXPECT_EQ(g_seen.defaultExt, "<null>");
  EXPECT_EQ(g_seen.flags, static_cast<DWORD>(OFN_HIDEREADONLY | OFN_EXPLORER | OFN_PATHMUSTEXIST |
                                             OFN_FILEMUSTEXIST));
}

// SetUp leaves the answer empty, which means cancel. One call shows that the dialog did open and
// that the missing path comes from its FALSE.
TEST_F(FileDialogControlTest, NothingChosen_GivesNoPath) {
  EXPECT_EQ(ShowFileDialogControl(kDesign, kOpen), std::nullopt);
  EXPECT_EQ(g_seen.calls, 1);
}

// An answer is ready, so a dialog opened by mistake would give a path. The last case uses a real
// dialog control and lacks only the window.
TEST_F(FileDialogControlTest, NoDialogToShow_ShowsNothing) {
  g_answer = "C:\\a.lst";
  EXPECT_EQ(ShowFileDialogControl(kDesign, kButton), std::nullopt) << "a button";
  EXPECT_EQ(ShowFileDialogControl(kDesign, "无此控件"), std::nullopt) << "a name not in the design";
  rt::Window(kDesign).Destroy();
  EXPECT_EQ(ShowFileDialogControl(kDesign, kSave), std::nullopt) << "the window is not loaded";
  EXPECT_EQ(g_seen.calls, 0);
}

}  // namespace
