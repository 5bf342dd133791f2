#pragma once
// The two tests a range of rows passes before it is removed, free of Windows
// headers. Rows are numbered from 1; `currentTrack` is 0 when nothing plays.

// Both numbers positive and the range wholly before or wholly after the
// playing row (any positive range passes while nothing plays).
bool RangeClearOfCurrentTrack(int from, int to, int currentTrack);

// `from` before the last row, `to` at most one past it, and more than one row:
// from < rowCount, to <= rowCount + 1, from < to.
bool RangeWithinRows(int from, int to, int rowCount);
