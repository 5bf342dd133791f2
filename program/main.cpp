// Sonavel's entry point.
#include <windows.h>

#include "program/program_start.h"

// Exits with code 0 as soon as ProgramStart returns.
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  ProgramStart();
  return 0;
}
