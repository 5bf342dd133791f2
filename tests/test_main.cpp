// Test entry: the runtime given the player's name and font as the program
// gives them, common controls ready, boxes recorded, then every test of the
// executable.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include "runtime/identity.h"
#include "runtime/message_box.h"
#include "state/program_identity.h"

int main(int argc, char** argv) {
  rt::SetProgramIdentity(SonavelIdentity());
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&icc);
  // Every test here may look at the boxes shown.
  rt::test::RecordBoxes(true);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
