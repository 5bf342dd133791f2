#pragma once
// The identifiers Windows knows a loaded window's parts by: each control's
// child-window id and each menu item's command. They follow from the design
// alone, so a program outside (a test driving the player) can find the parts
// of a running window by their design names.
#include <string>
#include <vector>

#include "runtime/design.h"

namespace rt {

// The child-window id of the control at `index` of its window's design.
int ControlId(int index);
// The command of item `item` of menu `menu` of `design`, both counted from 0.
unsigned MenuItemCommand(const WindowDesign& design, std::size_t menu, std::size_t item);

struct NamedId {
  std::string name;  // the design name, code page 936
  int id;
};
// Every control of the design with its id, in design order.
std::vector<NamedId> ControlIds(const WindowDesign& design);
// Every menu item of the design with its command, in design order.
std::vector<NamedId> MenuItemCommands(const WindowDesign& design);

}  // namespace rt
