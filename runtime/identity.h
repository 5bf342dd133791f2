#pragma once
// What the runtime takes from the program it serves, so that it names nothing
// of its own: the name its windows and boxes go by, and the font of controls
// whose design names none. The program gives it once, before its first
// window or box.
#include <string>

#include "runtime/design.h"

namespace rt {

struct ProgramIdentity {
  // The window classes are named after it ("<name>Window", "<name>Owner",
  // "<name>Picture") when the first window loads; the hidden owner of the
  // top-level windows bears it as its title; a message box given no title
  // shows it as its caption.
  std::string name;
  // The font of a control whose design names none.
  FontDesign controlFont;
};

void SetProgramIdentity(ProgramIdentity identity);
// What the program gave; until then an empty name and the default FontDesign.
const ProgramIdentity& Identity();

}  // namespace rt
