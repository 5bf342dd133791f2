// The file-dialog object with the common dialogs swapped for a fake that
// checks the record it is handed and writes an answer, as Windows would.
#include "playlist/file_dialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "runtime/files.h"
#include "runtime/win_api.h"

namespace {

using namespace std::string_literals;

// What the fake dialog saw of the 76-byte record, and what it answers.
struct FakeDialog {
  int calls = 0;
  bool save = false;
  DWORD structSize = 0;
  HWND owner = nullptr;
  DWORD flags = 0;
  DWORD maxFile = 0;
  DWORD filterIndex = 0;
  std::string filter;     // up to and including the closing pair
  std::string title;      // "<null>" when absent
  std::string defaultExt;
  std::string initialDir;
  std::string fileStart;  // the buffer's first bytes, up to its first pair of zeros
  bool bufferZeroFilled = true;
  std::string answer;     // written into lpstrFile
  DWORD chooseFilter = 0; // when non-zero, the user picks this filter
  BOOL result = TRUE;
  std::function<void()> during;  // runs while the dialog is "open"
};
// Shared state, because the dialog entries it serves are plain function pointers with no room for
// a test's own object. SetUp puts it back to its defaults before each test.
FakeDialog g_fake;

const HWND kActive = reinterpret_cast<HWND>(0x1234);
std::string g_moduleAsked;

std::string TextOrNull(LPCSTR s) { return s ? std::string(s) : "<null>"; }

// Keeps single zeros and stops before the first two in a row: "a.mp3", zero, "b.mp3", zero, zero
// gives 11 bytes. Without a pair the loop ends at max - 1, so no byte at or past max is read.
std::string UpToPair(const char* p, std::size_t max) {
  std::size_t n = 0;
  while (n + 1 < max && !(p[n] == '\0' && p[n + 1] == '\0')) ++n;
  return std::string(p, n);
}

// Notes the record first, then runs during, then writes the answer, so the noted values are what
// Show handed over and not what the dialog changed.
BOOL Answer(LPOPENFILENAMEA ofn, bool save) {
  FakeDialog& f = g_fake;
  ++f.calls;
  f.save = save;
  f.structSize = ofn->lStructSize;
  f.owner = ofn->hwndOwner;
  f.flags = ofn->Flags;
  f.maxFile = ofn->nMaxFile;
  f.filterIndex = ofn->nFilterIndex;
  // The s suffix keeps both zeros; as a plain literal "\0\0" would add nothing, since it would end
  // at its first zero.
  f.filter = ofn->lpstrFilter ? UpToPair(ofn->lpstrFilter, 4096) + "\0\0"s : "<null>";
  f.title = TextOrNull(ofn->lpstrTitle);
  f.defaultExt = TextOrNull(ofn->lpstrDefExt);
  f.initialDir = TextOrNull(ofn->lpstrInitialDir);
  f.fileStart = UpToPair(ofn->lpstrFile, ofn->nMaxFile);
  std::size_t named = f.fileStart.size();
  // From the end of the initial name to the end of the buffer each byte must be zero. The flag is
  // only cleared here, so it stays false until g_fake is reset.
  for (DWORD i = named; i < ofn->nMaxFile; ++i) {
    if (ofn->lpstrFile[i] != '\0') f.bufferZeroFilled = false;
  }
  if (f.during) f.during();
  if (f.result == TRUE) {
    // The real dialog never writes past nMaxFile.
    if (f.answer.size() > ofn->nMaxFile) return FALSE;
    // The answer must bring its own zeros, since none is added. An empty answer writes nothing,
    // and the dialog still reports success.
    std::copy(f.answer.begin(), f.answer.end(), ofn->lpstrFile);
    if (f.chooseFilter != 0) ofn->nFilterIndex = f.chooseFilter;
  }
  return f.result;
}
BOOL WINAPI FakeOpen(LPOPENFILENAMEA ofn) { return Answer(ofn, false); }
BOOL WINAPI FakeSave(LPOPENFILENAMEA ofn) { return Answer(ofn, true); }
HWND WINAPI FakeActive() { return kActive; }
HMODULE WINAPI FakeModule(LPCSTR name) {
  g_moduleAsked = name ? name : "<null>";
  return ::GetModuleHandleA(nullptr);
}

int g_pumped = 0;
void CountPump() { ++g_pumped; }

// Each switch is a pair, the value and then whether it was given; {false, true} would mean given
// off. All five are alike here, so their order does not matter.
FileDialog::Options AllOn() {
  OptionSwitch on{true, true};
  return {on, on, on, on, on};
}

class FileDialogTest : public testing::Test {
 protected:
  void SetUp() override {
    g_fake = FakeDialog{};
    g_moduleAsked.clear();
    g_pumped = 0;
    win::api().GetOpenFileNameA = FakeOpen;
    win::api().GetSaveFileNameA = FakeSave;
    win::api().GetActiveWindow = FakeActive;
    win::api().GetModuleHandleA = FakeModule;
    SetFileDialogNamePump(CountPump);
  }
  void TearDown() override {
    win::ResetApi();
    SetFileDialogNamePump(nullptr);
  }

