// The single-instance test, the main window's creation sequence with the
// real event table, and a few of that table's bindings.
#include "program/program_start.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/exit.h"
#include "player/playback.h"
#include "playlist/list_files.h"
#include "program/main_window_events.h"
#include "settings/default_settings.h"
#include "settings/skins.h"
#include "tests/support/files.h"
#include "tests/support/player_fixture.h"
#include "tray/notify_icon.h"

namespace {

// What reached the shell and the hot-key facility, in order.
std::vector<std::string> g_log;
// Only NIM_ADD leaves an entry; other operations just report success. The number of boxes shown so
// far goes into the text, so one string proves both the tip and that the icon came after the
// question: one answered box gives "icon after 1 box(es)".
BOOL WINAPI RecordShell(DWORD operation, PNOTIFYICONDATAA data) {
  if (operation == NIM_ADD) {
    g_log.push_back("icon after " + std::to_string(rt::test::ShownBoxes().size()) + " box(es), tip " +
                    data->szTip);
  }
  return TRUE;
}
// Reports success without registering anything, so a key combination held by another program
// cannot change a result. Only the key code is logged; the window, id and modifiers go unchecked
// here.
BOOL WINAPI RecordRegisterHotKey(HWND, int, UINT, UINT key) {
  g_log.push_back("hot key " + std::to_string(key));
  return TRUE;
}

// The name is copied into a string because the caller's pointer need not outlive the call.
struct MutexCall {
  bool owned;
  std::string name;
};
std::vector<MutexCall> g_mutexCalls;
int g_opens = 0;
// Recording comes before the real call on purpose: CreateMutexA reports an existing name through
// GetLastError, and nothing may run between it and the caller that could change that value.
HANDLE WINAPI RecordCreateMutex(LPSECURITY_ATTRIBUTES security, BOOL owned, LPCSTR name) {
  g_mutexCalls.push_back({owned != FALSE, name != nullptr ? name : ""});
  return ::CreateMutexA(security, owned, name);
}
// Passes the call on and counts it, so a count of 0 shows that the create alone decided whether a
// copy is running.
HANDLE WINAPI CountOpenMutex(DWORD access, BOOL inherit, LPCSTR name) {
  ++g_opens;
  return ::OpenMutexA(access, inherit, name);
}

// Puts recorders into the win::api() table for each test. The base SetUp runs before them and the
// base TearDown after this class's own cleanup. Tests prepare files, the mutex and box answers
// first, then call StartMainWindow, because the whole start-up sequence runs inside that call.
class ProgramStartTest : public PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    g_log.clear();
    g_mutexCalls.clear();
    g_opens = 0;
    win::api().Shell_NotifyIconA = RecordShell;
    win::api().RegisterHotKey = RecordRegisterHotKey;
    win::api().CreateMutexA = RecordCreateMutex;
    win::api().OpenMutexA = CountOpenMutex;
  }
  // The mutex has to go here: its name lives as long as any handle to it is open, and a leftover
  // would make the next test's start in this process look like a second copy.
  void TearDown() override {
    RemoveTrayIcon();
    DestroyOwnTrayIcon();
    CloseInstanceMutex();
    if (heldMutex_ != nullptr) CloseHandle(heldMutex_);
    PlayerTest::TearDown();
  }
  // The main window loaded again, now with its real event table: its created
  // event runs the start-up sequence.
  void StartMainWindow() {
    // The window must be destroyed first so that loading it creates it anew and raises the created
    // event. A failed ASSERT in this helper leaves only the helper; the calling test goes on.
    rt::Window(MainWindow).Destroy();
    rt::LoadWindow(MainWindow, MainWindowEvents());
    ASSERT_TRUE(rt::Window(MainWindow).IsLoaded());
  }
  // A settings file without the help question.
  static void QuietSettings(const char* ms = "4") {
    // Call before StartMainWindow, since a settings file that is present keeps the defaults from
    // being written. The volume of 60 differs from the default 80, so the slider shows which
    // source was read.
    apptest::StoreSetting("start", "n");
    apptest::StoreSetting("ms", ms);
    apptest::StoreSetting("voice", "60");
  }
  // A start-up list of `tracks` rows, written by the list-file code.
  void WriteStartupList(int tracks) {
    // Rows and paths are cleared together because a track's row and its path belong to the same
    // number. With 0 tracks a file is still written, which the last check relies on.
    Rows().DeleteAll();
    TrackPaths->Clear();
    AddTracks(tracks);
    SaveListFile(apptest::ProgramFile("PlayList.qrt"));
    ASSERT_TRUE(rt::FileExists(apptest::ProgramFile("PlayList.qrt")));
    TrackPaths->Clear();  // a start begins with no paths; the rows go with the window
  }
  // Set only by a test that plays the first copy itself; TearDown closes it.
  HANDLE heldMutex_ = nullptr;
};

