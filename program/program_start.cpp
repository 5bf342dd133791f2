// The one start routine and the main window's creation sequence.
#include "program/program_start.h"

#include <windows.h>
#include <commctrl.h>
#include <ole2.h>

#include <string>
#include <utility>
#include <vector>

#include "player/hotkeys.h"
#include "playlist/file_dialog.h"
#include "playlist/list_files.h"
#include "playlist/playlist_rows.h"
#include "program/main_window_events.h"
#include "resources/resource_ids.h"
#include "runtime/enciphered_file.h"
#include "runtime/exit.h"
#include "runtime/files.h"
#include "runtime/message_box.h"
#include "runtime/random.h"
#include "runtime/resources.h"
#include "runtime/win_api.h"
#include "runtime/window.h"
#include "settings/default_settings.h"
#include "settings/settings_file.h"
#include "settings/skins.h"
#include "settings/startup_settings.h"
#include "state/globals.h"
#include "state/main_window_design.h"
#include "state/program_identity.h"
#include "tray/notify_icon.h"
#include "tray/tray_behaviour.h"

// The runtime gives its windows the program's icon; the resource script holds it.
static_assert(IDI_SONAVEL == rt::kProgramIconId);

namespace {

// Every file the player writes by staging it beside itself first.
std::vector<std::string> FilesWrittenInPlace() {
  std::vector<std::string> files = {DefaultListPath(), SettingsFilePath()};
  for (std::string& file : SkinFilesOnDisk()) files.push_back(std::move(file));
  return files;
}

// No audio work may outlive the state it reads: the player closes first.
void ClosePlayer() { rt::Player(MainWindow, kPlayer).Close(); }

}  // namespace

void InitPlatform() {
  rt::SetProgramIdentity(SonavelIdentity());
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};
  InitCommonControlsEx(&icc);
  // The folder browser's new style and the picture decoder need OLE on this thread.
  OleInitialize(nullptr);
}

void InitGlobals() {
  ResetGlobals();
  TheFileDialog = std::make_unique<FileDialog>();
}

void ReleaseAllGlobals() {
  TheFileDialog.reset();  // its destructor releases what it holds
  ReleaseGlobals();
}

void ProgramStart() {
  InitPlatform();
  InitGlobals();
  rt::RegisterExitRoutine(ReleaseAllGlobals);
  // Runs before the release above: the module's own icon goes with the record.
  rt::RegisterExitRoutine(DestroyOwnTrayIcon);
  rt::RegisterShutdownStep(ClosePlayer);
  EnsureSkinLibrary();
  RegisterTaskbarCreated();
  rt::LoadWindow(MainWindow, MainWindowEvents());
  rt::RunMessageLoop();
  rt::EndProgram(0);
}

void OnMainWindowCreated() {
  // 1. Seed.
  rt::Randomize(rt::MillisecondsSinceStart());
  // 2. Single instance.
  if (IsAlreadyRunning() == 1) {
    rt::MessageBox("程序已经运行了哟！", MB_OK);
    rt::EndProgram(0);
    return;
  }
  // What the writes of a run that was ended midway left behind; only after
  // the instance test, since a copy already running may be writing now.
  rt::RemoveStaleTemporaryFiles(FilesWrittenInPlace());
  // 3. Default settings file, never over a usable one; one that cannot serve
  // is set aside first.
  SetAsideUnusableSettings(SettingsFilePath());
  WriteDefaultSettingsIfMissing(SettingsFilePath());
  // 4. Start-up settings.
  ApplyStartupSettings();
  // 5. Tray icon.
  InstallStatusTrayIcon();
  // 6. Own process handle.
  OwnProcessHandle = GetOwnProcess();
  // 7. Hot keys.
  RegisterHotkeys();
  // 8. File dialog, owned by the window active now.
  const std::string title = "Sonavel 批量新增歌曲文件：";
  const std::string filter = "Mp3音乐文件（*.mp3）|*.mp3";
  const std::string extension = ".mp3";
  FileDialog::Options on;
  on.createPrompt = on.fileMustExist = on.overwritePrompt = on.pathMustExist = on.multiSelect = {true, true};
  TheFileDialog->Configure(0, &title, &filter, 0, nullptr, nullptr, &extension, on);
  // 9. Start-up list.
  const std::string list = DefaultListPath();
  if (rt::FileExists(list)) {
    LoadListFile(list);
    rt::CloseAllFiles();
    EnableRemoveControls();
  }
}

int IsAlreadyRunning() {
  // One atomic create: two copies started together cannot both miss the other.
  std::string name = rt::ExecutableFileName();
  InstanceMutex = win::api().CreateMutexA(nullptr, TRUE, name.c_str());
  if (InstanceMutex != nullptr && GetLastError() == ERROR_ALREADY_EXISTS) return 1;
  return 0;
}
