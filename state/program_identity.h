#pragma once
// What the player gives the runtime at start: the name its window classes,
// its hidden owner window and its untitled boxes go by, and the face of its
// controls.
#include <windows.h>

#include "runtime/design.h"
#include "runtime/identity.h"

// The classic Chinese UI face at 12 pixels: every control without a font of its own.
inline constexpr rt::FontDesign kUiFont{"宋体", 12, FW_NORMAL, false, false, GB2312_CHARSET};

// Window classes "SonavelWindow", "SonavelOwner" and "SonavelPicture"; a box
// without a title shows "Sonavel".
inline rt::ProgramIdentity SonavelIdentity() { return {"Sonavel", kUiFont}; }