TEST_F(ProgramStartTest, IsAlreadyRunning_OneAtomicCreateUnderTheExeName) {
  EXPECT_EQ(IsAlreadyRunning(), 0);
  const HANDLE first = InstanceMutex;
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(g_mutexCalls.size(), 1u);
  EXPECT_TRUE(g_mutexCalls[0].owned);
  EXPECT_EQ(g_mutexCalls[0].name, rt::ExecutableFileName());
  EXPECT_EQ(g_opens, 0) << "no open before the create";

  // What a second copy sees while the first holds the mutex.
  EXPECT_EQ(IsAlreadyRunning(), 1);
  // The second call put its own handle in InstanceMutex. That one is closed and the first put
  // back, so CloseInstanceMutex below drops the last handle and the name disappears; with either
  // handle left open the third call would return 1 again.
  CloseHandle(InstanceMutex);
  InstanceMutex = first;

  // After the first copy closed it, a new copy starts normally.
  CloseInstanceMutex();
  EXPECT_EQ(IsAlreadyRunning(), 0);
  EXPECT_NE(InstanceMutex, nullptr);
}

TEST_F(ProgramStartTest, SecondCopy_ShowsTheNoticeOnceAndEndsBeforeAnyOtherStep) {
  // The name has to equal the one IsAlreadyRunning creates. Ownership is not needed (FALSE),
  // because the existence of the name is what marks a running copy.
  heldMutex_ = ::CreateMutexA(nullptr, FALSE, rt::ExecutableFileName().c_str());
  ASSERT_NE(heldMutex_, nullptr);
  rt::test::QueueBoxAnswer(IDOK);

  StartMainWindow();

  ASSERT_EQ(rt::test::ShownBoxes().size(), 1u);
  EXPECT_EQ(rt::test::ShownBoxes()[0].text, "程序已经运行了哟！");
  EXPECT_EQ(rt::test::ShownBoxes()[0].style, static_cast<UINT>(MB_OK));
  EXPECT_EQ(rt::test::ShownBoxes()[0].caption, rt::DefaultBoxCaption());
  EXPECT_EQ(apptest::EndCodes(), (std::vector<int>{0}));
  EXPECT_FALSE(rt::FileExists(SettingsFilePath())) << "no settings file written";
  // The message is evaluated only when the check fails, and then the log has at least one entry
  // for front() to return.
  EXPECT_TRUE(g_log.empty()) << "no tray icon, no hot key: " << g_log.front();
}

