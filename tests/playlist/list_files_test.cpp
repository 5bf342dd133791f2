// Saving and loading list files on the real main window, with files on disk.
#include <windows.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/globals.h"
#include "app/main_window_design.h"
#include "playlist/list_file_format.h"
#include "playlist/list_files.h"
#include "playlist/playlist_rows.h"
#include "runtime/win_api.h"
#include "tests/playlist/playlist_test_support.h"

namespace {

using playlist_test::PlaylistTest;
using playlist_test::ReadBytes;
using playlist_test::TempFolder;
using playlist_test::WriteBytes;
using Strings = std::vector<std::string>;

const std::string kTwoTracks("a\r\nb|D:\\m\\a.mp3/D:\\m\\b.mp3", 26);
const std::string kTwoTracksLenient("a\r\nb\r|D:\\m\\a.mp3/D:\\m\\b.mp3/", 28);
const Strings kTwoPaths{"D:\\m\\a.mp3", "D:\\m\\b.mp3"};

class ListFilesTest : public PlaylistTest {
 protected:
  Strings FolderFiles() const {
    WIN32_FIND_DATAA data;
    Strings names;
    HANDLE find = FindFirstFileA(folder_.File("*").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) return names;
    do {
      if (std::strcmp(data.cFileName, ".") && std::strcmp(data.cFileName, "..")) names.push_back(data.cFileName);
    } while (FindNextFileA(find, &data));
    FindClose(find);
    return names;
  }
  void Load(const std::string& bytes) {
    ASSERT_TRUE(WriteBytes(file_, bytes));
    LoadListFile(file_);
  }
  TempFolder folder_;
  std::string file_ = folder_.File("list.qrt");
};

TEST_F(ListFilesTest, Save_TwoTracks_WritesThe26Bytes) {
  AppendTrack("a", "D:\\m\\a.mp3");
  AppendTrack("b", "D:\\m\\b.mp3");
  SaveListFile(file_);
  EXPECT_EQ(ReadBytes(file_), kTwoTracks);
}

TEST_F(ListFilesTest, Save_EmptyPlaylist_WritesOneBar) {
  SaveListFile(file_);
  EXPECT_EQ(ReadBytes(file_), "|");
}

TEST_F(ListFilesTest, Save_MorePathsThanRows_WritesEveryPath) {
  AppendTrack("a", "1");
  TrackPaths->Append("2");
  SaveListFile(file_);
  EXPECT_EQ(ReadBytes(file_), "a|1/2");
}

TEST_F(ListFilesTest, Save_ReplacesAnOldFileAndLeavesNoTemporaryBehind) {
  ASSERT_TRUE(WriteBytes(file_, std::string(5000, 'x')));
  AppendTrack("a", "p");
  SaveListFile(file_);
  EXPECT_EQ(ReadBytes(file_), "a|p");
  EXPECT_EQ(FolderFiles(), (Strings{"list.qrt"}));
}

TEST_F(ListFilesTest, Save_ThatCannotReplace_LeavesTheOldListWhole) {
  ASSERT_TRUE(WriteBytes(file_, kTwoTracks));
  // Another program holds the list open and shares nothing: it cannot be replaced.
  HANDLE held = CreateFileA(file_.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  AppendTrack("new", "C:\\new.mp3");
  SaveListFile(file_);
  CloseHandle(held);
  EXPECT_EQ(ReadBytes(file_), kTwoTracks);
  EXPECT_EQ(FolderFiles(), (Strings{"list.qrt"}));  // the unfinished copy is gone
  EXPECT_EQ(Rows().RowCount(), 1);  // the playlist is untouched too
}

TEST_F(ListFilesTest, Save_IntoAMissingFolder_WritesNothing) {
  AppendTrack("a", "p");
  SaveListFile(folder_.File("missing\\list.qrt"));
  EXPECT_FALSE(rt::FileExists(folder_.File("missing\\list.qrt")));
}

// A window whose procedure empties the playlist when WM_APP reaches it: the
// event that runs while a save takes the paths.
LRESULT CALLBACK ClearOnApp(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_APP) {
    rt::ListView(MainWindow, kPlaylistView).DeleteAll();
    TrackPaths->Clear();
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

TEST_F(ListFilesTest, Save_PlaylistEmptiedByAnEventMeanwhile_WritesWhatItTookAtItsStart) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = ClearOnApp;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "PlaylistTestClearer";
  RegisterClassA(&wc);
  HWND clearer = CreateWindowExA(0, wc.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                 wc.hInstance, nullptr);
  ASSERT_NE(clearer, nullptr);
  AppendTrack("a", "D:\\m\\a.mp3");
  AppendTrack("b", "D:\\m\\b.mp3");
  PostMessageA(clearer, WM_APP, 0, 0);

  SaveListFile(file_);

  EXPECT_EQ(TrackPaths->Count(), 0);  // the event did run during the save
  EXPECT_EQ(ReadBytes(file_), kTwoTracks);
  DestroyWindow(clearer);
}

struct LoadCase {
  const char* label;
  std::string bytes;
  Strings names;
  Strings paths;
};

class LoadListFileCases : public ListFilesTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LoadListFileCases, FillsNumberedRowsAndReplacesThePaths) {
  TrackPaths->Append("stale");  // replaced, never kept
  Load(GetParam().bytes);
  EXPECT_EQ(Names(), GetParam().names);
  EXPECT_TRUE(NumberedInOrder());
  EXPECT_EQ(Paths(), GetParam().paths);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LoadListFileCases,
    ::testing::Values(
        LoadCase{"written_form", kTwoTracks, {"a", "b"}, kTwoPaths},
        LoadCase{"lenient_form", kTwoTracksLenient, {"a", "b"}, kTwoPaths},
        LoadCase{"bar_alone", "|", {}, {}},
        LoadCase{"empty_file", "", {}, {}},
        LoadCase{"no_bar", "a\r\nb\r\nD:\\m\\a.mp3", {}, {}},
        LoadCase{"empty_name_in_middle", "a\r\n\r\nb|1/2/3", {"a", "", "b"}, {"1", "2", "3"}},
        LoadCase{"single_empty_name", "|D:\\x.mp3", {}, {"D:\\x.mp3"}},
        LoadCase{"more_names_than_paths", "a\r\nb\r\nc|1", {"a", "b", "c"}, {"1"}},
        LoadCase{"zero_byte", std::string("a\r\nb|1/2\0\r\nc|3", 14), {"a", "b"}, {"1", "2"}},
        LoadCase{"trail_bytes_5C_7C", "亅\r\n乗|D:\\乗\\亅.mp3/D:\\m\\乗.mp3", {"亅", "乗"},
                 {"D:\\乗\\亅.mp3", "D:\\m\\乗.mp3"}},
        // Half a character before CR LF keeps every later row on its own file.
        LoadCase{"half_character_before_cr_lf", "a\xD6\r\nb\r\nc|D:\\a/D:\\b/D:\\c",
                 {"a\xD6", "b", "c"}, {"D:\\a", "D:\\b", "D:\\c"}}),
    [](const ::testing::TestParamInfo<LoadCase>& p) { return std::string(p.param.label); });

TEST_F(ListFilesTest, Load_MissingFile_GivesAnEmptyPlaylistInStep) {
  TrackPaths->Append("stale");
  LoadListFile(folder_.File("nowhere.qrt"));
  EXPECT_EQ(Rows().RowCount(), 0);
  EXPECT_EQ(TrackPaths->Count(), 0);
}

TEST_F(ListFilesTest, Load_FileOverTheBound_IsRefusedAsEmpty) {
  // A valid head, then enough bytes to pass 64 MiB: never read at all.
  HANDLE file = CreateFileA(file_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  WriteFile(file, "a|p", 3, &written, nullptr);
  LARGE_INTEGER size;
  size.QuadPart = static_cast<LONGLONG>(kMaxListFileBytes) + 1;
  ASSERT_TRUE(SetFilePointerEx(file, size, nullptr, FILE_BEGIN));
  ASSERT_TRUE(SetEndOfFile(file));
  CloseHandle(file);

  LoadListFile(file_);

  EXPECT_EQ(Rows().RowCount(), 0);
  EXPECT_EQ(TrackPaths->Count(), 0);
}

TEST_F(ListFilesTest, Load_TwoMegabytesOfGarbage_GivesNumberedRowsAndTheFilesPaths) {
  std::mt19937 random(2024);
  std::string garbage(2 << 20, '\0');
  for (char& c : garbage) c = static_cast<char>((random() & 0xFF) | 1);  // no zero byte
  Load(garbage);
  ListFileContents expected = DecodeListFile(garbage);
  EXPECT_EQ(Rows().RowCount(), static_cast<int>(expected.names.size()));
  EXPECT_TRUE(NumberedInOrder());
  EXPECT_EQ(TrackPaths->Count(), static_cast<int>(expected.paths.size()));
}

TEST_F(ListFilesTest, ChineseNamesWithTrailBytes_SaveAndLoadBack) {
  AppendTrack("亅", "D:\\乗\\亅.mp3");
  AppendTrack("乗亅", "D:\\亅\\乗亅.mp3");
  AppendTrack("", "D:\\m\\bcde");
  SaveListFile(file_);
  Rows().DeleteAll();
  TrackPaths->Clear();
  LoadListFile(file_);
  EXPECT_EQ(Names(), (Strings{"亅", "乗亅", ""}));
  EXPECT_EQ(Paths(), (Strings{"D:\\乗\\亅.mp3", "D:\\亅\\乗亅.mp3", "D:\\m\\bcde"}));
}

TEST_F(ListFilesTest, SingleRowWithEmptyName_LoadsBackAsOnePathAndNoRow) {
  AppendTrack("", "D:\\m\\bcde");
  SaveListFile(file_);
  EXPECT_EQ(ReadBytes(file_), "|D:\\m\\bcde");
  Rows().DeleteAll();
  TrackPaths->Clear();
  LoadListFile(file_);
  EXPECT_EQ(Rows().RowCount(), 0);
  EXPECT_EQ(Paths(), (Strings{"D:\\m\\bcde"}));
}

// ---- the two menu items, with the common dialogs answered ----

std::string g_chosenFile;

BOOL WINAPI ChooseFile(LPOPENFILENAMEA ofn) {
  if (g_chosenFile.empty()) return FALSE;
  std::strncpy(ofn->lpstrFile, g_chosenFile.c_str(), ofn->nMaxFile - 1);
  return TRUE;
}

class ListMenuTest : public ListFilesTest {
 protected:
  void SetUp() override {
    ListFilesTest::SetUp();
    g_chosenFile.clear();
    win::api().GetOpenFileNameA = ChooseFile;
    win::api().GetSaveFileNameA = ChooseFile;
  }
};

TEST_F(ListMenuTest, LoadMenu_WhilePlaying_StopsAndReplacesRowsAndPaths) {
  ASSERT_TRUE(WriteBytes(file_, kTwoTracks));
  FillRows(3);
  CurrentTrack = 2;
  PlaylistModified = 1;
  g_chosenFile = file_;

  OnLoadListMenu();

  EXPECT_EQ(CurrentTrack, 0);
  EXPECT_EQ(Names(), (Strings{"a", "b"}));
  EXPECT_EQ(Paths(), kTwoPaths);
  EXPECT_EQ(ListLoadedFromFile, 1);
  EXPECT_EQ(LoadedListPath, file_);
  EXPECT_EQ(PlaylistModified, 1);  // kept as it was
  EXPECT_FALSE(Control(kRemoveButton).Enabled());  // a load does not enable removing
}

TEST_F(ListMenuTest, LoadMenu_Cancelled_ChangesNothing) {
  FillRows(2);
  CurrentTrack = 1;
  OnLoadListMenu();
  EXPECT_EQ(CurrentTrack, 1);
  EXPECT_EQ(Rows().RowCount(), 2);
  EXPECT_EQ(ListLoadedFromFile, 0);
}

TEST_F(ListMenuTest, SaveAsMenu_WritesTheChosenFileAndKeepsTheFlags) {
  AppendTrack("a", "D:\\m\\a.mp3");
  AppendTrack("b", "D:\\m\\b.mp3");
  PlaylistModified = 1;
  LoadedListPath = "C:\\old.qrt";
  ListLoadedFromFile = 1;
  g_chosenFile = file_;

  OnSaveListAsMenu();

  EXPECT_EQ(ReadBytes(file_), kTwoTracks);
  EXPECT_EQ(PlaylistModified, 1);
  EXPECT_EQ(ListLoadedFromFile, 1);
  EXPECT_EQ(LoadedListPath, "C:\\old.qrt");
}

TEST_F(ListMenuTest, SaveAsMenu_Cancelled_WritesNothing) {
  AppendTrack("a", "p");
  OnSaveListAsMenu();
  EXPECT_FALSE(rt::FileExists(file_));
}

}  // namespace
