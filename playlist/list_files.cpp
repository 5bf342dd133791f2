#include "playlist/list_files.h"

#include <algorithm>
#include <vector>

#include "player/playback.h"
#include "playlist/file_dialog_control.h"
#include "playlist/list_file_format.h"
#include "playlist/playlist_rows.h"
#include "runtime/files.h"
#include "runtime/message_box.h"
#include "runtime/text.h"
#include "runtime/window.h"
#include "state/globals.h"
#include "state/main_window_design.h"

namespace {

constexpr char kSaveFailed[] = "播放列表保存失败";
constexpr char kUnreadableSetAside[] = "原播放列表无法读取，已改名为 .bad 文件保留";

bool SamePath(const std::string& a, const std::string& b) {
  return rt::UpperAscii(a) == rt::UpperAscii(b);
}

// List files of this run that existed but could not be read (locked,
// damaged, oversized): each gave an empty playlist, and a save must not
// write that over what they hold.
std::vector<std::string>& UnreadableLists() {
  static std::vector<std::string> paths;
  return paths;
}

void NoteReadResult(const std::string& path, bool read) {
  auto& paths = UnreadableLists();
  std::erase_if(paths, [&](const std::string& p) { return SamePath(p, path); });
  if (!read) paths.push_back(path);
}

// Before a list file that could not be read is written over, it is moved
// aside ("<name>.bad", the newest kept) and the user told so, once. False
// when it cannot be moved: nothing may be written there then.
bool SetAsideIfUnreadable(const std::string& path) {
  auto& paths = UnreadableLists();
  auto it = std::find_if(paths.begin(), paths.end(),
                         [&](const std::string& p) { return SamePath(p, path); });
  if (it == paths.end()) return true;
  const bool there = rt::FileExists(path);
  if (there && !rt::SetFileAside(path)) return false;
  paths.erase(it);
  if (there) rt::MessageBox(kUnreadableSetAside, MB_OK | MB_ICONINFORMATION);
  return true;
}

}  // namespace

int SaveListFile(const std::string& path) {
  // Names and paths are taken now: the events that run while the paths are
  // assembled may change the playlist, but not what this save writes.
  rt::ListView rows = PlaylistRows();
  const int n = rows.RowCount();
  std::vector<std::string> names;
  names.reserve(static_cast<std::size_t>(n));
  for (int r = 0; r < n; ++r) names.push_back(rows.Cell(r, 1));
  const std::vector<std::string> paths = TrackPaths->Items();

  std::string bytes = EncodeListFile(names, {});
  for (std::size_t k = 0; k < paths.size(); ++k) {
    rt::DoEventsBetweenSteps();
    if (k > 0) bytes += '/';
    bytes += paths[k];
  }
  rt::DoEvents();
  if (!SetAsideIfUnreadable(path)) return 0;
  // Written beside the target and moved into place: a failed save leaves the
  // list that was there.
  return rt::WriteFileAtomically(path, bytes, true) ? 1 : 0;
}

void LoadListFile(const std::string& path) {
  // A missing, unreadable or oversized file reads as an empty playlist.
  std::optional<std::string> bytes = rt::ReadFileBytes(path, kMaxListFileBytes);
  ListFileParts parts = SplitListFile(bytes ? std::string_view(*bytes) : std::string_view());
  NoteReadResult(path, parts.separated);
  FillRowsFromNames(parts.names);
  TrackPaths->Assign(DividePaths(parts.paths));
}

void FillRowsFromNames(const std::string& names) {
  for (const std::string& name : DivideNames(names)) AppendRow(name);
}

void OnSaveListAsMenu() {
  const std::optional<std::string> chosen = ShowFileDialogControl(MainWindow, kSaveListDialog);
  if (!chosen) return;
  // A target that cannot be written (read-only, locked, a full disk) must not
  // pass for a saved list.
  if (SaveListFile(*chosen) == 0) rt::MessageBox(kSaveFailed, MB_OK | MB_ICONWARNING);
}

void OnLoadListMenu() {
  const std::optional<std::string> chosen = ShowFileDialogControl(MainWindow, kLoadListDialog);
  if (!chosen) return;
  StopPlayback();
  PlaylistRows().DeleteAll();
  TrackPaths->Clear();
  ListLoadedFromFile = 1;
  LoadedListPath = *chosen;
  LoadListFile(*chosen);
}
