#pragma once
// Removing the selected row, a range of rows, or all rows.
#include "runtime/design.h"
#include "runtime/events.h"

extern const rt::WindowDesign RangeRemovalWindow;
const rt::EventTable& RangeRemovalWindowEvents();

void OnRemoveButton();
void RemoveSelectedTrack();
void OnListMenuRemove();
void OnRemoveRangeMenu();
void RemoveAllTracks();
void OnRangeWindowCreated();
void OnRangeWindowOk();
void OnRangeWindowCancel();
void RemoveTrackRange();