TEST_F(ProgramStartTest, FirstStart_WritesTheDefaultsFirstThenIconThenHotKeys) {
  ASSERT_FALSE(rt::FileExists(SettingsFilePath()));
  rt::test::QueueBoxAnswer(IDNO);  // the defaults ask the help question

  StartMainWindow();

  // The settings read at this start come from the image just written.
  ASSERT_EQ(BoxTexts().size(), 1u);
  EXPECT_EQ(rt::test::ShownBoxes()[0].caption, "启动提示");
  // The "n" comes from the IDNO queued above: the answer to the help question is stored.
  EXPECT_EQ(apptest::Setting("start"), "n");
  EXPECT_EQ(Slider(kVolumeSlider).Position(), 80);
  EXPECT_EQ(ConfirmRemoveAll, 1);
  EXPECT_EQ(ConfirmRemoveSelected, 0);
  EXPECT_EQ(SkinNumber, 1);
  EXPECT_TRUE(MenuItem(kLoopItem).Checked());

  // Comparing the whole vector fixes count and order at once: the question, then one icon, then
  // six hot keys, with nothing in between.
  EXPECT_EQ(g_log, (std::vector<std::string>{"icon after 1 box(es), tip Sonavel\r\n未播放", "hot key 88",
                                             "hot key 37", "hot key 39", "hot key 32", "hot key 38",
                                             "hot key 40"}));
  EXPECT_NE(HotkeyShowName, 0);
  EXPECT_NE(HotkeyVolumeDown, 0);
  // GetCurrentProcess returns a constant pudseudo-handle, so the two values compare equal and
  // there is nothing to close.
  EXPECT_EQ(OwnProcessHandle, GetCurrentProcess());
  EXPECT_EQ(TrayTip(), "Sonavel\r\n未播放");
  EXPECT_EQ(Status(), "未播放...");
  EXPECT_EQ(apptest::EndCodes(), std::vector<int>{});

  // No start-up list: empty, and the remove controls keep their design state.
  EXPECT_EQ(Rows().RowCount(), 0);
  EXPECT_FALSE(Control(kRemoveButton).Enabled());
  EXPECT_FALSE(MenuItem(kListMenuRemoveItem).Enabled());
}

TEST_F(ProgramStartTest, ExistingSettingsFile_IsNeverReplaced) {
  QuietSettings();
  StartMainWindow();
  EXPECT_TRUE(rt::test::ShownBoxes().empty()) << "the defaults would have asked";
  EXPECT_EQ(Slider(kVolumeSlider).Position(), 60);
  EXPECT_EQ(apptest::Setting("start"), "n");
  // QuietSettings does not store this key but the defaults do, so its absence shows the file was
  // neither replaced nor filled up from them.
  EXPECT_EQ(apptest::Setting("yc_qb"), "<missing>");
}

TEST_F(ProgramStartTest, StartupList_RowsShownRemoveEnabledPlayingControlsNot) {
  QuietSettings();
  WriteStartupList(3);

  StartMainWindow();

  ASSERT_EQ(Rows().RowCount(), 3);
  // Rows count from 0 while TrackPaths counts from 1: row 2 and path 3 are the same track.
  // CurrentTrack counts like the paths, which leaves 0 to mean that no track is chosen.
  EXPECT_EQ(Rows().Cell(2, 1), "t3");
  EXPECT_EQ(TrackPaths->At(3), Path(3));
  EXPECT_TRUE(Control(kRemoveButton).Enabled());
  EXPECT_TRUE(MenuItem(kListMenuRemoveItem).Enabled());
  EXPECT_FALSE(Control(kPauseButton).Enabled());
  EXPECT_FALSE(Control(kStopButton).Enabled());
  EXPECT_EQ(CurrentTrack, 0);
  // Loaded at start: unchanged and not loaded through the menu.
  EXPECT_EQ(PlaylistModified, 0);
  EXPECT_EQ(ListLoadedFromFile, 0);
  EXPECT_EQ(LoadedListPath, "");

  // So an exit right away asks nothing.
  ExitPlayer();
  EXPECT_TRUE(rt::test::ShownBoxes().empty());
}

TEST_F(ProgramStartTest, EmptyStartupList_EnablesRemoveAllTheSame) {
  QuietSettings();
  // The list file exists but holds no tracks. The remove controls follow the loading of a file,
  // not the row count: in FirstStart, without a file, they stay disabled at the same 0 rows.
  WriteStartupList(0);
  StartMainWindow();
  EXPECT_EQ(Rows().RowCount(), 0);
  EXPECT_TRUE(Control(kRemoveButton).Enabled());
  EXPECT_TRUE(MenuItem(kListMenuRemoveItem).Enabled());
}

