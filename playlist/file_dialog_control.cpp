/*
 * Finds a dialog control in a window design, fills an OPENFILENAMEA from it and runs the matching
 * common dialog over that window. The filter goes in through FileDialogFilterBytes and the answer
 * comes back through ParseFileDialogAnswer. Open and save share this one path and differ in their
 * flags and in the function called.
 */
#include "playlist/file_dialog_control.h"

#include <windows.h>
#include <commdlg.h>

#include <cstring>
#include <string_view>
#include <vector>

#include "playlist/file_dialog_answer.h"
#include "runtime/win_api.h"
#include "runtime/window.h"

namespace {

// Room for the chosen path, closing zero included: a path of MAX_PATH
// double-byte characters and more.
constexpr DWORD kPathRoom = MAX_PATH * 4;

// The first control with the name decides: if it is of another kind, the search ends with null.
// The pointer refers into `window.controls`, so it is good only while the design lives.
const rt::ControlDesign* DialogDesign(const rt::WindowDesign& window, const char* name) {
  for (const rt::ControlDesign& c : window.controls) {
    if (std::strcmp(c.name, name) != 0) continue;
    return c.kind == rt::Kind::OpenDialog || c.kind == rt::Kind::SaveDialog ? &c : nullptr;
  }
  return nullptr;
}

}  // namespace

std::optional<std::string> ShowFileDialogControl(const rt::WindowDesign& window, const char* name) {
  const rt::ControlDesign* design = DialogDesign(window, name);
  const HWND owner = rt::Window(window).Handle();
  if (design == nullptr || owner == nullptr) return std::nullopt;
  const bool save = design->kind == rt::Kind::SaveDialog;
  std::vector<char> filter = FileDialogFilterBytes(design->filter);
  std::vector<char> buffer(kPathRoom, '\0');

  OPENFILENAMEA ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = owner;
  // Only pointers are stored here, so `filter` and `buffer` must outlive the dialog call.
  ofn.lpstrFilter = filter.data();
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = buffer.data();
  ofn.nMaxFile = kPathRoom;
  // A name typed without an extension gets this one; none is added when the design gives none.
  ofn.lpstrDefExt = design->defaultExtension[0] != '\0' ? design->defaultExtension : nullptr;
  ofn.Flags = OFN_HIDEREADONLY | OFN_EXPLORER | OFN_PATHMUSTEXIST |
              (save ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST);
  const BOOL chosen =
      save ? win::api().GetSaveFileNameA(&ofn) : win::api().GetOpenFileNameA(&ofn);
  if (!chosen) return std::nullopt;
  // Passing false reads the buffer as one full path, matching the flags, which leave out
  // OFN_ALLOWMULTISELECT.
  const std::vector<std::string> paths = ParseFileDialogAnswer(
      std::string_view(buffer.data(), buffer.size()), false, nullptr);
  return paths.empty() ? std::string() : paths.front();
}
