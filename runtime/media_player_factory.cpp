// Which player a media-player control gets: MCI unless a test installed its own.
#include "runtime/media_player.h"

namespace rt {
namespace {
MediaPlayerFactory g_factory = nullptr;
}  // namespace

void SetMediaPlayerFactory(MediaPlayerFactory factory) { g_factory = factory; }

std::unique_ptr<MediaPlayer> MakeMediaPlayer() {
  if (g_factory != nullptr) return g_factory();
  return MakeMciPlayer();
}

}  // namespace rt
