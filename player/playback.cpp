// Playing a track and stepping through the playlist; stop, pause and the
// play timer that notices the end of a track once a second.
#include "player/playback.h"

#include <algorithm>
#include <vector>

#include "player/play_modes.h"
#include "runtime/random.h"
#include "runtime/window.h"
#include "state/globals.h"
#include "state/main_window_design.h"
#include "tray/notify_icon.h"
#include "tray/song_popup.h"
#include "tray/timed_message.h"
#include "tray/tray_behaviour.h"

namespace {

constexpr int kPlayTimerPeriod = 1000;
constexpr char kPausedStatus[] = "暂停播放中";
constexpr char kPauseCaption[] = "暂停";
constexpr char kResumeCaption[] = "继续";

rt::Control Control(const char* name) { return rt::Control(MainWindow, name); }
rt::Item MenuItem(const char* name) { return rt::Item(MainWindow, name); }
rt::MediaPlayer& Player() { return rt::Player(MainWindow, kPlayer); }
rt::Timer PlayTimer() { return rt::Timer(MainWindow, kPlayTimer); }
int PathCount() { return TrackPaths->Count(); }

// To show row r is to show its display name as the status.
void ShowRow(int row) { ShowPlayStatus(PlaylistRows().Cell(row, 1)); }

void ShowFormatError() { ShowTimedMessage("歌曲格式错误", 0, "格式错误", 500); }

// What every track that starts playing gets, whichever way it was started:
// the play timer watches for its end, pause and stop act on it, and the
// pause command pauses it (rather than resuming).
void EnterPlayingState() {
  PlayTimer().SetPeriod(kPlayTimerPeriod);
  Control(kPauseButton).SetEnabled(true);
  Control(kPauseButton).SetText(kPauseCaption);
  PlaybackHalted = 0;
  MenuItem(kTrayPauseItem).SetEnabled(true);
  Control(kStopButton).SetEnabled(true);
  MenuItem(kListMenuStopItem).SetEnabled(true);
}

// A step that meets files that will not play tells the user once, at its
// first failure; the further failures of the same step are skipped without a
// box, so a playlist of missing files costs one notice rather than one per row.
class FailureNotice {
 public:
  void Failed() {
    if (shown_) return;
    shown_ = true;
    ShowFormatError();
  }

 private:
  bool shown_ = false;
};

}  // namespace

int OpenAndPlay(int k) {
  rt::MediaPlayer& player = Player();
  player.Open(TrackPaths->At(k));  // a row without a path opens the empty text
  int p = rt::Slider(MainWindow, kVolumeSlider).Position();
  player.SetVolume(p, p);
  return player.Play(-1);
}

void ShowPlayStatus(const std::string& text) {
  rt::Control status = Control(kStatusBar);
  status.SetText(text);
  MenuItem(kTrayStatusItem).SetCaption(status.Text());
  SetTrayTip(StatusTrayTip());
}

bool TrackPlayingOrPaused() {
  const int state = Player().State();
  return state == rt::MediaPlayer::kPlaying || state == rt::MediaPlayer::kPaused;
}

void PlaySelectedTrack() {
  int rows = PlaylistRows().RowCount();
  int selected = PlaylistRows().Selected();
  if (rows == 0 || selected == -1) return;
  CurrentTrack = selected + 1;
  if (OpenAndPlay(CurrentTrack) == 1) {
    EnterPlayingState();
    ShowRow(CurrentTrack - 1);
    MenuItem(kTrayPreviousItem).SetEnabled(true);
    MenuItem(kTrayNextItem).SetEnabled(true);
  } else {
    PlayNextTrack();  // no message names the selected file
  }
  int n = PlaylistRows().RowCount();
  if (CurrentTrack == n && !LoopModeOn()) MenuItem(kTrayNextItem).SetEnabled(false);
  if (CurrentTrack == 1 && !LoopModeOn()) MenuItem(kTrayPreviousItem).SetEnabled(false);
}

// Files that will not play are skipped one by one. When none plays, the
// attempt ends after as many failures as the playlist has paths: the last
// row tried stays current, nothing plays and the status keeps its text.
void PlayNextTrack() {
  int n = PathCount();
  if (n == 0) return;
  FailureNotice notice;
  for (int failures = 0; failures < n;) {
    if (CurrentTrack >= n) {  // the last row (or past it, after an uneven list file)
      if (!LoopModeOn()) return;
      CurrentTrack = 1;
      if (OpenAndPlay(1) != 0) {
        EnterPlayingState();
        PlaylistRows().Select(0);
        ShowRow(0);
        return;
      }
    } else {
      CurrentTrack = CurrentTrack + 1;
      if (CurrentTrack == n && !LoopModeOn()) MenuItem(kTrayNextItem).SetEnabled(false);
      if (OpenAndPlay(CurrentTrack) == 1) {
        EnterPlayingState();
        PlaylistRows().Select(CurrentTrack - 1);
        ShowRow(CurrentTrack - 1);
        MenuItem(kTrayPreviousItem).SetEnabled(true);
        return;
      }
    }
    notice.Failed();
    ++failures;
    n = PathCount();  // the notice let events run; the playlist may have changed
    if (n == 0) return;
  }
}

