// SkinLib.dll itself: what a skin changes in the windows, what a bad file
// leaves alone, and that replacing skins leaves nothing behind.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "resources/resource_ids.h"
#include "runtime/files.h"
#include "runtime/resources.h"
#include "settings/skins.h"
#include "tests/support/files.h"
#include "tests/support/skin_test_support.h"

namespace {

using skintest::AskColours;
using skintest::BuiltInBytes;
using skintest::BuiltInScheme;
using skintest::PrintedPixel;

// The tests run against this build's library: a copy of an older build in
// the system directory would never be replaced by EnsureSkinLibrary.
class FreshLibrary : public testing::Environment {
 public:
  void SetUp() override {
    std::string path = rt::SystemDirectory() + "SkinLib.dll";
    std::string_view built(rt::ResourceBytes(IDR_SKIN_LIBRARY));
    auto onDisk = test::ReadBytes(path);
    if (onDisk && *onDisk != built) DeleteFileA(path.c_str());
    EnsureSkinLibrary();
    ASSERT_EQ(test::ReadBytes(path).value_or(""), built)
        << "the system directory holds a SkinLib.dll that is not this build's";
  }
};
const auto* const kFreshLibrary = testing::AddGlobalTestEnvironment(new FreshLibrary);

class SkinLibraryTest : public testing::Test {
 protected:
  // Writes skin `number`'s bytes (or `bytes`) to a file and attaches it.
  int AttachBytes(const std::string& bytes) {
    std::string path = temp_.File("test.skn");
    EXPECT_TRUE(test::WriteBytes(path, bytes)) << path;
    return skintest::Attach()(path.c_str(), "");
  }
  int AttachSkin(int number) { return AttachBytes(BuiltInBytes(number)); }
  COLORREF ListColour(HWND list) const {
    return static_cast<COLORREF>(SendMessageA(list, LVM_GETBKCOLOR, 0, 0));
  }
  test::PrivateTempFolder temp_;
};

TEST_F(SkinLibraryTest, OpenWindow_TakesTheSkinAtOnce) {
  skintest::TestWindow w;
  ASSERT_NE(skintest::Attach(), nullptr);
  ASSERT_EQ(AttachSkin(5), 1);  // darkroyale
  const auto& c = BuiltInScheme(5).colours;

  EXPECT_EQ(ListColour(w.list), c[skin::kList]);
  EXPECT_EQ(static_cast<COLORREF>(SendMessageA(w.list, LVM_GETTEXTCOLOR, 0, 0)), c[skin::kListText]);
  EXPECT_EQ(static_cast<COLORREF>(SendMessageA(w.list, LVM_GETTEXTBKCOLOR, 0, 0)), c[skin::kList]);

  auto label = AskColours(w.frame, WM_CTLCOLORSTATIC, w.label);
  EXPECT_EQ(label.brushColour, c[skin::kWindow]);
  EXPECT_EQ(label.textColour, c[skin::kWindowText]);
  EXPECT_EQ(label.backColour, c[skin::kWindow]);

  auto edit = AskColours(w.frame, WM_CTLCOLOREDIT, w.edit);
  EXPECT_EQ(edit.brushColour, c[skin::kEdit]);
  EXPECT_EQ(edit.textColour, c[skin::kEditText]);

  auto comboList = AskColours(w.frame, WM_CTLCOLORLISTBOX, w.combo);
  EXPECT_EQ(comboList.brushColour, c[skin::kEdit]);

  auto check = AskColours(w.frame, WM_CTLCOLORSTATIC, w.checkBox);
  EXPECT_EQ(check.brushColour, c[skin::kWindow]);
  EXPECT_EQ(check.textColour, c[skin::kWindowText]);

  auto button = AskColours(w.frame, WM_CTLCOLORBTN, w.button);
  EXPECT_EQ(button.brushColour, c[skin::kWindow]);
}

TEST_F(SkinLibraryTest, TransparentLabel_StaysTransparentWithTheSkinText) {
  skintest::TestWindow w;
  ASSERT_EQ(AttachSkin(10), 1);  // hlong
  auto a = AskColours(w.frame, WM_CTLCOLORSTATIC, w.transparentLabel);
  EXPECT_EQ(a.brush, static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)));
  EXPECT_EQ(a.backMode, TRANSPARENT);
  EXPECT_EQ(a.textColour, BuiltInScheme(10).colours[skin::kWindowText]);
}

