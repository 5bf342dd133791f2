/*
 * Keeps two lists of function pointers and empties each from the back when the program ends, then
 * exits the process or calls the hook.
 */
#include "runtime/exit.h"

#include <windows.h>

#include <vector>

namespace rt {
namespace {
// Built on first use, so registering during another file's static initialisation finds a live
// list.
std::vector<ExitRoutine>& ExitRoutines() {
  static std::vector<ExitRoutine> routines;
  return routines;
}
std::vector<ExitRoutine>& ShutdownSteps() {
  static std::vector<ExitRoutine> steps;
  return steps;
}
test::EndHook g_endHook = nullptr;

void RunAll(std::vector<ExitRoutine>& list) {
  // Take the list first: a routine that ends the program again finds it empty.
  std::vector<ExitRoutine> run;
  // A routine added to the same list during the run waits for another EndProgram.
  run.swap(list);
  for (auto it = run.rbegin(); it != run.rend(); ++it) (*it)();
}
}  // namespace

void RegisterExitRoutine(ExitRoutine routine) { ExitRoutines().push_back(routine); }
void RegisterShutdownStep(ExitRoutine step) { ShutdownSteps().push_back(step); }

void EndProgram(int exitCode) {
  RunAll(ShutdownSteps());
  RunAll(ExitRoutines());
  if (g_endHook != nullptr) {
    g_endHook(exitCode);
    return;
  }
  ExitProcess(static_cast<UINT>(exitCode));
}

namespace test {
void SetEndProgramHook(EndHook hook) { g_endHook = hook; }
}  // namespace test

}  // namespace rt
