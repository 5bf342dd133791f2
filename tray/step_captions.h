#pragma once
// Captions of the tray menu's "上一曲" and "下一曲" items: a prefix naming the
// step (with "至尾部"/"至头部" where the step wraps round) and the name of the
// track it leads to. Pure rules, no Windows headers.
#include <functional>
#include <string>

inline constexpr char kPreviousPlainPrefix[] = "上一曲   ";
inline constexpr char kPreviousWrapPrefix[] = "上一曲 - 至尾部   ";
inline constexpr char kNextPlainPrefix[] = "下一曲   ";
inline constexpr char kNextWrapPrefix[] = "下一曲 - 至头部   ";

struct StepCaptions {
  std::string previous;
  std::string next;
};

// `nameOf(k)` gives the display name of track k (1-based), the empty text for
// a track without a row.
StepCaptions MakeStepCaptions(int currentTrack, int trackCount,
                              const std::function<std::string(int track)>& nameOf);
