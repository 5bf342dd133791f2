// The media-player control over MCI's "mpegvideo" device. Every command goes
// through mciSendCommandA and its parameter records: a path is only ever the
// element name of an open record, never part of a command string, so a file
// name cannot smuggle in MCI commands.
#include <windows.h>
#include <mmsystem.h>
#include <digitalv.h>

#include <memory>
#include <string>

#include "runtime/media_player.h"
#include "runtime/system_library.h"

namespace rt {
namespace {

// MCI's library is loaded at the first command, when a track is first opened.
MCIERROR SendMci(MCIDEVICEID device, UINT command, DWORD_PTR flags, DWORD_PTR record) {
  static const auto send = reinterpret_cast<decltype(&::mciSendCommandA)>(
      reinterpret_cast<void*>(SystemFunction("winmm.dll", "mciSendCommandA")));
  return send != nullptr ? send(device, command, flags, record) : MCIERR_DEVICE_NOT_INSTALLED;
}

class MciPlayer final : public MediaPlayer {
 public:
  MciPlayer() = default;
  MciPlayer(const MciPlayer&) = delete;
  MciPlayer& operator=(const MciPlayer&) = delete;
  ~MciPlayer() override { Close(); }

  void Open(const std::string& path) override {
    Close();
    if (path.empty()) return;
    MCI_OPEN_PARMSA open{};
    open.lpstrDeviceType = "mpegvideo";
    open.lpstrElementName = path.c_str();
    if (SendMci(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_ELEMENT | MCI_WAIT,
                        reinterpret_cast<DWORD_PTR>(&open)) != 0) {
      // Under Wine a missing, empty or undecodable file already fails here.
      return;
    }
    device_ = open.wDeviceID;
    state_ = kStopped;
    MCI_SET_PARMS set{};
    set.dwTimeFormat = MCI_FORMAT_MILLISECONDS;
    Send(MCI_SET, MCI_SET_TIME_FORMAT | MCI_WAIT, &set);
  }

  void SetVolume(int left, int right) override {
    if (device_ == 0) return;
    SetChannelVolume(MCI_DGV_SETAUDIO_LEFT, left);
    SetChannelVolume(MCI_DGV_SETAUDIO_RIGHT, right);
  }

  int Play(int from) override {
    if (device_ == 0) return 0;
    if (State() == kFinished) {
      // A track that ended starts over. Rewinding also matters under Wine:
      // played again without a seek or stop after its end, the device plays
      // but reports "stopped".
      MCI_SEEK_PARMS seek{};
      Send(MCI_SEEK, MCI_SEEK_TO_START | MCI_WAIT, &seek);
    }
    MCI_PLAY_PARMS play{};
    DWORD flags = 0;
    if (from >= 0) {
      play.dwFrom = static_cast<DWORD>(from);
      flags |= MCI_FROM;
    }
    if (Send(MCI_PLAY, flags, &play) != 0) {
      state_ = kStopped;
      return 0;
    }
    // The play command can be accepted by a device that then plays nothing;
    // only a device that reports playing has started. A stop makes sure that
    // what we report as not started makes no sound either.
    if (Mode() != MCI_MODE_PLAY) {
      MCI_GENERIC_PARMS generic{};
      Send(MCI_STOP, MCI_WAIT, &generic);
      state_ = kStopped;
      return 0;
    }
    state_ = kPlaying;
    return 1;
  }

  void Pause() override {
    if (device_ == 0 || State() != kPlaying) return;
    MCI_GENERIC_PARMS generic{};
    if (Send(MCI_PAUSE, MCI_WAIT, &generic) == 0) state_ = kPaused;
  }

  void Stop() override {
    if (device_ == 0) return;
    MCI_GENERIC_PARMS generic{};
    Send(MCI_STOP, MCI_WAIT, &generic);
    state_ = kStopped;
  }

  void Close() override {
    if (device_ == 0) return;
    MCI_GENERIC_PARMS generic{};
    Send(MCI_CLOSE, MCI_WAIT, &generic);
    device_ = 0;
    state_ = kClosed;
  }

  int State() override {
    // The device's mode turns from playing to stopped at the end of the
    // track, and also after our own stop; only we know which stop it was, so
    // a stop seen while we still believe it plays is the end. The position
    // cannot tell: Wine puts it back to 0 at the end.
    if (state_ == kPlaying && Mode() == MCI_MODE_STOP) state_ = kFinished;
    return state_;
  }

 private:
  template <typename Record>
  MCIERROR Send(UINT command, DWORD flags, Record* record) {
    return SendMci(device_, command, flags, reinterpret_cast<DWORD_PTR>(record));
  }

  DWORD_PTR Mode() {
    MCI_STATUS_PARMS status{};
    status.dwItem = MCI_STATUS_MODE;
    if (Send(MCI_STATUS, MCI_STATUS_ITEM | MCI_WAIT, &status) != 0) return 0;
    return status.dwReturn;
  }

  // MCI's audio level runs 0..1000; ours 0..100.
  void SetChannelVolume(DWORD channel, int level) {
    constexpr int kFullLevel = 100;
    constexpr DWORD kMciFullLevel = 1000;
    if (level < 0) level = 0;
    if (level > kFullLevel) level = kFullLevel;
    MCI_DGV_SETAUDIO_PARMSA audio{};
    audio.dwItem = MCI_DGV_SETAUDIO_VOLUME;
    audio.dwValue = static_cast<DWORD>(level) * (kMciFullLevel / kFullLevel);
    Send(MCI_SETAUDIO, MCI_DGV_SETAUDIO_ITEM | MCI_DGV_SETAUDIO_VALUE | channel | MCI_WAIT, &audio);
  }

  MCIDEVICEID device_ = 0;
  int state_ = kClosed;
};

}  // namespace

std::unique_ptr<MediaPlayer> MakeMciPlayer() { return std::make_unique<MciPlayer>(); }

}  // namespace rt
