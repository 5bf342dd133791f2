/*
 * Shows a modal about window and holds back its close picture until a bar has filled. ShowAboutBox
 * stores the texts and date in globals, then loads the window with its event table; the created
 * handler copies those globals into the labels, since the handlers take no arguments. Timer ticks
 * widen the bar until it is full, which enables the close picture, and releasing the mouse on that
 * picture destroys the window.
 */
#include "about/about_box.h"

#include "about/about_date.h"
#include "resources/resource_ids.h"
#include "resources/version.h"  // generated from resources/version.h.in
#include "runtime/resources.h"
#include "runtime/win_api.h"
#include "runtime/window.h"
#include "state/globals.h"

using namespace about;

namespace {

const rt::FontDesign kBrandFont{"宋体", 21, FW_BOLD, true, false, GB2312_CHARSET};
const rt::FontDesign kNameFont{"微软雅黑", 21, FW_BOLD, false, true, GB2312_CHARSET};
// Five full-width characters of the 12-pixel default face need 60 pixels; the
// date caption's box is 56 wide, so it uses the same face one pixel smaller
// rather than lose its last two characters.
const rt::FontDesign kDateCaptionFont{"宋体", 11, FW_NORMAL, false, false, GB2312_CHARSET};

}  // namespace

using rt::Kind;

// clang-format off
const rt::WindowDesign AboutWindow{
    .name = "AboutWindow",
    .title = "",
    .x = 50,
    .y = 50,
    .width = 380,
    .height = 250,
    .frame = rt::Frame::None,
    .visible = true,
    .background = RGB(255, 255, 255),
    .backgroundPicture = IDR_ABOUT_BACKGROUND,
    .controls =
        {
            {.kind = Kind::TransparentLabel, .name = kTitleStrip, .x = 0, .y = 0, .width = 376, .height = 24, .text = "关于......"},
            {.kind = Kind::TransparentLabel, .name = kBrandLine, .x = 8, .y = 32, .width = 296, .height = 32, .text = "Vantrel系列软件 之",
             .font = &kBrandFont},
            {.kind = Kind::TransparentLabel, .name = kNameLine, .x = 8, .y = 72, .width = 368, .height = 32, .text = "Vantrel关于窗口",
             .font = &kNameFont},
            {.kind = Kind::TransparentLabel, .name = kVersionCaption, .x = 240, .y = 112, .width = 40, .height = 16, .text = "版本："},
            {.kind = Kind::TransparentLabel, .name = kVersionText, .x = 288, .y = 112, .width = 88, .height = 16, .text = "1.0.0.0"},
            {.kind = Kind::TransparentLabel, .name = kDateCaption, .x = 216, .y = 128, .width = 56, .height = 16, .text = "发布时间：",
             .font = &kDateCaptionFont},
            {.kind = Kind::TransparentLabel, .name = kDateText, .x = 288, .y = 128, .width = 88, .height = 16, .text = "2010-9-3"},
            {.kind = Kind::Canvas, .name = kBar, .x = 8, .y = 200, .width = kBarFullWidth, .height = 4, .picture = IDR_ABOUT_BAR},
            {.kind = Kind::PictureBox, .name = kClosePicture, .x = 320, .y = 209, .width = 52, .height = 25, .enabled = false,
             .picture = IDR_ABOUT_CLOSE_INACTIVE},
            {.kind = Kind::Timer, .name = kBarTimer, .visible = false, .period = 15},
        },
};
// clang-format on

const rt::EventTable& AboutWindowEvents() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. Rows find their control by name, so these must match the names in the design above.
  static const rt::EventTable table = {
      {AboutWindow.name, rt::Event::Created, rt::Call(OnAboutWindowCreated)},
      {kBarTimer, rt::Event::Tick, rt::Call(OnAboutTimer)},
      {kTitleStrip, rt::Event::MouseDown, rt::Call(OnAboutTitlePressed)},
      {kClosePicture, rt::Event::MouseUp, rt::Call(OnAboutCloseReleased)},
  };
  return table;
}

namespace about {

// The label names what kind of module this is, for callers that give no name.
std::string DefaultName() { return "Vantrel关于窗口 - 关于窗口模块"; }
std::string DefaultTitle() { return DefaultName() + " 关于..."; }

}  // namespace about

// Each argument falls back on its own: a caller that gives only a name still gets the default
// title, which carries the default name.
void ShowAboutBox(std::optional<std::string> title, std::optional<std::string> name,
                  std::optional<std::string> version, std::optional<double> date, HWND owner) {
  // The globals must be set before LoadWindow, because OnAboutWindowCreated reads them.
  AboutTitle = title ? *title : DefaultTitle();
  AboutName = name ? *name : DefaultName();
  AboutVersion = version ? *version : std::string(kDefaultVersion);
  // "20100903" becomes 40424, the days since 30 December 1899, which DateText turns back into
  // "2010-9-3".
  AboutDate = date ? *date : DateFromText(kDefaultDate).value_or(0.0);
  rt::LoadWindow(AboutWindow, AboutWindowEvents(), {.modal = true, .owner = owner});
}

void OnAboutMenu() {
  ShowAboutBox("Sonavel 关于...", "Sonavel", kProgramVersion, DateFromText("20101218"));
}

void OnAboutWindowCreated() {
  // The design gives the bar its full width; without this reset the first tick would find it full
  // and enable the close picture at once.
  rt::Control(AboutWindow, kBar).SetWidth(0);
  rt::Window(AboutWindow).SetVisible(true);
  rt::Control(AboutWindow, kTitleStrip).SetText(AboutTitle);
  rt::Control(AboutWindow, kNameLine).SetText(AboutName);
  rt::Control(AboutWindow, kVersionText).SetText(AboutVersion);
  // A date outside the years DateText accepts leaves this label blank.
  rt::Control(AboutWindow, kDateText).SetText(DateText(AboutDate));
}

// The bar's own width is the only progress counter. From 0, tick 1 makes it 1 and tick 368 makes
// it 368; tick 369 takes the branch below. At 15 ms a tick that is about 5.5 seconds at the
// earliest.
void OnAboutTimer() {
  rt::Control bar(AboutWindow, kBar);
  int width = bar.Width();
  if (width >= kBarFullWidth) {
    rt::Control close(AboutWindow, kClosePicture);
    close.SetEnabled(true);
    close.SetPicture(rt::ResourceBytes(IDR_ABOUT_CLOSE_ACTIVE));
    // The work is done once; further ticks would only enable the picture and load it again.
    rt::Timer(AboutWindow, kBarTimer).SetPeriod(0);
    return;
  }
  bar.SetWidth(width + 1);
}

void OnAboutTitlePressed() {
  // A frameless window is dragged by telling it the press was on its caption;
  // the system then moves it with the mouse until the button is released.
  win::api().SendMessageA(rt::Window(AboutWindow).Handle(), WM_NCLBUTTONDOWN, HTCAPTION, 0);
}

void OnAboutCloseReleased() { rt::Window(AboutWindow).Destroy(); }
