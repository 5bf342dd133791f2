// "退出": the save question and where the list goes, the icon, the mutex and
// the end with code 0.
#include "player/exit.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "resources/resource_ids.h"
#include "runtime/resources.h"
#include "tests/support/player_fixture.h"
#include "tests/support/files.h"
#include "tests/support/message_window.h"
#include "tray/notify_icon.h"

namespace {

std::vector<DWORD> g_shellOperations;
// Stands in for the shell call, so no real icon appears on the desktop. TRUE makes the icon code
// carry on as if the shell had accepted it.
BOOL WINAPI RecordShell(DWORD operation, PNOTIFYICONDATAA) {
  g_shellOperations.push_back(operation);
  return TRUE;
}

int g_closes = 0;
// Counts and still closes the handle, so a test that installs it leaks nothing.
BOOL WINAPI CountClose(HANDLE handle) {
  ++g_closes;
  return ::CloseHandle(handle);
}

class ExitTest : public PlayerTest {
 protected:
  // The order matters: the recorder must be in place before the icon is installed, or the NIM_ADD
  // would go to the real shell. Each test then starts with an icon, a mutex held by this process
  // and two tracks.
  void SetUp() override {
    PlayerTest::SetUp();
    g_shellOperations.clear();
    win::api().Shell_NotifyIconA = RecordShell;
    // The process id keeps test processes that run side by side from seeing each other's mutex.
    mutexName_ = "apptest-exit-" + std::to_string(GetCurrentProcessId());
    std::string icon(rt::ResourceBytes(IDR_TRAY_ICON));
    std::string tip = "Sonavel\r\n未播放";
    InstallTrayIcon(rt::Window(MainWindow).Handle(), &icon, &tip, nullptr);
    ASSERT_EQ(g_shellOperations, (std::vector<DWORD>{NIM_ADD}));
    InstanceMutex = CreateMutexA(nullptr, TRUE, mutexName_.c_str());
    ASSERT_NE(InstanceMutex, nullptr);
    AddTracks(2);
  }
  // Also runs after tests whose ExitPlayer has already taken the icon away and closed the mutex,
  // so these calls must cope with nothing being left.
  void TearDown() override {
    RemoveTrayIcon();
    DestroyOwnTrayIcon();
    CloseInstanceMutex();
    PlayerTest::TearDown();
  }
  // Looks the mutex up by name, as a second copy of the program could. A named mutex lives as long
  // as one handle to it is open, so the handle opened here is closed at once to keep the probe
  // from prolonging its life.
  bool MutexExists() const {
    HANDLE h = OpenMutexA(SYNCHRONIZE, FALSE, mutexName_.c_str());
    if (h != nullptr) CloseHandle(h);
    return h != nullptr;
  }
  test::TempFolder folder_{"exit"};
  const std::string loadedPath_ = folder_.File("loaded.qrt");
  // The folder "gone" is not created, so a list cannot be written to this path.
  const std::string goneFolderPath_ = folder_.File("gone\\list.qrt");
  std::string mutexName_;
};

// How the playlist came to be, the answer, and where the list goes.
struct SaveCase {
  const char* what;
  // Just the value 1 counts as changed: the row with 2 expects no question.
  int modified;
  int loadedFromFile;
  int answer;  // 0: no question expected
  bool writesLoaded;
  bool writesDefault;
};

// Each row sets the two flags, exits and checks the boxes, the files and the end code. For {1, 1,
// IDYES, true, false} one question appears, loaded.qrt is written, PlayList.qrt is not, and the
// exit ends with 0. The icon and mutex from SetUp are there for the first row alone, so they are
// checked in a test of their own.
TEST_F(ExitTest, SaveTarget_ByChangeLoadAndAnswer) {
  const SaveCase cases[] = {
      {"unchanged", 0, 0, 0, false, false},
      {"unchanged after a load", 0, 1, 0, false, false},
      {"flag other than 1", 2, 0, 0, false, false},
      {"changed, Yes", 1, 0, IDYES, false, true},
      {"changed after a load, Yes", 1, 1, IDYES, true, false},
      {"changed, No", 1, 0, IDNO, false, false},
      {"changed after a load, No", 1, 1, IDNO, false, false},
  };
  const std::string defaultPath = apptest::ProgramFile("PlayList.qrt");
  for (const SaveCase& c : cases) {
    // Both targets must be absent beforehand, since the checks below take a file's existence as
    // proof that this row wrote it.
    DeleteFileA(defaultPath.c_str());
    DeleteFileA(loadedPath_.c_str());
    rt::test::ClearBoxes();
    apptest::EndCodes().clear();
    PlaylistModified = c.modified;
    ListLoadedFromFile = c.loadedFromFile;
    // Set even in rows where no list was loaded, which shows that the flag, not a filled path,
    // picks the target.
    LoadedListPath = loadedPath_;
    if (c.answer != 0) rt::test::QueueBoxAnswer(c.answer);

    ExitPlayer();

    if (c.answer == 0) {
      EXPECT_TRUE(rt::test::ShownBoxes().empty()) << c.what;
    } else {
      // Stops the test here when no box was shown, because the next line reads the first one.
      ASSERT_EQ(rt::test::ShownBoxes().size(), 1u) << c.what;
      const auto& box = rt::test::ShownBoxes()[0];
      EXPECT_EQ(box.text, "播放列表被改动，需要保存吗？");
      EXPECT_EQ(box.style, static_cast<UINT>(MB_YESNO)) << "Yes and No, no icon, no Cancel";
      EXPECT_EQ(box.caption, rt::DefaultBoxCaption());
    }
    EXPECT_EQ(rt::FileExists(loadedPath_), c.writesLoaded) << c.what;
    EXPECT_EQ(rt::FileExists(defaultPath), c.writesDefault) << c.what;
    // A single 0 means that the exit ended the program once, not twice.
    EXPECT_EQ(apptest::EndCodes(), (std::vector<int>{0})) << c.what;
  }
}

// ListLoadedFromFile is left as the fixture has it, so the list goes to the default file. The
// missing "old" shows that the file was replaced and not appended to; this needs track titles and
// paths that do not contain "old" themselves.
TEST_F(ExitTest, SavedList_HoldsTheRowsAndReplacesTheOldFile) {
  const std::string defaultPath = apptest::ProgramFile("PlayList.qrt");
  ASSERT_TRUE(test::WriteBytes(defaultPath, "old|C:\\old.mp3"));
  PlaylistModified = 1;
  rt::test::QueueBoxAnswer(IDYES);

  ExitPlayer();

  auto bytes = test::ReadBytes(defaultPath);
  ASSERT_TRUE(bytes.has_value());
  EXPECT_EQ(bytes->find("old"), std::string::npos);
  EXPECT_NE(bytes->find(Path(1)), std::string::npos);
  EXPECT_NE(bytes->find(Path(2)), std::string::npos);
}

// Ways a list file cannot be written: its folder is gone, another program
// holds it open, it is read-only.
enum class Blocked { MissingFolder, HeldOpen, ReadOnly };

struct FailedSaveCase {
  const char* what;
  Blocked blocked;
  int answer;  // to "播放列表保存失败，仍然退出吗？"
};

// Every case gives two answers: Yes to the save question, then the case's own to the failure
// question. For "held open, 否" the file keeps its old bytes, no end code is recorded, and the
// icon, mutex and two rows are still there. With 是 the exit goes through although nothing was
// saved.
TEST_F(ExitTest, SaveThatCannotBeWritten_AsksAndKeepsTheOldFileWhole) {
  const FailedSaveCase cases[] = {
      {"missing folder, 是", Blocked::MissingFolder, IDYES},
      {"missing folder, 否", Blocked::MissingFolder, IDNO},
      {"held open, 是", Blocked::HeldOpen, IDYES},
      {"held open, 否", Blocked::HeldOpen, IDNO},
      {"read-only, 是", Blocked::ReadOnly, IDYES},
      {"read-only, 否", Blocked::ReadOnly, IDNO},
  };
  const std::string old = "old|C:\\old.mp3";
  for (const FailedSaveCase& c : cases) {
    rt::test::ClearBoxes();
    apptest::EndCodes().clear();
    g_shellOperations.clear();
    PlaylistModified = 1;
    ListLoadedFromFile = 1;
    LoadedListPath = loadedPath_;
    // Optional, so that just the HeldOpen case takes the file and the hold can be dropped right
    // after the exit.
    std::optional<test::HeldFile> held;
    if (c.blocked == Blocked::MissingFolder) {
      LoadedListPath = goneFolderPath_;
    } else {
      // A file left read-only could not be filled with the old content again. In the first case
      // that needs it the file does not exist yet, and the failed call is harmless.
      SetFileAttributesA(loadedPath_.c_str(), FILE_ATTRIBUTE_NORMAL);
      ASSERT_TRUE(test::WriteBytes(loadedPath_, old));
      if (c.blocked == Blocked::HeldOpen) {
        held.emplace(loadedPath_);
        ASSERT_TRUE(held->held());
      } else {
        ASSERT_TRUE(SetFileAttributesA(loadedPath_.c_str(), FILE_ATTRIBUTE_READONLY));
      }
    }
    // Answers are used in the order they are queued, so the save question gets this one.
    rt::test::QueueBoxAnswer(IDYES);
    rt::test::QueueBoxAnswer(c.answer);

    ExitPlayer();
    // The hold must end before the content is read back below.
    held.reset();
    // Lets the next case rewrite the file and the temporary folder be deleted.
    SetFileAttributesA(loadedPath_.c_str(), FILE_ATTRIBUTE_NORMAL);

    ASSERT_EQ(BoxTexts(),
              (std::vector<std::string>{"播放列表被改动，需要保存吗？", "播放列表保存失败，仍然退出吗？"}))
        << c.what;
    EXPECT_EQ(rt::test::ShownBoxes()[1].style, static_cast<UINT>(MB_YESNO | MB_ICONWARNING)) << c.what;
    if (c.blocked == Blocked::MissingFolder) {
      EXPECT_FALSE(rt::FileExists(LoadedListPath)) << c.what;
    } else {
      // Compares the whole content, so a save that emptied or cut the old file before failing
      // would show here.
      EXPECT_EQ(test::ReadBytes(loadedPath_), old) << c.what;
    }
    if (c.answer == IDYES) {
      EXPECT_EQ(apptest::EndCodes(), (std::vector<int>{0})) << c.what;
      EXPECT_EQ(g_shellOperations, (std::vector<DWORD>{NIM_DELETE})) << c.what;
      // The test goes on with the same player: its icon and mutex come back.
      std::string icon(rt::ResourceBytes(IDR_TRAY_ICON));
      std::string tip = "Sonavel\r\n未播放";
      InstallTrayIcon(rt::Window(MainWindow).Handle(), &icon, &tip, nullptr);
      // The next case answers 否 and expects the mutex to exist. The NIM_ADD recorded by the new
      // icon is cleared at the top of the loop.
      InstanceMutex = CreateMutexA(nullptr, TRUE, mutexName_.c_str());
    } else {
      // Still running with the changed list, so it can be saved elsewhere.
      EXPECT_TRUE(apptest::EndCodes().empty()) << c.what;
      EXPECT_TRUE(g_shellOperations.empty()) << c.what << ": the icon stays";
      EXPECT_TRUE(MutexExists()) << c.what;
      // Must stay 1, or the next exit would leave without asking and the changes would be lost.
      EXPECT_EQ(PlaylistModified, 1) << c.what;
      EXPECT_EQ(Rows().RowCount(), 2) << c.what;
      EXPECT_EQ(TrackPaths->Count(), 2) << c.what;
    }
  }
}

TEST_F(ExitTest, SaveThatFailed_AnsweredNo_TheNextExitSavesAndEnds) {
  PlaylistModified = 1;
  ListLoadedFromFile = 1;
  LoadedListPath = goneFolderPath_;
  rt::test::QueueBoxAnswer(IDYES);
  rt::test::QueueBoxAnswer(IDNO);
  ExitPlayer();
  ASSERT_TRUE(apptest::EndCodes().empty());

  // The exit was called off whole: a later one asks again and, when the
  // file can be written, saves and ends without a further question.
  rt::test::ClearBoxes();
  // PlaylistModified is deliberately not set again: the second question appears only if the failed
  // exit left it at 1.
  LoadedListPath = loadedPath_;
  // One answer is enough this time, since a save that works brings no second question.
  rt::test::QueueBoxAnswer(IDYES);
  ExitPlayer();
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"播放列表被改动，需要保存吗？"}));
  EXPECT_EQ(apptest::EndCodes(), (std::vector<int>{0}));
  auto bytes = test::ReadBytes(loadedPath_);
  ASSERT_TRUE(bytes.has_value());
  EXPECT_NE(bytes->find(Path(2)), std::string::npos);
}