TEST_F(ProgramStartTest, RestoredModeOtherThanLoop_LeavesNextDisabledAfterTheList) {
  // "3" is the value that choosing kSequentialItem stores, as the event table test shows; the
  // other tests start with "4", Loop.
  QuietSettings("3");
  WriteStartupList(3);
  StartMainWindow();
  EXPECT_TRUE(MenuItem(kSequentialItem).Checked());
  EXPECT_FALSE(MenuItem(kTrayNextItem).Enabled());
  EXPECT_TRUE(MenuItem(kTrayPreviousItem).Enabled());
}

TEST_F(ProgramStartTest, EventTable_BindsThePlayerHandlers) {
  QuietSettings();
  WriteStartupList(3);
  StartMainWindow();
  players_.ClearCalls();

  // A double-click on a row plays the selected row.
  Rows().Select(1);
  // Row 1 was selected, counted from 0, so track 2 must become current.
  rt::test::Raise(MainWindow, kPlaylistView, rt::Event::DoubleClick, {1, 0, 0});
  EXPECT_EQ(CurrentTrack, 2);

  // The play timer's tick acts on the end of the track (Loop: the next one).
  ASSERT_TRUE(Player()->Finish());
  rt::test::Raise(MainWindow, kPlayTimer, rt::Event::Tick);
  EXPECT_EQ(CurrentTrack, 3);

  // A hot-key press reaches OnHotkey through the label.
  const int before = Slider(kVolumeSlider).Position();
  // The registration is only recorded, so the message is sent by hand with the id kept at
  // start-up. SendMessageA returns after the handler has run, which lets the next line read the
  // slider: from 60 it lands on 55.
  SendMessageA(rt::Window(MainWindow).Handle(), WM_HOTKEY, HotkeyVolumeDown, MAKELPARAM(MOD_CONTROL | MOD_ALT, 40));
  EXPECT_EQ(Slider(kVolumeSlider).Position(), before - 5);

  // The slider's change stores "voice".
  Slider(kVolumeSlider).SetPosition(42);
  rt::test::Raise(MainWindow, kVolumeSlider, rt::Event::PositionChanged, {42});
  EXPECT_EQ(apptest::Setting("voice"), "42");

  // Buttons and menu items.
  rt::test::Raise(MainWindow, kPauseButton, rt::Event::Clicked);
  // From here each step starts from the state the previous one left. The button halts and the tray
  // item resumes, so both act on the same flag; likewise Next gives track 1 only because Stop had
  // set 0.
  EXPECT_EQ(PlaybackHalted, 1);
  rt::test::Raise(MainWindow, kTrayPauseItem, rt::Event::Selected);
  EXPECT_EQ(PlaybackHalted, 0);
  rt::test::Raise(MainWindow, kSequentialItem, rt::Event::Selected);
  EXPECT_EQ(apptest::Setting("ms"), "3");
  rt::test::Raise(MainWindow, kStopButton, rt::Event::Clicked);
  EXPECT_EQ(CurrentTrack, 0);
  rt::test::Raise(MainWindow, kTrayNextItem, rt::Event::Selected);
  EXPECT_EQ(CurrentTrack, 1);
  rt::test::Raise(MainWindow, kListMenuStopItem, rt::Event::Selected);
  EXPECT_EQ(CurrentTrack, 0);
  Rows().Select(2);
  rt::test::Raise(MainWindow, kListMenuPlayItem, rt::Event::Selected);
  EXPECT_EQ(CurrentTrack, 3);
  // Loop is chosen again before Previous, which then goes from track 3 to 2.
  rt::test::Raise(MainWindow, kLoopItem, rt::Event::Selected);
  rt::test::Raise(MainWindow, kTrayPreviousItem, rt::Event::Selected);
  EXPECT_EQ(CurrentTrack, 2);
}

}  // namespace

