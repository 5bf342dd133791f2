/*
 * Draws numbers from one generator shared by the process.
 */
#include "runtime/random.h"

#include <windows.h>

#include <random>

namespace rt {
namespace {
std::mt19937& Generator() {
  // The fixed seed repeats the same sequence each run until Randomize is called.
  static std::mt19937 gen(1u);
  return gen;
}
}  // namespace

void Randomize(unsigned int seed) { Generator().seed(seed); }

int RandomBetween(int low, int high) {
  if (high <= low) return low;
  std::uniform_int_distribution<int> dist(low, high);
  return dist(Generator());
}

unsigned int MillisecondsSinceStart() { return GetTickCount(); }

}  // namespace rt
