// The tray menu's "退出": offer to save a changed playlist, then end.
#include "app/exit.h"

#include "app/globals.h"
#include "runtime/exit.h"
#include "runtime/files.h"
#include "runtime/message_box.h"
#include "runtime/win_api.h"
#include "runtime/window.h"
#include "playlist/list_files.h"
#include "tray/notify_icon.h"

void ExitPlayer() {
  rt::DoEvents();
  if (PlaylistModified == 1) {
    int answer = rt::MessageBox("播放列表被改动，需要保存吗？", MB_YESNO);
    if (answer == IDYES - 1) {
      // A list that came from a file is saved back to that file, any other to PlayList.qrt in the
      // program's directory.
      SaveListFile(ListLoadedFromFile != 0 ? LoadedListPath
                                           : rt::ProgramDirectory() + "\\PlayList.qrt");
    }
  }
  // Must precede EndProgram: an icon left behind lingers in the tray.
  RemoveTrayIcon();
  CloseInstanceMutex();
  rt::EndProgram(0);
}

void CloseInstanceMutex() {
  if (InstanceMutex != nullptr) win::api().CloseHandle(InstanceMutex);
  // Cleared so that a second call closes nothing.
  InstanceMutex = nullptr;
}
