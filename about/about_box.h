#pragma once
// The about box: a frameless window with a title strip that drags it, the
// program's name, version and release date, and a bar that must fill before
// the close picture at the bottom right can be used.
#include <windows.h>

#include <optional>
#include <string>

#include "runtime/design.h"
#include "runtime/events.h"

extern const rt::WindowDesign AboutWindow;
const rt::EventTable& AboutWindowEvents();

// Names of AboutWindow's controls.
namespace about {
inline constexpr char kTitleStrip[] = "透明标签1";
inline constexpr char kBrandLine[] = "透明标签2";
inline constexpr char kNameLine[] = "透明标签3";
inline constexpr char kVersionCaption[] = "透明标签4";
inline constexpr char kVersionText[] = "透明标签5";
inline constexpr char kDateText[] = "透明标签6";
inline constexpr char kDateCaption[] = "透明标签7";
inline constexpr char kBar[] = "画板1";
inline constexpr char kClosePicture[] = "图片框1";
inline constexpr char kBarTimer[] = "时钟1";

inline constexpr int kBarFullWidth = 368;  // the bar's design width

// What an omitted argument of ShowAboutBox stands for.
std::string DefaultName();
std::string DefaultTitle();
inline constexpr char kDefaultVersion[] = "1.0.0.0";
inline constexpr char kDefaultDate[] = "20100903";
}  // namespace about

// Keeps the texts and the date in the About globals and shows AboutWindow
// modally (owned by `owner` when one is given) until it is closed. Each
// omitted argument takes its default; an empty text given is kept as given.
void ShowAboutBox(std::optional<std::string> title = std::nullopt,
                  std::optional<std::string> name = std::nullopt,
                  std::optional<std::string> version = std::nullopt,
                  std::optional<double> date = std::nullopt, HWND owner = nullptr);

void OnAboutMenu();
void OnAboutWindowCreated();
void OnAboutTimer();
void OnAboutTitlePressed();
void OnAboutCloseReleased();
