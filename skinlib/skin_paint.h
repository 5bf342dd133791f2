#pragma once
// Controls whose colours Windows offers no message for, drawn whole by the
// library: push buttons, the list view's header and the status bar.
#include <windows.h>

#include "skinlib/skin_format.h"

namespace skin {

// Each paints the control's whole client area into `dc` in the scheme's colours.
void PaintPushButton(HWND button, HDC dc, const SkinScheme& scheme);
void PaintHeader(HWND header, HDC dc, const SkinScheme& scheme);
void PaintStatusBar(HWND bar, HDC dc, const SkinScheme& scheme);

// A push button of text (not owner-drawn, no picture): the kind PaintPushButton draws.
bool IsTextPushButton(HWND window);

}  // namespace skin