// A second "退出" that arrives while the exit saves: a hidden window that
// chooses "退出" when WM_APP reaches it, and a save question whose answer
// posts that message, so it is dispatched while the save lets events run.
const test::MessageWindow* g_secondExit = nullptr;
// Reset for each round; more than 1 means that the second exit got as far as asking.
int g_questions = 0;
int g_secondAnswer = IDNO;

LRESULT CALLBACK ExitOnApp(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_APP) {
    ExitPlayer();
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

// Posting, unlike sending, returns at once, so the second exit is not run inside this question but
// when the first exit next handles messages. Later questions post nothing, which keeps the exits
// from chaining without end.
int WINAPI AnswerYesAndChooseExitAgain(HWND, LPCSTR, LPCSTR, UINT) {
  if (++g_questions > 1) return g_secondAnswer;
  g_secondExit->Post(WM_APP);
  return IDYES;
}

TEST_F(ExitTest, SecondExitDuringTheSave_DoesNothing) {
  // Both answers are tried because a second question would do different harm: No could drop the
  // confirmed save, Yes could save or end twice.
  for (int secondAnswer : {IDNO, IDYES}) {
    apptest::EndCodes().clear();
    DeleteFileA(loadedPath_.c_str());
    test::MessageWindow secondExit("AppTestSecondExit", ExitOnApp);
    ASSERT_NE(secondExit.handle(), nullptr);
    // Must point at this round's window before ExitPlayer, as the question posts through it.
    g_secondExit = &secondExit;
    g_questions = 0;
    g_secondAnswer = secondAnswer;
    // Replaces the box hook, so questions are counted in g_questions and not in ShownBoxes.
    win::api().MessageBoxA = AnswerYesAndChooseExitAgain;
    PlaylistModified = 1;
    ListLoadedFromFile = 1;
    LoadedListPath = loadedPath_;

    ExitPlayer();
    rt::DoEvents();  // nothing of the second request is left to run either

    EXPECT_EQ(g_questions, 1) << "the second 退出 asked again";
    EXPECT_EQ(apptest::EndCodes(), (std::vector<int>{0})) << "one end, after the save";
    auto bytes = test::ReadBytes(loadedPath_);
    ASSERT_TRUE(bytes.has_value()) << "the confirmed save was dropped";
    EXPECT_NE(bytes->find(Path(2)), std::string::npos);
  }
}

TEST_F(ExitTest, Exit_RemovesTheIconClosesTheMutexAndEndsWithZero) {
  ASSERT_TRUE(MutexExists());
  CurrentTrack = 1;
  Rows().Select(0);

  ExitPlayer();

  // The NIM_ADD comes from SetUp; the exit itself adds just the NIM_DELETE.
  EXPECT_EQ(g_shellOperations, (std::vector<DWORD>{NIM_ADD, NIM_DELETE}));
  EXPECT_EQ(InstanceMutex, nullptr);
  EXPECT_FALSE(MutexExists()) << "a new copy can start";
  EXPECT_EQ(apptest::EndCodes(), (std::vector<int>{0}));
  EXPECT_FALSE(rt::FileExists(SettingsFilePath())) << "no setting is written on the way out";
  EXPECT_EQ(std::count(players_.calls().begin(), players_.calls().end(), "Stop"), 0)
      << "playback is not stopped first";
}

TEST_F(ExitTest, CloseInstanceMutex_WithoutAMutex_DoesNothing) {
  // The real mutex is closed before the counter goes in, so the count holds nothing but what
  // CloseInstanceMutex does.
  CloseHandle(InstanceMutex);
  InstanceMutex = nullptr;
  g_closes = 0;
  win::api().CloseHandle = CountClose;
  CloseInstanceMutex();
  EXPECT_EQ(g_closes, 0);
  EXPECT_EQ(InstanceMutex, nullptr);
}

}  // namespace
