#pragma once
// A test that works on the real main window: fresh global state, the design
// loaded with the event table the test gives, waits shortened, every seam
// reset afterwards; and the playlist's rows filled as the list holds them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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

  // Appends a row as the playlist holds one: its 1-based number and its
  // name in the list view, its path in TrackPaths.
  void AddTrack(const std::string& name, const std::string& path) const {
    const int row = Rows().AddRow();
    Rows().SetCell(row, 0, std::to_string(row + 1));
    Rows().SetCell(row, 1, name);
    TrackPaths->Append(path);
  }
  void AddTrack(const std::string& name) const { AddTrack(name, PathOf(name)); }
  // Tracks "t1".."tN" at "C:\music\t1.mp3"..
  void AddTracks(int n) const {
    for (int k = 1; k <= n; ++k) AddTrack(Name(k));
  }
  void AddTracks(const std::vector<std::string>& names) const {
    for (const std::string& name : names) AddTrack(name);
  }
  static std::string Name(int k) { return std::string("t").append(std::to_string(k)); }
  static std::string Path(int k) { return PathOf(Name(k)); }
  static std::string PathOf(const std::string& name) { return "C:\\music\\" + name + ".mp3"; }

  // Texts of the boxes shown (or answered from the queue) so far.
  static std::vector<std::string> BoxTexts() {
    std::vector<std::string> texts;
    for (const auto& box : rt::test::ShownBoxes()) texts.push_back(box.text);
    return texts;
  }

  rt::EventTable events_;  // set it in the test's constructor to bind handlers
};
