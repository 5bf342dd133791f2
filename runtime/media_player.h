#pragma once
// The media-player control: one file at a time, called from the UI thread.
#include <memory>
#include <string>

namespace rt {

class MediaPlayer {
 public:
  // State values. kFinished: the open track has played to its end; it stays
  // so until the next open, play, stop or close. kPlaying and kPaused hold
  // while a started track sounds or is paused.
  static constexpr int kClosed = 0;
  static constexpr int kPlaying = 1;
  static constexpr int kFinished = 2;
  static constexpr int kPaused = 3;
  static constexpr int kStopped = 4;

  virtual ~MediaPlayer() = default;
  // Replaces whatever was open; the position goes to the file's start.
  virtual void Open(const std::string& path) = 0;
  // Two levels 0..100, applied at once, also while playing.
  virtual void SetVolume(int left, int right) = 0;
  // Plays from `from` (-1: the current position). 1 started, 0 not.
  virtual int Play(int from = -1) = 0;
  virtual void Pause() = 0;
  virtual void Stop() = 0;
  virtual void Close() = 0;
  virtual int State() = 0;
};

// Makes the player for a media-player control of a loaded window. The
// default makes MCI players; tests may install a scripted one.
using MediaPlayerFactory = std::unique_ptr<MediaPlayer> (*)();
void SetMediaPlayerFactory(MediaPlayerFactory factory);
std::unique_ptr<MediaPlayer> MakeMediaPlayer();

// The MCI player (mci_player.cpp), driven through mciSendCommand records.
std::unique_ptr<MediaPlayer> MakeMciPlayer();

}  // namespace rt
