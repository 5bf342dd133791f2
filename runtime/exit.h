#pragma once
// The program's end: routines registered to run at the end, and the end itself.

namespace rt {

using ExitRoutine = void (*)();

// Runs `routine` whenever the program ends through EndProgram (registered
// routines run once, last registered first).
void RegisterExitRoutine(ExitRoutine routine);

// Runs before the exit routines: owners of live resources that must stop
// first (the media players) register here.
void RegisterShutdownStep(ExitRoutine step);

// Ends the program with an exit code: shutdown steps, then exit routines,
// then the process ends. Does not return, except under a test hook.
void EndProgram(int exitCode);

namespace test {
// A test may catch the end: the hook receives the code after the shutdown
// steps and exit routines ran, and EndProgram returns to its caller.
using EndHook = void (*)(int exitCode);
void SetEndProgramHook(EndHook hook);
}  // namespace test

}  // namespace rt
