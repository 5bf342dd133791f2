/*
 * Simulates a media player as a small state machine driven by a script that holds the results to
 * return and the log of calls. A live factory registers itself in g_active, and each player it
 * makes shares its script, so results and calls outlast a single player.
 */
#include "tests/support/scripted_player.h"

#include <utility>

namespace test {
namespace {

ScriptedPlayerFactory* g_active = nullptr;

// Keeps one entry per path: a second result for a path replaces the first.
void SetResult(PlayerScript& script, const std::string& path, int result) {
  for (auto& entry : script.playResults) {
    if (entry.first == path) {
      entry.second = result;
      return;
    }
  }
  script.playResults.emplace_back(path, result);
}

}  // namespace

ScriptedPlayer::ScriptedPlayer() : ScriptedPlayer(std::make_shared<PlayerScript>()) {}

ScriptedPlayer::ScriptedPlayer(std::shared_ptr<PlayerScript> script) : script_(std::move(script)) {}

ScriptedPlayer::~ScriptedPlayer() {
  // Only the newest player clears the pointer; an older one destroyed after its replacement was
  // made leaves it alone.
  if (g_active != nullptr && g_active->last_ == this) g_active->last_ = nullptr;
}

void ScriptedPlayer::Open(const std::string& path) {
  // Calls are logged before any state check, so those made on a closed player show up too.
  script_->calls.push_back("Open(" + path + ")");
  // Like the MCI player: the old file goes first, an empty path opens nothing.
  openPath_ = path;
  open_ = !path.empty();
  state_ = open_ ? kStopped : kClosed;
}

void ScriptedPlayer::SetVolume(int left, int right) {
  script_->calls.push_back("SetVolume(" + std::to_string(left) + "," + std::to_string(right) + ")");
  // While closed, the stored volumes keep their earlier values, -1 at first.
  if (!open_) return;
  left_ = left;
  right_ = right;
}

int ScriptedPlayer::Play(int from) {
  script_->calls.push_back("Play(" + std::to_string(from) + ")");
  if (!open_) return 0;
  // A result scripted for the open path overrides the default. Only 1 starts playing; with 0, for
  // example, the track stays open but stopped.
  int result = script_->defaultPlayResult;
  for (const auto& entry : script_->playResults) {
    if (entry.first == openPath_) result = entry.second;
  }
  state_ = result == 1 ? kPlaying : kStopped;
  return result;
}

void ScriptedPlayer::Pause() {
  script_->calls.push_back("Pause");
  // Pausing a stopped or finished track changes nothing but the log.
  if (state_ == kPlaying) state_ = kPaused;
}

void ScriptedPlayer::Stop() {
  script_->calls.push_back("Stop");
  if (open_) state_ = kStopped;
}

void ScriptedPlayer::Close() {
  script_->calls.push_back("Close");
  openPath_.clear();
  open_ = false;
  state_ = kClosed;
}

int ScriptedPlayer::State() {
  ++script_->stateQueries;
  return state_;
}

void ScriptedPlayer::SetPlayResult(const std::string& path, int result) {
  // The script may be shared, so this also affects other players of the same factory.
  SetResult(*script_, path, result);
}

void ScriptedPlayer::SetDefaultPlayResult(int result) { script_->defaultPlayResult = result; }

bool ScriptedPlayer::Finish() {
  if (state_ != kPlaying) return false;
  state_ = kFinished;
  return true;
}

ScriptedPlayerFactory::ScriptedPlayerFactory() {
  g_active = this;
  rt::SetMediaPlayerFactory(&ScriptedPlayerFactory::Make);
}

ScriptedPlayerFactory::~ScriptedPlayerFactory() {
  // If a later factory has taken over, its registration stays in place.
  if (g_active == this) {
    g_active = nullptr;
    rt::SetMediaPlayerFactory(nullptr);
  }
}

ScriptedPlayer* ScriptedPlayerFactory::last() const { return last_; }

int ScriptedPlayerFactory::made() const { return made_; }

void ScriptedPlayerFactory::SetPlayResult(const std::string& path, int result) {
  SetResult(*script_, path, result);
}

// Static because it is registered as a plain function, so it finds its factory through g_active,
// which must be set. The caller owns the player; last_ only observes it until the player's
// destructor clears it.
std::unique_ptr<rt::MediaPlayer> ScriptedPlayerFactory::Make() {
  auto player = std::make_unique<ScriptedPlayer>(g_active->script_);
  g_active->last_ = player.get();
  ++g_active->made_;
  return player;
}

}  // namespace test
