// The catalogue, EnsureSkinLibrary and ApplySkin: what they write, what they
// leave alone, and that the skin reaches the windows.
#include "settings/skins.h"

#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>

#include "resources/resource_ids.h"
#include "runtime/files.h"
#include "runtime/resources.h"
#include "runtime/win_api.h"
#include "tests/support/files.h"
#include "tests/support/skin_test_support.h"

namespace {

using skintest::BuiltInBytes;
using skintest::BuiltInScheme;

// Listed in catalogue order, so skin number n is kNames[n - 1]: 1 is aero, 3 black, 9 gem, 12
// insomnia, 17 pixos, 20 storm and 23 xmp. The tests below pass such numbers to ApplySkin and
// build file names from the same entries, so inserting or moving a name shifts all the numbers
// after it.
const char* const kNames[] = {"aero",     "asus",      "black",  "compact",    "darkroyale",
                              "dogmax",   "elegance",  "enjoy",  "gem",        "hlong",
                              "homestead", "insomnia", "itunes", "longhorn",   "office2007",
                              "ouframe",  "pixos",     "qq2008", "royale",     "storm",
                              "vista",    "wish",      "xmp"};

// Asks the list control itself for its background, so a match with a scheme's kList colour shows
// that the skin reached a live window and not just the disk.
COLORREF ListColour(HWND list) { return static_cast<COLORREF>(SendMessageA(list, LVM_GETBKCOLOR, 0, 0)); }

// Members are destroyed in reverse order, so window_ goes before temp_ and the private folder
// outlives the test window.
class ApplySkinTest : public testing::Test {
 protected:
  std::string SkinPath(const char* name) const { return temp_.File(std::string(name) + ".skn"); }
  // Files of the private folder other than the catalogue's skin files.
  std::set<std::string> FilesInTemp() const {
    std::set<std::string> names;
    WIN32_FIND_DATAA found{};
    HANDLE find = FindFirstFileA(temp_.File("*").c_str(), &found);
    // An invalid handle gives an empty set and returns early, because FindClose may be called only
    // on a handle that a search really opened.
    if (find == INVALID_HANDLE_VALUE) return names;
    do {
      std::string n = found.cFileName;
      if (n != "." && n != "..") names.insert(n);
    } while (FindNextFileA(find, &found));
    FindClose(find);
    return names;
  }
  test::PrivateTempFolder temp_;
  skintest::TestWindow window_;
};

TEST(SkinCatalogue, HoldsTheTwentyThreeSkinsInOrder) {
  ASSERT_EQ(SkinCatalogue.size(), std::size(kNames));
  for (std::size_t i = 0; i < SkinCatalogue.size(); ++i) {
    EXPECT_STREQ(SkinCatalogue[i].name, kNames[i]);
    EXPECT_EQ(SkinCatalogue[i].resourceId, IDR_SKIN_FIRST + static_cast<int>(i));
  }
}

TEST(SkinCatalogue, EveryBuiltInSkinIsItsOwnReadableScheme) {
  // Button text is paired with the top, bottom and pressed colours, since the same text is drawn
  // on each of them and a scheme could be readable on one and not on another.
  const std::pair<int, int> textOnBack[] = {
      {skin::kWindowText, skin::kWindow}, {skin::kButtonText, skin::kButtonTop},
      {skin::kButtonText, skin::kButtonBottom}, {skin::kButtonText, skin::kButtonPressed},
      {skin::kEditText, skin::kEdit}, {skin::kListText, skin::kList},
      {skin::kHeaderText, skin::kHeader}, {skin::kStatusText, skin::kStatus}};
  // Equal pairs collapse in a set. If two skins had the same window and button top colours, 23
  // insertions would leave 22 entries and the size check after the loop would fail.
  std::set<std::pair<skin::Colour, skin::Colour>> looks;
  for (int n = 1; n <= 23; ++n) {
    std::string bytes = BuiltInBytes(n);
    ASSERT_EQ(bytes.substr(0, 4), ".SKN") << kNames[n - 1];
    auto scheme = skin::ParseSkin(bytes);
    ASSERT_TRUE(scheme.has_value()) << kNames[n - 1];
    // The name inside the file ties each resource to its catalogue entry.
    EXPECT_EQ(scheme->name, kNames[n - 1]);
    for (auto [text, back] : textOnBack) {
      EXPECT_GE(skin::ContrastRatio(scheme->colours[text], scheme->colours[back]), 4.5)
          << kNames[n - 1] << ": colour " << text << " on " << back;
    }
    looks.insert({scheme->colours[skin::kWindow], scheme->colours[skin::kButtonTop]});
  }
  EXPECT_EQ(looks.size(), 23u) << "two skins share window and button colours";
}

TEST(SkinCatalogue, CarriesTheSkinLibrary) {
  // "MZ" is the signature that opens every Windows executable image. Together with the size check
  // it tells a real library from an empty or placeholder resource.
  std::string_view dll = rt::ResourceBytes(IDR_SKIN_LIBRARY);
  ASSERT_GT(dll.size(), 1024u);
  EXPECT_EQ(dll.substr(0, 2), "MZ");
}

TEST(EnsureSkinLibrary, LeavesTheSystemCopyInPlaceAndReturnsZero) {
  std::string path = rt::SystemDirectory() + "SkinLib.dll";
  // The first call may have to write the library. Only after it is the file known to exist, so the
  // time and bytes taken next are the baseline that the second call must leave as they are.
  EXPECT_EQ(EnsureSkinLibrary(), 0);
  ASSERT_TRUE(rt::FileExists(path));
  unsigned long long before = skintest::WriteTime(path);
  const std::optional<std::string> bytes = test::ReadBytes(path);
  ASSERT_TRUE(bytes);
  EXPECT_EQ(EnsureSkinLibrary(), 0);
  EXPECT_EQ(skintest::WriteTime(path), before);
  EXPECT_EQ(test::ReadBytes(path), bytes);
  // No half-written copy is left beside it.
  EXPECT_FALSE(rt::FileExists(path + ".~" + std::to_string(GetCurrentProcessId()) + ".tmp"));
}

// An account that may not write the system directory, through the seam: the
// system directory it is told of cannot take a file (under Wine no folder
// refuses writes, so it is one that does not exist), and its local
// application data is a private folder.
std::string g_systemDirectory;
std::string g_localAppData;  // empty: the shell knows no such folder
// Both are reset in SetUp. The count tells whether the fallback folder was looked up at all, and
// the csidl tells which folder was requested.
int g_localAppDataAsked = 0;
int g_localAppDataCsidl = 0;

// Keeps the contract of the real function: a buffer that is too small gets nothing and the needed
// size with the terminator is returned, otherwise the length without it. A path of 10 characters
// gives 11 for a size of 10, and is copied with a result of 10 for a size of 11.
UINT WINAPI FakeSystemDirectory(LPSTR buffer, UINT size) {
  if (g_systemDirectory.size() >= size) return static_cast<UINT>(g_systemDirectory.size() + 1);
  lstrcpyA(buffer, g_systemDirectory.c_str());
  return static_cast<UINT>(g_systemDirectory.size());
}

// Counts the call before it can fail, so a lookup that ends in E_FAIL is still seen by the tests.
// No size is passed in; by the function's contract the caller's buffer holds MAX_PATH characters.
HRESULT WINAPI FakeLocalAppData(HWND, int csidl, HANDLE, DWORD, LPSTR buffer) {
  ++g_localAppDataAsked;
  g_localAppDataCsidl = csidl;
  if (g_localAppData.empty()) return E_FAIL;
  lstrcpyA(buffer, g_localAppData.c_str());
  return S_OK;
}

class UserLibraryTest : public testing::Test {
 protected:
  // The "Local" folder is created but "system-not-writable" is deliberately not, since its absence
  // is what makes a write there fail.
  void SetUp() override {
    g_systemDirectory = temp_.File("system-not-writable");
    g_localAppData = temp_.File("Local");
    ASSERT_TRUE(CreateDirectoryA(g_localAppData.c_str(), nullptr));
    g_localAppDataAsked = 0;
    g_localAppDataCsidl = 0;
  }
  // The function table is shared by the whole program, so fakes left in it would reach the tests
  // that run afterwards.
  void TearDown() override { win::ResetApi(); }
  // Called by the tests and not by SetUp, because the test with a system copy present needs the
  // real system directory and replaces only the folder lookup.
  void RefuseTheSystemDirectory() {
    win::api().GetSystemDirectoryA = FakeSystemDirectory;
    win::api().SHGetFolderPathA = FakeLocalAppData;
  }
  std::string UserCopy() const { return g_localAppData + "\\Sonavel\\SkinLib.dll"; }
  // Finds the module that contains the function's address. The unchanged reference count matters:
  // the lookup adds no reference, so the single FreeLibrary at the end of the user copy test
  // balances the load.
  static HMODULE ModuleOf(SkinAttachFn attach) {
    HMODULE module = nullptr;
    GetModuleHandleExA(
        GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
        reinterpret_cast<LPCSTR>(attach), &module);
    return module;
  }
  static std::string ModuleFile(SkinAttachFn attach) {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(ModuleOf(attach), path, sizeof path);
    return path;
  }
  test::PrivateTempFolder temp_;
};

// Walks the whole fallback: the write to the system directory fails, the copy lands under local
// application data, a second call leaves it alone, and the loader then picks that very file.
TEST_F(UserLibraryTest, SystemDirectoryRefusesTheWrite_TheUserCopyIsWrittenAndLoadedByFullPath) {
  RefuseTheSystemDirectory();

  EXPECT_EQ(EnsureSkinLibrary(), 0);

  EXPECT_FALSE(rt::FileExists(g_systemDirectory + "\\SkinLib.dll"));
  EXPECT_EQ(test::ReadBytes(UserCopy()), std::string(rt::ResourceBytes(IDR_SKIN_LIBRARY)));
  EXPECT_EQ(g_localAppDataCsidl, CSIDL_LOCAL_APPDATA | CSIDL_FLAG_CREATE);
  WIN32_FIND_DATAA found{};
  HANDLE find = FindFirstFileA((g_localAppData + "\\Sonavel\\*.tmp").c_str(), &found);
  EXPECT_EQ(find, INVALID_HANDLE_VALUE) << "a temporary file was left: " << found.cFileName;
  if (find != INVALID_HANDLE_VALUE) FindClose(find);

  // The next start finds the copy and keeps it as it is.
  const unsigned long long written = skintest::WriteTime(UserCopy());
  // Without the pause a rewrite could carry the same time stamp as the first write and go
  // unnoticed.
  Sleep(20);
  EnsureSkinLibrary();
  EXPECT_EQ(skintest::WriteTime(UserCopy()), written);

  SkinAttachFn attach = LoadSkinLibraryFromItsPlaces();
  ASSERT_NE(attach, nullptr);
  // lstrcmpiA returns 0 for equal text and ignores case, as Windows paths do.
  EXPECT_EQ(lstrcmpiA(ModuleFile(attach).c_str(), UserCopy().c_str()), 0) << ModuleFile(attach);
  FreeLibrary(ModuleOf(attach));  // so that the private folder can go
}

TEST_F(UserLibraryTest, SystemDirectoryRefusesAndTheShellKnowsNoFolder_NothingIsWritten) {
  RefuseTheSystemDirectory();
  g_localAppData.clear();
  EXPECT_EQ(EnsureSkinLibrary(), 0);
  // One request proves that the fallback was tried and refused. The result is still 0, so a
  // library that could not be placed anywhere is not reported through the return value.
  EXPECT_EQ(g_localAppDataAsked, 1);
  EXPECT_FALSE(rt::FileExists(g_systemDirectory + "\\SkinLib.dll"));
}

// The folder lookup is faked only to count its calls. With the copy in the system directory,
// neither writing nor loading may reach it, so the count stays 0 and no user copy appears.
TEST_F(UserLibraryTest, SystemCopyPresent_TheUserFolderIsNeverAsked) {
  win::api().SHGetFolderPathA = FakeLocalAppData;
  EXPECT_EQ(EnsureSkinLibrary(), 0);
  SkinAttachFn attach = LoadSkinLibraryFromItsPlaces();
  ASSERT_NE(attach, nullptr);
  const std::string systemCopy = rt::SystemDirectory() + "SkinLib.dll";
  EXPECT_EQ(lstrcmpiA(ModuleFile(attach).c_str(), systemCopy.c_str()), 0) << ModuleFile(attach);
  EXPECT_EQ(g_localAppDataAsked, 0);
  EXPECT_FALSE(rt::FileExists(UserCopy()));
}

TEST_F(ApplySkinTest, EachNumber_WritesItsFileAndColoursTheWindows) {
  // The skins are applied one after another to the same window, and their files pile up in one
  // folder. The final count of 23 therefore shows one file for each skin and no leftovers.
  for (int n = 1; n <= 23; ++n) {
    ApplySkin(n);
    std::string path = SkinPath(kNames[n - 1]);
    EXPECT_EQ(test::ReadBytes(path), BuiltInBytes(n)) << kNames[n - 1];
    EXPECT_EQ(ListColour(window_.list), BuiltInScheme(n).colours[skin::kList]) << kNames[n - 1];
  }
  EXPECT_EQ(FilesInTemp().size(), 23u) << "only the 23 skin files, no temporary ones";
}

TEST_F(ApplySkinTest, NumbersOutsideTheCatalogue_ApplyAero) {
  // 0 and 24 lie just outside the range 1 to 23. INT_MIN and INT_MAX catch a range check that
  // first does arithmetic on the number, where subtracting or adding 1 would overflow.
  for (int number : {0, 24, -1, 1000, INT_MIN, INT_MAX}) {
    ApplySkin(3);  // black, so that the change shows
    ASSERT_EQ(ListColour(window_.list), BuiltInScheme(3).colours[skin::kList]);
    ApplySkin(number);
    EXPECT_EQ(ListColour(window_.list), BuiltInScheme(1).colours[skin::kList]) << number;
    // The whole set is compared, so a file written under any other name for a bad number would
    // fail here. Black's file comes from the reset at the top of the loop.
    EXPECT_EQ(FilesInTemp(), (std::set<std::string>{"aero.skn", "black.skn"})) << number;
  }
  EXPECT_EQ(test::ReadBytes(SkinPath("aero")), BuiltInBytes(1));
}

TEST_F(ApplySkinTest, SecondApplyOfTheSameNumber_WritesNothing) {
  ApplySkin(12);
  std::string path = SkinPath("insomnia");
  unsigned long long written = skintest::WriteTime(path);
  // Two zero times would compare equal, so the check further down means something only if a real
  // time was read first.
  ASSERT_NE(written, 0u);
  Sleep(20);  // so that a rewrite would show in the time
  ApplySkin(12);
  EXPECT_EQ(skintest::WriteTime(path), written);
  EXPECT_EQ(test::ReadBytes(path), BuiltInBytes(12));
  EXPECT_EQ(ListColour(window_.list), BuiltInScheme(12).colours[skin::kList]);
}

TEST_F(ApplySkinTest, ForeignSkinUnderTheName_IsHandedOverUnchanged) {
  // Another valid skin under gem's name is used as it is: black's colours show.
  std::string path = SkinPath("gem");
  ASSERT_TRUE(test::WriteBytes(path, BuiltInBytes(3)));
  ApplySkin(9);
  // The file still holds black's bytes, so an existing file is not overwritten with gem's built-in
  // skin, even when the contents differ.
  EXPECT_EQ(test::ReadBytes(path), BuiltInBytes(3));
  EXPECT_EQ(ListColour(window_.list), BuiltInScheme(3).colours[skin::kList]);
}

TEST_F(ApplySkinTest, ForeignJunkUnderTheName_KeepsTheSkinAndTheFile) {
  ApplySkin(20);  // storm
  std::string path = SkinPath("pixos");
  const std::string junk = "not a skin at all\r\n\x00\xff";
  ASSERT_TRUE(test::WriteBytes(path, junk));
  // Number 17 is pixos, whose name is now taken by the junk. The file must stay, and the list must
  // keep storm's colour from the earlier call.
  ApplySkin(17);
  EXPECT_EQ(test::ReadBytes(path), junk);
  EXPECT_EQ(ListColour(window_.list), BuiltInScheme(20).colours[skin::kList]);
  EXPECT_TRUE(IsWindow(window_.frame));
}

TEST_F(ApplySkinTest, LibraryIsLoadedByFullPathFromTheSystemDirectory) {
  ApplySkin(1);
  // Looks the module up by its base name among those already loaded, without loading it. The path
  // read from it then tells which file ApplySkin really used.
  HMODULE module = GetModuleHandleA("SkinLib.dll");
  ASSERT_NE(module, nullptr);
  char path[MAX_PATH] = {};
  GetModuleFileNameA(module, path, sizeof path);
  EXPECT_EQ(lstrcmpiA(path, (rt::SystemDirectory() + "SkinLib.dll").c_str()), 0) << path;
}

TEST(LoadSkinLibrary, SkipsWhatIsNotASkinLibrary) {
  test::PrivateTempFolder temp;
  std::string notADll = temp.File("SkinLib.dll");
  ASSERT_TRUE(test::WriteBytes(notADll, "MZ but nothing more"));
  std::string kernel = rt::SystemDirectory() + "kernel32.dll";  // loads, lacks the export
  std::string missing = temp.File("absent\\SkinLib.dll");
  // The list covers a path that does not exist, a file that is no library, a library without the
  // export, and a bare name with no folder. Each must be passed over, the last one too, although a
  // search by name could find a copy.
  EXPECT_EQ(LoadSkinLibrary({missing, notADll, kernel, "SkinLib.dll"}), nullptr);

  std::string real = rt::SystemDirectory() + "SkinLib.dll";
  // Makes sure that the real library exists before it is put last in the list, where it is reached
  // only if the three failures before it do not end the search.
  EnsureSkinLibrary();
  SkinAttachFn attach = LoadSkinLibrary({missing, notADll, kernel, real});
  EXPECT_NE(attach, nullptr);
  EXPECT_EQ(attach, skintest::Attach());
}

}  // namespace
