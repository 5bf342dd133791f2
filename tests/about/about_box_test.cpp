// The about box under Wine: its texts and defaults, the growing bar, the
// close picture, the title strip's drag and the modal load's return.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "about/about_box.h"
#include "about/about_date.h"
#include "resources/version.h"
#include "runtime/win_api.h"
#include "runtime/window.h"
#include "state/globals.h"

namespace {

using namespace about;

rt::Control Control(const char* name) { return rt::Control(AboutWindow, name); }

// ShowAboutBox blocks in the window's own loop. A message posted to a helper
// window before the call is the first thing that loop dispatches (posted
// messages come before any WM_TIMER), so `body` sees the window exactly as
// the created handler left it, with no real tick yet. Whatever `body` leaves
// behind, the window is destroyed afterwards so the loop always ends.
class InsideModalLoop {
 public:
  explicit InsideModalLoop(std::function<void()> body) {
    Body() = std::move(body);
    RanFlag() = false;
    helper_ = CreateWindowExA(0, ClassName(), "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
    PostMessageA(helper_, WM_APP, 0, 0);
  }
  ~InsideModalLoop() {
    DestroyWindow(helper_);
    Body() = nullptr;
  }
  bool Ran() const { return RanFlag(); }
  InsideModalLoop(const InsideModalLoop&) = delete;
  InsideModalLoop& operator=(const InsideModalLoop&) = delete;

 private:
  static std::function<void()>& Body() {
    static std::function<void()> body;
    return body;
  }
  static bool& RanFlag() {
    static bool ran = false;
    return ran;
  }
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_APP) {
      RanFlag() = rt::Window(AboutWindow).IsLoaded();
      if (Body()) Body()();
      if (rt::Window(AboutWindow).IsLoaded()) rt::Window(AboutWindow).Destroy();
      return 0;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
  }
  static const char* ClassName() {
    static bool registered = false;
    if (!registered) {
      WNDCLASSA wc{};
      wc.lpfnWndProc = Proc;
      wc.hInstance = GetModuleHandleA(nullptr);
      wc.lpszClassName = "AboutTestHelper";
      RegisterClassA(&wc);
      registered = true;
    }
    return "AboutTestHelper";
  }
  HWND helper_ = nullptr;
};

struct Shown {
  std::string title, name, version, date;
};

Shown ShownTexts() {
  return {Control(kTitleStrip).Text(), Control(kNameLine).Text(), Control(kVersionText).Text(),
          Control(kDateText).Text()};
}

void Tick(int times) {
  for (int i = 0; i < times; ++i) rt::test::Raise(AboutWindow, kBarTimer, rt::Event::Tick);
}

// Lets the platform deliver what is queued for about `ms` milliseconds, or
// until `done` says so.
void Pump(int ms, const std::function<bool()>& done = {}) {
  DWORD start = GetTickCount();
  while (GetTickCount() - start < static_cast<DWORD>(ms)) {
    rt::DoEvents();
    if (done && done()) return;
    Sleep(5);
  }
}

// Real mouse input at a point of the screen.
void MouseAt(POINT p, DWORD buttonFlag) {
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dx = MulDiv(p.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
  in.mi.dy = MulDiv(p.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
  in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | buttonFlag;
  SendInput(1, &in, sizeof in);
}

POINT CentreOnScreen(HWND control) {
  RECT rc;
  GetWindowRect(control, &rc);
  return {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
}

void ClickAt(POINT p) {
  MouseAt(p, 0);
  MouseAt(p, MOUSEEVENTF_LEFTDOWN);
  MouseAt(p, MOUSEEVENTF_LEFTUP);
}

// Counts the pixels of a control as it is on the screen that `is` picks out.
int CountPixels(HWND control, bool (*is)(COLORREF)) {
  UpdateWindow(control);
  RECT rc;
  GetClientRect(control, &rc);
  HDC dc = GetDC(control);
  int count = 0;
  for (int y = 0; y < rc.bottom; ++y) {
    for (int x = 0; x < rc.right; ++x) {
      if (is(GetPixel(dc, x, y))) ++count;
    }
  }
  ReleaseDC(control, dc);
  return count;
}

bool IsRed(COLORREF c) { return GetRValue(c) > 170 && GetGValue(c) < 100 && GetBValue(c) < 100; }
bool IsDark(COLORREF c) { return GetRValue(c) < 90 && GetGValue(c) < 90 && GetBValue(c) < 90; }

class AboutBoxTest : public ::testing::Test {
 protected:
  void TearDown() override {
    if (rt::Window(AboutWindow).IsLoaded()) rt::Window(AboutWindow).Destroy();
    rt::DoEvents();
    win::ResetApi();
  }
  // The window as ShowAboutBox would load it, but returning at once, so the
  // test drives the ticks and the mouse itself.
  static void LoadForTest() { rt::LoadWindow(AboutWindow, AboutWindowEvents()); }
};

TEST_F(AboutBoxTest, ShowAboutBox_EverythingOmitted_ShowsTheDefaults) {
  Shown shown;
  bool visible = false;
  InsideModalLoop inside([&] {
    shown = ShownTexts();
    visible = rt::Window(AboutWindow).Visible();
  });
  ShowAboutBox();
  ASSERT_TRUE(inside.Ran());
  EXPECT_TRUE(visible);
  EXPECT_EQ(shown.title, "Vantrel关于窗口 - 关于窗口模块 关于...");
  EXPECT_EQ(shown.name, "Vantrel关于窗口 - 关于窗口模块");
  EXPECT_EQ(shown.version, "1.0.0.0");
  EXPECT_EQ(shown.date, "2010-9-3");
  EXPECT_EQ(AboutDate, 40424);
}

TEST_F(AboutBoxTest, ShowAboutBox_FixedLines_KeepTheirDesignTexts) {
  std::string brand, versionCaption, dateCaption;
  InsideModalLoop inside([&] {
    brand = Control(kBrandLine).Text();
    versionCaption = Control(kVersionCaption).Text();
    dateCaption = Control(kDateCaption).Text();
  });
  ShowAboutBox("t", "n", "v", 0.0);
  ASSERT_TRUE(inside.Ran());
  EXPECT_EQ(brand, "Vantrel系列软件 之");
  EXPECT_EQ(versionCaption, "版本：");
  EXPECT_EQ(dateCaption, "发布时间：");
}

struct PartialCall {
  const char* what;
  std::optional<std::string> title, name, version;
  std::optional<double> date;
  Shown expected;
};

TEST_F(AboutBoxTest, ShowAboutBox_SomeArgumentsGiven_OnlyTheOmittedTakeDefaults) {
  const std::string defTitle = "Vantrel关于窗口 - 关于窗口模块 关于...";
  const std::string defName = "Vantrel关于窗口 - 关于窗口模块";
  const PartialCall kCalls[] = {
      {"version alone", {}, {}, "3.2.1.0", {}, {defTitle, defName, "3.2.1.0", "2010-9-3"}},
      {"title alone", "标题", {}, {}, {}, {"标题", defName, "1.0.0.0", "2010-9-3"}},
      {"name alone", {}, "某程序", {}, {}, {defTitle, "某程序", "1.0.0.0", "2010-9-3"}},
      {"date alone", {}, {}, {}, 40530.5, {defTitle, defName, "1.0.0.0", "2010-12-18"}},
      // Given empty is given: only an omitted text is replaced.
      {"empty texts", "", "", "", {}, {"", "", "", "2010-9-3"}},
  };
  for (const PartialCall& call : kCalls) {
    Shown shown;
    InsideModalLoop inside([&] { shown = ShownTexts(); });
    ShowAboutBox(call.title, call.name, call.version, call.date);
    ASSERT_TRUE(inside.Ran()) << call.what;
    EXPECT_EQ(shown.title, call.expected.title) << call.what;
    EXPECT_EQ(shown.name, call.expected.name) << call.what;
    EXPECT_EQ(shown.version, call.expected.version) << call.what;
    EXPECT_EQ(shown.date, call.expected.date) << call.what;
  }
}

TEST_F(AboutBoxTest, OnAboutMenu_ShowsTheProductsTitleNameVersionAndDate) {
  Shown shown;
  InsideModalLoop inside([&] { shown = ShownTexts(); });
  OnAboutMenu();
  ASSERT_TRUE(inside.Ran());
  EXPECT_EQ(shown.title, "Sonavel 关于...");
  EXPECT_EQ(shown.name, "Sonavel");
  EXPECT_EQ(shown.version, kProgramVersion);
  EXPECT_EQ(shown.date, "2010-12-18");
  // The globals keep the call's values after the window has gone.
  EXPECT_FALSE(rt::Window(AboutWindow).IsLoaded());
  EXPECT_EQ(AboutTitle, "Sonavel 关于...");
  EXPECT_EQ(AboutName, "Sonavel");
  EXPECT_EQ(AboutVersion, kProgramVersion);
  EXPECT_EQ(AboutDate, 40530);
}

// This executable carries the program's resource script, as Sonavel.exe does.
TEST(ProgramVersionTest, VersionResourceAndManifest_CarryTheVersionTheAboutBoxShows) {
  char path[MAX_PATH] = {};
  ASSERT_NE(GetModuleFileNameA(nullptr, path, MAX_PATH), 0u);
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeA(path, &ignored);
  ASSERT_NE(size, 0u);
  std::vector<char> info(size);
  ASSERT_TRUE(GetFileVersionInfoA(path, 0, size, info.data()));

  void* value = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueA(info.data(), "\\", &value, &length));
  const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
  const auto words = [](DWORD high, DWORD low) {
    return std::to_string(HIWORD(high)) + "." + std::to_string(LOWORD(high)) + "." +
           std::to_string(HIWORD(low)) + "." + std::to_string(LOWORD(low));
  };
  EXPECT_EQ(words(fixed->dwFileVersionMS, fixed->dwFileVersionLS), kProgramVersion);
  EXPECT_EQ(words(fixed->dwProductVersionMS, fixed->dwProductVersionLS), kProgramVersion);
  for (const char* key : {"FileVersion", "ProductVersion"}) {
    const std::string query = std::string("\\StringFileInfo\\080403a8\\") + key;
    ASSERT_TRUE(VerQueryValueA(info.data(), query.c_str(), &value, &length)) << key;
    EXPECT_STREQ(static_cast<const char*>(value), kProgramVersion) << key;
  }

  HRSRC manifest = FindResourceA(nullptr, CREATEPROCESS_MANIFEST_RESOURCE_ID, RT_MANIFEST);
  ASSERT_NE(manifest, nullptr);
  const std::string bytes(static_cast<const char*>(LockResource(LoadResource(nullptr, manifest))),
                          SizeofResource(nullptr, manifest));
  EXPECT_NE(bytes.find(std::string("name=\"Sonavel\" version=\"") + kProgramVersion + "\""),
            std::string::npos)
      << bytes;
}

TEST_F(AboutBoxTest, ShowAboutBox_WithAnOwner_DisablesItUntilClosed) {
  static const rt::WindowDesign kOwnerDesign{.name = "AboutTestOwner", .title = "owner", .width = 200, .height = 100};
  static const rt::EventTable kNoEvents;
  rt::LoadWindow(kOwnerDesign, kNoEvents);
  HWND owner = rt::Window(kOwnerDesign).Handle();
  ASSERT_NE(owner, nullptr);
  HWND seenOwner = nullptr;
  bool ownerEnabledMeanwhile = true;
  InsideModalLoop inside([&] {
    seenOwner = GetWindow(rt::Window(AboutWindow).Handle(), GW_OWNER);
    ownerEnabledMeanwhile = IsWindowEnabled(owner) != FALSE;
  });
  ShowAboutBox({}, {}, {}, {}, owner);
  ASSERT_TRUE(inside.Ran());
  EXPECT_EQ(seenOwner, owner);
  EXPECT_FALSE(ownerEnabledMeanwhile);
  EXPECT_TRUE(IsWindowEnabled(owner));
  rt::Window(kOwnerDesign).Destroy();
}

TEST_F(AboutBoxTest, Bar_GrowsOnePixelATick_AndTheTickAfterFullEnablesClose) {
  LoadForTest();
  rt::Control bar = Control(kBar);
  rt::Control close = Control(kClosePicture);
  rt::Timer timer(AboutWindow, kBarTimer);
  EXPECT_EQ(bar.Width(), 0);
  EXPECT_EQ(bar.Height(), 4);
  EXPECT_FALSE(close.Enabled());
  EXPECT_EQ(timer.Period(), 15);

  Tick(1);
  EXPECT_EQ(bar.Width(), 1);
  Tick(366);
  EXPECT_EQ(bar.Width(), 367);
  Tick(1);  // the 368th: full, still growing state
  EXPECT_EQ(bar.Width(), 368);
  EXPECT_FALSE(close.Enabled());
  EXPECT_EQ(timer.Period(), 15);

  Tick(1);  // the 369th: ready
  EXPECT_EQ(bar.Width(), 368);
  EXPECT_TRUE(close.Enabled());
  EXPECT_EQ(timer.Period(), 0);

  Tick(3);  // a tick already queued changes nothing
  EXPECT_EQ(bar.Width(), 368);
  EXPECT_TRUE(close.Enabled());
  EXPECT_EQ(timer.Period(), 0);
}

TEST_F(AboutBoxTest, ClosePicture_ShowsDarkLetteringUntilReady_ThenRed) {
  LoadForTest();
  HWND picture = Control(kClosePicture).Handle();
  ASSERT_NE(picture, nullptr);
  rt::DoEvents();
  EXPECT_GT(CountPixels(picture, IsDark), 20);
  EXPECT_EQ(CountPixels(picture, IsRed), 0);
  Tick(kBarFullWidth + 1);
  ASSERT_TRUE(Control(kClosePicture).Enabled());
  EXPECT_GT(CountPixels(picture, IsRed), 20);
  EXPECT_EQ(CountPixels(picture, IsDark), 0);
}

TEST_F(AboutBoxTest, ClosePicture_ClickWhileGrowing_DoesNothing_ClickWhenReady_Closes) {
  LoadForTest();
  HWND picture = Control(kClosePicture).Handle();
  ASSERT_NE(picture, nullptr);
  Pump(50);
  ClickAt(CentreOnScreen(picture));
  Pump(300);
  EXPECT_TRUE(rt::Window(AboutWindow).IsLoaded());
  EXPECT_FALSE(Control(kClosePicture).Enabled());

  Tick(kBarFullWidth + 1);
  ASSERT_TRUE(Control(kClosePicture).Enabled());
  ClickAt(CentreOnScreen(picture));
  Pump(2000, [] { return !rt::Window(AboutWindow).IsLoaded(); });
  EXPECT_FALSE(rt::Window(AboutWindow).IsLoaded());
}

TEST_F(AboutBoxTest, ShowAboutBox_ReturnsOnceTheReadyCloseIsReleased_AndTheNextStartsAfresh) {
  bool closedInside = false;
  InsideModalLoop first([&] {
    Tick(kBarFullWidth + 1);
    rt::test::Raise(AboutWindow, kClosePicture, rt::Event::MouseUp);
    closedInside = !rt::Window(AboutWindow).IsLoaded();
  });
  ShowAboutBox();
  ASSERT_TRUE(first.Ran());
  EXPECT_TRUE(closedInside);

  int width = -1;
  bool enabled = true;
  InsideModalLoop second([&] {
    width = Control(kBar).Width();
    enabled = Control(kClosePicture).Enabled();
  });
  ShowAboutBox();
  ASSERT_TRUE(second.Ran());
  EXPECT_EQ(width, 0);
  EXPECT_FALSE(enabled);
}

// Records the window messages the handlers send, passing the rest on.
struct SentMessage {
  HWND hwnd;
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
};
std::vector<SentMessage> g_sent;
LRESULT WINAPI RecordSend(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_NCLBUTTONDOWN) {
    g_sent.push_back({hwnd, msg, wParam, lParam});
    return 0;  // no move loop: nothing holds the button
  }
  return ::SendMessageA(hwnd, msg, wParam, lParam);
}

TEST_F(AboutBoxTest, TitlePressed_SendsTheCaptionPressToTheWindow) {
  LoadForTest();
  g_sent.clear();
  win::api().SendMessageA = RecordSend;
  EXPECT_NE(rt::test::Raise(AboutWindow, kTitleStrip, rt::Event::MouseDown), -1);
  ASSERT_EQ(g_sent.size(), 1u);
  EXPECT_EQ(g_sent[0].hwnd, rt::Window(AboutWindow).Handle());
  EXPECT_EQ(g_sent[0].msg, 161u);
  EXPECT_EQ(g_sent[0].wParam, 2u);
  EXPECT_EQ(g_sent[0].lParam, 0);
  // Nothing else is bound to a press.
  EXPECT_EQ(rt::test::Raise(AboutWindow, kBrandLine, rt::Event::MouseDown), -1);
  EXPECT_EQ(rt::test::Raise(AboutWindow, kClosePicture, rt::Event::MouseDown), -1);
}

void Drag(POINT from, POINT to) {
  MouseAt(from, 0);
  MouseAt(from, MOUSEEVENTF_LEFTDOWN);
  for (int step = 1; step <= 4; ++step) {
    MouseAt({from.x + (to.x - from.x) * step / 4, from.y + (to.y - from.y) * step / 4}, 0);
  }
  MouseAt(to, MOUSEEVENTF_LEFTUP);
}

TEST_F(AboutBoxTest, Drag_OnTheTitleStrip_MovesTheWindow_ElsewhereNothing) {
  LoadForTest();
  rt::Window window(AboutWindow);
  Pump(50);
  const int left = window.Left(), top = window.Top();

  POINT brand = CentreOnScreen(Control(kBrandLine).Handle());
  Drag(brand, {brand.x + 60, brand.y + 40});
  Pump(300);
  EXPECT_EQ(window.Left(), left);
  EXPECT_EQ(window.Top(), top);

  POINT strip = CentreOnScreen(Control(kTitleStrip).Handle());
  Drag(strip, {strip.x + 60, strip.y + 40});
  Pump(2000, [&] { return window.Left() == left + 60 && window.Top() == top + 40; });
  EXPECT_EQ(window.Left(), left + 60);
  EXPECT_EQ(window.Top(), top + 40);
}

}  // namespace
