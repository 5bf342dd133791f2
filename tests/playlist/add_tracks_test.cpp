// Adding chosen files and whole folders to the playlist on the real main window.
#include <windows.h>
#include <objbase.h>
#include <shlobj.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "player/playback.h"
#include "playlist/file_dialog.h"
#include "playlist/playlist_rows.h"
#include "runtime/files.h"
#include "runtime/win_api.h"
#include "state/globals.h"
#include "state/main_window_design.h"
#include "tests/playlist/playlist_test_support.h"
#include "tests/support/files.h"
#include "tests/support/message_window.h"
#include "tests/support/scripted_player.h"

namespace {

using playlist_test::PlaylistTest;
using test::TempFolder;
using test::WriteBytes;
using Strings = std::vector<std::string>;

// ---- the open dialog answered without a person ----

std::string g_dialogAnswer;  // the zero-separated bytes the dialog hands back
// What AnswerOpenDialog returns: FALSE stands for a cancelled dialog, and Answer() turns it to
// TRUE.
BOOL g_dialogResult = FALSE;

// Stands in for GetOpenFileNameA. The answer is copied with memcpy because it holds zeros between
// its parts, where a string copy would stop at the first one.
BOOL WINAPI AnswerOpenDialog(LPOPENFILENAMEA ofn) {
  if (g_dialogResult && ofn->lpstrFile != nullptr && g_dialogAnswer.size() <= ofn->nMaxFile) {
    std::memcpy(ofn->lpstrFile, g_dialogAnswer.data(), g_dialogAnswer.size());
  }
  return g_dialogResult;
}

class AddTrackFilesTest : public PlaylistTest {
 protected:
  // Leaves every test with a dialog that is cancelled until Answer() is called. The shared dialog
  // is configured here because AddTrackFiles takes no arguments.
  void SetUp() override {
    PlaylistTest::SetUp();
    // As start-up configures it: an open dialog with multiple selection.
    const std::string title = "Sonavel 批量新增歌曲文件：";
    const std::string filter = "Mp3音乐文件（*.mp3）|*.mp3";
    const std::string ext = ".mp3";
    FileDialog::Options on;
    // The loop goes over pointers so that the assignment reaches the switches inside the options,
    // not copies of them.
    for (OptionSwitch* s : {&on.createPrompt, &on.fileMustExist, &on.overwritePrompt,
                            &on.pathMustExist, &on.multiSelect}) {
      *s = {true, true};
    }
    TheFileDialog->Configure(0, &title, &filter, 0, nullptr, nullptr, &ext, on);
    win::api().GetOpenFileNameA = AnswerOpenDialog;
    g_dialogResult = FALSE;
    g_dialogAnswer.clear();
  }
  void Answer(const std::string& zeroSeparated) {
    g_dialogResult = TRUE;
    g_dialogAnswer = zeroSeparated;
  }
};

TEST_F(AddTrackFilesTest, ThreeFilesIntoFiveRows_AppendsRows6To8AndTellsTheCount) {
  AddTracks(5);
  // The length is given because a plain C string would end after the folder. The 29 bytes are 9
  // for the folder and its zero, 6 each for x.mp3 and y.mp3, 7 for z.mp3 with two zeros, and the
  // literal's own closing zero.
  Answer(std::string("D:\\music\0x.mp3\0y.mp3\0z.mp3\0\0", 29));
  // The answer is queued first because the count box opens and closes inside the AddTrackFiles
  // call.
  rt::test::QueueBoxAnswer(IDOK);

  AddTrackFiles();

  ASSERT_EQ(Rows().RowCount(), 8);
  EXPECT_TRUE(NumberedInOrder());
  EXPECT_EQ(Rows().Cell(5, 0), "6");
  EXPECT_EQ(Rows().Cell(7, 0), "8");
  EXPECT_EQ(Names(), (Strings{"t1", "t2", "t3", "t4", "t5", "x", "y", "z"}));
  ASSERT_EQ(TrackPaths->Count(), 8);
  // Paths count from 1 and grid rows from 0, so path 6 belongs to row 5, whose number cell reads
  // "6".
  EXPECT_EQ(TrackPaths->At(6), "D:\\music\\x.mp3");
  EXPECT_EQ(TrackPaths->At(7), "D:\\music\\y.mp3");
  EXPECT_EQ(TrackPaths->At(8), "D:\\music\\z.mp3");
  ASSERT_EQ(rt::test::ShownBoxes().size(), 1u);
  const auto& box = rt::test::ShownBoxes()[0];
  EXPECT_EQ(box.text, "加入后共有8首歌曲");
  EXPECT_EQ(box.style, 0u);
  EXPECT_EQ(box.timeoutMs, 1000u);
  EXPECT_EQ(PlaylistModified, 1);
  EXPECT_EQ(PlaybackHalted, 0);  // adding files leaves playback's flag alone
  EXPECT_TRUE(Control(kRemoveButton).Enabled());
  EXPECT_TRUE(MenuItem(kListMenuRemoveItem).Enabled());
}

// No duplicate check: the second pass appends the same path again, and the notice goes from 1 to
// 2.
TEST_F(AddTrackFilesTest, SameFileTwice_AddsTwoIdenticalRows) {
  for (int i = 0; i < 2; ++i) {
    Answer(std::string("D:\\m\\a.mp3\0\0", 12));
    rt::test::QueueBoxAnswer(IDOK);
    AddTrackFiles();
  }
  EXPECT_EQ(Names(), (Strings{"a", "a"}));
  EXPECT_EQ(Paths(), (Strings{"D:\\m\\a.mp3", "D:\\m\\a.mp3"}));
  EXPECT_TRUE(NumberedInOrder());
  EXPECT_EQ(BoxTexts(), (Strings{"加入后共有1首歌曲", "加入后共有2首歌曲"}));
}

// The display name is the file name less its last four bytes, whatever they are: "a.mp3" leaves
// "a", while "bcde" leaves nothing. The stored path keeps the whole name.
TEST_F(AddTrackFilesTest, NamesWithoutMp3_LoseFourBytesAllTheSame) {
  Answer(std::string("D:\\m\0a.mp3\0bcde\0\0", 18));
  rt::test::QueueBoxAnswer(IDOK);
  AddTrackFiles();
  EXPECT_EQ(Names(), (Strings{"a", ""}));
  EXPECT_EQ(Paths(), (Strings{"D:\\m\\a.mp3", "D:\\m\\bcde"}));
}

TEST_F(AddTrackFilesTest, NamesHoldingSemicolons_StayOneRowEach) {
  using namespace std::string_literals;
  // The s suffix makes a string of the literal's full length, so the inner zeros survive without
  // counting bytes by hand.
  Answer("D:\\m\0A; B.mp3\0c.mp3\0\0"s);
  rt::test::QueueBoxAnswer(IDOK);
  AddTrackFiles();
  // A single choice arrives as one full path, with no separate folder part before it.
  Answer("D:\\m\\x;y.mp3\0\0"s);  // one file
  rt::test::QueueBoxAnswer(IDOK);
  AddTrackFiles();
  EXPECT_EQ(Names(), (Strings{"A; B", "c", "x;y"}));
  EXPECT_EQ(Paths(), (Strings{"D:\\m\\A; B.mp3", "D:\\m\\c.mp3", "D:\\m\\x;y.mp3"}));
  EXPECT_TRUE(NumberedInOrder());
  EXPECT_EQ(BoxTexts(), (Strings{"加入后共有2首歌曲", "加入后共有3首歌曲"}));
}

// Answer() is never called, so the dialog returns FALSE. No box answer is queued either, since no
// box may appear.
TEST_F(AddTrackFilesTest, Cancelled_ChangesNothingAndShowsNothing) {
  AddTracks(2);
  AddTrackFiles();
  EXPECT_EQ(Rows().RowCount(), 2);
  EXPECT_EQ(TrackPaths->Count(), 2);
  EXPECT_TRUE(rt::test::ShownBoxes().empty());
  EXPECT_EQ(PlaylistModified, 0);
  // Two rows are present and the button is still off, so the enabled state checked after a
  // successful add comes from the add itself and not from AddTracks.
  EXPECT_FALSE(Control(kRemoveButton).Enabled());
}

// Two rows and three paths become three rows and four paths. The notice must say 3, the row count;
// adding a folder reports the path count instead.
TEST_F(AddTrackFilesTest, CountIsTheRowCountEvenWithExtraPaths) {
  AddTracks(2);
  TrackPaths->Append("C:\\m\\orphan.mp3");  // a list file with more paths than names
  Answer(std::string("D:\\m\\a.mp3\0\0", 12));
  rt::test::QueueBoxAnswer(IDOK);
  AddTrackFiles();
  EXPECT_EQ(BoxTexts(), (Strings{"加入后共有3首歌曲"}));
}

// ---- the folder browser answered without a person ----

struct BrowseLog {
  UINT flags = 0;
  std::string title;
  HWND owner = nullptr;
  bool hadCallback = false;
  int callbackResult = 0;
  // The three sent vectors run in parallel: index i in each belongs to the same recorded message.
  std::vector<UINT> sentMessages;
  std::vector<WPARAM> sentWParams;
  std::vector<std::string> sentPaths;
};
// Filled from two sides during one browse: AnswerBrowse notes the request, and RecordSend notes
// what the callback sends back. It has to be cleared before each test.
BrowseLog g_browse;
std::string g_chosenFolder;    // what the user picks; empty: cancel
// Has an effect only when g_chosenFolder is not empty, because AnswerBrowse checks for a cancel
// first.
bool g_noFileSystemPath = false;  // the choice is a virtual item
// A marker value and not a real window. RecordSend compares against it to tell browser messages
// from the rest.
const HWND kFakeBrowser = reinterpret_cast<HWND>(0x1234);

// Records and swallows messages to the fake browser, and passes others to the real SendMessageA so
// that the main window's controls keep working. The text is copied at once, as the pointer need
// not outlast the call.
LRESULT WINAPI RecordSend(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (window != kFakeBrowser) return ::SendMessageA(window, message, wParam, lParam);
  g_browse.sentMessages.push_back(message);
  g_browse.sentWParams.push_back(wParam);
  g_browse.sentPaths.push_back(reinterpret_cast<const char*>(lParam));
  return 0;
}

// Plays the shell's part: it announces BFFM_INITIALIZED to the callback before any choice is made,
// as the real browser does, then returns null for a cancel or an item list for the caller to free.
PIDLIST_ABSOLUTE WINAPI AnswerBrowse(LPBROWSEINFOA info) {
  g_browse.flags = info->ulFlags;
  g_browse.title = info->lpszTitle ? info->lpszTitle : "";
  g_browse.owner = info->hwndOwner;
  g_browse.hadCallback = info->lpfn != nullptr;
  if (info->lpfn) g_browse.callbackResult = info->lpfn(kFakeBrowser, BFFM_INITIALIZED, 0, info->lParam);
  if (g_chosenFolder.empty()) return nullptr;
  // Only the pointer matters here; the 16 bytes are never filled in. A test that takes this branch
  // must also replace SHGetPathFromIDListA, or the real one would read them as an item list.
  if (g_noFileSystemPath) return static_cast<PIDLIST_ABSOLUTE>(CoTaskMemAlloc(16));
  return ILCreateFromPathA(g_chosenFolder.c_str());
}

BOOL WINAPI NoPathFromList(PCIDLIST_ABSOLUTE, LPSTR buffer) {
  buffer[0] = '\0';
  return FALSE;
}

BOOL WINAPI PaddedPathFromList(PCIDLIST_ABSOLUTE, LPSTR buffer) {
  std::strcpy(buffer, "  C:\\padded  ");
  return TRUE;
}

class AddTrackFolderTest : public PlaylistTest {
 protected:
  void SetUp() override {
    PlaylistTest::SetUp();
    g_browse = {};
    g_chosenFolder.clear();
    g_noFileSystemPath = false;
    win::api().SHBrowseForFolderA = AnswerBrowse;
    win::api().SendMessageA = RecordSend;
  }
  // ASSERT_TRUE needs a function returning void, and on failure it leaves only this helper, not
  // the test that called it.
  void MakeFile(const std::string& path) { ASSERT_TRUE(WriteBytes(path, "")) << path; }
  TempFolder folder_;
};

// Four entries must be passed over: the text file, the subfolder, the MP3 inside it, and the
// folder whose own name ends in .mp3. Three tracks join the two already there.
TEST_F(AddTrackFolderTest, FolderOfMp3s_AddsOnlyItsOwnMp3FilesWithFullPaths) {
  for (const char* name : {"b.mp3", "a.mp3", "c.mp3", "notes.txt"}) MakeFile(folder_.File(name));
  CreateDirectoryA(folder_.File("sub").c_str(), nullptr);
  MakeFile(folder_.File("sub\\deep.mp3"));
  CreateDirectoryA(folder_.File("folder.mp3").c_str(), nullptr);  // a folder is no track
  AddTracks(2);
  g_chosenFolder = folder_.path();
  rt::test::QueueBoxAnswer(IDOK);

  AddTrackFolder();

  ASSERT_EQ(Rows().RowCount(), 5);
  EXPECT_TRUE(NumberedInOrder());
  const Strings names = Names();
  Strings added(names.begin() + 2, names.end());
  // Each row's path is the folder, "\" and the row's file, in the file system's order.
  for (int k = 3; k <= 5; ++k) {
    // Path k pairs with row k - 1: path 3 is the folder joined with the name in row 2. This holds
    // for any listing order, which is why only the names are sorted before they are compared.
    EXPECT_EQ(TrackPaths->At(k), folder_.path() + "\\" + Rows().Cell(k - 1, 1) + ".mp3");
  }
  std::sort(added.begin(), added.end());
  EXPECT_EQ(added, (Strings{"a", "b", "c"}));
  EXPECT_EQ(BoxTexts(), (Strings{"添加后共有5首歌曲"}));
  EXPECT_EQ(rt::test::ShownBoxes()[0].timeoutMs, 1000u);
  // Nothing is playing in this test, so adding a folder raises the halt flag, which adding files
  // leaves at 0.
  EXPECT_EQ(PlaybackHalted, 1);
  EXPECT_EQ(PlaylistModified, 1);
  EXPECT_TRUE(Control(kRemoveButton).Enabled());
  EXPECT_TRUE(MenuItem(kListMenuRemoveItem).Enabled());
}

// What an exit chosen while a folder is being added would find: the flag as
// the first pending event after the first track sees it, and as it stands
// while the count notice is open.
std::vector<int> g_modifiedSeen;
// Runs when the posted message is dispatched, so the value noted is the flag at that moment.
LRESULT CALLBACK NoteModifiedOnApp(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_APP) return DefWindowProcA(window, message, wParam, lParam);
  g_modifiedSeen.push_back(PlaylistModified);
  return 0;
}
// Takes the place of the scripted box, so this test queues no box answer.
int WINAPI NoteModifiedInTheNotice(HWND, LPCSTR, LPCSTR, UINT, WORD, DWORD) {
  g_modifiedSeen.push_back(PlaylistModified);
  return 32000;
}

