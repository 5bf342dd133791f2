#pragma once
// Start-up settings and the settings window.
#include "runtime/design.h"
#include "runtime/events.h"

extern const rt::WindowDesign SettingsWindow;
const rt::EventTable& SettingsWindowEvents();

void ApplyStartupSettings();
void OnSettingsButton();
void OnSettingsWindowCreated();
void OnSkinComboSelected();
void OnSettingsOk();
void OnSettingsCancel();
