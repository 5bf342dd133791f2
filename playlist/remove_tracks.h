#pragma once
// Removing the selected row, a range of rows, or all rows.
#include "runtime/design.h"
#include "runtime/events.h"

extern const rt::WindowDesign RangeRemovalWindow;
const rt::EventTable& RangeRemovalWindowEvents();

// Controls of RangeRemovalWindow.
inline constexpr char kRangeFromEdit[] = "编辑框1";
inline constexpr char kRangeToEdit[] = "编辑框2";
inline constexpr char kRangeOkButton[] = "按钮1";
inline constexpr char kRangeCancelButton[] = "按钮2";

void OnRemoveButton();
void RemoveSelectedTrack();
void OnListMenuRemove();
void OnRemoveRangeMenu();
void RemoveAllTracks();
void OnRangeWindowCreated();
void OnRangeWindowOk();
void OnRangeWindowCancel();
void RemoveTrackRange();
