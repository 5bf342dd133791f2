#pragma once
// The main window's event table: every event of MainWindow bound to its handler.
#include "runtime/events.h"

const rt::EventTable& MainWindowEvents();
