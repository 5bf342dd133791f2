#pragma once
// A media player for tests that are about what the program does with the
// control, not about sound: it records every call, Play returns what the test
// scripted (per path, else a default), and Finish() stands for a track that
// played to its end. Its states follow the MCI player's rules: 2 (finished)
// only after a playing track finished, kept until the next open, play, stop
// or close; never while playing, paused, stopped or closed.
#include <memory>
#include <string>
#include <vector>

#include "runtime/media_player.h"

namespace test {

// What a test scripts, and what the players it applies to did. One script may
// serve several players (all those one factory made).
struct PlayerScript {
  std::vector<std::pair<std::string, int>> playResults;  // path, result
  int defaultPlayResult = 1;
  // Calls as text: "Open(path)", "SetVolume(l,r)", "Play(from)", "Pause",
  // "Stop", "Close". State() is counted, not logged: the play timer polls it.
  std::vector<std::string> calls;
  int stateQueries = 0;
};

class ScriptedPlayer final : public rt::MediaPlayer {
 public:
  ScriptedPlayer();
  explicit ScriptedPlayer(std::shared_ptr<PlayerScript> script);
  ~ScriptedPlayer() override;
  ScriptedPlayer(const ScriptedPlayer&) = delete;
  ScriptedPlayer& operator=(const ScriptedPlayer&) = delete;

  void Open(const std::string& path) override;
  void SetVolume(int left, int right) override;
  int Play(int from = -1) override;
  void Pause() override;
  void Stop() override;
  void Close() override;
  int State() override;

  // Play's result for this path from now on (it wins over the default).
  void SetPlayResult(const std::string& path, int result);
  void SetDefaultPlayResult(int result);
  // The playing track reaches its end. Returns false, changing nothing, when
  // nothing plays (a real track cannot finish then either).
  bool Finish();

  const std::vector<std::string>& calls() const { return script_->calls; }
  void ClearCalls() { script_->calls.clear(); }
  int stateQueries() const { return script_->stateQueries; }
  // What the control holds: the open path ("" when closed), the last volume.
  const std::string& openPath() const { return openPath_; }
  int leftVolume() const { return left_; }
  int rightVolume() const { return right_; }
  // The state without counting a query.
  int peekState() const { return state_; }

 private:
  std::shared_ptr<PlayerScript> script_;
  std::string openPath_;
  bool open_ = false;
  int state_ = kClosed;
  int left_ = -1;
  int right_ = -1;
};

// While one lives, rt::MakeMediaPlayer() makes ScriptedPlayers that share its
// script; it puts the MCI player back when it goes. One at a time.
class ScriptedPlayerFactory {
 public:
  ScriptedPlayerFactory();
  ~ScriptedPlayerFactory();
  ScriptedPlayerFactory(const ScriptedPlayerFactory&) = delete;
  ScriptedPlayerFactory& operator=(const ScriptedPlayerFactory&) = delete;

  // The newest player it made that still exists, or nullptr.
  ScriptedPlayer* last() const;
  int made() const;

  void SetPlayResult(const std::string& path, int result);
  void SetDefaultPlayResult(int result) { script_->defaultPlayResult = result; }
  // Calls of every player it made, in order.
  const std::vector<std::string>& calls() const { return script_->calls; }
  void ClearCalls() { script_->calls.clear(); }

 private:
  friend class ScriptedPlayer;
  static std::unique_ptr<rt::MediaPlayer> Make();
  std::shared_ptr<PlayerScript> script_ = std::make_shared<PlayerScript>();
  ScriptedPlayer* last_ = nullptr;
  int made_ = 0;
};

}  // namespace test
