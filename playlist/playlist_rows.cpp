#include "playlist/playlist_rows.h"

#include <objbase.h>
#include <shlobj.h>

#include <vector>

#include "player/playback.h"
#include "playlist/file_dialog.h"
#include "runtime/file_search.h"
#include "runtime/text.h"
#include "runtime/win_api.h"
#include "runtime/window.h"
#include "state/globals.h"
#include "state/main_window_design.h"
#include "tray/timed_message.h"

namespace {

constexpr char kDefaultBrowseTitle[] = "请选择一个文件夹";
constexpr char kMp3Pattern[] = "*.mp3";
constexpr char kNothingAdded[] = "没有加入歌曲";
constexpr char kFilesAddedPrefix[] = "加入后共有";
constexpr char kFolderAddedPrefix[] = "添加后共有";
constexpr char kCountSuffix[] = "首歌曲";
constexpr DWORD kCountMessageMs = 1000;
constexpr DWORD kNothingAddedMs = 500;
constexpr std::size_t kBrowsePathBuffer = 512;

static_assert(BIF_EDITBOX == 0x10 && BIF_NEWDIALOGSTYLE == 0x40 && BIF_BROWSEINCLUDEFILES == 0x4000);
static_assert(BFFM_INITIALIZED == 1 && BFFM_SETSELECTIONA == 1126);

// SHBrowseForFolder with the new dialog style needs COM on this thread; a
// thread that already has it keeps it as it was.
class ComForThisCall {
 public:
  ComForThisCall() : initialized_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
  ~ComForThisCall() {
    if (initialized_) CoUninitialize();
  }
  ComForThisCall(const ComForThisCall&) = delete;
  ComForThisCall& operator=(const ComForThisCall&) = delete;

 private:
  bool initialized_;
};

}  // namespace

void EnableRemoveControls() {
  rt::Control(MainWindow, kRemoveButton).SetEnabled(true);
  rt::Item(MainWindow, kListMenuRemoveItem).SetEnabled(true);
}

void AppendRow(const std::string& displayName) {
  rt::ListView rows = PlaylistRows();
  int r = rows.AddRow();
  rows.SetCell(r, 0, rt::DecimalText(r + 1));
  rows.SetCell(r, 1, displayName);
}

void AppendTrack(const std::string& displayName, const std::string& path) {
  AppendRow(displayName);
  TrackPaths->Append(path);
}

void OnListButton() { rt::PopupMenu(MainWindow, kAddMenu); }

void OnListRightClick() { rt::PopupMenu(MainWindow, kListMenu); }

void AddTrackFiles() {
  if (TheFileDialog->Show() != 1) return;
  // The chosen paths as a list: joined by ";", a file named "A; B.mp3" would
  // come apart into two rows.
  const std::vector<std::string> paths = TheFileDialog->FileNames();
  // Paths first, then the rows, with no events in between.
  for (const std::string& path : paths) TrackPaths->Append(path);
  for (const std::string& path : paths) AppendRow(DisplayName(path));
  EnableRemoveControls();
  PlaylistModified = 1;
  ShowTimedMessage(kFilesAddedPrefix + rt::DecimalText(PlaylistRows().RowCount()) + kCountSuffix, 0,
                   "", kCountMessageMs);
}

void AddTrackFolder() {
  const std::string folder = BrowseForFolder();
  if (folder.empty()) return;
  rt::FileSearch search(JoinFolderAndName(folder, kMp3Pattern));
  std::string name = search.Next();
  if (name.empty()) {
    ShowTimedMessage(kNothingAdded, 0, "", kNothingAddedMs);
    return;
  }
  while (!name.empty()) {
    AppendTrack(DisplayName(name), JoinFolderAndName(folder, name));
    // A change from its first track: a "退出" while the folder is still being
    // added, or during the count notice, offers to save it.
    PlaylistModified = 1;
    // Rows and paths agree here; any handler may run, a removal included.
    rt::DoEventsBetweenSteps();
    name = search.Next();
  }
  rt::DoEvents();
  ShowTimedMessage(kFolderAddedPrefix + rt::DecimalText(TrackPaths->Count()) + kCountSuffix, 0, "",
                   kCountMessageMs);
  // With nothing sounding, the step keys wait until a track is started from
  // the list; a track that plays or is paused keeps pause and the step keys.
  if (!TrackPlayingOrPaused()) PlaybackHalted = 1;
  EnableRemoveControls();
}

std::string BrowseForFolder(const std::optional<std::string>& title,
                            const std::optional<std::string>& preselect,
                            std::optional<bool> includeFiles, std::optional<bool> editBox,
                            std::optional<bool> newStyle) {
  FolderPreselectPath = preselect.value_or(std::string());
  const std::string shownTitle = title.value_or(kDefaultBrowseTitle);

  BROWSEINFOA info{};
  info.hwndOwner = win::api().GetActiveWindow();
  info.pidlRoot = nullptr;
  info.pszDisplayName = nullptr;
  info.lpszTitle = shownTitle.c_str();
  info.ulFlags = (editBox.value_or(true) ? BIF_EDITBOX : 0) |
                 (newStyle.value_or(true) ? BIF_NEWDIALOGSTYLE : 0) |
                 (includeFiles.value_or(false) ? BIF_BROWSEINCLUDEFILES : 0);
  info.lpfn = OnBrowseCallback;
  info.lParam = 0;

  ComForThisCall com;
  LPITEMIDLIST list = win::api().SHBrowseForFolderA(&info);
  if (list == nullptr) return {};
  char buffer[kBrowsePathBuffer] = {};
  BOOL hasPath = win::api().SHGetPathFromIDListA(list, buffer);
  CoTaskMemFree(list);
  if (!hasPath) return {};
  buffer[kBrowsePathBuffer - 1] = '\0';
  return rt::Trim(buffer);
}

int CALLBACK OnBrowseCallback(HWND window, UINT message, LPARAM, LPARAM) {
  if (message == BFFM_INITIALIZED) {
    win::api().SendMessageA(window, BFFM_SETSELECTIONA, 1,
                            reinterpret_cast<LPARAM>(FolderPreselectPath.c_str()));
  }
  return 1;
}
