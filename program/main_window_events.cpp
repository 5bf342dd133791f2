// The main window's event table: every event of the design and its handler.
#include "program/main_window_events.h"

#include "about/about_box.h"
#include "player/exit.h"
#include "player/hotkeys.h"
#include "player/play_modes.h"
#include "player/playback.h"
#include "playlist/list_files.h"
#include "playlist/playlist_rows.h"
#include "playlist/remove_tracks.h"
#include "program/program_start.h"
#include "settings/startup_settings.h"
#include "state/main_window_design.h"
#include "tray/tray_behaviour.h"

using rt::Call;
using rt::Event;

// Each entry ties a control's name and an event to a function. The names are the design's own
// constants, so a new control needs its constant, a handler and an entry here. Several handlers
// let events run partway, such as AddTrackFolder, SaveListFile through its menu, and the removals.
// Another entry's handler can therefore start while one is unfinished, and shared state such as
// TrackPaths and CurrentTrack must agree at those points.
const rt::EventTable& MainWindowEvents() {
  // Some functions bound here are also called directly. StopPlayback serves the stop button, but
  // OnLoadListMenu and RemoveAllTracks call it too, so anything added to it for the click would
  // run there as well. RemoveSelectedTrack is likewise reached by its own entry and through
  // OnListMenuRemove. The list and remove buttons change nothing themselves: their handlers open
  // popup menus.
  static const rt::EventTable table = {
      {MainWindow.name, Event::Created, Call(OnMainWindowCreated)},
      {MainWindow.name, Event::CloseRequest, Call(OnMainWindowClosing)},
      // Bound as designed; tray messages reach OnTrayEvent through the icon module.
      {MainWindow.name, Event::TrayEvent, Call(OnTrayEvent)},
      {kListButton, Event::Clicked, Call(OnListButton)},
      {kRemoveButton, Event::Clicked, Call(OnRemoveButton)},
      {kPauseButton, Event::Clicked, Call(TogglePause)},
      {kStopButton, Event::Clicked, Call(StopPlayback)},
      {kModeButton, Event::Clicked, Call(OnModeButton)},
      {kSettingsButton, Event::Clicked, Call(OnSettingsButton)},
      {kPlaylistView, Event::RightClick, Call(OnListRightClick)},
      {kPlaylistView, Event::DoubleClick, Call(OnListDoubleClicked)},
      {kVolumeSlider, Event::PositionChanged, Call(OnVolumeSliderChanged)},
      {kPlayTimer, Event::Tick, Call(OnPlayTimer)},
      {kTrayRefreshTimer, Event::Tick, Call(OnTrayRefreshTimer)},
      {kHotkeyLabel, Event::Hotkey, Call(OnHotkey)},
      {kAddFilesItem, Event::Selected, Call(AddTrackFiles)},
      {kAddFolderItem, Event::Selected, Call(AddTrackFolder)},
      {kSaveListItem, Event::Selected, Call(OnSaveListAsMenu)},
      {kLoadListItem, Event::Selected, Call(OnLoadListMenu)},
      {kTrayStatusItem, Event::Selected, Call(OnTrayStatusItem)},
      {kTrayPauseItem, Event::Selected, Call(OnTrayMenuPause)},
      {kTrayPreviousItem, Event::Selected, Call(OnTrayMenuPrevious)},
      {kTrayNextItem, Event::Selected, Call(OnTrayMenuNext)},
      {kTrayExitItem, Event::Selected, Call(ExitPlayer)},
      {kTrayAboutItem, Event::Selected, Call(OnAboutMenu)},
      {kRemoveSelectedItem, Event::Selected, Call(RemoveSelectedTrack)},
      {kRemoveRangeItem, Event::Selected, Call(OnRemoveRangeMenu)},
      {kRemoveAllItem, Event::Selected, Call(RemoveAllTracks)},
      {kSinglePlayItem, Event::Selected, Call(SelectSinglePlayMode)},
      {kSingleLoopItem, Event::Selected, Call(SelectSingleLoopMode)},
      {kSequentialItem, Event::Selected, Call(SelectSequentialMode)},
      {kLoopItem, Event::Selected, Call(SelectLoopMode)},
      {kRandomItem, Event::Selected, Call(SelectRandomMode)},
      {kListMenuPlayItem, Event::Selected, Call(OnListMenuPlay)},
      {kListMenuStopItem, Event::Selected, Call(OnListMenuStop)},
      {kListMenuRemoveItem, Event::Selected, Call(OnListMenuRemove)},
  };
  return table;
}
