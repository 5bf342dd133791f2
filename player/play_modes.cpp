// The five play modes. The check mark of the mode menu is the only record of
// the mode: every reader looks at it afresh, nothing copies it.
#include "player/play_modes.h"

#include <iterator>

#include "runtime/window.h"
#include "settings/settings_file.h"
#include "settings/settings_store.h"
#include "state/globals.h"
#include "state/main_window_design.h"

namespace {

constexpr const char* kModeItems[] = {kSinglePlayItem, kSingleLoopItem, kSequentialItem, kLoopItem,
                                      kRandomItem};

// One procedure for the five selections: `index` is the item's place in the
// menu, and its value under "ms" is index + 1.
void SelectMode(int index) {
  for (int i = 0; i < static_cast<int>(std::size(kModeItems)); ++i) {
    if (i != index) rt::Item(MainWindow, kModeItems[i]).SetChecked(false);
  }
  rt::Item(MainWindow, kModeItems[index]).SetChecked(true);

  rt::Item previous(MainWindow, kTrayPreviousItem);
  rt::Item next(MainWindow, kTrayNextItem);
  if (kModeItems[index] == kLoopItem) {
    previous.SetEnabled(true);
    next.SetEnabled(true);
  } else {
    // The edge rule only ever disables.
    if (CurrentTrack == 1) previous.SetEnabled(false);
    if (CurrentTrack == TrackPaths->Count()) next.SetEnabled(false);
  }
  WriteSetting(SettingsFilePath(), SettingsPassword(), "main", "ms", std::to_string(index + 1));
}

}  // namespace

void OnModeButton() { rt::PopupMenu(MainWindow, kModeMenu); }

void SelectSinglePlayMode() { SelectMode(0); }
void SelectSingleLoopMode() { SelectMode(1); }
void SelectSequentialMode() { SelectMode(2); }
void SelectLoopMode() { SelectMode(3); }
void SelectRandomMode() { SelectMode(4); }

bool LoopModeOn() { return rt::Item(MainWindow, kLoopItem).Checked(); }
bool RandomModeOn() { return rt::Item(MainWindow, kRandomItem).Checked(); }
