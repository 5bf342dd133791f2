// Saving and loading list files on the real main window, with files on disk.
#include <windows.h>

#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "playlist/list_file_format.h"
#include "playlist/list_files.h"
#include "playlist/playlist_rows.h"
#include "runtime/files.h"
#include "runtime/message_box.h"
#include "runtime/win_api.h"
#include "state/globals.h"
#include "state/main_window_design.h"
#include "tests/playlist/playlist_test_support.h"
#include "tests/support/files.h"
#include "tests/support/message_window.h"

namespace {

using playlist_test::PlaylistTest;
using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;
using Strings = std::vector<std::string>;

const std::string kTwoTracks("a\r\nb|D:\\m\\a.mp3/D:\\m\\b.mp3", 26);
// The same list with a lone CR before the bar and a slash at the end, which make it 28 bytes and
// not 26; loading drops both.
const std::string kTwoTracksLenient("a\r\nb\r|D:\\m\\a.mp3/D:\\m\\b.mp3/", 28);
const Strings kTwoPaths{"D:\\m\\a.mp3", "D:\\m\\b.mp3"};

class ListFilesTest : public PlaylistTest {
 protected:
  // Lists what is really in the folder, so a leftover temporary shows whatever its name. The order
  // is the one Windows gives, which is enough while tests compare with a single entry.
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
  // An ASSERT in a helper leaves only the helper: after a failed write LoadListFile is skipped,
  // but the calling test goes on.
  void Load(const std::string& bytes) {
    ASSERT_TRUE(WriteBytes(file_, bytes));
    LoadListFile(file_);
  }
  TempFolder folder_;
  // Built from folder_, which must therefore be declared before it.
  std::string file_ = folder_.File("list.qrt");
};

TEST_F(ListFilesTest, Save_TwoTracks_WritesThe26Bytes) {
  AppendTrack("a", "D:\\m\\a.mp3");
  AppendTrack("b", "D:\\m\\b.mp3");
  EXPECT_EQ(SaveListFile(file_), 1);
  EXPECT_EQ(ReadBytes(file_), kTwoTracks);
}

TEST_F(ListFilesTest, Save_EmptyPlaylist_WritesOneBar) {
  SaveListFile(file_);
  EXPECT_EQ(ReadBytes(file_), "|");
}

// The paths are written from TrackPaths whole and not row by row, so a path without a row still
// follows the others.
TEST_F(ListFilesTest, Save_MorePathsThanRows_WritesEveryPath) {
  AppendTrack("a", "1");
  TrackPaths->Append("2");
  SaveListFile(file_);
  EXPECT_EQ(ReadBytes(file_), "a|1/2");
}

// Five thousand old bytes would leave a long tail behind the three new ones if the file were
// written over without being cut.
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
  test::HeldFile held(file_);
  ASSERT_TRUE(held.held());
  AppendTrack("new", "C:\\new.mp3");
  EXPECT_EQ(SaveListFile(file_), 0);
  held.Release();
  EXPECT_EQ(ReadBytes(file_), kTwoTracks);
  EXPECT_EQ(FolderFiles(), (Strings{"list.qrt"}));  // the unfinished copy is gone
  EXPECT_EQ(Rows().RowCount(), 1);  // the playlist is untouched too
}

TEST_F(ListFilesTest, Save_IntoAMissingFolder_WritesNothing) {
  AppendTrack("a", "p");
  EXPECT_EQ(SaveListFile(folder_.File("missing\\list.qrt")), 0);
  EXPECT_FALSE(rt::FileExists(folder_.File("missing\\list.qrt")));
}

