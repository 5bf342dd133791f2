#pragma once
// The plain modal message box of the runtime, and the test hook that answers
// boxes without a person.
#include <string>
#include <vector>
#include <windows.h>

namespace rt {

// The caption a box shows when it is given no title of its own: the
// program's name (identity.h).
const std::string& DefaultBoxCaption();

// What a box returns: the pressed button's id minus one.
inline constexpr int kAnswerOk = IDOK - 1;
inline constexpr int kAnswerYes = IDYES - 1;
inline constexpr int kAnswerNo = IDNO - 1;
static_assert(kAnswerOk == 0 && kAnswerYes == 5 && kAnswerNo == 6);

// A modal box owned by the active window; returns the button id minus one
// (kAnswerOk, kAnswerYes, kAnswerNo). Timers, tray messages and hot keys go
// on beneath it.
int MessageBox(const std::string& text, UINT style, const std::string* title = nullptr);

namespace test {
struct ShownBox {
  std::string text;
  std::string caption;
  UINT style = 0;
  DWORD timeoutMs = 0;
  HWND owner = nullptr;
};
// Boxes are recorded only once a test turned this on; the shipped program
// keeps nothing of the boxes it showed.
void RecordBoxes(bool on);
// Queues the id a following box returns in place of showing (IDOK, IDYES, win::kMessageBoxTimedOut...).
void QueueBoxAnswer(int windowsButtonId);
// Every box (plain or timed) shown or answered from the queue since the last
// clear, while recording is on.
const std::vector<ShownBox>& ShownBoxes();
void ClearBoxes();
// Answers one box from the queue when there is an answer; records it either
// way while recording is on. Returns true with `answer` set when the queue answered.
bool TakeQueuedAnswer(const ShownBox& box, int* answer);
}  // namespace test

}  // namespace rt