TEST_F(AddTrackFolderTest, ChangeCountsFromTheFirstTrack_BeforeTheCountNotice) {
  for (const char* name : {"a.mp3", "b.mp3"}) MakeFile(folder_.File(name));
  g_chosenFolder = folder_.path();
  g_modifiedSeen.clear();
  test::MessageWindow watcher("PlaylistTestModifiedWatcher", NoteModifiedOnApp);
  ASSERT_NE(watcher.handle(), nullptr);
  // Posted before the call, the message waits until AddTrackFolder handles events. If the flag
  // were set only after the last track, the first value seen would be 0; if no events were
  // handled, only the notice's value would be there.
  watcher.Post(WM_APP);
  win::api().MessageBoxTimeoutA = NoteModifiedInTheNotice;

  AddTrackFolder();

  EXPECT_EQ(g_modifiedSeen, (std::vector<int>{1, 1})) << "after the first track; during the notice";
  EXPECT_EQ(Rows().RowCount(), 2);
}

TEST_F(AddTrackFolderTest, BrowserGetsTheDefaultsAndAnEmptyPreselection) {
  g_chosenFolder = folder_.path();
  // A stale value, to show that the call overwrites the preselection instead of reusing it.
  FolderPreselectPath = "left over";
  // No file is put in the folder, so this answer is for the notice that nothing was added.
  rt::test::QueueBoxAnswer(IDOK);
  AddTrackFolder();
  EXPECT_EQ(g_browse.flags, 0x50u);
  EXPECT_EQ(g_browse.title, "请选择一个文件夹");
  EXPECT_TRUE(g_browse.hadCallback);
  EXPECT_EQ(g_browse.callbackResult, 1);
  ASSERT_EQ(g_browse.sentMessages.size(), 1u);
  EXPECT_EQ(g_browse.sentMessages[0], 1126u);
  EXPECT_EQ(g_browse.sentWParams[0], 1u);
  EXPECT_EQ(g_browse.sentPaths[0], "");
  EXPECT_EQ(FolderPreselectPath, "");
}

