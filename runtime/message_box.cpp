/*
 * Shows a modal box, or takes its answer from a queue filled by tests. MessageBox describes the
 * box in a ShownBox and offers it to TakeQueuedAnswer; only when the queue is empty does Windows
 * show it. The queue, the record and the recording switch are shared by the whole process.
 */
#include "runtime/message_box.h"

#include <deque>

#include "runtime/identity.h"
#include "runtime/win_api.h"

namespace rt {

const std::string& DefaultBoxCaption() { return Identity().name; }

namespace {
std::deque<int>& Answers() {
  static std::deque<int> answers;
  return answers;
}
std::vector<test::ShownBox>& Shown() {
  static std::vector<test::ShownBox> shown;
  return shown;
}
bool g_recording = false;
}  // namespace

int MessageBox(const std::string& text, UINT style, const std::string* title) {
  test::ShownBox box{text, title ? *title : DefaultBoxCaption(), style, 0,
                     win::api().GetActiveWindow()};
  int id = 0;
  if (!test::TakeQueuedAnswer(box, &id)) {
    id = win::api().MessageBoxA(box.owner, box.text.c_str(), box.caption.c_str(), style);
  }
  // Queued and real ids are shifted alike: IDYES, 6, gives 5. A box that Windows could not show
  // gives 0, so -1 here.
  return id - 1;
}

namespace test {
void RecordBoxes(bool on) { g_recording = on; }
void QueueBoxAnswer(int windowsButtonId) { Answers().push_back(windowsButtonId); }
const std::vector<ShownBox>& ShownBoxes() { return Shown(); }
void ClearBoxes() {
  Shown().clear();
  Answers().clear();
}
bool TakeQueuedAnswer(const ShownBox& box, int* answer) {
  if (g_recording) Shown().push_back(box);
  if (Answers().empty()) return false;
  *answer = Answers().front();
  Answers().pop_front();
  return true;
}
}  // namespace test

}  // namespace rt
