#pragma once
// Plain content of the settings file a first start gets. The build enciphers
// it under the settings password into the program's built-in image.
//   start=y   the hot-key help is shown once; declining it stores "n"
//   ms=4      Loop, the play mode the main window starts with anyway
//   voice=80  audible at once: without "voice" the slider would start at 0
//   yc_xdx=n  removing the selected row is quick and easy to redo
//   yc_qb=y   removing the whole playlist asks first
//   pf=1      "aero", so the settings window shows the skin in use selected
#include <string_view>

namespace settings {

inline constexpr std::string_view kDefaultSettingsContent =
    "[main]\r\n"
    "start=y\r\n"
    "ms=4\r\n"
    "voice=80\r\n"
    "yc_xdx=n\r\n"
    "yc_qb=y\r\n"
    "pf=1\r\n";

}  // namespace settings
