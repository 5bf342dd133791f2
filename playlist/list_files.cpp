#include "playlist/list_files.h"

#include <vector>

#include "app/globals.h"
#include "app/main_window_design.h"
#include "app/playback.h"
#include "playlist/list_file_format.h"
#include "runtime/files.h"
#include "runtime/text.h"
#include "runtime/window.h"

namespace {
rt::ListView Rows() { return rt::ListView(MainWindow, kPlaylistView); }
}  // namespace

void SaveListFile(const std::string& path) {
  // Names and paths are taken now: the events that run while the paths are
  // assembled may change the playlist, but not what this save writes.
  rt::ListView rows = Rows();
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
  // Written beside the target and moved into place: a failed save leaves the
  // list that was there.
  rt::WriteFileAtomically(path, bytes, true);
}

void LoadListFile(const std::string& path) {
  // A missing, unreadable or oversized file reads as an empty playlist.
  std::optional<std::string> bytes = rt::ReadFileBytes(path, kMaxListFileBytes);
  ListFileParts parts = SplitListFile(bytes ? std::string_view(*bytes) : std::string_view());
  FillRowsFromNames(parts.names);
  TrackPaths->Assign(DividePaths(parts.paths));
}

void FillRowsFromNames(const std::string& names) {
  rt::ListView rows = Rows();
  for (const std::string& name : DivideNames(names)) {
    int r = rows.AddRow();
    rows.SetCell(r, 0, rt::DecimalText(r + 1));
    rows.SetCell(r, 1, name);
  }
}

void OnSaveListAsMenu() {
  rt::Ctl dialog(MainWindow, kSaveListDialog);
  if (!dialog.ShowDialog()) return;
  SaveListFile(dialog.FileName());
}

void OnLoadListMenu() {
  rt::Ctl dialog(MainWindow, kLoadListDialog);
  if (!dialog.ShowDialog()) return;
  const std::string chosen = dialog.FileName();
  StopPlayback();
  Rows().DeleteAll();
  TrackPaths->Clear();
  ListLoadedFromFile = 1;
  LoadedListPath = chosen;
  LoadListFile(chosen);
}
