#pragma once
// A test that works on the real main window: fresh global state, the design
// loaded with the event table the test gives, waits shortened, every seam
// reset afterwards.
#include <gtest/gtest.h>

#include "program/program_start.h"
#include "runtime/message_box.h"
#include "runtime/win_api.h"
#include "runtime/window.h"
#include "state/globals.h"
#include "state/main_window_design.h"

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitGlobals();
    rt::test::SetWaitScale(0);
    rt::test::ClearBoxes();
    rt::LoadWindow(MainWindow, events_);
  }
  void TearDown() override {
    rt::Window(MainWindow).Destroy();
    rt::DoEvents();
    ReleaseAllGlobals();
    ResetGlobals();
    win::ResetApi();
    rt::test::ClearBoxes();
  }
  rt::ListView Rows() const { return rt::ListView(MainWindow, kPlaylistView); }
  rt::Control Control(const char* name) const { return rt::Control(MainWindow, name); }
  rt::Slider Slider(const char* name) const { return rt::Slider(MainWindow, name); }
  rt::Timer Timer(const char* name) const { return rt::Timer(MainWindow, name); }
  rt::Item MenuItem(const char* name) const { return rt::Item(MainWindow, name); }

  rt::EventTable events_;  // set it in the test's constructor to bind handlers
};