TEST_F(ListFilesTest, Save_OverAReadOnlyFile_FailsAndLeavesItWhole) {
  ASSERT_TRUE(WriteBytes(file_, kTwoTracks));
  ASSERT_TRUE(SetFileAttributesA(file_.c_str(), FILE_ATTRIBUTE_READONLY));
  AppendTrack("new", "C:\\new.mp3");
  EXPECT_EQ(SaveListFile(file_), 0);
  // Windows does not delete a read-only file, so the attribute is taken off before the folder
  // goes.
  SetFileAttributesA(file_.c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(ReadBytes(file_), kTwoTracks);
  EXPECT_EQ(FolderFiles(), (Strings{"list.qrt"}));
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

// The message is posted, so it waits in the queue until something dispatches it; a count of 0
// afterwards shows that the save did. The file still holds both tracks because the save works on
// the names and paths it took before that.
TEST_F(ListFilesTest, Save_PlaylistEmptiedByAnEventMeanwhile_WritesWhatItTookAtItsStart) {
  test::MessageWindow clearer("PlaylistTestClearer", ClearOnApp);
  ASSERT_NE(clearer.handle(), nullptr);
  AppendTrack("a", "D:\\m\\a.mp3");
  AppendTrack("b", "D:\\m\\b.mp3");
  clearer.Post(WM_APP);

  SaveListFile(file_);

  EXPECT_EQ(TrackPaths->Count(), 0);  // the event did run during the save
  EXPECT_EQ(ReadBytes(file_), kTwoTracks);
}

// What the ticks of a timer saw while a save of many entries ran: the first
// tick's handler takes longer than a slice, so the next step of the save
// looks at the queue again and its tick runs between two paths. A tick also
// adds a track, which the save, working on what it took at its start, leaves out.
struct SaveTicks {
  std::string file;
  int ticks = 0;
  // Ticks that found no file under the final name yet, that is, before the save put it in place.
  // This relies on the folder starting without that file.
  int ticksBeforeTheFile = 0;
} g_saveTicks;

void OnSaveTick() {
  if (++g_saveTicks.ticks == 1) {
    Sleep(rt::kEventSliceMs + 5);
    AppendTrack("late", "D:\\m\\late.mp3");
  }
  if (!rt::FileExists(g_saveTicks.file)) ++g_saveTicks.ticksBeforeTheFile;
}

TEST_F(ListFilesTest, Save_OfManyEntries_TimerTicksRunBetweenThePaths) {
  constexpr int kEntries = 100000;
  AddTracks(kEntries);
  std::string expected;
  // The last name is followed by the bar and not by CR LF, and the last path by nothing: three
  // entries would give t1, t2 and t3 on their lines, a bar, and three paths with two slashes
  // between them.
  for (int i = 1; i <= kEntries; ++i) {
    expected += 't';
    expected += std::to_string(i);
    expected += i < kEntries ? "\r\n" : "|";
  }
  for (int i = 1; i <= kEntries; ++i) {
    expected += "C:\\music\\t";
    expected += std::to_string(i);
    expected += i < kEntries ? ".mp3/" : ".mp3";
  }
  g_saveTicks = {file_};
  {
    playlist_test::TestTimer timer(OnSaveTick);
    Sleep(2 * rt::kEventSliceMs);  // a tick is due when the save begins
    SaveListFile(file_);
  }
  EXPECT_GE(g_saveTicks.ticksBeforeTheFile, 2);
  EXPECT_EQ(g_saveTicks.ticks, g_saveTicks.ticksBeforeTheFile) << "a tick ran after the save";
  // 100,001 paths: the first tick added its track to the playlist, while the file has the 100,000
  // taken at the start.
  EXPECT_EQ(TrackPaths->Count(), kEntries + 1);
  // Compared with EXPECT_TRUE so that a failure does not print megabytes of text.
  EXPECT_TRUE(ReadBytes(file_) == expected) << "the saved bytes differ";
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

// Labels become part of the test names, which allow only letters, digits and underscores. The case
// with a zero byte passes the length 14 because a plain literal would end at that zero and the
// part behind it would not be tested.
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

// One byte over the bound is the smallest size refused. The head alone would load as one row and
// one path, so the two zeros show that it was not decoded.
TEST_F(ListFilesTest, Load_FileOverTheBound_IsRefusedAsEmpty) {
  // A valid head, then enough bytes to pass 64 MiB: never read at all.
  ASSERT_TRUE(WriteBytes(file_, "a|p"));
  ASSERT_TRUE(test::SetFileSize(file_, static_cast<long long>(kMaxListFileBytes) + 1));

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

// A list file that existed but could not be read gave an empty playlist; the
// next save moves it aside before writing the new list in its place.
enum class Unreadable { NoBar, Empty, OverTheBound, HeldOpenAtTheLoad };

struct UnreadableCase {
  const char* what;
  // Says how the test makes the file unreadable. HeldOpenAtTheLoad is a good list that just could
  // not be opened at that moment, and it is set aside in the same way as the others.
  Unreadable kind;
  std::string bytes;
};

// Joins the two 32-bit halves of the size; -1 means the file is missing or cannot be queried, and
// no real size equals it.
long long FileSize(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return -1;
  return (static_cast<long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

// Each case loads an unreadable file, adds a track and saves twice. The first save renames the old
// file to .bad, in place of one already there, and tells the user; the second finds a list the
// player wrote and only replaces it.
TEST_F(ListFilesTest, UnreadableList_IsSetAsideOnceBeforeTheSaveWritesOverIt) {
  const UnreadableCase cases[] = {
      {"no bar", Unreadable::NoBar, "a\r\nb\r\nD:\\m\\a.mp3"},
      {"empty", Unreadable::Empty, ""},
      {"over the bound", Unreadable::OverTheBound, ""},
      {"held open at the load", Unreadable::HeldOpenAtTheLoad, kTwoTracks},
  };
  const std::string aside = file_ + ".bad";
  for (const UnreadableCase& c : cases) {
    Rows().DeleteAll();
    TrackPaths->Clear();
    rt::test::ClearBoxes();
    ASSERT_TRUE(WriteBytes(aside, "an older one"));
    ASSERT_TRUE(WriteBytes(file_, c.bytes));
    long long size = static_cast<long long>(c.bytes.size());
    if (c.kind == Unreadable::OverTheBound) {
      // The case's empty text is stretched to 67,108,865 bytes, and this size is what the check on
      // the .bad file compares.
      size = static_cast<long long>(kMaxListFileBytes) + 1;
      ASSERT_TRUE(test::SetFileSize(file_, size));
    }
    // An optional lets the hold cover just the load of one case: reset() lets go before the save,
    // which would otherwise fail as in the next test.
    std::optional<test::HeldFile> held;
    if (c.kind == Unreadable::HeldOpenAtTheLoad) {
      held.emplace(file_);
      ASSERT_TRUE(held->held());
    }
    LoadListFile(file_);
    held.reset();
    ASSERT_EQ(Rows().RowCount(), 0) << c.what;
    ASSERT_EQ(TrackPaths->Count(), 0) << c.what;

    AppendTrack("new", "C:\\new.mp3");
    // Queued before the save because the box comes up inside it.
    rt::test::QueueBoxAnswer(IDOK);
    EXPECT_EQ(SaveListFile(file_), 1) << c.what;

    EXPECT_EQ(ReadBytes(file_), "new|C:\\new.mp3") << c.what;
    EXPECT_EQ(FileSize(aside), size) << c.what << ": the newest unreadable file is kept";
    if (c.kind != Unreadable::OverTheBound) {
      EXPECT_EQ(ReadBytes(aside), c.bytes) << c.what;
    }
    ASSERT_EQ(BoxTexts(), (Strings{"原播放列表无法读取，已改名为 .bad 文件保留"})) << c.what;
    EXPECT_EQ(rt::test::ShownBoxes()[0].style, static_cast<UINT>(MB_OK | MB_ICONINFORMATION));

    // Said once: the list there now is the player's own.
    AppendTrack("more", "C:\\more.mp3");
    EXPECT_EQ(SaveListFile(file_), 1) << c.what;
    EXPECT_EQ(BoxTexts().size(), 1u) << c.what;
    EXPECT_EQ(FileSize(aside), size) << c.what;
  }
}

// The unread list is remembered past the failed save: the second save still moves it to .bad, with
// both tracks in it, before writing the new one.
TEST_F(ListFilesTest, UnreadableListStillHeldAtTheSave_IsNotWrittenOver) {
  ASSERT_TRUE(WriteBytes(file_, kTwoTracks));
  test::HeldFile held(file_);
  ASSERT_TRUE(held.held());
  LoadListFile(file_);
  AppendTrack("new", "C:\\new.mp3");
  EXPECT_EQ(SaveListFile(file_), 0);
  held.Release();
  EXPECT_EQ(ReadBytes(file_), kTwoTracks);
  EXPECT_TRUE(rt::test::ShownBoxes().empty());
  EXPECT_EQ(FolderFiles(), (Strings{"list.qrt"}));

  // Once it is free, the next save sets it aside first.
  rt::test::QueueBoxAnswer(IDOK);
  EXPECT_EQ(SaveListFile(file_), 1);
  EXPECT_EQ(ReadBytes(file_ + ".bad"), kTwoTracks);
  EXPECT_EQ(ReadBytes(file_), "new|C:\\new.mp3");
}

// Only a file that could not be read is set aside. Three names with one path, or a bar alone,
// count as read, so no .bad file and no box appear.
TEST_F(ListFilesTest, ListThatLoaded_IsReplacedAsEverEvenWithUnequalCounts) {
  for (const std::string& bytes : {kTwoTracks, std::string("a\r\nb\r\nc|1"), std::string("|")}) {
    Rows().DeleteAll();
    TrackPaths->Clear();
    Load(bytes);
    AppendTrack("new", "C:\\new.mp3");
    EXPECT_EQ(SaveListFile(file_), 1);
    EXPECT_FALSE(rt::FileExists(file_ + ".bad")) << bytes;
    EXPECT_TRUE(rt::test::ShownBoxes().empty()) << bytes;
  }
}

TEST_F(ListFilesTest, ChineseNamesWithTrailBytes_SaveAndLoadBack) {
  AppendTrack("亅", "D:\\乗\\亅.mp3");
  AppendTrack("乗亅", "D:\\亅\\乗亅.mp3");
  // An empty last name survives here because the CR LF before it marks its line; a single empty
  // name has no such mark, as the next test shows.
  AppendTrack("", "D:\\m\\bcde");
  SaveListFile(file_);
  Rows().DeleteAll();
  TrackPaths->Clear();
  LoadListFile(file_);
  EXPECT_EQ(Names(), (Strings{"亅", "乗亅", ""}));
  EXPECT_EQ(Paths(), (Strings{"D:\\乗\\亅.mp3", "D:\\亅\\乗亅.mp3", "D:\\m\\bcde"}));
}

// An empty names part stands for no rows as well as for one row without a name, and the reader
// takes it as no rows. The path is kept, so the playlist then has one more path than rows.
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

// What the dialog last shown was handed.
struct DialogSeen {
  std::string kind;  // "open" or "save"
  std::string filter;
  std::string defaultExt;
  DWORD flags = 0;
  HWND owner = nullptr;
} g_dialogSeen;

// An empty g_chosenFile plays the cancel. The record is noted first, so the tests can check it for
// a cancelled dialog too.
BOOL Choose(LPOPENFILENAMEA ofn, const char* kind) {
  g_dialogSeen.kind = kind;
  // The search has no bound: the filter must be set and end in two zeros. Both go into the noted
  // text, hence n + 2.
  std::size_t n = 0;
  while (!(ofn->lpstrFilter[n] == '\0' && ofn->lpstrFilter[n + 1] == '\0')) ++n;
  g_dialogSeen.filter.assign(ofn->lpstrFilter, n + 2);
  g_dialogSeen.defaultExt = ofn->lpstrDefExt ? ofn->lpstrDefExt : "<null>";
  g_dialogSeen.flags = ofn->Flags;
  g_dialogSeen.owner = ofn->hwndOwner;
  if (g_chosenFile.empty()) return FALSE;
  // strncpy fills the rest with zeros up to nMaxFile - 1, so a short path is followed by the pair
  // that ends an answer.
  std::strncpy(ofn->lpstrFile, g_chosenFile.c_str(), ofn->nMaxFile - 1);
  return TRUE;
}
BOOL WINAPI ChooseToOpen(LPOPENFILENAMEA ofn) { return Choose(ofn, "open"); }
BOOL WINAPI ChooseToSave(LPOPENFILENAMEA ofn) { return Choose(ofn, "save"); }

class ListMenuTest : public ListFilesTest {
 protected:
  // The base class's SetUp does not run by itself once this one overrides it. With g_chosenFile
  // emptied, a test that sets no file gets a cancel.
  void SetUp() override {
    ListFilesTest::SetUp();
    g_chosenFile.clear();
    g_dialogSeen = {};
    win::api().GetOpenFileNameA = ChooseToOpen;
    win::api().GetSaveFileNameA = ChooseToSave;
  }
};

TEST_F(ListMenuTest, BothMenus_ShowTheirDialogWithTheListFileFilterAndExtension) {
  using namespace std::string_literals;
  const struct {
    void (*menu)();
    const char* kind;
    DWORD flags;
  } cases[] = {
      {OnSaveListAsMenu, "save", OFN_HIDEREADONLY | OFN_EXPLORER | OFN_PATHMUSTEXIST | OFN_OVERWRITEPROMPT},
      {OnLoadListMenu, "open", OFN_HIDEREADONLY | OFN_EXPLORER | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST},
  };
  for (const auto& c : cases) {
    g_dialogSeen = {};
    c.menu();  // cancelled: nothing is written or loaded
    EXPECT_EQ(g_dialogSeen.kind, c.kind);
    EXPECT_EQ(g_dialogSeen.filter, "列表文件（*.qrt）\0*.qrt\0\0"s) << c.kind;
    EXPECT_EQ(g_dialogSeen.defaultExt, "qrt") << c.kind;
    EXPECT_EQ(g_dialogSeen.flags, c.flags) << c.kind;
    EXPECT_EQ(g_dialogSeen.owner, rt::Window(MainWindow).Handle()) << c.kind;
  }
}

// Stopping shows as CurrentTrack going from 2 to 0. PlaylistModified starts at 1 so that a load
// which cleared it would be seen.
TEST_F(ListMenuTest, LoadMenu_WhilePlaying_StopsAndReplacesRowsAndPaths) {
  ASSERT_TRUE(WriteBytes(file_, kTwoTracks));
  AddTracks(3);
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

// CurrentTrack staying at 1 shows that playing stops only once a file was chosen, not when the
// menu opens the dialog.
TEST_F(ListMenuTest, LoadMenu_Cancelled_ChangesNothing) {
  AddTracks(2);
  CurrentTrack = 1;
  OnLoadListMenu();
  EXPECT_EQ(CurrentTrack, 1);
  EXPECT_EQ(Rows().RowCount(), 2);
  EXPECT_EQ(ListLoadedFromFile, 0);
}

// Saving under another name does not make that file the loaded list: LoadedListPath and both flags
// start with values that a change would alter.
TEST_F(ListMenuTest, SaveAsMenu_WritesTheChosenFileAndKeepsTheFlags) {
  AppendTrack("a", "D:\\m\\a.mp3");
  AppendTrack("b", "D:\\m\\b.mp3");
  PlaylistModified = 1;
  LoadedListPath = "C:\\old.qrt";
  ListLoadedFromFile = 1;
  g_chosenFile = file_;

  OnSaveListAsMenu();

  EXPECT_EQ(ReadBytes(file_), kTwoTracks);
  EXPECT_TRUE(rt::test::ShownBoxes().empty()) << "a save that worked says nothing";
  EXPECT_EQ(PlaylistModified, 1);
  EXPECT_EQ(ListLoadedFromFile, 1);
  EXPECT_EQ(LoadedListPath, "C:\\old.qrt");
}

// The menu turns the failed save into a warning box, whose answer is queued beforehand. The
// read-only attribute comes off only after the menu has run, or the save would succeed.
TEST_F(ListMenuTest, SaveAsMenu_TargetThatCannotBeWritten_SaysSo) {
  ASSERT_TRUE(WriteBytes(file_, kTwoTracks));
  ASSERT_TRUE(SetFileAttributesA(file_.c_str(), FILE_ATTRIBUTE_READONLY));
  AppendTrack("new", "C:\\new.mp3");
  PlaylistModified = 1;
  g_chosenFile = file_;
  rt::test::QueueBoxAnswer(IDOK);

  OnSaveListAsMenu();
  SetFileAttributesA(file_.c_str(), FILE_ATTRIBUTE_NORMAL);

  EXPECT_EQ(ReadBytes(file_), kTwoTracks);
  ASSERT_EQ(BoxTexts(), (Strings{"播放列表保存失败"}));
  EXPECT_EQ(rt::test::ShownBoxes()[0].style, static_cast<UINT>(MB_OK | MB_ICONWARNING));
  EXPECT_EQ(PlaylistModified, 1) << "the exit still offers to save";
}

TEST_F(ListMenuTest, SaveAsMenu_Cancelled_WritesNothing) {
  AppendTrack("a", "p");
  OnSaveListAsMenu();
  EXPECT_FALSE(rt::FileExists(file_));
}

}  // namespace
