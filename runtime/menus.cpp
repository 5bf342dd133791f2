// Menus of a window design: pop-ups only, never a menu bar.
#include <cstring>

#include "runtime/design_ids.h"
#include "runtime/window.h"
#include "runtime/window_internal.h"

namespace rt {

using namespace detail;

namespace detail {

// Each pass adds one entry to window.menus and one to window.menuNames, so a menu and its name
// share an index; FindMenu depends on that pairing. The items of all menus go into the single list
// window.items.
void CreateMenus(LiveWindow& window) {
  const WindowDesign& design = *window.design;
  for (std::size_t m = 0; m < design.menus.size(); ++m) {
    const MenuDesign& menu = design.menus[m];
    HMENU popup = CreatePopupMenu();
    for (std::size_t i = 0; i < menu.items.size(); ++i) {
      const MenuItemDesign& d = menu.items[i];
      LiveItem item;
      // Points into the design instead of copying it, so the design has to outlive the window;
      // FindItem reads the name through this pointer.
      item.design = &d;
      item.menu = popup;
      item.command = MenuItemCommand(design, m, i);
      item.caption = d.caption;
      item.enabled = d.enabled;
      item.checked = d.checked;
      UINT flags = MF_STRING | (d.enabled ? MF_ENABLED : MF_GRAYED) | (d.checked ? MF_CHECKED : 0);
      AppendMenuA(popup, flags, item.command, d.caption);
      window.items.push_back(std::move(item));
    }
    window.menus.emplace_back(popup);
    window.menuNames.emplace_back(menu.name);
  }
}

HMENU FindMenu(LiveWindow& window, const char* name) {
  for (std::size_t i = 0; i < window.menuNames.size(); ++i) {
    if (window.menuNames[i] == name) return window.menus[i].get();
  }
  return nullptr;
}

// Searches the items of all the window's menus together, so an item name has to be unique in the
// window, not just in its menu: of two equal names only the first is found. The result points into
// the window's own list and is for immediate use.
LiveItem* FindItem(const WindowDesign& design, const char* name) {
  auto window = Find(design);
  if (!window) return nullptr;
  for (auto& item : window->items) {
    if (std::strcmp(item.design->name, name) == 0) return &item;
  }
  return nullptr;
}

}  // namespace detail

std::string Item::Caption() const {
  // Read from the live record, not from the Windows menu, so the setters have to keep the two in
  // step.
  LiveItem* item = FindItem(*window_, name_);
  return item ? item->caption : std::string();
}

void Item::SetCaption(const std::string& caption) const {
  LiveItem* item = FindItem(*window_, name_);
  if (item == nullptr) return;
  // The record changes first because dwTypeData then points at its buffer.
  item->caption = caption;
  MENUITEMINFOA info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_STRING;
  info.dwTypeData = item->caption.data();
  // FALSE means that item->command is an identifier, not a position.
  SetMenuItemInfoA(item->menu, item->command, FALSE, &info);
}

bool Item::Checked() const {
  LiveItem* item = FindItem(*window_, name_);
  return item != nullptr && item->checked;
}

void Item::SetChecked(bool checked) const {
  LiveItem* item = FindItem(*window_, name_);
  if (item == nullptr) return;
  item->checked = checked;
  CheckMenuItem(item->menu, item->command, MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

bool Item::Enabled() const {
  LiveItem* item = FindItem(*window_, name_);
  return item != nullptr && item->enabled;
}

void Item::SetEnabled(bool enabled) const {
  LiveItem* item = FindItem(*window_, name_);
  if (item == nullptr) return;
  item->enabled = enabled;
  // MF_GRAYED also stops the item from being chosen.
  EnableMenuItem(item->menu, item->command, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

// Returns once the menu has closed. The choice is not returned here: it reaches the window as
// WM_COMMAND carrying the item's command.
void PopupMenu(const WindowDesign& window, const char* menuName) {
  auto live = Find(window);
  HMENU menu = live ? FindMenu(*live, menuName) : nullptr;
  if (menu == nullptr) return;
  POINT pt{};
  GetCursorPos(&pt);
  TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON, pt.x, pt.y, 0, live->hwnd, nullptr);
}

void PopupTrayMenu(const WindowDesign& window, const char* menuName) {
  auto live = Find(window);
  HMENU menu = live ? FindMenu(*live, menuName) : nullptr;
  if (menu == nullptr) return;
  POINT pt{};
  GetCursorPos(&pt);
  // A notification-area menu needs the foreground and a posted message after
  // it, or it does not close when the user clicks elsewhere.
  SetForegroundWindow(live->hwnd);
  // Right and bottom alignment put the menu's lower right corner at the cursor, so it opens up and
  // to the left.
  TrackPopupMenu(menu, TPM_RIGHTALIGN | TPM_BOTTOMALIGN | TPM_RIGHTBUTTON, pt.x, pt.y, 0, live->hwnd, nullptr);
  PostMessageA(live->hwnd, WM_NULL, 0, 0);
}

}  // namespace rt
