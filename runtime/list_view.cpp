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

// The control hears nothing of each row while rows change. A visible list
// view redraws its scroll bars at every change of the row count (20 to 50 ms
// under Wine) and every message to a control is a call into the window
// system, so rows change in memory only and the control is brought up to
// date once per batch: the first change holds it, and the hold ends once the
// rows have stood still for kHeldPaintMs, or after kLongestHoldMs while they
// keep changing, so a long loop still shows its progress. Then the control
// is told the row count once and repaints whole.
constexpr UINT kHeldPaintMs = 100;
constexpr DWORD kLongestHoldMs = 1000;

void HoldPainting(LiveControl& c) {
  if (c.paintingHeld) {
    c.changedInHold = true;
    return;
  }
  c.paintingHeld = true;
  c.changedInHold = false;
  c.holdStart = GetTickCount();
  SetTimer(GetParent(c.hwnd), kListPaintTimerBase + static_cast<UINT_PTR>(c.id), kHeldPaintMs, nullptr);
}

// Tells the control the row count when it has changed since it was last told.
void TellRowCount(LiveControl& c) {
  if (c.toldRowCount == c.rows.size()) return;
  c.toldRowCount = c.rows.size();
  SendMessageA(c.hwnd, LVM_SETITEMCOUNT, c.rows.size(), LVSICF_NOINVALIDATEALL | LVSICF_NOSCROLL);
}

bool HasState(const LiveControl& c, int row, UINT state) {
  return row >= 0 && (SendMessageA(c.hwnd, LVM_GETITEMSTATE, row, state) & state) != 0;
}

// The row that has `state` (selected or focused), -1 for none. The view holds
// one of each at most. Its own search would visit every row when none has the
// state, so the cheap answers come first: the selection count, and the
// selection mark, which is the selected row whenever we or a click selected it.
int RowWith(const LiveControl& c, UINT state) {
  if (state == LVIS_SELECTED) {
    if (SendMessageA(c.hwnd, LVM_GETSELECTEDCOUNT, 0, 0) == 0) return -1;
    auto mark = static_cast<int>(SendMessageA(c.hwnd, LVM_GETSELECTIONMARK, 0, 0));
    if (HasState(c, mark, LVIS_SELECTED)) return mark;
  }
  return static_cast<int>(SendMessageA(c.hwnd, LVM_GETNEXTITEM, static_cast<WPARAM>(-1),
                                       state == LVIS_SELECTED ? LVNI_SELECTED : LVNI_FOCUSED));
}

int SelectedOf(const LiveControl& c) {
  int sel = RowWith(c, LVIS_SELECTED);
  return sel >= 0 && sel < static_cast<int>(c.rows.size()) ? sel : -1;
}

void SetRowState(LiveControl& c, int row, UINT state) {
  LVITEMA item{};
  item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  item.state = state;
  SendMessageA(c.hwnd, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

// Only the selected and the focused row are cleared (the view selects one
// row at most). Index -1 would visit every row, and with a skin attached
// each visit repaints: one removal from 10,000 rows took seconds.
void SetSelected(LiveControl& c, int row) {
  const int selected = RowWith(c, LVIS_SELECTED);
  const int focused = RowWith(c, LVIS_FOCUSED);
  if (selected >= 0) SetRowState(c, selected, 0);
  if (focused >= 0 && focused != selected) SetRowState(c, focused, 0);
  if (row < 0) return;
  if (row >= static_cast<int>(c.toldRowCount)) TellRowCount(c);  // a row the control has not heard of
  SetRowState(c, row, LVIS_SELECTED | LVIS_FOCUSED);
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
  HoldPainting(*c);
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
  HoldPainting(*c);  // shown with the other changes when the hold ends
}

void ListView::DeleteRow(int row) const {
  LiveControl* c = Rows(*window_, name_);
  if (c == nullptr || row < 0 || row >= static_cast<int>(c->rows.size())) return;
  // An owner-data view keeps selection by index; move it as a plain list view
  // would. Rows before the deleted one keep their index: a selection and a
  // focus there (or none) stay as they are, and the control hears nothing.
  const int sel = SelectedOf(*c);
  const int focused = RowWith(*c, LVIS_FOCUSED);
  c->rows.erase(c->rows.begin() + row);
  HoldPainting(*c);
  if (sel < row && focused < row) return;
  SetSelected(*c, sel == row ? -1 : (sel > row ? sel - 1 : sel));
}

void ListView::DeleteAll() const {
  LiveControl* c = Rows(*window_, name_);
  if (c == nullptr) return;
  c->rows.clear();
  SetSelected(*c, -1);
  HoldPainting(*c);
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
    const bool stillChanging = c->changedInHold;
    c->changedInHold = false;
    if (stillChanging && GetTickCount() - c->holdStart < kLongestHoldMs) return true;
    KillTimer(window.hwnd, timerId);
    c->paintingHeld = false;
    TellRowCount(*c);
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