namespace {

TEST_F(ProgramStartTest, SettingsFileThatCannotServe_IsSetAsideAndTheDefaultsWork) {
  const std::string aside = SettingsFilePath() + ".bad";
  // Foreign text and a file of zero bytes. The second round also shows that an existing .bad file
  // gets replaced, since the first round left one.
  const std::string cases[] = {"not enciphered at all\r\n", ""};
  for (const std::string& bytes : cases) {
    ASSERT_TRUE(test::WriteBytes(SettingsFilePath(), bytes));
    rt::test::ClearBoxes();
    rt::test::QueueBoxAnswer(IDNO);  // the defaults ask the help question

    StartMainWindow();

    EXPECT_EQ(test::ReadBytes(aside), bytes) << "kept beside it";
    EXPECT_EQ(BoxTexts().size(), 1u);
    EXPECT_EQ(Slider(kVolumeSlider).Position(), 80) << "a start with sound";
    EXPECT_EQ(apptest::Setting("start"), "n") << "the answer was stored";
    EXPECT_EQ(apptest::Setting("yc_qb"), "y");
    // Without these two calls the second round would find the mutex of the first and end as a
    // second copy.
    RemoveTrayIcon();
    CloseInstanceMutex();
  }
  DeleteFileA(aside.c_str());
}

TEST_F(ProgramStartTest, UnreadableStartupList_IsSetAsideBeforeTheExitSaveReplacesIt) {
  QuietSettings();
  const std::string list = apptest::ProgramFile("PlayList.qrt");
  const std::string damaged = "t1\r\nt2\r\nC:\\music\\t1.mp3";  // its "|" is lost
  ASSERT_TRUE(test::WriteBytes(list, damaged));

  StartMainWindow();
  EXPECT_EQ(Rows().RowCount(), 0) << "the empty start stays";
  EXPECT_TRUE(rt::test::ShownBoxes().empty()) << "nothing is said before anything is written";

  // The flag is set by hand so that the exit asks about saving. IDYES then answers that question
  // and IDOK the notice about the renamed file.
  AddTrack("new", "C:\\new.mp3");
  PlaylistModified = 1;
  rt::test::QueueBoxAnswer(IDYES);
  rt::test::QueueBoxAnswer(IDOK);
  ExitPlayer();

  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"播放列表被改动，需要保存吗？",
                                                           "原播放列表无法读取，已改名为 .bad 文件保留"}));
  // The damaged bytes survive because the rename comes before the new list is written to the same
  // path.
  EXPECT_EQ(test::ReadBytes(list + ".bad"), damaged);
  EXPECT_EQ(test::ReadBytes(list), std::string("new|C:\\new.mp3"));
  EXPECT_EQ(apptest::EndCodes(), (std::vector<int>{0}));
  DeleteFileA((list + ".bad").c_str());
}

TEST_F(ProgramStartTest, StaleTemporaryFiles_AreRemovedAndNothingElse) {
  QuietSettings();
  const std::string list = apptest::ProgramFile("PlayList.qrt");
  // Removal needs the name of the list, the settings or a skin file, then ".~", digits and ".tmp",
  // in upper or lower case.
  const std::string stale[] = {list + ".~4242.tmp", SettingsFilePath() + ".~17.tmp",
                               SkinFilesOnDisk().back() + ".~99.tmp",
                               apptest::ProgramFile("PLAYLIST.QRT.~7.TMP")};
  // Each name misses the pattern in one way: a letter among the digits, no digits at all, another
  // ending, or a base file that is not the program's own.
  const std::string kept[] = {list + ".~12a.tmp", list + ".~.tmp", list + ".bak",
                              apptest::ProgramFile("Other.qrt.~4242.tmp")};
  for (const std::string& file : stale) ASSERT_TRUE(test::WriteBytes(file, "x")) << file;
  for (const std::string& file : kept) ASSERT_TRUE(test::WriteBytes(file, "x")) << file;

  StartMainWindow();

  for (const std::string& file : stale) EXPECT_FALSE(rt::FileExists(file)) << file;
  for (const std::string& file : kept) {
    EXPECT_TRUE(rt::FileExists(file)) << file;
    DeleteFileA(file.c_str());
  }
}

}  // namespace
