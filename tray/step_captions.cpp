#include "tray/step_captions.h"

StepCaptions MakeStepCaptions(int currentTrack, int trackCount,
                              const std::function<std::string(int track)>& nameOf) {
  StepCaptions captions;
  // Track 1 steps back to the last track, the last one forward to track 1:
  // where PlayPreviousTrack and PlayNextTrack go in the looping mode.
  if (currentTrack == 1) {
    captions.previous = kPreviousWrapPrefix + nameOf(trackCount);
  } else {
    captions.previous = kPreviousPlainPrefix + nameOf(currentTrack - 1);
  }
  if (currentTrack == trackCount) {
    captions.next = kNextWrapPrefix + nameOf(1);
  } else {
    captions.next = kNextPlainPrefix + nameOf(currentTrack + 1);
  }
  return captions;
}