// A window that paints its own background and colours its own labels (a
// picture, a design colour) keeps them under any skin.
constexpr COLORREF kOwnColour = RGB(12, 200, 34);
HBRUSH OwnBrush() {
  static HBRUSH brush = CreateSolidBrush(kOwnColour);
  return brush;
}
LRESULT CALLBACK OwnColoursProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_ERASEBKGND) {
    RECT r{};
    GetClientRect(w, &r);
    FillRect(reinterpret_cast<HDC>(wp), &r, OwnBrush());
    return 1;
  }
  if (m == WM_CTLCOLORSTATIC) return reinterpret_cast<LRESULT>(OwnBrush());
  return DefWindowProcA(w, m, wp, lp);
}

TEST_F(SkinLibraryTest, WindowWithColoursOfItsOwn_KeepsThem) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = OwnColoursProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = "SkinTestOwnColours";
  RegisterClassA(&wc);
  ASSERT_EQ(AttachSkin(21), 1);  // vista
  HWND frame = CreateWindowExA(0, "SkinTestOwnColours", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                               200, 100, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  HWND label = CreateWindowExA(0, "Static", "own", WS_CHILD | WS_VISIBLE, 5, 5, 50, 16, frame,
                               nullptr, nullptr, nullptr);
  HWND clear = CreateWindowExA(WS_EX_TRANSPARENT, "Static", "clear", WS_CHILD | WS_VISIBLE, 5, 25,
                               50, 16, frame, nullptr, nullptr, nullptr);
  EXPECT_EQ(PrintedPixel(frame, 100, 50, WM_ERASEBKGND), kOwnColour);
  EXPECT_EQ(AskColours(frame, WM_CTLCOLORSTATIC, label).brush, OwnBrush());
  auto t = AskColours(frame, WM_CTLCOLORSTATIC, clear);
  EXPECT_EQ(t.brush, static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)));
  EXPECT_EQ(t.textColour, BuiltInScheme(21).colours[skin::kWindowText]);
  // The class brush is the class's own again after the erase.
  EXPECT_EQ(GetClassLongPtrA(frame, GCLP_HBRBACKGROUND), static_cast<ULONG_PTR>(COLOR_BTNFACE + 1));
  DestroyWindow(frame);
}

// Labels drawn over a picture of the window's own: the window answers with no
// brush and a text colour of its choosing, and the skin leaves both.
constexpr COLORREF kOwnText = RGB(40, 50, 60);
LRESULT CALLBACK OwnLabelTextProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_CTLCOLORSTATIC) {
    auto dc = reinterpret_cast<HDC>(wp);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, kOwnText);
    return reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
  }
  return DefWindowProcA(w, m, wp, lp);
}

TEST_F(SkinLibraryTest, TransparentLabelWhoseWindowChoseItsText_KeepsThatText) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = OwnLabelTextProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "SkinTestOwnLabelText";
  RegisterClassA(&wc);
  ASSERT_EQ(AttachSkin(3), 1);  // black: its light text would vanish on a white picture
  HWND frame = CreateWindowExA(0, "SkinTestOwnLabelText", "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100,
                               nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  HWND clear = CreateWindowExA(WS_EX_TRANSPARENT, "Static", "clear", WS_CHILD | WS_VISIBLE, 5, 25,
                               50, 16, frame, nullptr, nullptr, nullptr);
  auto t = AskColours(frame, WM_CTLCOLORSTATIC, clear);
  EXPECT_EQ(t.brush, static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)));
  EXPECT_EQ(t.textColour, kOwnText);
  DestroyWindow(frame);
}

TEST_F(SkinLibraryTest, WindowLoadedLater_IsSkinnedThroughTheHook) {
  ASSERT_EQ(AttachSkin(8), 1);  // enjoy
  skintest::TestWindow w;
  const auto& c = BuiltInScheme(8).colours;
  EXPECT_EQ(ListColour(w.list), c[skin::kList]);
  EXPECT_EQ(static_cast<COLORREF>(SendMessageA(w.list, LVM_GETTEXTCOLOR, 0, 0)), c[skin::kListText]);
  EXPECT_EQ(AskColours(w.frame, WM_CTLCOLORSTATIC, w.label).brushColour, c[skin::kWindow]);
  HWND header = reinterpret_cast<HWND>(SendMessageA(w.list, LVM_GETHEADER, 0, 0));
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(PrintedPixel(header, 2, 2), c[skin::kHeader]) << "header";
}

