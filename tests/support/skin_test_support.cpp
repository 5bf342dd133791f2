/*
 * Supports skin tests by turning numbered resources into parsed schemes and by reading back
 * colours from real windows. A test builds a TestWindow, usually lets the attach function work on
 * it, then queries the controls. The queries send a colour or paint message with a memory device
 * context and read the result from that context, so nothing has to be captured from the screen.
 * The window class and the attach function are each obtained once and kept in function statics for
 * later calls.
 */
#include "tests/support/skin_test_support.h"

#include <gtest/gtest.h>

#include "runtime/files.h"
#include "runtime/resources.h"

namespace skintest {
namespace {

// The static initialiser registers the class on the first call and later calls return the stored
// atom, so several TestWindows in one process do not register the name twice.
ATOM FrameClass() {
  static ATOM atom = [] {
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    // A class background given as a system colour must be the index plus one, which keeps index 0
    // distinct from a null brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = "SkinTestFrame";
    return RegisterClassA(&wc);
  }();
  return atom;
}

HWND Child(HWND parent, const char* cls, const char* text, DWORD style, int x, int y, int w,
           int h, DWORD exStyle = 0) {
  return CreateWindowExA(exStyle, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent,
                         nullptr, GetModuleHandleA(nullptr), nullptr);
}

}  // namespace

std::string BuiltInBytes(int number) {
  // Skin numbers start at 1 while the catalogue starts at 0, so skin 1 reads entry 0 and skin 23
  // reads entry 22.
  return std::string(rt::ResourceBytes(SkinCatalogue.at(static_cast<std::size_t>(number - 1)).resourceId));
}

skin::SkinScheme BuiltInScheme(int number) {
  auto scheme = skin::ParseSkin(BuiltInBytes(number));
  // A failed parse marks the test as failed but lets it run on with a default scheme, because a
  // fatal assertion cannot be used in a function that returns a value.
  EXPECT_TRUE(scheme.has_value()) << "built-in skin " << number;
  return scheme.value_or(skin::SkinScheme{});
}

TestWindow::TestWindow() {
  FrameClass();
  frame = CreateWindowExA(0, "SkinTestFrame", "skin test", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40,
                          40, 320, 480, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  button = Child(frame, "Button", "列表", BS_PUSHBUTTON | WS_TABSTOP, 8, 8, 48, 24);
  checkBox = Child(frame, "Button", "开机启动", BS_AUTOCHECKBOX, 64, 8, 100, 20);
  edit = Child(frame, "Edit", "1", WS_BORDER | ES_AUTOHSCROLL, 170, 8, 60, 20);
  combo = Child(frame, "ComboBox", "", CBS_DROPDOWNLIST | WS_VSCROLL, 236, 8, 70, 120);
  list = Child(frame, WC_LISTVIEWA, "", LVS_REPORT | WS_BORDER, 8, 41, 280, 300);
  LVCOLUMNA column{};
  column.mask = LVCF_TEXT | LVCF_WIDTH;
  column.cx = 36;
  // The structure wants a writable pointer, but inserting a column just reads the text, so casting
  // away const on the literal is harmless.
  column.pszText = const_cast<char*>("序号");
  SendMessageA(list, LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
  column.cx = 230;
  column.pszText = const_cast<char*>("歌曲名");
  SendMessageA(list, LVM_INSERTCOLUMNA, 1, reinterpret_cast<LPARAM>(&column));
  transparentLabel = Child(frame, "Static", "音量", 0, 5, 350, 24, 16, WS_EX_TRANSPARENT);
  slider = Child(frame, TRACKBAR_CLASSA, "", 0, 30, 350, 240, 20);
  label = Child(frame, "Static", "100", 0, 270, 350, 30, 16);
  // The zero position and size are enough because a status bar places itself along the bottom of
  // its parent.
  status = Child(frame, STATUSCLASSNAMEA, "未播放...", 0, 0, 0, 0, 0);
}

// Destroying the frame destroys its child windows too, so the other handles need no cleanup.
TestWindow::~TestWindow() { DestroyWindow(frame); }

CtlColorAnswer AskColours(HWND parent, UINT message, HWND control) {
  CtlColorAnswer a;
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  ReleaseDC(nullptr, screen);
  // These unusual starting values show whether the parent set anything: a text colour still equal
  // to RGB(1, 2, 3) was left alone.
  SetTextColor(dc, RGB(1, 2, 3));
  SetBkColor(dc, RGB(4, 5, 6));
  SetBkMode(dc, OPAQUE);
  a.brush = reinterpret_cast<HBRUSH>(
      SendMessageA(parent, message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control)));
  LOGBRUSH lb{};
  // A null brush or one that is not solid has no single colour to report, so brushColour then
  // stays CLR_INVALID. The brush is not deleted, as it belongs to whoever answered.
  if (a.brush != nullptr && GetObjectA(a.brush, sizeof lb, &lb) == sizeof lb && lb.lbStyle == BS_SOLID) {
    a.brushColour = lb.lbColor;
  }
  a.textColour = GetTextColor(dc);
  a.backColour = GetBkColor(dc);
  a.backMode = GetBkMode(dc);
  DeleteDC(dc);
  return a;
}

COLORREF PrintedPixel(HWND window, int x, int y, UINT message) {
  RECT r{};
  GetClientRect(window, &r);
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  // The bitmap is made from the screen context because a new memory context holds a monochrome
  // one, and colours would be lost.
  HBITMAP bitmap = CreateCompatibleBitmap(screen, r.right, r.bottom);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(dc, bitmap);
  RECT all{0, 0, r.right, r.bottom};
  // Black gives pixels the window does not paint a known value instead of leftover memory.
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  SendMessageA(window, message, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
  COLORREF c = GetPixel(dc, x, y);
  // A bitmap still selected into a context cannot be deleted, so the old one goes back first.
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return c;
}

unsigned long long WriteTime(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return 0;
  // Joins the two halves into one comparable number: high 1 and low 5 give 0x100000005.
  return (static_cast<unsigned long long>(data.ftLastWriteTime.dwHighDateTime) << 32) |
         data.ftLastWriteTime.dwLowDateTime;
}

SkinAttachFn Attach() {
  static SkinAttachFn attach = [] {
    EnsureSkinLibrary();
    return LoadSkinLibrary({rt::SystemDirectory() + "SkinLib.dll"});
  }();
  return attach;
}

}  // namespace skintest
