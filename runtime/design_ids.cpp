/*
 * Numbers a design's controls and menu items by their position alone. The two lists are built with
 * the same functions that give single ids, so they cannot disagree; inserting a control or item
 * shifts the numbers of those after it.
 */
#include "runtime/design_ids.h"

namespace rt {

namespace {
// Child ids from 100 and commands from 40000 keep clear of the system's own ids.
constexpr int kFirstControlId = 100;
constexpr unsigned kFirstMenuCommand = 40000;
}  // namespace

int ControlId(int index) { return kFirstControlId + index; }

unsigned MenuItemCommand(const WindowDesign& design, std::size_t menu, std::size_t item) {
  unsigned command = kFirstMenuCommand;
  // Items are counted through all menus: if menu 0 has 3 items, item 1 of menu 1 gets 40000 + 3 +
  // 1 = 40004.
  for (std::size_t m = 0; m < menu && m < design.menus.size(); ++m) {
    command += static_cast<unsigned>(design.menus[m].items.size());
  }
  return command + static_cast<unsigned>(item);
}

std::vector<NamedId> ControlIds(const WindowDesign& design) {
  std::vector<NamedId> ids;
  for (std::size_t i = 0; i < design.controls.size(); ++i) {
    ids.push_back({design.controls[i].name, ControlId(static_cast<int>(i))});
  }
  return ids;
}

std::vector<NamedId> MenuItemCommands(const WindowDesign& design) {
  std::vector<NamedId> ids;
  for (std::size_t m = 0; m < design.menus.size(); ++m) {
    for (std::size_t i = 0; i < design.menus[m].items.size(); ++i) {
      ids.push_back({design.menus[m].items[i].name,
                     static_cast<int>(MenuItemCommand(design, m, i))});
    }
  }
  return ids;
}

}  // namespace rt