// The search does not go into subfolders. With no track found there is still a notice, shown for
// 500 ms instead of 1000, and neither the halt flag nor the modified flag is raised.
TEST_F(AddTrackFolderTest, Mp3sOnlyInSubFolders_SaysNothingAddedAndChangesNothing) {
  CreateDirectoryA(folder_.File("sub").c_str(), nullptr);
  MakeFile(folder_.File("sub\\deep.mp3"));
  MakeFile(folder_.File("cover.jpg"));
  g_chosenFolder = folder_.path();
  rt::test::QueueBoxAnswer(IDOK);

  AddTrackFolder();

  EXPECT_EQ(Rows().RowCount(), 0);
  EXPECT_EQ(TrackPaths->Count(), 0);
  ASSERT_EQ(BoxTexts(), (Strings{"没有加入歌曲"}));
  EXPECT_EQ(rt::test::ShownBoxes()[0].timeoutMs, 500u);
  EXPECT_EQ(PlaybackHalted, 0);
  EXPECT_EQ(PlaylistModified, 0);
  EXPECT_FALSE(Control(kRemoveButton).Enabled());
}

// Two ways to get no folder: a null item list, and a list for which no path can be had. Both must
// end without a notice.
TEST_F(AddTrackFolderTest, CancelledOrVirtualChoice_ShowsNothing) {
  AddTrackFolder();  // cancelled
  g_chosenFolder = folder_.path();
  g_noFileSystemPath = true;
  win::api().SHGetPathFromIDListA = NoPathFromList;
  AddTrackFolder();  // a choice with no file-system path
  EXPECT_TRUE(rt::test::ShownBoxes().empty());
  EXPECT_EQ(Rows().RowCount(), 0);
  EXPECT_EQ(PlaybackHalted, 0);
}

