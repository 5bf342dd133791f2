#include "tray/timed_message.h"

#include "runtime/message_box.h"
#include "runtime/win_api.h"

const char* const kTimedMessageCaption = "信息：";

namespace {

// An OK-only box with at most an icon and no other flag.
bool IsPlainOkStyle(UINT style) {
  return style == 0 || style == MB_ICONHAND || style == MB_ICONQUESTION ||
         style == MB_ICONEXCLAMATION || style == MB_ICONASTERISK;
}
static_assert(MB_ICONHAND == 16 && MB_ICONQUESTION == 32 && MB_ICONEXCLAMATION == 48 &&
              MB_ICONASTERISK == 64);

}  // namespace

int ShowTimedMessage(const std::string& text, UINT style, const std::string& title,
                     DWORD timeoutMs) {
  rt::test::ShownBox box{text, title.empty() ? std::string(kTimedMessageCaption) : title, style,
                         timeoutMs, win::api().GetActiveWindow()};
  int r = 0;
  if (!rt::test::TakeQueuedAnswer(box, &r)) {
    r = win::api().MessageBoxTimeoutA(box.owner, box.text.c_str(), box.caption.c_str(), style,
                                      0, timeoutMs);
  }
  // The plain OK styles keep the button rule: a time-out reads as kTimedOutPlainAnswer.
  if (IsPlainOkStyle(style)) return r - 1;
  return r == win::kMessageBoxTimedOut ? kTimedOutAnswer : r - 1;
}
