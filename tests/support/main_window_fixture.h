#pragma once
// A test that works on the real main window: fresh global state, the design
// loaded with the event table the test gives, waits shortened, every seam
// reset afterwards.
#include <gtest/gtest.h>

#include "app/globals.h"
#include "app/main_window_design.h"
#include "runtime/message_box.h"
#include "runtime/win_api.h"
#include "runtime/window.h"

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitGlobals();
    rt::test::SetWaitScale(0);
    rt::test::ClearBoxes();
    rt::LoadWindow(MainWindow, events_);
  }
  void TearDown() override {
    rt::Win(MainWindow).Destroy();
    rt::DoEvents();
    ReleaseGlobals();
    ResetPlayerState();
    win::ResetApi();
    rt::test::ClearBoxes();
  }
  static void ResetPlayerState() {
    CurrentTrack = 0;
    PlaybackHalted = 0;
    PlaylistModified = 0;
    ListLoadedFromFile = 0;
    ConfirmRemoveSelected = 0;
    ConfirmRemoveAll = 0;
    ShowHelpAtStart = 0;
    SkinNumber = 0;
    SavedWindowProc = 0;
    TrayEventHandler = 0;
    TrayWindow = nullptr;
  }
  rt::ListView Rows() const { return rt::ListView(MainWindow, kPlaylistView); }
  rt::Ctl Control(const char* name) const { return rt::Ctl(MainWindow, name); }
  rt::Item MenuItem(const char* name) const { return rt::Item(MainWindow, name); }

  rt::EventTable events_;  // set it in the test's constructor to bind handlers
};
