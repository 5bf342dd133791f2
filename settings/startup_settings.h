#pragma once
// Start-up settings and the settings window.
#include "runtime/design.h"
#include "runtime/events.h"

// The settings window's design (its skin list comes from the catalogue).
const rt::WindowDesign& SettingsWindow();
const rt::EventTable& SettingsWindowEvents();

// The start-up help question, ten lines each ending in CR LF.
extern const char* const kStartupHelpText;

void ApplyStartupSettings();
void OnSettingsButton();
void OnSettingsWindowCreated();
void OnSkinComboSelected();
void OnSettingsOk();
void OnSettingsCancel();