// One row and two paths become two rows and three paths, and the notice must say 3, the path
// count.
TEST_F(AddTrackFolderTest, CountIsThePathCountWithExtraPaths) {
  MakeFile(folder_.File("a.mp3"));
  AddTracks(1);
  TrackPaths->Append("C:\\m\\orphan.mp3");
  g_chosenFolder = folder_.path();
  rt::test::QueueBoxAnswer(IDOK);
  AddTrackFolder();
  EXPECT_EQ(BoxTexts(), (Strings{"添加后共有3首歌曲"}));
  EXPECT_EQ(Rows().RowCount(), 2);
}

// A check of the last byte alone would take the folder's final 5C for a separator and add none,
// running folder and file name together.
TEST_F(AddTrackFolderTest, ChineseNamesWithTrailByte5C_KeepTheirPathsWhole) {
  // 乗 is 81 5C: a folder ending in it still gets its own "\".
  const std::string chinese = folder_.File("乗");
  ASSERT_TRUE(CreateDirectoryA(chinese.c_str(), nullptr));
  MakeFile(chinese + "\\亅乗.mp3");
  g_chosenFolder = chinese;
  rt::test::QueueBoxAnswer(IDOK);
  AddTrackFolder();
  EXPECT_EQ(Names(), (Strings{"亅乗"}));
  EXPECT_EQ(Paths(), (Strings{chinese + "\\亅乗.mp3"}));
  // Goes beyond comparing text: the stored path must lead to the file on disk.
  EXPECT_TRUE(rt::FileExists(TrackPaths->At(1)));
}

