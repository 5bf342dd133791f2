// The list view's rows. The runtime holds them and the control is owner-data,
// so 100,000 rows cost what 10 do: the control asks for a cell when it paints.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstring>

#include "runtime/window.h"
#include "runtime/window_internal.h"

namespace rt {

using namespace detail;

namespace {

LiveControl* Rows(const WindowDesign& window, const char* name) {
  LiveControl* c = FindControl(window, name);
  return c != nullptr && c->design->kind == Kind::ListView ? c : nullptr;
}

// How long painting waits while rows keep changing.
constexpr UINT kHeldPaintMs = 100;

// A visible list view repaints its scroll bar at every change of the row
// count; under Wine that costs tens of milliseconds, so adding 10,000 rows one
// by one took minutes. While rows change, painting is held back and the view
// is shown again a moment later, all changes at once.
void HoldPainting(LiveControl& c) {
  if (c.paintingHeld) return;
  HWND parent = GetParent(c.hwnd);
  c.paintingHeld = true;
  SendMessageA(c.hwnd, WM_SETREDRAW, FALSE, 0);
  SetTimer(parent, kListPaintTimerBase + static_cast<UINT_PTR>(c.id), kHeldPaintMs, nullptr);
}

void Recount(LiveControl& c) {
  HoldPainting(c);
  SendMessageA(c.hwnd, LVM_SETITEMCOUNT, c.rows.size(), LVSICF_NOINVALIDATEALL | LVSICF_NOSCROLL);
}

int SelectedOf(const LiveControl& c) {
  auto sel = static_cast<int>(SendMessageA(c.hwnd, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
  return sel >= 0 && sel < static_cast<int>(c.rows.size()) ? sel : -1;
}

void SetSelected(LiveControl& c, int row) {
  LVITEMA item{};
  item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  item.state = 0;
  // Only the selected and the focused row are cleared (the view selects one
  // row at most). Index -1 would visit every row, and with a skin attached
  // each visit repaints: one removal from 10,000 rows took seconds.
  for (UINT which : {LVNI_SELECTED, LVNI_FOCUSED}) {
    auto r = SendMessageA(c.hwnd, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), which);
    if (r >= 0) SendMessageA(c.hwnd, LVM_SETITEMSTATE, static_cast<WPARAM>(r), reinterpret_cast<LPARAM>(&item));
  }
  if (row < 0) return;
  item.state = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageA(c.hwnd, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item));
  SendMessageA(c.hwnd, LVM_SETSELECTIONMARK, 0, row);
}

}  // namespace

int ListView::RowCount() const {
  LiveControl* c = Rows(*window_, name_);
  return c ? static_cast<int>(c->rows.size()) : 0;
}

int ListView::AddRow() const {
  LiveControl* c = Rows(*window_, name_);
  if (c == nullptr) return -1;
  c->rows.emplace_back(std::max<std::size_t>(c->design->columns.size(), 1));
  Recount(*c);
  return static_cast<int>(c->rows.size()) - 1;
}

std::string ListView::Cell(int row, int column) const {
  LiveControl* c = Rows(*window_, name_);
  if (c == nullptr || row < 0 || row >= static_cast<int>(c->rows.size())) return {};
  const auto& cells = c->rows[static_cast<std::size_t>(row)];
  if (column < 0 || column >= static_cast<int>(cells.size())) return {};
  return cells[static_cast<std::size_t>(column)];
}

void ListView::SetCell(int row, int column, const std::string& text) const {
  LiveControl* c = Rows(*window_, name_);
  if (c == nullptr || row < 0 || row >= static_cast<int>(c->rows.size())) return;
  auto& cells = c->rows[static_cast<std::size_t>(row)];
  if (column < 0 || column >= static_cast<int>(cells.size())) return;
  cells[static_cast<std::size_t>(column)] = text;
  if (c->paintingHeld) return;  // the whole view is painted when the hold ends
  SendMessageA(c->hwnd, LVM_REDRAWITEMS, row, row);
}

void ListView::DeleteRow(int row) const {
  LiveControl* c = Rows(*window_, name_);
  if (c == nullptr || row < 0 || row >= static_cast<int>(c->rows.size())) return;
  // An owner-data view keeps selection by index; move it as a plain list view would.
  int sel = SelectedOf(*c);
  c->rows.erase(c->rows.begin() + row);
  Recount(*c);
  SetSelected(*c, sel == row ? -1 : (sel > row ? sel - 1 : sel));
}

void ListView::DeleteAll() const {
  LiveControl* c = Rows(*window_, name_);
  if (c == nullptr) return;
  c->rows.clear();
  SetSelected(*c, -1);
  Recount(*c);
}

int ListView::Selected() const {
  LiveControl* c = Rows(*window_, name_);
  return c ? SelectedOf(*c) : -1;
}

void ListView::Select(int row) const {
  LiveControl* c = Rows(*window_, name_);
  if (c == nullptr || row < 0 || row >= static_cast<int>(c->rows.size())) return;
  SetSelected(*c, row);
  SendMessageA(c->hwnd, LVM_ENSUREVISIBLE, row, FALSE);
}

namespace detail {

bool OnListPaintTimer(LiveWindow& window, UINT_PTR timerId) {
  for (auto& c : window.controls) {
    if (c->design->kind != Kind::ListView ||
        timerId != kListPaintTimerBase + static_cast<UINT_PTR>(c->id)) {
      continue;
    }
    KillTimer(window.hwnd, timerId);
    c->paintingHeld = false;
    SendMessageA(c->hwnd, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(c->hwnd, nullptr, TRUE);
    return true;
  }
  return false;
}

LRESULT OnListViewNotify(LiveWindow& window, LiveControl& control, NMHDR* header) {
  switch (header->code) {
    case LVN_GETDISPINFOA: {
      auto* info = reinterpret_cast<NMLVDISPINFOA*>(header);
      LVITEMA& item = info->item;
      if ((item.mask & LVIF_TEXT) && item.pszText != nullptr && item.cchTextMax > 0) {
        item.pszText[0] = '\0';
        if (item.iItem >= 0 && item.iItem < static_cast<int>(control.rows.size())) {
          const auto& cells = control.rows[static_cast<std::size_t>(item.iItem)];
          if (item.iSubItem >= 0 && item.iSubItem < static_cast<int>(cells.size())) {
            lstrcpynA(item.pszText, cells[static_cast<std::size_t>(item.iSubItem)].c_str(), item.cchTextMax);
          }
        }
      }
      return 0;
    }
    case NM_DBLCLK: {
      auto* act = reinterpret_cast<NMITEMACTIVATE*>(header);
      Raise(window, control.design->name, Event::DoubleClick, {act->iItem, act->iSubItem, 0});
      return 0;
    }
    case NM_RCLICK:
      Raise(window, control.design->name, Event::RightClick, {});
      return 0;
    default:
      return 0;
  }
}

}  // namespace detail
}  // namespace rt