// A list view's messages go straight to its own procedure: a bulk change of
// a playlist sends it thousands, and a subclass on it would cost each one a
// look at the window's properties (a round trip to the Wine server).
TEST_F(SkinLibraryTest, ListView_KeepsItsOwnWindowProcedure) {
  auto ownProcedure = [](HWND list) {
    return GetWindowLongPtrA(list, GWLP_WNDPROC) == static_cast<LONG_PTR>(GetClassLongPtrA(list, GCLP_WNDPROC));
  };
  skintest::TestWindow before;
  ASSERT_TRUE(ownProcedure(before.list)) << "the test window's list view is subclassed already";
  ASSERT_EQ(AttachSkin(3), 1);
  skintest::TestWindow after;
  EXPECT_TRUE(ownProcedure(before.list)) << "open at the attach";
  EXPECT_TRUE(ownProcedure(after.list)) << "created after the attach";
  EXPECT_EQ(ListColour(after.list), BuiltInScheme(3).colours[skin::kList]);
  ASSERT_EQ(AttachSkin(9), 1);
  EXPECT_TRUE(ownProcedure(before.list)) << "after a second attach";
  EXPECT_TRUE(ownProcedure(after.list)) << "after a second attach";
  EXPECT_EQ(ListColour(after.list), BuiltInScheme(9).colours[skin::kList]);
}

TEST_F(SkinLibraryTest, DrawnControls_ShowTheSkinColours) {
  skintest::TestWindow w;
  ASSERT_EQ(AttachSkin(16), 1);  // ouframe
  const auto& c = BuiltInScheme(16).colours;
  RECT r{};
  GetClientRect(w.frame, &r);
  EXPECT_EQ(PrintedPixel(w.frame, r.right - 2, r.bottom / 2, WM_ERASEBKGND), c[skin::kWindow])
      << "background";

  RECT s{};
  GetClientRect(w.status, &s);
  EXPECT_EQ(PrintedPixel(w.status, 2, s.bottom / 2), c[skin::kStatus]) << "status bar";

  HWND header = reinterpret_cast<HWND>(SendMessageA(w.list, LVM_GETHEADER, 0, 0));
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(PrintedPixel(header, 2, 2), c[skin::kHeader]) << "header";

  RECT b{};
  GetClientRect(w.button, &b);
  SendMessageA(w.button, BM_SETSTATE, TRUE, 0);
  EXPECT_EQ(PrintedPixel(w.button, 2, b.bottom / 2), c[skin::kButtonPressed]) << "pushed button";
  SendMessageA(w.button, BM_SETSTATE, FALSE, 0);
  // Near the top the face is on its way from the gradient's top colour to its bottom one.
  COLORREF face = PrintedPixel(w.button, b.right / 2, 2);
  for (int shift : {0, 8, 16}) {
    int got = (face >> shift) & 0xFF;
    int top = (c[skin::kButtonTop] >> shift) & 0xFF, bottom = (c[skin::kButtonBottom] >> shift) & 0xFF;
    EXPECT_GE(got, std::min(top, bottom)) << "button face, channel " << shift;
    EXPECT_LE(got, std::max(top, bottom)) << "button face, channel " << shift;
  }
  EXPECT_NE(face, c[skin::kButtonBottom]) << "a flat face where the gradient should start";

  EXPECT_EQ(PrintedPixel(w.slider, 1, 1), c[skin::kWindow]) << "slider background";
}

TEST_F(SkinLibraryTest, LaterAttach_ReplacesTheSkin) {
  skintest::TestWindow w;
  ASSERT_EQ(AttachSkin(2), 1);
  ASSERT_EQ(ListColour(w.list), BuiltInScheme(2).colours[skin::kList]);
  ASSERT_EQ(AttachSkin(13), 1);
  EXPECT_EQ(ListColour(w.list), BuiltInScheme(13).colours[skin::kList]);
  EXPECT_EQ(AskColours(w.frame, WM_CTLCOLORSTATIC, w.label).brushColour,
            BuiltInScheme(13).colours[skin::kWindow]);
}

TEST_F(SkinLibraryTest, BadFiles_ChangeNothing) {
  skintest::TestWindow w;
  ASSERT_EQ(AttachSkin(19), 1);  // royale
  const auto& c = BuiltInScheme(19).colours;
  std::string good = BuiltInBytes(4);
  std::string wrongMagic = good;
  wrongMagic[0] = 'X';
  std::string newVersion = good;
  newVersion[4] = 9;
  const std::pair<const char*, std::string> bad[] = {
      {"empty", ""}, {"short", good.substr(0, 6)}, {"wrong magic", wrongMagic},
      {"unknown version", newVersion}, {"cut", good.substr(0, good.size() - 3)}};
  for (const auto& [what, bytes] : bad) {
    EXPECT_EQ(AttachBytes(bytes), 0) << what;
    EXPECT_EQ(ListColour(w.list), c[skin::kList]) << what;
    EXPECT_EQ(AskColours(w.frame, WM_CTLCOLORSTATIC, w.label).brushColour, c[skin::kWindow]) << what;
  }
  std::string missing = temp_.File("absent.skn");
  EXPECT_EQ(skintest::Attach()(missing.c_str(), ""), 0);
  EXPECT_EQ(skintest::Attach()(nullptr, nullptr), 0);
  EXPECT_EQ(ListColour(w.list), c[skin::kList]);
}