  // The configuration the player makes at start-up.
  void ConfigureAsAtStartup(FileDialog& d) {
    d.Configure(0, &title_, &filter_, 0, nullptr, nullptr, &ext_, AllOn());
  }

  const std::string title_ = "Sonavel 批量新增歌曲文件：";
  // Description and pattern are parted by a bar; the record holds a zero in place of each bar and
  // two zeros at the end.
  const std::string filter_ = "Mp3音乐文件（*.mp3）|*.mp3";
  const std::string ext_ = ".mp3";
};

TEST_F(FileDialogTest, Configure_StartupChoices_RecordHoldsThem) {
  FileDialog d;
  ConfigureAsAtStartup(d);
  const FileDialog::Record& r = d.record();
  EXPECT_EQ(r.owner, kActive);
  EXPECT_EQ(g_moduleAsked, rt::ExecutableFileName());
  EXPECT_EQ(r.instance, ::GetModuleHandleA(nullptr));
  EXPECT_EQ(std::string(r.filter.begin(), r.filter.end()), "Mp3音乐文件（*.mp3）\0*.mp3\0\0"s);
  EXPECT_EQ(r.filterIndex, 1u);
  ASSERT_TRUE(r.title);
  EXPECT_EQ(*r.title, title_);
  ASSERT_TRUE(r.defaultExt);
  EXPECT_EQ(*r.defaultExt, ".mp3");
  EXPECT_FALSE(r.initialDir);
  EXPECT_EQ(d.kind(), 0);
}

TEST_F(FileDialogTest, Configure_NoFilter_UsesAllFilesDescription) {
  FileDialog d;
  d.Configure(0);
  EXPECT_EQ(std::string(d.record().filter.begin(), d.record().filter.end()), "所有文件(*.*)\0\0"s);
  EXPECT_FALSE(d.record().title);
  EXPECT_FALSE(d.record().defaultExt);
}

// Windows counts filters from 1, so 1 becomes 2 and 3 becomes 4. A negative index such as -3 is
// taken as 0 and also gives 1.
TEST_F(FileDialogTest, Configure_FilterIndex_CountsFromZeroRecordFromOne) {
  struct Case {
    int given;
    DWORD record;
  } cases[] = {{-3, 1}, {0, 1}, {1, 2}, {3, 4}};
  for (const Case& c : cases) {
    FileDialog d;
    d.Configure(0, nullptr, &filter_, c.given);
    EXPECT_EQ(d.record().filterIndex, c.record) << c.given;
  }
}

// On 32-bit Windows the full OPENFILENAMEA takes 88 bytes; 76 is its size without the last three
// fields. Size, buffer size and flags are read from record() afterwards too, so Show must store
// them there.
TEST_F(FileDialogTest, Show_StartupConfiguration_HandsWindowsThe76ByteRecord) {
  FileDialog d;
  ConfigureAsAtStartup(d);
  g_fake.answer = "D:\\Music\\a.mp3\0\0"s;
  EXPECT_EQ(d.Show(), 1);
  ASSERT_EQ(g_fake.calls, 1);
  EXPECT_FALSE(g_fake.save);
  EXPECT_EQ(g_fake.structSize, 76u);
  EXPECT_EQ(g_fake.owner, kActive);
  EXPECT_EQ(g_fake.flags, 0x883A06u);
  // A multiple selection gets 64 KiB and its closing zero.
  EXPECT_EQ(g_fake.maxFile, 65537u);
  EXPECT_EQ(g_fake.fileStart, "");
  EXPECT_TRUE(g_fake.bufferZeroFilled);
  EXPECT_EQ(g_fake.filter, "Mp3音乐文件（*.mp3）\0*.mp3\0\0"s);
  EXPECT_EQ(g_fake.title, title_);
  EXPECT_EQ(g_fake.defaultExt, ".mp3");
  EXPECT_EQ(g_fake.initialDir, "<null>");
  EXPECT_EQ(g_fake.filterIndex, 1u);
  EXPECT_EQ(d.FileName(), "D:\\Music\\a.mp3");
  EXPECT_EQ(d.record().structSize, 76u);
  EXPECT_EQ(d.record().fileBufferSize, 65537u);
  EXPECT_EQ(d.record().flags, 0x883A06u);
}

// A first piece followed by more is a folder, and each name is joined to it with a backslash
// unless the folder already ends in one, as "D:\" does. A lone piece is a full path and runs no
// pump. Names after \0 in these literals begin with a letter, since a digit from 0 to 7 would be
// read as part of the octal escape.
TEST_F(FileDialogTest, Show_Answers_BecomeFullPathsJoinedBySemicolonAndAsAList) {
  using Paths = std::vector<std::string>;
  struct Case {
    const char* what;
    std::string answer;
    std::string result;
    // Checked beside the joined text because a semicolon may be part of a name:
    // "D:\M\x;y.mp3;D:\M\b.mp3" cannot be split back into its two paths at each semicolon.
    Paths paths;
    int pumped;
  } cases[] = {
      {"one file", "D:\\Music\\a.mp3\0\0"s, "D:\\Music\\a.mp3", {"D:\\Music\\a.mp3"}, 0},
      {"folder and two names", "D:\\Music\0a.mp3\0b.mp3\0\0"s, "D:\\Music\\a.mp3;D:\\Music\\b.mp3",
       {"D:\\Music\\a.mp3", "D:\\Music\\b.mp3"}, 2},
      {"root and two names", "D:\\\0a.mp3\0b.mp3\0\0"s, "D:\\a.mp3;D:\\b.mp3",
       {"D:\\a.mp3", "D:\\b.mp3"}, 2},
      {"a name holding ;", "D:\\M\0x;y.mp3\0b.mp3\0\0"s, "D:\\M\\x;y.mp3;D:\\M\\b.mp3",
       {"D:\\M\\x;y.mp3", "D:\\M\\b.mp3"}, 2},
      {"one file holding ;", "D:\\M\\A; B.mp3\0\0"s, "D:\\M\\A; B.mp3", {"D:\\M\\A; B.mp3"}, 0},
  };
  for (const Case& c : cases) {
    FileDialog d;
    ConfigureAsAtStartup(d);
    g_fake.answer = c.answer;
    g_pumped = 0;
    EXPECT_EQ(d.Show(), 1) << c.what;
    EXPECT_EQ(d.FileName(), c.result) << c.what;
    EXPECT_EQ(d.FileNames(), c.paths) << c.what;
    EXPECT_EQ(g_pumped, c.pumped) << c.what;
  }
  // A cancel chooses nothing, whatever was chosen before.
  FileDialog d;
  ConfigureAsAtStartup(d);
  g_fake.answer = "D:\\M\\a.mp3\0\0"s;
  ASSERT_EQ(d.Show(), 1);
  g_fake.result = FALSE;
  EXPECT_EQ(d.Show(), 0);
  EXPECT_TRUE(d.FileNames().empty());
}

// The answer comes to 40,900 bytes: 9 for the folder and its zero, 40,890 for the names with
// theirs and 1 to close. That fits the 65,537-byte buffer, whose size the fake checks before it
// copies.
TEST_F(FileDialogTest, Show_LargeSelection_KeepsEveryName) {
  // Far past the 2 KiB a smaller buffer would hold: 3000 names.
  std::string answer = "D:\\Music"s + '\0';
  std::string expected;
  for (int i = 0; i < 3000; ++i) {
    std::string name = "track" + std::to_string(i) + ".mp3";
    answer += name + '\0';
    if (i > 0) expected += ';';
    expected += "D:\\Music\\" + name;
  }
  answer += '\0';
  ASSERT_GT(answer.size(), 30000u);
  FileDialog d;
  ConfigureAsAtStartup(d);
  g_fake.answer = answer;
  EXPECT_EQ(d.Show(), 1);
  EXPECT_EQ(d.FileName(), expected);
  EXPECT_EQ(g_pumped, 3000);
}

// After a cancel FileName falls back to the initial name, or to an empty string where none was
// configured. The waiting answer must not show up in either.
TEST_F(FileDialogTest, Show_Cancelled_ReturnsZeroAndKeepsInitialName) {
  FileDialog none;
  ConfigureAsAtStartup(none);
  g_fake.result = FALSE;
  g_fake.answer = "D:\\x.mp3\0\0"s;
  EXPECT_EQ(none.Show(), 0);
  EXPECT_EQ(none.FileName(), "");

  FileDialog named;
  std::string initial = "start.mp3";
  named.Configure(0, nullptr, &filter_, 0, nullptr, &initial);
  EXPECT_EQ(named.Show(), 0);
  EXPECT_EQ(named.FileName(), "start.mp3");
  EXPECT_EQ(g_fake.fileStart, "start.mp3");
}

// The semicolons that join names outside become single zeros in the buffer, 11 bytes in all here,
// and FileName gives the semicolons again after the cancel.
TEST_F(FileDialogTest, Show_InitialNameWithSemicolons_BufferHoldsZeros) {
  FileDialog d;
  std::string initial = "a.mp3;b.mp3";
  d.Configure(0, nullptr, &filter_, 0, nullptr, &initial, nullptr, AllOn());
  g_fake.result = FALSE;
  d.Show();
  EXPECT_EQ(g_fake.fileStart, "a.mp3\0b.mp3"s);
  EXPECT_EQ(d.FileName(), initial);
}

// Without multiple selection the buffer is 257 bytes, 256 characters and the closing zero, so a
// name of 256 fits and one of 257 does not.
TEST_F(FileDialogTest, Show_InitialNameTooLong_ReturnsZeroWithoutDialog) {
  FileDialog d;
  std::string fits(256, 'x');
  d.Configure(0, nullptr, &filter_, 0, nullptr, &fits);
  g_fake.result = FALSE;
  d.Show();
  EXPECT_EQ(g_fake.calls, 1);
  std::string tooLong(257, 'x');
  d.Configure(0, nullptr, &filter_, 0, nullptr, &tooLong);
  // An accepted answer is waiting, so a dialog shown by mistake would return 1 and raise the call
  // count to 2.
  g_fake.result = TRUE;
  g_fake.answer = "D:\\x.mp3\0\0"s;
  EXPECT_EQ(d.Show(), 0);
  EXPECT_EQ(g_fake.calls, 1);
}

// 0x883806 is 0x883A06 without 0x200, the bit for multiple selection, and the buffer shrinks with
// it from 65,537 to 257 bytes.
TEST_F(FileDialogTest, Show_MultiSelectOff_SingleFlagsAndSmallBuffer) {
  FileDialog d;
  FileDialog::Options options = AllOn();
  options.multiSelect = {false, true};
  d.Configure(0, &title_, &filter_, 0, nullptr, nullptr, &ext_, options);
  g_fake.answer = "D:\\Music\0a.mp3\0\0"s;
  EXPECT_EQ(d.Show(), 1);
  EXPECT_EQ(g_fake.flags, 0x883806u);
  EXPECT_EQ(g_fake.maxFile, 257u);
  EXPECT_EQ(d.record().fileBuffer.size(), 257u);
  // Without multiple selection the answer is one path, up to its first zero.
  EXPECT_EQ(d.FileName(), "D:\\Music");
}

// Kind 0 opens, 1 saves, and 2 returns 0 without reaching either dialog. The save flags lack
// 0x3004 of the open ones even though each switch was given on.
TEST_F(FileDialogTest, Show_ByKind_OpenSaveOrNothing) {
  FileDialog fresh;  // constructor words: no multiple selection
  EXPECT_EQ(fresh.Show(), 1);
  EXPECT_FALSE(g_fake.save);
  EXPECT_EQ(g_fake.flags, 0x883806u);

  FileDialog save;
  save.Configure(1, nullptr, &filter_, 0, nullptr, nullptr, nullptr, AllOn());
  g_fake.answer = "D:\\list.qrt\0\0"s;
  EXPECT_EQ(save.Show(), 1);
  EXPECT_TRUE(g_fake.save);
  EXPECT_EQ(g_fake.flags, 0x880A02u);
  EXPECT_EQ(save.FileName(), "D:\\list.qrt");

  FileDialog other;
  other.Configure(2, nullptr, &filter_);
  int before = g_fake.calls;
  EXPECT_EQ(other.Show(), 0);
  EXPECT_EQ(g_fake.calls, before);
}

// A switch that is not given leaves its bit as the last Configure or the constructor set it.
// Clearing 0x2000 turns 0x883A06 into 0x881A06; on the fresh dialog 0x883806 gains 0x200 and
// becomes 0x883A06.
TEST_F(FileDialogTest, Configure_Switches_GivenSetsOrClearsNotGivenKeeps) {
  FileDialog d;
  ConfigureAsAtStartup(d);
  FileDialog::Options some;
  some.createPrompt = {false, true};    // given off: cleared
  some.fileMustExist = {false, false};  // not given: stays on
  some.multiSelect = {true, true};      // given on: stays on
  d.Configure(0, nullptr, &filter_, 0, nullptr, nullptr, nullptr, some);
  d.Show();
  EXPECT_EQ(g_fake.flags, 0x883A06u & ~0x2000u);

  FileDialog fresh;
  FileDialog::Options multi;
  multi.multiSelect = {true, true};
  fresh.Configure(0, nullptr, &filter_, 0, nullptr, nullptr, nullptr, multi);
  fresh.Show();
  EXPECT_EQ(g_fake.flags, 0x883A06u);  // the constructor's words stayed
}

// Answer notes the index before it writes the user's choice, so the first Show reports 1 although
// the record ends with 2. For the second, the fake leaves the field alone: the 2 it sees is what
// Show passed in.
TEST_F(FileDialogTest, Show_UserChoosesFilter_ChoiceStaysForNextShow) {
  FileDialog d;
  std::string two = "A|*.a|B|*.b";
  d.Configure(0, nullptr, &two, 0);
  g_fake.answer = "D:\\x.b\0\0"s;
  g_fake.chooseFilter = 2;
  d.Show();
  EXPECT_EQ(g_fake.filter, "A\0*.a\0B\0*.b\0\0"s);
  EXPECT_EQ(g_fake.filterIndex, 1u);
  EXPECT_EQ(d.record().filterIndex, 2u);
  g_fake.chooseFilter = 0;
  d.Show();
  EXPECT_EQ(g_fake.filterIndex, 2u);
}

TEST_F(FileDialogTest, Show_WhileOwnDialogOpen_ReturnsZeroAtOnce) {
  FileDialog d;
  ConfigureAsAtStartup(d);
  int inner = -1;
  std::string other = "Z|*.z";
  g_fake.during = [&] {
    inner = d.Show();
    // Configure would pull the buffers from under the open dialog: ignored.
    d.Configure(1, nullptr, &other);
  };
  g_fake.answer = "D:\\Music\0a.mp3\0b.mp3\0\0"s;
  EXPECT_EQ(d.Show(), 1);
  EXPECT_EQ(inner, 0);
  EXPECT_EQ(g_fake.calls, 1);
  EXPECT_EQ(d.FileName(), "D:\\Music\\a.mp3;D:\\Music\\b.mp3");
  EXPECT_EQ(d.kind(), 0);
  EXPECT_EQ(std::string(d.record().filter.begin(), d.record().filter.end()),
            "Mp3音乐文件（*.mp3）\0*.mp3\0\0"s);
  // Once it has returned the object is free again.
  g_fake.during = nullptr;
  EXPECT_EQ(d.Show(), 1);
  EXPECT_EQ(g_fake.calls, 2);
}

// The parse of a multiple selection lets pending events run after each name;
// one of them may show the same dialog again.
FileDialog* g_nested = nullptr;
int g_nestedResult = -1;
// Only the first pump makes the nested calls; later ones just count. g_pumped is not reset before
// the test's second Show, so that one runs without a nested call.
void ShowAgainWhileParsing() {
  ++g_pumped;
  if (g_pumped != 1) return;
  // A different folder and other names make it plain if the nested Show wrote over the buffer
  // still being read.
  g_fake.answer = "E:\\Other\0x.mp3\0y.mp3\0z.mp3\0\0"s;  // what a second answer would write
  g_nestedResult = g_nested->Show();
  std::string other = "Z|*.z";
  g_nested->Configure(1, nullptr, &other);
}

TEST_F(FileDialogTest, Show_AgainWhileTheAnswerIsParsed_ReturnsZeroAndTheAnswerStaysWhole) {
  FileDialog d;
  ConfigureAsAtStartup(d);
  g_nested = &d;
  g_nestedResult = -1;
  SetFileDialogNamePump(ShowAgainWhileParsing);
  g_fake.answer = "D:\\Music\0a.mp3\0b.mp3\0c.mp3\0\0"s;

  EXPECT_EQ(d.Show(), 1);

  EXPECT_EQ(g_nestedResult, 0);
  EXPECT_EQ(g_fake.calls, 1) << "no second dialog";
  EXPECT_EQ(d.FileNames(),
            (std::vector<std::string>{"D:\\Music\\a.mp3", "D:\\Music\\b.mp3", "D:\\Music\\c.mp3"}));
  EXPECT_EQ(d.FileName(), "D:\\Music\\a.mp3;D:\\Music\\b.mp3;D:\\Music\\c.mp3");
  EXPECT_EQ(d.kind(), 0) << "the configuration is not changed under the parse";
  EXPECT_EQ(g_pumped, 3);
  // Once the parse is done the object is free again.
  EXPECT_EQ(d.Show(), 1);
  EXPECT_EQ(g_fake.calls, 2);
  // d ends with this test, so the pointer to it must not stay behind.
  g_nested = nullptr;
}

// Equal contents at different addresses show that the buffers and the title were copied and are
// not shared. The index given as 1 is stored as 2, and the copy carries it over.
TEST_F(FileDialogTest, Copy_IsDeepAndIndependent) {
  FileDialog d;
  std::string dir = "D:\\Music";
  std::string initial = "a.mp3";
  d.Configure(0, &title_, &filter_, 1, &dir, &initial, &ext_, AllOn());
  g_fake.answer = "D:\\Music\0a.mp3\0b.mp3\0\0"s;
  ASSERT_EQ(d.Show(), 1);

  std::unique_ptr<FileDialog> c = d.Copy();
  const FileDialog::Record& o = d.record();
  const FileDialog::Record& r = c->record();
  EXPECT_EQ(c->kind(), 0);
  EXPECT_EQ(c->FileName(), d.FileName());
  EXPECT_EQ(c->FileNames(), d.FileNames());
  EXPECT_EQ(r.filter, o.filter);
  EXPECT_NE(r.filter.data(), o.filter.data());
  EXPECT_EQ(r.fileBuffer, o.fileBuffer);
  EXPECT_NE(r.fileBuffer.data(), o.fileBuffer.data());
  ASSERT_TRUE(r.title && r.initialDir && r.defaultExt);
  EXPECT_NE(r.title->data(), o.title->data());
  EXPECT_EQ(*r.title, title_);
  EXPECT_EQ(*r.initialDir, dir);
  EXPECT_EQ(*r.defaultExt, ext_);
  EXPECT_EQ(r.filterIndex, 2u);
  EXPECT_EQ(r.flags, 0x883A06u);

  // Changing the original leaves the copy as it was, and the copy shows alone.
  std::string z = "Z|*.z";
  d.Configure(1, nullptr, &z);
  EXPECT_EQ(*c->record().title, title_);
  EXPECT_EQ(c->FileName(), "D:\\Music\\a.mp3;D:\\Music\\b.mp3");
  g_fake.result = FALSE;
  EXPECT_EQ(c->Show(), 0);
  EXPECT_FALSE(g_fake.save);
  EXPECT_EQ(g_fake.flags, 0x883A06u);
  // The copy's show starts from its configured initial name and not from the two files chosen
  // before, and the cancel makes that name the result.
  EXPECT_EQ(g_fake.fileStart, "a.mp3");
  EXPECT_EQ(g_fake.initialDir, dir);
  EXPECT_EQ(c->FileName(), "a.mp3");
}

}  // namespace
