#pragma once
// Playing a track, stepping through the playlist, stop, pause and the play timer.
#include <string>

// Opens TrackPaths[k], sets the slider's volume and plays; 1 started, 0 not.
int OpenAndPlay(int k);
// The status bar, the tray menu's status item and the tray tip show `text`.
void ShowPlayStatus(const std::string& text);
// Whether the media-player control holds a track that plays or is paused.
bool TrackPlayingOrPaused();

void PlaySelectedTrack();
void PlayNextTrack();
void PlayPreviousTrack();
void PlayRandomTrack();
void StopPlayback();
void TogglePause();
void OnPlayTimer();

// Event handlers that only call one operation.
void OnListDoubleClicked(int row, int column, int unused);
void OnListMenuPlay();
void OnListMenuStop();
void OnTrayMenuNext();
void OnTrayMenuPrevious();
void OnTrayMenuPause();
