#pragma once
// Start-up settings and the settings window.
#include "runtime/design.h"
#include "runtime/events.h"

// The settings window's design (its skin list comes from the catalogue).
const rt::WindowDesign& SettingsWindow();
const rt::EventTable& SettingsWindowEvents();

// Names of the settings window's controls.
inline constexpr char kHelpCheck[] = "选择框1";
inline constexpr char kConfirmSelectedCheck[] = "选择框2";
inline constexpr char kConfirmAllCheck[] = "选择框3";
inline constexpr char kSkinCombo[] = "组合框1";
inline constexpr char kOkButton[] = "按钮1";
inline constexpr char kCancelButton[] = "按钮2";

// The start-up help question, ten lines each ending in CR LF.
extern const char* const kStartupHelpText;

void ApplyStartupSettings();
void OnSettingsButton();
void OnSettingsWindowCreated();
void OnSkinComboSelected();
void OnSettingsOk();
void OnSettingsCancel();