// What the player is doing when a folder is added decides whether pause and
// the step keys wait afterwards: only with nothing sounding do they.
class AddFolderDuringPlaybackTest : public AddTrackFolderTest {
 protected:
  test::ScriptedPlayerFactory players_;  // made before SetUp loads the window
};

struct PlaybackCase {
  const char* what;
  // A plain function pointer, so the lambdas in the table cannot capture; the player is handed in
  // instead.
  void (*before)(test::ScriptedPlayer&);
  int halted;
  int stateAfterPause;  // the player once 暂停 is pressed after the add
};

// Only the playing case keeps the flag at 0. In the paused case the flag becomes 1, yet the next
// TogglePause resumes the same player; after a stop the player stays closed.
TEST_F(AddFolderDuringPlaybackTest, HaltsOnlyWhenNothingPlaysOrIsPaused) {
  const PlaybackCase cases[] = {
      {"playing", [](test::ScriptedPlayer&) {}, 0, rt::MediaPlayer::kPaused},
      {"paused", [](test::ScriptedPlayer&) { TogglePause(); }, 1, rt::MediaPlayer::kPlaying},
      {"stopped", [](test::ScriptedPlayer&) { StopPlayback(); }, 1, rt::MediaPlayer::kClosed},
      {"ended, the timer not yet ticked",
       [](test::ScriptedPlayer& p) { ASSERT_TRUE(p.Finish()); }, 1, rt::MediaPlayer::kPlaying},
  };
  MakeFile(folder_.File("a.mp3"));
  g_chosenFolder = folder_.path();
  for (const PlaybackCase& c : cases) {
    // Ends whatever the previous case left running, since all cases share one window and one
    // playlist.
    StopPlayback();
    AddTracks(1);
    Rows().Select(0);
    PlaySelectedTrack();
    // Starting a track must bring the flag back to 0, or the 1 left by the case before would pass
    // for this case's result.
    ASSERT_EQ(PlaybackHalted, 0) << c.what;
    c.before(*players_.last());
    // Taken after the case's own action, so that the later comparison shows the effect of the add
    // alone.
    const int stateBefore = players_.last()->peekState();
    rt::test::QueueBoxAnswer(IDOK);

    AddTrackFolder();

    EXPECT_EQ(PlaybackHalted, c.halted) << c.what;
    EXPECT_EQ(players_.last()->peekState(), stateBefore) << c.what << ": playback is not touched";
    TogglePause();
    EXPECT_EQ(players_.last()->peekState(), c.stateAfterPause) << c.what;
  }
}

