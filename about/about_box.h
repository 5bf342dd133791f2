#pragma once
// The about box.
#include <windows.h>

#include <string>

#include "runtime/design.h"
#include "runtime/events.h"

extern const rt::WindowDesign AboutWindow;
const rt::EventTable& AboutWindowEvents();

void OnAboutMenu();
void OnAboutWindowCreated();
void OnAboutTimer();
void OnAboutTitlePressed();
void OnAboutCloseReleased();
