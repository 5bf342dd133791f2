#pragma once
// The runtime's seeded random generator.

namespace rt {
void Randomize(unsigned int seed);
// A whole number from low to high, both included (high >= low).
int RandomBetween(int low, int high);
// Milliseconds since Windows started.
unsigned int MillisecondsSinceStart();
}  // namespace rt
