#include "playlist/range_bounds.h"

bool RangeClearOfCurrentTrack(int from, int to, int currentTrack) {
  if (from <= 0 || to <= 0) return false;
  return from > currentTrack || to < currentTrack;
}

bool RangeWithinRows(int from, int to, int rowCount) {
  // In 64 bits, so a count at the top of the range cannot wrap.
  return from < rowCount && static_cast<long long>(to) <= static_cast<long long>(rowCount) + 1 &&
         from < to;
}