// The chosen folder only has to be non-empty so that AnswerBrowse does not cancel; the returned
// path comes from PaddedPathFromList. With no fixture behind it, the test restores the API table
// and the preselection itself.
TEST(BrowseForFolder, GivenArguments_SetFlagsTitleAndPreselection) {
  g_browse = {};
  g_chosenFolder = "C:\\";
  g_noFileSystemPath = true;
  win::api().SHBrowseForFolderA = AnswerBrowse;
  win::api().SendMessageA = RecordSend;
  win::api().SHGetPathFromIDListA = PaddedPathFromList;

  std::string got = BrowseForFolder(std::string("选"), std::string("C:\\windows"), true, false, false);

  EXPECT_EQ(got, "C:\\padded");  // blanks trimmed from both ends
  EXPECT_EQ(g_browse.flags, 0x4000u);
  EXPECT_EQ(g_browse.title, "选");
  ASSERT_EQ(g_browse.sentPaths.size(), 1u);
  EXPECT_EQ(g_browse.sentPaths[0], "C:\\windows");
  EXPECT_EQ(FolderPreselectPath, "C:\\windows");
  win::ResetApi();
  FolderPreselectPath.clear();
}

// The callback answers 1 to this message too, so the return value does not tell whether a
// preselection was sent; the empty log does.
TEST(OnBrowseCallback, OtherMessages_SendNothingAndReturnOne) {
  g_browse = {};
  win::api().SendMessageA = RecordSend;
  EXPECT_EQ(OnBrowseCallback(kFakeBrowser, 2 /* BFFM_SELCHANGED */, 0, 0), 1);
  EXPECT_TRUE(g_browse.sentMessages.empty());
  win::ResetApi();
}

}  // namespace