TEST_F(SkinLibraryTest, ReplacedSkin_DeletesItsBrushes) {
  skintest::TestWindow w;
  ASSERT_EQ(AttachSkin(6), 1);
  HBRUSH old = AskColours(w.frame, WM_CTLCOLORSTATIC, w.label).brush;
  ASSERT_EQ(GetObjectType(old), static_cast<DWORD>(OBJ_BRUSH));
  ASSERT_EQ(AttachSkin(7), 1);
  HBRUSH now = AskColours(w.frame, WM_CTLCOLORSTATIC, w.label).brush;
  EXPECT_NE(now, old);
  EXPECT_EQ(GetObjectType(old), 0u) << "the replaced skin's brush is still alive";
  EXPECT_EQ(GetObjectType(now), static_cast<DWORD>(OBJ_BRUSH));
}

TEST_F(SkinLibraryTest, ManyReplacements_DoNotGrowTheGdiObjects) {
  skintest::TestWindow w;
  ASSERT_EQ(AttachSkin(1), 1);
  DWORD before = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
  if (before == 0) GTEST_SKIP() << "GetGuiResources reports no GDI objects here";
  for (int i = 0; i < 200; ++i) ASSERT_EQ(AttachSkin(1 + i % 23), 1);
  ASSERT_EQ(AttachSkin(1), 1);
  UpdateWindow(w.frame);
  EXPECT_LE(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS), before + 2);
}

TEST_F(SkinLibraryTest, UnloadedLibrary_LeavesNoHookOrSubclassBehind) {
  // A second copy of the library under another name is a module of its own
  // that this test may unload; the program's copy stays loaded.
  std::string copy = temp_.File("SkinLibCopy.dll");
  ASSERT_TRUE(test::WriteBytes(copy, std::string(rt::ResourceBytes(IDR_SKIN_LIBRARY))));
  HMODULE module = LoadLibraryExA(copy.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  ASSERT_NE(module, nullptr);
  auto attach = reinterpret_cast<SkinAttachFn>(
      reinterpret_cast<void*>(GetProcAddress(module, "Skin_Attach_Ex")));
  ASSERT_NE(attach, nullptr);
  std::string path = temp_.File("copy.skn");
  ASSERT_TRUE(test::WriteBytes(path, BuiltInBytes(11)));
  {
    skintest::TestWindow w;
    ASSERT_EQ(attach(path.c_str(), ""), 1);
    EXPECT_EQ(ListColour(w.list), BuiltInScheme(11).colours[skin::kList]);
    ASSERT_TRUE(FreeLibrary(module));
    ASSERT_EQ(GetModuleHandleA("SkinLibCopy.dll"), nullptr) << "still loaded";
    // Each of these would run into the unloaded code if a subclass or the
    // hook had stayed.
    AskColours(w.frame, WM_CTLCOLORSTATIC, w.label);
    PrintedPixel(w.button, 2, 2);
    UpdateWindow(w.frame);
  }
  skintest::TestWindow later;
  EXPECT_TRUE(IsWindow(later.list));
  DeleteFileA(copy.c_str());
}

// A subclass put on with SetWindowLongA after the skin, the way the tray
// module does it, must survive later skins and keep seeing messages.
WNDPROC g_next = nullptr;
int g_seen = 0;
LRESULT CALLBACK CountingProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_APP + 7) ++g_seen;
  return CallWindowProcA(g_next, w, m, wp, lp);
}

TEST_F(SkinLibraryTest, SubclassOnTopWithSetWindowLong_SurvivesReplacement) {
  skintest::TestWindow w;
  ASSERT_EQ(AttachSkin(14), 1);
  g_next = reinterpret_cast<WNDPROC>(
      SetWindowLongA(w.frame, GWL_WNDPROC, reinterpret_cast<LONG>(CountingProc)));
  ASSERT_NE(g_next, nullptr);
  ASSERT_EQ(AttachSkin(22), 1);
  ASSERT_EQ(AttachSkin(23), 1);
  EXPECT_EQ(GetWindowLongA(w.frame, GWL_WNDPROC), reinterpret_cast<LONG>(CountingProc));
  g_seen = 0;
  SendMessageA(w.frame, WM_APP + 7, 0, 0);
  EXPECT_EQ(g_seen, 1);
  // The skin still answers beneath it.
  EXPECT_EQ(AskColours(w.frame, WM_CTLCOLORSTATIC, w.label).brushColour,
            BuiltInScheme(23).colours[skin::kWindow]);
  SetWindowLongA(w.frame, GWL_WNDPROC, reinterpret_cast<LONG>(g_next));
}

}  // namespace