void PlayPreviousTrack() {
  if (CurrentTrack == 0) return;
  int n = PathCount();
  if (n == 0) return;
  FailureNotice notice;
  for (int failures = 0; failures < n;) {
    if (CurrentTrack <= 1 && !LoopModeOn()) {
      ShowTimedMessage("已到达播放列表顶端", 0, "", 500);
      MenuItem(kTrayPreviousItem).SetEnabled(false);
      return;
    }
    // Wrap to the last row; a number past the paths steps back onto the last one.
    CurrentTrack = CurrentTrack <= 1 ? n : std::min(CurrentTrack - 1, n);
    if (OpenAndPlay(CurrentTrack) == 1) {
      EnterPlayingState();  // before the slide, which lets events run
      PlaylistRows().Select(CurrentTrack - 1);
      ShowRow(CurrentTrack - 1);
      SlideSongPopup();
      MenuItem(kTrayNextItem).SetEnabled(true);
      return;
    }
    notice.Failed();
    ++failures;
    n = PathCount();
    if (n == 0) return;
  }
}

void PlayRandomTrack() {
  int n = PlaylistRows().RowCount();
  if (n == 0) return;
  // A row that failed is not drawn again in this attempt, so the draws find a
  // playable row whenever one is left and end once every row has failed.
  std::vector<int> untried(static_cast<std::size_t>(n));
  for (int r = 1; r <= n; ++r) untried[static_cast<std::size_t>(r - 1)] = r;
  while (!untried.empty()) {
    const int count = static_cast<int>(untried.size());
    const auto pick = static_cast<std::size_t>(rt::RandomBetween(1, count) - 1);
    const int r = untried[pick];
    if (OpenAndPlay(r) == 1) {
      CurrentTrack = r;
      EnterPlayingState();
      ShowRow(r - 1);
      return;
    }
    untried[pick] = untried.back();
    untried.pop_back();
  }
}

void StopPlayback() {
  Control(kStopButton).SetEnabled(false);
  MenuItem(kListMenuStopItem).SetEnabled(false);
  PlaybackHalted = 1;
  Control(kPauseButton).SetEnabled(false);
  Control(kPauseButton).SetText(kPauseCaption);
  Player().Stop();
  Player().Close();
  CurrentTrack = 0;
  ShowPlayStatus(kNotPlayingStatus);
}

void TogglePause() {
  if (PlaybackHalted == 1) {
    Player().Play(-1);  // the result is not looked at
    Control(kPauseButton).SetText(kPauseCaption);
    MenuItem(kTrayPauseItem).SetCaption(kPauseCaption);
    PlaybackHalted = 0;
    PlayTimer().SetPeriod(kPlayTimerPeriod);
    ShowRow(CurrentTrack - 1);
  } else {
    Player().Pause();
    Control(kPauseButton).SetText(kResumeCaption);
    MenuItem(kTrayPauseItem).SetCaption(kResumeCaption);
    PlaybackHalted = 1;
    ShowPlayStatus(kPausedStatus);
  }
}

void OnPlayTimer() {
  if (Player().State() != rt::MediaPlayer::kFinished) return;
  if (MenuItem(kSinglePlayItem).Checked()) {
    StopPlayback();
  } else if (MenuItem(kSingleLoopItem).Checked()) {
    // The same track again; the status and the selection stay as they are.
    if (OpenAndPlay(CurrentTrack) == 1) EnterPlayingState();
  } else if (MenuItem(kSequentialItem).Checked()) {
    if (CurrentTrack == PlaylistRows().RowCount()) {
      StopPlayback();
    } else {
      PlayNextTrack();
    }
  } else if (MenuItem(kLoopItem).Checked()) {
    PlayNextTrack();
  } else if (MenuItem(kRandomItem).Checked()) {
    PlayRandomTrack();
    PlaylistRows().Select(CurrentTrack - 1);
  }
}

void OnListDoubleClicked(int, int, int) { PlaySelectedTrack(); }
void OnListMenuPlay() { PlaySelectedTrack(); }
void OnListMenuStop() { StopPlayback(); }
void OnTrayMenuNext() { PlayNextTrack(); }
void OnTrayMenuPrevious() { PlayPreviousTrack(); }
void OnTrayMenuPause() { TogglePause(); }
