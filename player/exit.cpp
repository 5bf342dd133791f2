// The tray menu's "退出": offer to save a changed playlist, then end.
#include "player/exit.h"

#include "playlist/list_files.h"
#include "runtime/exit.h"
#include "runtime/message_box.h"
#include "runtime/win_api.h"
#include "runtime/window.h"
#include "state/globals.h"
#include "tray/notify_icon.h"

namespace {

constexpr char kSaveFailedQuestion[] = "播放列表保存失败，仍然退出吗？";

// Set while an exit runs. The question and the save let events run for
// seconds on a big list; a second "退出" among them would ask again, and its
// "否" would end the program before the save the user confirmed.
bool g_exitUnderWay = false;

class ExitUnderWay {
 public:
  ExitUnderWay() { g_exitUnderWay = true; }
  ~ExitUnderWay() { g_exitUnderWay = false; }  // the exit was called off
  ExitUnderWay(const ExitUnderWay&) = delete;
  ExitUnderWay& operator=(const ExitUnderWay&) = delete;
};

}  // namespace

void ExitPlayer() {
  if (g_exitUnderWay) return;
  ExitUnderWay underWay;
  rt::DoEvents();
  if (PlaylistModified == 1) {
    int answer = rt::MessageBox("播放列表被改动，需要保存吗？", MB_YESNO);
    if (answer == rt::kAnswerYes) {
      const std::string target = ListLoadedFromFile != 0 ? LoadedListPath : DefaultListPath();
      // The user asked for the changes to be kept: ending quietly after a
      // failed write would lose them. "否" keeps the player running, so the
      // list can still be saved elsewhere.
      if (SaveListFile(target) == 0 &&
          rt::MessageBox(kSaveFailedQuestion, MB_YESNO | MB_ICONWARNING) != rt::kAnswerYes) {
        return;
      }
    }
  }
  RemoveTrayIcon();
  CloseInstanceMutex();
  rt::EndProgram(0);
}

void CloseInstanceMutex() {
  if (InstanceMutex != nullptr) win::api().CloseHandle(InstanceMutex);
  InstanceMutex = nullptr;
}
